// Tokens of registration source, full-width to ASCII, and the one-line registration check.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>

#include "sjis_util.h"
#include "wb/dicje/compile.h"

namespace wb::dicje {
namespace {

// Cuts registration text into typed tokens and checks registrations written on one line. getToken
// takes one token plus the delimiter after it and reports the bytes used, so callers walk a text
// by adding that count; ud_get_token and ud_check_token are C entry points over it.
// vornje_check_regsrc checks the headword and case parts itself, after converting all but the
// headword with toAscii, and passes the translation to ud_check_token. Shift-JIS pairs are stepped
// over whole, because a second byte can equal an ASCII delimiter such as '|'.
bool isDelim(char c) { return c == '/' || c == ',' || c == '=' || c == ':' || c == '|'; }
// 0xA0 to 0xDF are left out because Shift-JIS uses that range for single-byte half-width katakana.
bool isLead2(unsigned char c) { return (c >= 0x80 && c <= 0x9F) || c >= 0xE0; }
bool isAsciiPunct(unsigned char c) { return c > 0x20 && c < 0x7F && !std::isalnum(c); }

}  // namespace

// Returns the token type, or -1 with consumed 0 if none starts here, as at a blank or the end of
// the text. For "N/OO" it gives type 2, token "N", delim '/' and consumed 2.
int getToken(const char* text, std::string& token, int& delim, int& consumed) {
    token.clear();
    delim = 0;
    consumed = 0;
    if (!text) return -1;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* start = p;
    int type = -1;
    if (*p == '"' || *p == '\'') {
        const unsigned char q = *p++;
        while (*p && *p != q) {
            // The test of p[1] keeps a lead byte at the very end from pulling the terminating null
            // into the token.
            if (isLead2(*p) && p[1]) token += char(*p++);
            token += char(*p++);
        }
        if (*p != q) {  // an unclosed quote starts no token
            token.clear();
            return -1;
        }
        ++p;
        type = 2;
    } else if (*p >= '0' && *p <= '9') {
        while (*p >= '0' && *p <= '9') token += char(*p++);
        type = 1;
    } else if (std::isalpha(*p) || isLead2(*p)) {
        type = std::isalpha(*p) ? 2 : 3;
        // Digits and punctuation do not end such a run, so "K5" is one token, whereas "5K" is
        // split after the digit.
        while (*p && *p != ' ' && *p != '\t' && *p != '\n' && !isDelim(char(*p))) {
            if (isLead2(*p) && p[1]) token += char(*p++);
            token += char(*p++);
        }
    } else if (isAsciiPunct(*p)) {
        token = char(*p++);
        type = 0;
    } else {
        return -1;
    }
    // At most one delimiter is taken. In "N//" the second '/' starts the next token, as
    // punctuation of type 0.
    if (*p && isDelim(char(*p))) delim = *p++;
    consumed = int(p - start);
    return type;
}

std::string toAscii(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = (unsigned char)s[i];
        if (isLead2(c) && i + 1 < s.size()) {
            const int a = conv_alnumsym(c, (unsigned char)s[i + 1]);
            // 0 means there is no ASCII counterpart, and the pair is copied unchanged. Quoted text
            // is converted like the rest.
            if (a) out += char(a);
            else out.append(s, i, 2);
            i += 2;
        } else {
            out += s[i++];
        }
    }
    return out;
}

bool isLeadByte(unsigned char c) { return isLead2(c); }

}  // namespace wb::dicje

