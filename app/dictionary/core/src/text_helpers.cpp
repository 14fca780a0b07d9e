/*
 * Trims, quotes, escapes and searches Shift_JIS dictionary text, and supplies message texts in the
 * same encoding. The char* functions write to a buffer the caller provides, while most std::string
 * ones change their argument. RealPos finds a mark where it counts as syntax, and
 * CDelSpaceWithSlash uses it to take a source line apart; CDelSpaceWithQuote handles quoted
 * headwords first and falls back on that function. One process-wide edition setting, EJ until
 * changed, steers RealPos, MakeQuotedStr and the choice of message table, so it must be set before
 * they are called.
 */
#include "wb/dictionary/text_helpers.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "wb/sjis_convert.h"

namespace {

// 0 stands for EJ and 1 for JE. Being atomic, it can be set while another thread reads it.
std::atomic<int> gEdition{0};

// Takes 0x80 and 0xFD to 0xFF as lead bytes too. The half-width katakana, 0xA1 to 0xDF, remain
// single bytes.
bool isLead(unsigned char c) { return (c >= 0x80 && c <= 0x9F) || c >= 0xE0; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

namespace wb::dictionary {

void setTextEdition(TextEdition edition) { gEdition.store(edition == TextEdition::JE ? 1 : 0); }
TextEdition textEdition() { return gEdition.load() ? TextEdition::JE : TextEdition::EJ; }

}  // namespace wb::dictionary

// Strips spaces and tabs at both ends and leaves inner ones: "  a b\t" becomes "a b". Text of
// blanks alone gives an empty string, because b stops at the NUL and e cannot go below b.
char* rmvsp(char* dst, const char* src) {
    const char* b = src;
    while (isBlank(*b)) ++b;
    const char* e = b + std::strlen(b);
    while (e > b && isBlank(e[-1])) --e;
    // memmove rather than memcpy, so dst may be src itself.
    std::memmove(dst, b, static_cast<size_t>(e - b));
    dst[e - b] = '\0';
    return dst;
}

// Shrinks each run of blanks to one, and turns tabs into spaces except in the very first position,
// which is copied as it is. "a \t b" becomes "a b"; a leading run keeps its first blank.
char* Trim(char* dst, const char* src) {
    size_t o = 0;
    for (size_t i = 0; src[i]; ++i) {
        if (i > 0 && isBlank(src[i])) {
            if (isBlank(src[i - 1])) continue;
            dst[o++] = ' ';
        } else {
            dst[o++] = src[i];
        }
    }
    dst[o] = '\0';
    return dst;
}

// The work is done in a separate buffer, so result and src may be the same string, as
// CDelSpaceWithSlash uses it. Text behind an embedded NUL is lost, since src is read as a C
// string.
void CRmvsp(std::string& result, const std::string& src) {
    std::vector<char> buf(src.size() + 1);
    result = rmvsp(buf.data(), src.c_str());
}

void CTrim(std::string& result, const std::string& src) {
    std::vector<char> buf(src.size() + 1);
    result = Trim(buf.data(), src.c_str());
}

// Removes the ASCII space alone; tabs and full-width spaces stay.
void CDelSpace(std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out.push_back(c);
    s = out;
}

// Returns 0 if something was removed and 1 if not. A string of blanks alone also gives 1 and is
// kept unchanged.
int trim_left(std::string& s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    if (i == 0 || i == s.size()) return 1;
    s.erase(0, i);
    return 0;
}

// Unlike trim_left, returns 0 even when there was nothing to cut. 1 means empty or all blanks, and
// then the string is unchanged.
int trim_right(std::string& s) {
    size_t e = s.size();
    while (e > 0 && isBlank(s[e - 1])) --e;
    if (e == 0) return 1;
    s.resize(e);
    return 0;
}

// Puts src in front of dst. The caller's buffer must hold both texts and the NUL, and src must not
// lie inside dst, whose bytes move first.
char* strins(char* dst, const char* src) {
    const size_t n = std::strlen(src);
    std::memmove(dst + n, dst, std::strlen(dst) + 1);
    std::memcpy(dst, src, n);
    return dst;
}

// True when the text breaks off after a lead byte, as after a cut by byte count: 82 A0 82 is bad,
// 82 A0 is not. Complete pairs are skipped so that a second byte in the lead range is not mistaken
// for a new lead.
bool IsKanjiBadEnd(const char* s) {
    for (size_t i = 0; s[i]; ++i) {
        if (isLead(static_cast<unsigned char>(s[i]))) {
            if (!s[i + 1]) return true;
            ++i;
        }
    }
    return false;
}

bool HaveKanji(const char* s) {
    for (size_t i = 0; s[i]; ++i)
        if (isLead(static_cast<unsigned char>(s[i])) && s[i + 1]) return true;
    return false;
}

// Counts space, tab, CR, LF and the full-width space 81 40 as empty and returns 1 for an empty
// string. Looking at s[i + 1] stays inside the text because it is the NUL at worst.
int IsStringEmpty(const char* s) {
    for (size_t i = 0; s[i]; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == 0x81 && static_cast<unsigned char>(s[i + 1]) == 0x40) {
            ++i;
            continue;
        }
        return 0;
    }
    return 1;
}

// Stricter than IsStringEmpty: a tab or line break makes it false. An empty string gives true.
bool IsAllSpace(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == ' ') continue;
        if (c == 0x81 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x40) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

// Puts a backslash before each occurrence of the characters in set, one character of set after the
// other. A backslash standing later in set therefore also doubles the ones inserted for earlier
// characters.
void InsertBackSlash(std::string& s, const char* set) {
    for (const char* c = set; *c; ++c) {
        size_t at = 0;
        while ((at = s.find(*c, at)) != std::string::npos) {
            // A hit may be the second half of a two-byte character, as 5C is in 95 5C, and must
            // not be split. The walk from the start decides: in 82 95 5C the 95 belongs to 82, so
            // the 5C is a real backslash and is escaped.
            if (at > 0 && isLead(static_cast<unsigned char>(s[at - 1])) &&
                // a lead byte that is itself the second byte of a character does not count
                [&] {
                    size_t i = 0;
                    while (i < at - 1) i += isLead(static_cast<unsigned char>(s[i])) ? 2 : 1;
                    return i == at - 1;
                }()) {
                ++at;
                continue;
            }
            s.insert(at, 1, '\\');
            // Steps over the new backslash and the character behind it, or the same hit would be
            // found again without end.
            at += 2;
        }
    }
}

// Takes off one level of escaping, so two backslashes become one. A lone backslash at the very end
// is kept, and pairs are copied whole so that a second byte of 5C survives.
void RemoveBackSlash(std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (isLead(c) && i + 1 < s.size()) {
            out.push_back(s[i]);
            out.push_back(s[++i]);
        } else if (c == '\\' && i + 1 < s.size()) {
            out.push_back(s[++i]);
        } else {
            out.push_back(s[i]);
        }
    }
    s = out;
}

