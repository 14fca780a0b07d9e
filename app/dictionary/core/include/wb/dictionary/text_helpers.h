#pragma once
// Text helpers of the registration dialog over Shift-JIS byte strings: trimming,
// classification, the backslash escaping of source lines, quoting, and the numbered message
// tables. Plain functions, no Qt.

#include <string>

namespace wb::dictionary {

// Which edition's variants of MakeQuotedStr and RealPos apply (set once at start-up).
enum class TextEdition { EJ, JE };
void setTextEdition(TextEdition edition);
TextEdition textEdition();

}  // namespace wb::dictionary

// Trimming (blanks: space and tab).
char* rmvsp(char* dst, const char* src);
char* Trim(char* dst, const char* src);
void CRmvsp(std::string& result, const std::string& src);
void CTrim(std::string& result, const std::string& src);
void CDelSpace(std::string& s);
int trim_left(std::string& s);
int trim_right(std::string& s);
char* strins(char* dst, const char* src);

// Classification.
bool IsKanjiBadEnd(const char* s);
bool HaveKanji(const char* s);
int IsStringEmpty(const char* s);
bool IsAllSpace(const std::string& s);

// Escaping and quoting. RealPos counts backslashes on character boundaries, scanning from the
// start (the second byte of "ソ", 0x83 0x5C, escapes nothing); in the JE edition it passes over
// matches inside quoted stretches instead.
void InsertBackSlash(std::string& s, const char* set);
void RemoveBackSlash(std::string& s);
int RealPos(const std::string& s, const std::string& pattern, int start);
void RevertQuotedStr(std::string& s);
int CCheckQuote(const std::string& s);
void MakeQuotedStr(std::string& s, int mode);
void CDelSpaceWithSlash(std::string& s);
// A source line with a quoted headword cleaned (rules in the implementation's comment).
void CDelSpaceWithQuote(std::string& s);

namespace wb::dictionary {

// Entry n (from 1) of message table 41050, 20510, 20502 or 20501 as Shift-JIS; "" beyond the
// table or for another table. Tables 20501 and 20510 are those of the edition textEdition()
// names.
std::string messageFormat(int table, int n);
// The Shift-JIS form of a UTF-8 text (without the converter's closing NUL).
std::string sjisText(const char* utf8);
// printf-style formatting without a fixed limit.
std::string formatMessage(const char* format, ...);

}  // namespace wb::dictionary