extern "C" {

// A token longer than the buffer is cut, but consumed still counts all of it, so the caller can
// step on correctly. The output pointers may be null.
int ud_get_token(const char* text, char* token, int tokenSize, int* delim, int* consumed) {
    std::string t;
    int d = 0, n = 0;
    const int type = wb::dicje::getToken(text, t, d, n);
    if (token && tokenSize > 0) {
        const size_t k = std::min(t.size(), size_t(tokenSize - 1));
        std::memcpy(token, t.data(), k);
        token[k] = '\0';
    }
    if (delim) *delim = d;
    if (consumed) *consumed = n;
    return type;
}

int ud_check_token(const char* text) {
    if (!text) return -1;
    const char* p = text;
    while (*p) {
        std::string t;
        int d = 0, n = 0;
        // Where no token starts, the walk ends and the remainder is judged by length alone: "a b"
        // stops at the blank and passes with two bytes left. The limit for a token includes its
        // quotes and delimiter.
        if (wb::dicje::getToken(p, t, d, n) < 0 || n == 0) return std::strlen(p) <= 250 ? 0 : -1;
        if (n > 250) return -1;
        p += n;
    }
    return 0;
}

int conv_alnumsym(int first, int second) {
    const int code = (first & 0xFF) << 8 | (second & 0xFF);
    // Digits and both letter cases are contiguous in Shift-JIS, so the offset carries over: 0x8262
    // is 2 past 0x8260 and gives 'C'.
    if (code >= 0x824F && code <= 0x8258) return '0' + (code - 0x824F);
    if (code >= 0x8260 && code <= 0x8279) return 'A' + (code - 0x8260);
    if (code >= 0x8281 && code <= 0x829A) return 'a' + (code - 0x8281);
    static const std::string symbols = wb::dicje::sjisOf("＊＋＝＃＄（）＜＞［］｛｝　／｜：，、＠");
    // Must stay in step with the list above, one character for each two-byte symbol. '＝' is found
    // at i = 4 and so maps to ascii[2].
    static const char ascii[] = "*+=#$()<>[]{} /|:,,@";
    for (size_t i = 0; i + 1 < symbols.size(); i += 2)
        if ((unsigned char)symbols[i] == (first & 0xFF) && (unsigned char)symbols[i + 1] == (second & 0xFF))
            return ascii[i / 2];
    return 0;
}

// Splits "*headword/position/type/ +cases =translation" into its three parts. Returns 0, or -1, -2
// or -3 for a fault in the head, the cases or the translation, and -4 for bad arguments, a buffer
// too small or lack of memory. At most 2047 bytes are read.
int vornje_check_regsrc(const char* line, char* head, int headSize, char* cases, int casesSize,
                        char* translation, int translationSize) {
    if (!line || !head || !cases || !translation || headSize <= 0 || casesSize <= 0 || translationSize <= 0)
        return -4;
    try {
        std::string s(line, strnlen(line, 2047));
        size_t i = 0;
        auto blanks = [&] {
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        };
        blanks();
        if (i >= s.size() || s[i] != '*') return -1;
        ++i;
        // The headword: a quoted word, or a run up to a delimiter of the headword part.
        const size_t hs = i;
        if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
            const size_t close = s.find(s[i], i + 1);
            if (close == std::string::npos || close == i + 1) return -1;
            i = close + 1;
        } else {
            // The text is not converted yet, so a full-width slash must be recognised here as the
            // end of the headword too.
            const std::string fullSlash = wb::dicje::sjisOf("／");
            while (i < s.size() && !std::strchr("/()+= \t", s[i]) && s.compare(i, 2, fullSlash) != 0)
                i += (wb::dicje::isLeadByte((unsigned char)s[i]) && i + 1 < s.size()) ? 2 : 1;
            if (i == hs) return -1;
        }
        const std::string headword = s.substr(hs, i - hs);
        // The headword keeps its full-width characters; the rest becomes ASCII so that the tests
        // below need one spelling only. The part before i is unchanged, so i stays valid.
        s = s.substr(0, i) + wb::dicje::toAscii(s.substr(i));
        if (i >= s.size() || s[i] != '/') return -1;
        ++i;
        std::string pos;
        for (const char* p : {"JSKAK", "JSTAI", "N", "V", "A", "D"})
            if (s.compare(i, std::strlen(p), p) == 0) {
                pos = p;
                break;
            }
        if (pos.empty()) return -1;
        i += pos.size();
        std::string headOut = "*" + headword + "/" + pos + "/";
        // The position was matched as a prefix only; this slash is what rejects a longer name such
        // as "NX".
        if (i >= s.size() || s[i] != '/') return -1;
        ++i;
        // These positions may leave the type out. If it is given it must be "OO", and it is
        // dropped from the output: "*犬/N/OO/" comes out as "*犬/N/".
        const bool noType = pos == "N" || pos == "D" || pos[0] == 'J';
        if (!(noType && (i >= s.size() || s[i] == ' ' || s[i] == '+'))) {
            const std::string type = s.substr(i, 2);
            static const char* const verbTypes[] = {"K1", "K2", "K3", "K5", "G5", "S1", "S5", "Z1", "T5",
                                                    "N5", "B5", "M5", "R5", "RR", "W5", "UL", "OO"};
            static const char* const adjTypes[] = {"OO", "AX", "A1", "D1", "D2", "D3", "DN"};
            bool ok = false;
            if (pos == "V")
                for (const char* t : verbTypes) ok = ok || type == t;
            else if (pos == "A")
                for (const char* t : adjTypes) ok = ok || type == t;
            else
                ok = type == "OO";
            if (!ok || i + 2 >= s.size() || s[i + 2] != '/') return -1;
            if (pos == "V" || pos == "A") headOut += type + "/";
            i += 3;
        }
        blanks();
        if (i >= s.size() || s[i] != '+') return -1;
        ++i;
        std::string casesOut = "+";
        bool firstWord = true;
        for (;;) {
            blanks();
            if (i >= s.size()) return -2;
            if (s[i] == '=') break;
            const size_t ws = i;
            const bool paren = s[i] == '(';
            const size_t at = paren ? i + 1 : i;
            if (at >= s.size() || !(s[at] == '$' || (s[at] >= '1' && s[at] <= '9'))) return -2;
            // A word in parentheses is copied up to ')' and may contain blanks and '='; a bare
            // word ends at either.
            if (paren) {
                const size_t close = s.find(')', at);
                if (close == std::string::npos) return -2;
                i = close + 1;
            } else {
                while (i < s.size() && s[i] != '=' && s[i] != ' ' && s[i] != '\t')
                    i += (wb::dicje::isLeadByte((unsigned char)s[i]) && i + 1 < s.size()) ? 2 : 1;
            }
            if (!firstWord) casesOut += " ";
            casesOut += s.substr(ws, i - ws);
            firstWord = false;
        }
        ++i;  // "="
        blanks();
        // The translation is put out without its '=', whereas the other two parts keep their '*'
        // and '+'.
        std::string trans = s.substr(i);
        while (!trans.empty() && (trans.back() == ' ' || trans.back() == '\t' || trans.back() == '\n' ||
                                  trans.back() == '\r'))
            trans.pop_back();
        if (trans.empty() || ud_check_token(trans.c_str()) != 0) return -3;
        auto put = [](const std::string& v, char* out, int size) {
            if (v.size() + 1 > size_t(size)) return false;
            std::memcpy(out, v.c_str(), v.size() + 1);
            return true;
        };
        // The parts are written in this order, so a later buffer that is too small leaves the
        // earlier ones filled.
        if (!put(headOut, head, headSize) || !put(casesOut, cases, casesSize) ||
            !put(trans, translation, translationSize))
            return -4;
        return 0;
    } catch (const std::bad_alloc&) {
        return -4;
    }
}

}  // extern "C"