// Returns the byte index of the first counting match at or after start, or -1, also for an empty
// pattern. In EJ, looking for "(" in the text a\(b(c gives 4, since the one at 2 is escaped. The
// walk begins at 0 whatever start is, because character borders and open quotes depend on the text
// before it.
int RealPos(const std::string& s, const std::string& pattern, int start) {
    if (pattern.empty()) return -1;
    const size_t from = start < 0 ? 0 : static_cast<size_t>(start);
    const bool je = wb::dictionary::textEdition() == wb::dictionary::TextEdition::JE;
    char quote = 0;
    // Walk characters from the start: a backslash escapes the byte after it (EJ), a quote
    // opens a stretch that matches do not count in (JE).
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Tested before the quote state changes, so in JE an opening quote can itself be matched,
        // while the one that closes it cannot.
        if (i >= from && !quote && s.compare(i, pattern.size(), pattern) == 0) return static_cast<int>(i);
        if (isLead(c) && i + 1 < s.size()) {
            i += 2;
        } else if (!je && c == '\\' && i + 1 < s.size()) {
            i += 2;
        } else {
            if (je && (c == '"' || c == '\'')) {
                // A stretch ends at the same kind of quote that opened it; the other kind inside
                // is plain text.
                if (!quote)
                    quote = static_cast<char>(c);
                else if (quote == static_cast<char>(c))
                    quote = 0;
            }
            ++i;
        }
    }
    return -1;
}

