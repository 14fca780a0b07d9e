#pragma once
// The registration-source compiler's tokens and the one-line registration check. Texts are
// Shift-JIS.

#include <string>

extern "C" {

// One token of a word (types: 0 punctuation, 1 digits, 2 quoted text or a run from a letter,
// 3 a run from a two-byte character, -1 none) followed by at most one delimiter among
// "/,=:|" (its character, or 0, in *delim); *consumed counts token, quotes and delimiter. The
// token is cut to tokenSize - 1 bytes.
int ud_get_token(const char* text, char* token, int tokenSize, int* delim, int* consumed);
// 0 when a translation text can be tokenized within 250 bytes per token, else -1.
int ud_check_token(const char* text);
// The ASCII character of a full-width digit, letter or listed symbol, else 0.
int conv_alnumsym(int first, int second);
// Checks and normalizes a one-line registration into its headword part, case part and
// translation (each output holds at most size - 1 bytes; a part too long is -4). 0, -1 bad
// headword part, -2 bad case part or no "=", -3 bad translation, -4 an argument missing.
int vornje_check_regsrc(const char* line, char* head, int headSize, char* cases, int casesSize,
                        char* translation, int translationSize);

}  // extern "C"

namespace wb::dicje {
int getToken(const char* text, std::string& token, int& delim, int& consumed);
// The line with its full-width digits, letters and listed symbols turned into ASCII.
std::string toAscii(const std::string& s);
}  // namespace wb::dicje

struct UdRecord;
extern "C" {
// Compiles one line of registration source into the record: 1 headword line (into the work
// slot), 2 pattern line (the current pattern), 3 translation line (the current translation),
// 4 a headword line of another headword, 0 error (UijdErr) or an empty line. pos is the part
// of speech of the entry the line belongs to. Lines of any length are prepared in growable
// strings.
int ud_compile(UdRecord* rec, const char* line, int pos);
}

extern "C" {
// 0 when the line is a valid simple JE dictionary-source line, else -1.
int vornje_check_dicsrc(const char* line);
}