// Only a matching pair of outer quotes is taken off: a quote inside the text ("it's") is part
// of it.
void RevertQuotedStr(std::string& s) {
    // The size test keeps a single quote mark from being taken as both ends of a pair.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
}

// Sorts text by its quoting needs: 1 for both kinds of quote, 2 for a double one, 3 for a single
// one or any of the marks and digits below, 4 for none of these. So it's gives 3, a b gives 3 and
// abc gives 4.
int CCheckQuote(const std::string& s) {
    const bool dq = s.find('"') != std::string::npos;
    const bool sq = s.find('\'') != std::string::npos;
    if (dq && sq) return 1;
    if (dq) return 2;
    if (sq) return 3;
    static const char* kMarks = " |!#$%&()-=^~\\@`[{;+:*]},<.>/?_0123456789";
    return s.find_first_of(kMarks) != std::string::npos ? 3 : 4;
}

// Mode 1 leaves the text alone; CCheckQuote returns the same number for text holding both kinds of
// quote. JE quotes on a space, digit, punctuation mark or two-byte symbol, EJ on a space alone.
void MakeQuotedStr(std::string& s, int mode) {
    if (mode == 1) return;
    if (wb::dictionary::textEdition() == wb::dictionary::TextEdition::JE) {
        bool needs = false;
        for (size_t i = 0; i < s.size(); ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (isLead(c) && i + 1 < s.size()) {
                // Lead byte 81 covers the Shift_JIS punctuation and symbols, so a full-width space
                // or mark calls for quotes just as an ASCII one does.
                if (c == 0x81) needs = true;
                ++i;
            } else if (std::isspace(c) || std::isdigit(c) || std::ispunct(c)) {
                needs = true;
            }
        }
        if (!needs) return;
        const char q = s.find('"') == std::string::npos ? '"' : '\'';
        s = q + s + q;
        return;
    }
    if (s.find(' ') == std::string::npos) return;
    // 81 68 is the full-width closing double quote; it counts like the ASCII one, so the text gets
    // single quotes.
    const bool hasDouble = s.find('"') != std::string::npos || s.find("\x81\x68") != std::string::npos;
    const char q = hasDouble ? '\'' : '"';
    s = q + s + q;
}

// Works on headword, group from "(" to the next ":" and the rest: "run ( v i ) : go " becomes
// "run(vi):go". Without both marks, found through RealPos, the line stays as it is.
void CDelSpaceWithSlash(std::string& s) {
    const int open = RealPos(s, "(", 0);
    if (open < 0) return;
    const int colon = RealPos(s, ":", open);
    if (colon < 0) return;
    std::string head = s.substr(0, static_cast<size_t>(open));
    std::string group = s.substr(static_cast<size_t>(open), static_cast<size_t>(colon - open + 1));
    std::string rest = s.substr(static_cast<size_t>(colon + 1));
    CRmvsp(head, head);
    CDelSpace(group);
    CRmvsp(rest, rest);
    s = head + group + rest;
}

// A line whose headword may be quoted: trimmed; a leading quoted headword (up to its closing
// quote) loses its quotes; the part from there up to and including the first colon after it
// loses every space; the rest loses its leading and trailing blanks. A line that does not
// start with a quote is cleaned as CDelSpaceWithSlash does.
void CDelSpaceWithQuote(std::string& s) {
    CRmvsp(s, s);
    if (s.empty() || (s[0] != '"' && s[0] != '\'')) {
        CDelSpaceWithSlash(s);
        return;
    }
    const size_t close = s.find(s[0], 1);
    // Without a closing quote, or below without a colon, the line keeps its quotes and has merely
    // been trimmed.
    if (close == std::string::npos) return;
    std::string head = s.substr(0, close + 1);
    // The search starts behind the closing quote, so a colon within the headword is not taken for
    // the separator. "ice cream" ( n ) : x, with its quotes, becomes ice cream(n):x.
    const size_t colon = s.find(':', close + 1);
    if (colon == std::string::npos) return;
    std::string group = s.substr(close + 1, colon - close);
    std::string rest = s.substr(colon + 1);
    RevertQuotedStr(head);
    CDelSpace(group);
    CRmvsp(rest, rest);
    s = head + group + rest;
}

namespace wb::dictionary {

namespace {

// The place in a list is the message number that messageFormat takes, counted from 1, so an entry
// added or removed in the middle would renumber those behind it. The lists are static, which keeps
// the returned reference valid.
const std::vector<const char*>& table(int number) {
    static const std::vector<const char*> t41050 = {"メモリが足りません。",
        "扱えない情報が含まれているため、この行は選択できません。", ""};
    static const std::vector<const char*> t20510 = {
        "書き込み可能なユーザ辞書が設定されていません。",
        "変更中の内容が、破棄されます。\nよろしいですか？",
        "ここでは扱えない情報が含まれています。\n辞書一括登録で編集して下さい。",
        "登録に必要な情報が省略されています\nデフォルトの情報をセットします。",
        "文字列",
        "100文字を超える文字は切り捨てられます。",
        "60文字を超える文字は切り捨てられます。",
        "見出し語が変化形で指定されています\n原形(%s)になおして参照しますか？",
        "見出し語“%s”登録中にエラーがありました「お読みください-辞書登録について」を参照して下さい。",
        "見出し語が変化形で参照されているため、\n'削除' 以外の操作はできません。",
        "全角50文字(半角100文字)を超える文字は切り捨てられます。",
        "全角52文字(半角104文字)を超える文字は切り捨てられます。",
        "20510,13",
        "20510,14",
        "100文字を超える見出し語は「辞書一括登録」で登録してください。",
        ""};
    static const std::vector<const char*> t20502 = {
        "見出し語“%s”をユーザ辞書より削除します\nよろしいですか？",
        "見出し語“%s”をユーザ辞書より削除しました。",
        "見出し語“%s”はユーザ辞書に登録されてないので削除できません。",
        "見出し語“%s”のユーザ辞書削除はキャンセルされました。",
        "見出し語が入力されていません。",
        "見出し語 %s はユーザ辞書に登録されていません。",
        "訳語が入力されていません。",
        "“%s”内に半角カナが使われています\n全角カナに変換します。",
        "“%s”内に半角カナが使われています\n半角カナは使用できません。",
        "日本語の活用型の推定ができませんでした。",
        "見出し語削除に失敗しました。\n%s",
        "辞書データを得ることができませんでした。\n%s",
        "英語の変化形を得ることができませんでした。\n%s",
        "“%s”内に全角文字が使われています。\n全角文字は使用できません。",
        "選択中の訳語を削除します。\nよろしいですか？",
        "辞書データが壊れています。",
        "現在選択されている行を書き換えますか？",
        "見出し語の辞書登録失敗しました。\n%s",
        "選択中の訳語の削除に失敗しました。\n%s",
        "助詞の入力には全角文字だけを使用して下さい。",
        "見出し語の変更はできません。",
        "区切り記号(\"%s\")が入力されていません。",
        "区切り記号(\"%s\")の前にはスペース(\" \")が必要です。",
        "登録内容の記述が正しくありません。",
        "見出し語は見出し語欄で入力して下さい。",
        "見出し語“%s”内に全角文字が使われています。\n全角文字は使用できません。",
        "訳語“%s”内に全角文字が使われています。\n全角文字は使用できません。",
        "訳語の活用型コードが正しくないかも知れません。\n再入力しますか？",
        ""};
    static const std::vector<const char*> t20501 = {
        "訳語が空です。", "行の並びかたが不正です。", "見出し語を変えることは出来ません。",
        "見出し語が長すぎます。", "変化形に不正な文字が使用されています。", "", "", "", "", "", "",
        "新しい訳の登録に失敗しました。\n%s", "選択中の訳の変更に失敗しました。\n%s",
        "登録する文字列が長すぎます。", "見出し語が入力されていません。", ""};
    // The Japanese-to-English dialog's own texts of the two tables that differ. Entry 17 of
    // 20510 is the headword cut's message, naming the limit the cut really has.
    static const std::vector<const char*> t20510je = {
        "書き込み可能なユーザ辞書が設定されていません。",
        "変更中の内容が、破棄されます。\nよろしいですか？",
        "ここでは扱えない情報が含まれています。\n辞書一括登録で編集して下さい。",
        "登録に必要な情報が省略されています\nデフォルトの情報をセットします。",
        "文字列",
        "全角100文字(半角200文字)を超える文字は切り捨てられます。",
        "全角16文字(半角32文字)を超える文字は切り捨てられます。",
        "辞書コード取得に失敗しました。\n%s",
        "辞書ソースが250文字以上です\n辞書ユーティリティ等で編集して下さい。",
        "",
        "半角240文字(全角120文字)を超える文字は切り捨てられます。",
        "半角244文字(全角122文字)を超える文字は切り捨てられます。",
        "見出し語の文字数が50文字を超えているので登録できません。",
        "可算情報が複数扱いの場合、複数形はソースに反映されません。",
        "50文字を超える見出し語は登録できません。",
        "",
        "半角100文字(全角50文字)を超える文字は切り捨てられます。"};
    static const std::vector<const char*> t20501je = {
        "新しい品詞の登録に失敗しました。",
        "日本語構文パターンの記述に間違いがあります。",
        "これ以上、品詞を追加できません。",
        "これ以上、日本語構文パターンを追加できません。",
        "これ以上、訳を追加できません。",
        "登録する訳語行の文字列内に不正な文字が含まれています。",
        "品詞が変更されているので、訳置換できません。",
        "活用型が変更されているので、訳置換できません。",
        "| (縦棒) は訳語として辞書に登録できません。",
        "見出し語に ' と \" を混在しての登録はできません。",
        "動詞の活用型が指定されていません。",
        "新しい訳の登録に失敗しました。\n%s",
        "選択中の訳の変更に失敗しました。\n%s",
        "登録する文字列が長すぎます。",
        "見出し語が入力されていません。",
        ""};
    static const std::vector<const char*> none;
    const bool je = textEdition() == TextEdition::JE;
    switch (number) {
    case 41050: return t41050;
    case 20510: return je ? t20510je : t20510;
    case 20502: return t20502;
    case 20501: return je ? t20501je : t20501;
    default: return none;
    }
}

}  // namespace

// Returns the text with its %s still in place, ready for formatMessage. An unknown table or a
// number outside the list gives an empty string.
std::string messageFormat(int number, int n) {
    const auto& t = table(number);
    if (n < 1 || static_cast<size_t>(n) > t.size()) return {};
    return sjisText(t[static_cast<size_t>(n - 1)]);
}

std::string sjisText(const char* utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    // A NUL at the end of the converted text would count as a character in the std::string, so it
    // is dropped.
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

std::string formatMessage(const char* format, ...) {
    if (!format) return {};
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures. It uses up its argument list, hence the copy, and args stays
    // fresh for the second pass.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // vsnprintf writes a NUL too: for "abc" n is 3, 4 bytes are provided and the string is
        // then cut back to 3. A failed or empty format gives an empty string.
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

}  // namespace wb::dictionary
