// The JE dictionary-source reader: line preparation, the lexer, information groups, the entry
// grammar and the actions that build each entry into a UdRecord.
#include "wb/dicje/je_source.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "sjis_util.h"
#include "srctool_internal.h"
#include "wb/dicje/code.h"
#include "wb/dicje/decode.h"
#include "wb/dicje/kt.h"
#include "wb/dicje/srctool.h"
#include "wb/dicje/uijd.h"

namespace {

using wb::dicje::p_errno;
using wb::dicje::p_errorf;
using wb::dicje::p_errorl;
using wb::dicje::sjisOf;

// Parses a Shift_JIS dictionary source, entry by entry, into a UdRecord for a callback. readLine
// normalises a line, mylex cuts tokens from it and infoGroup gathers what follows a slash;
// readEntry, readPattern and readTranslation drive the actions that fill the record. These actions
// share cursors for the current entry, pattern and translation, so new_record, new_patt and
// new_yaku must run in that order, with check_patt and check_yaku closing their parts. Errors
// leave as SourceRecovery, and parsing resumes at the next starred line. Two further calls feed
// the same actions from plain arguments or a stored record.
enum {
    T_ENTRY = 260,
    T_JWORD = 261,
    T_WORD = 262,
    T_NUMBER = 263,
    T_INFO = 265,
    T_BLANK = 266,
    T_END = -1,
    kMaxInfo = 100,
    kMaxLink = 20,
    kQuote = 0x7F,
};

// The gap between the two ranges holds single-byte half-width katakana, so 0xB1 stands alone while
// 0x82 takes the next byte with it.
bool lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

const std::string& S(const char* utf8) {
    // The reader's fixed texts, converted once (called with literals only).
    static thread_local std::vector<std::pair<const char*, std::string>> cache;
    // The pointer is compared, not the text, so only strings whose address and content stay fixed
    // may be passed. A reused buffer would get the conversion of its first text.
    for (auto& [k, v] : cache)
        if (k == utf8) return v;
    cache.emplace_back(utf8, sjisOf(utf8));
    return cache.back().second;
}

// Full-width symbols read as their ASCII forms outside quotes.
char asciiSymbol(unsigned char a, unsigned char b) {
    static const struct {
        const char* fw;
        char ascii;
    } table[] = {{"＊", '*'}, {"＋", '+'}, {"＝", '='}, {"＃", '#'}, {"（", '('}, {"）", ')'},
                 {"＜", '<'}, {"＞", '>'}, {"［", '['}, {"］", ']'}, {"｛", '{'}, {"｝", '}'},
                 {"／", '/'}, {"｜", '|'}, {"：", ':'}, {"，", ','}, {"、", ','}, {"＠", '@'},
                 {"＄", '$'}, {"　", ' '}};
    // Both the full-width and the Japanese comma become ','. The full-width blank becomes ' ',
    // which readLine relies on to find blanks.
    for (const auto& t : table) {
        const std::string& s = S(t.fw);
        if (s.size() == 2 && (unsigned char)s[0] == a && (unsigned char)s[1] == b) return t.ascii;
    }
    return 0;
}

// This test and those below read p[1] only once p[0] has matched, so a zero-terminated text is
// enough. 0x82 0x51 is the digit 2.
bool fwDigit(const char* p) { return (unsigned char)p[0] == 0x82 && (unsigned char)p[1] >= 0x4F && (unsigned char)p[1] <= 0x58; }
bool fwUpper(const char* p) { return (unsigned char)p[0] == 0x82 && (unsigned char)p[1] >= 0x60 && (unsigned char)p[1] <= 0x79; }
bool fwLower(const char* p) { return (unsigned char)p[0] == 0x82 && (unsigned char)p[1] >= 0x81 && (unsigned char)p[1] <= 0x9A; }
bool fwLowLine(const char* p) { return (unsigned char)p[0] == 0x81 && (unsigned char)p[1] == 0x51; }
bool fwHyphen(const char* p) { return (unsigned char)p[0] == 0x81 && (unsigned char)p[1] == 0x7C; }
bool hiragana(const char* p) { return (unsigned char)p[0] == 0x82 && (unsigned char)p[1] >= 0x9F && (unsigned char)p[1] <= 0xF1; }
// The ASCII form of a full-width digit, letter, low line or hyphen-minus, else 0.
char fwAscii(const char* p) {
    // Each range is contiguous, so the distance from its first trail byte carries over: 0x82 0x63
    // gives 'A' + 3, that is 'D'.
    if (fwDigit(p)) return char('0' + ((unsigned char)p[1] - 0x4F));
    if (fwUpper(p)) return char('A' + ((unsigned char)p[1] - 0x60));
    if (fwLower(p)) return char('a' + ((unsigned char)p[1] - 0x81));
    if (fwLowLine(p)) return '_';
    if (fwHyphen(p)) return '-';
    return 0;
}

// One value of an information group. /V/IT=a,b,c,d becomes five items: V with an empty kind, then
// a to d with kind IT, and of those four only d has last set. englishInfo uses last to find where
// an item's values end.
struct InfoItem {
    std::string kind;  // the kind name written before "=", or empty
    std::string value;
    int index = 0;     // the value's index within its item
    bool last = false; // the item's last value
};

// Line state, current token and the cursors of the entry being built. pattern and translation are
// indices into the pools of rec, where 0 means none; entry counts from 0 instead.
struct Reader {
    FILE* src = nullptr;
    int mode = 0;
    int dic = -1;
    UdRecord* rec = nullptr;
    // Line state.
    int line = 0;
    char recbuf[2048] = {};
    const char* nextp = nullptr;
    bool atLineEnd = true;   // the line is used up; the next call reads another
    bool endReported = false;
    bool eof = false;
    bool eofAfter = false;   // the last line ended with 0x1A
    std::string prevbuf;
    int prevline = 0;
    std::string entryText;  // the line on which the entry began
    int entryLine = 0;
    // Tokens.
    bool hasUntok = false;
    int untok = 0;
    std::string yytoken;
    int yyvalue = 0;  // a number's value, at most 9999 (case numbers are 1 to a few)
    std::vector<InfoItem> info;
    // Entry cursors.
    int entry = 0;
    int pattern = 0;            // current pattern index
    int translation = 0;        // current translation index
    bool patternHasYaku = false;
    std::string patternText;
    int patternLine = 0;
    int nPatterns = 0, nPlus = 0, nYaku = 0;
    bool posExplicit = false, eposSettled = false;
    std::vector<int> patternCases;
    bool groupOpen = false;
    std::vector<int> group;
    int groupNo = 0;

    // ---- line preparation ----
    bool readLine() {
        // A line that held 0x1A is still parsed up to that byte; the next call then reports the
        // end, whatever follows in the stream.
        if (eof || eofAfter) {
            eof = true;
            return false;
        }
        char raw[1024];
        if (!std::fgets(raw, sizeof raw, src)) {
            eof = true;
            return false;
        }
        ++line;
        const size_t n = std::strlen(raw);
        atLineEnd = false;
        endReported = false;
        // 1023 bytes without a newline mean the line did not fit. The rest is read away and
        // atLineEnd set before the error is raised, so the next mylex starts on a fresh line and
        // recovery moves forward.
        if (n == sizeof raw - 1 && raw[n - 1] != '\n') {
            int ch;
            while ((ch = std::fgetc(src)) != EOF && ch != '\n') {
            }
            std::memcpy(recbuf, raw, n + 1);
            nextp = recbuf + n;
            atLineEnd = true;
            p_errno(14);
        }
        std::string work;
        char quote[2] = {0, 0};  // the open quote: one byte or a two-byte character
        bool blank = false;
        for (size_t i = 0; i < n; ++i) {
            const unsigned char c = (unsigned char)raw[i];
            if (c == '\r' || c == '\n' || c == 0) break;
            if (c == 0x1A) {
                eofAfter = true;
                break;
            }
            // A lead byte right before the newline or the end has no partner and is handled as a
            // single byte, so the pair steps below cannot run past the text.
            const bool two = lead(c) && i + 1 < n && raw[i + 1] && raw[i + 1] != '\n';
            if (quote[0]) {
                // A quote closes only with the mark that opened it, so an apostrophe inside double
                // quotes stays text. Both marks become kQuote, the one byte later steps look for,
                // and blanks or symbols in between stay as written.
                if (two ? (quote[0] == raw[i] && quote[1] == raw[i + 1]) : (!quote[1] && quote[0] == raw[i])) {
                    work += char(kQuote);
                    quote[0] = quote[1] = 0;
                    if (two) ++i;
                    continue;
                }
                work += raw[i];
                if (two) work += raw[++i];
                continue;
            }
            // Blanks are only noted here and written as one ' ' before the next character. Those
            // at the start vanish because work is still empty, those at the end because nothing
            // follows.
            if (c == ' ' || c == '\t' || c == '\f' || (two && asciiSymbol(c, (unsigned char)raw[i + 1]) == ' ')) {
                if (two) ++i;
                blank = true;
                continue;
            }
            if (blank && !work.empty()) work += ' ';
            blank = false;
            if (c == '"' || c == '\'') {
                quote[0] = char(c);
                work += char(kQuote);
                continue;
            }
            if (two) {
                const std::string pair{raw[i], raw[i + 1]};
                if (pair == S("”") || pair == S("’")) {
                    quote[0] = pair[0], quote[1] = pair[1];
                    work += char(kQuote);
                    ++i;
                    continue;
                }
                if (const char a = asciiSymbol(c, (unsigned char)raw[i + 1])) {
                    work += a;
                } else {
                    work += pair;
                }
                ++i;
                continue;
            }
            work += raw[i];
        }
        if (quote[0]) work += char(kQuote);
        // Half-width katakana can grow from one byte to two. raw leaves at most 1022 bytes of
        // text, which doubled is 2044 and fits the 2048 of recbuf.
        hankaku_kana_to_zenkaku_kana(recbuf, sizeof recbuf, work.c_str());
        nextp = recbuf;
        return true;
    }

    // ---- information groups ----
    void infoGroup() {
        // Expects nextp at a '/'. Items are parted by '/', each with an optional kind and '=',
        // then values parted by ','. A closing '/' is allowed, so /N/ is one item, but a '/' with
        // nothing behind it is error 0.
        info.clear();
        const char* p = nextp;
        bool any = false;
        for (;;) {
            if (*p != '/') break;
            ++p;
            if (!*p || *p == ' ' || *p == ')' || *p == '+' || *p == '=') break;
            const char* itemStart = p;
            std::string kind;
            {
                // Letters count as a kind only when '=' follows. Otherwise p has not moved, and
                // the same letters are read again as a value.
                const char* q = p;
                std::string name;
                for (;;) {
                    if ((*q >= 'A' && *q <= 'Z') || (*q >= 'a' && *q <= 'z') || *q == '_') {
                        name += *q++;
                    } else if (lead((unsigned char)*q) && q[1] && fwAscii(q) && fwAscii(q) != '-') {
                        name += fwAscii(q);
                        q += 2;
                    } else {
                        break;
                    }
                }
                if (!name.empty() && *q == '=') {
                    kind = name;
                    p = q + 1;
                }
            }
            // A last item that starts with hiragana and names no kind is taken back below: in
            // 1/N/が the N stays in info and nextp returns to が, which readPattern then gets as the
            // particle. If another '/' follows, the item stays in the group.
            const bool hira = kind.empty() && lead((unsigned char)*p) && p[1] && hiragana(p);
            int index = 0;
            const size_t firstValue = info.size();
            for (;;) {
                std::string v;
                if (*p == kQuote) {
                    ++p;
                    while (*p && *p != kQuote) v += *p++;
                    if (*p) ++p;
                } else {
                    while (*p) {
                        const unsigned char c = (unsigned char)*p;
                        if (std::isalnum(c) || c == '_' || c == '-') {
                            v += *p++;
                        } else if (lead(c) && p[1]) {
                            if (const char a = fwAscii(p)) v += a;
                            else v.append(p, 2);
                            p += 2;
                        } else {
                            break;
                        }
                    }
                    if (v.empty()) {
                        // The error environment was given the address of nextp, so it is moved to
                        // the offending place before the report.
                        nextp = p;
                        p_errno(0);
                    }
                }
                if (info.size() >= kMaxInfo) {
                    nextp = p;
                    p_errno(1);
                }
                info.push_back(InfoItem{kind, v, index++, false});
                if (*p != ',') break;
                ++p;
            }
            info.back().last = true;
            if (*p == '/') {
                any = true;
                continue;
            }
            if (hira) {
                // A particle written after the group's last "/": the next word.
                info.resize(firstValue);
                p = itemStart;
                any = true;  // "1/が": the "/" only leads the particle in
                break;
            }
            if (*p && *p != ' ') {
                nextp = p;
                p_errno(0);
            }
            any = true;
            break;
        }
        nextp = p;
        if (!any && info.empty()) p_errno(0);
    }

    // ---- tokens ----
    void pushBack(int tok) {
        // There is one slot, and it keeps the token number only. yytoken, yyvalue and info must
        // still belong to that token when it is read again, and a second push before the next
        // mylex would replace the first.
        hasUntok = true;
        untok = tok;
    }

    // With ws, blanks and the end of a line come back as T_BLANK; without it they are passed over
    // and the next line is read. numbers lets full-width digits form a number, as readPattern
    // wants: １が splits into 1 and its particle, where readTranslation would get one word.
    // Punctuation returns as its own character, below the T_ values.
    int mylex(bool ws, bool numbers, bool skipping) {
        if (hasUntok) {
            hasUntok = false;
            return untok;
        }
        for (;;) {
            if (atLineEnd || !nextp || !*nextp) {
                // atLineEnd is set along with the T_BLANK, so a line end is reported once and the
                // next call reads on.
                if (!atLineEnd && ws && !endReported && nextp) {
                    endReported = true;
                    atLineEnd = true;
                    return T_BLANK;
                }
                atLineEnd = true;
                if (!readLine()) return T_END;
                continue;
            }
            const unsigned char c = (unsigned char)*nextp;
            if (c == ' ') {
                while (*nextp == ' ') ++nextp;
                if (ws) return T_BLANK;
                continue;
            }
            if (c == '/') {
                // In recovery the rest of the line is dropped unparsed, since a faulty group would
                // raise a new error for an entry already given up.
                if (skipping) {
                    nextp += std::strlen(nextp);
                    return T_INFO;
                }
                infoGroup();
                return T_INFO;
            }
            if (c >= '0' && c <= '9') {
                yytoken.clear();
                while (*nextp >= '0' && *nextp <= '9') yytoken += *nextp++;
                // More than four digits become 9999 without calling atoi, so 12345 and a number of
                // thirty digits both fit the int16_t fields they end up in.
                yyvalue = yytoken.size() > 4 ? 9999 : std::atoi(yytoken.c_str());
                return T_NUMBER;
            }
            if (c == kQuote) {
                ++nextp;
                yytoken.clear();
                while (*nextp && (unsigned char)*nextp != kQuote) yytoken += *nextp++;
                if (*nextp) ++nextp;
                // Quoted text is T_WORD even when it holds only two-byte characters, so
                // readPattern does not take it for a particle. Quoted digits are a word too, not a
                // number.
                return T_WORD;
            }
            if (c < 0x80 && std::ispunct(c)) {
                if (c == '#') {
                    nextp += std::strlen(nextp);
                    continue;
                }
                ++nextp;
                yytoken = std::string(1, char(c));
                // Only a star in the first byte of recbuf opens an entry. readLine has dropped
                // leading blanks and folded the full-width star, so an indented or full-width one
                // counts as well.
                if (c == '*' && nextp - 1 == recbuf) return T_ENTRY;
                return c;
            }
            if (numbers && lead(c) && nextp[1] && fwDigit(nextp)) {
                yytoken.clear();
                while (lead((unsigned char)*nextp) && nextp[1] && fwDigit(nextp)) {
                    yytoken += fwAscii(nextp);
                    nextp += 2;
                }
                yyvalue = yytoken.size() > 4 ? 9999 : std::atoi(yytoken.c_str());
                return T_NUMBER;
            }
            yytoken.clear();
            bool allTwo = true;
            while (*nextp && !std::strchr(" ()=/,:+*$@^", *nextp)) {
                // Pairs are taken whole because a Shift_JIS trail byte can be 0x40 or 0x5E, the
                // codes of '@' and '^', which would otherwise end the word in the middle of a
                // character.
                if (lead((unsigned char)*nextp) && nextp[1]) {
                    yytoken.append(nextp, 2);
                    nextp += 2;
                } else {
                    allTwo = false;
                    yytoken += *nextp++;
                }
            }
            if (yytoken.empty()) {  // a byte no rule takes
                yytoken = std::string(1, char(*nextp++));
                return (unsigned char)yytoken[0];
            }
            return allTwo ? T_JWORD : T_WORD;
        }
    }

    // ---- reports ----
    [[noreturn]] void itemError(const char* textUtf8, const std::string& name) {
        p_errorf(S(textUtf8).c_str(), name.c_str());
    }
    [[noreturn]] void notHere(const InfoItem& it) { itemError("`%s' はここでは指定できません", it.value); }
    [[noreturn]] void notForPos(const InfoItem& it) { itemError("`%s' はこの品詞には指定できません", it.value); }
    void checkNoKind(const InfoItem& it) {
        if (it.kind.empty()) return;
        // The lookup only chooses the message, a known kind in the wrong place or an unknown one;
        // both end the entry.
        if (cd_get_kind_byname(it.kind.c_str())) itemError("`%s=' はここでは指定できません", it.kind);
        itemError("`%s=' は存在しないコードです", it.kind);
    }
    int codeOf(const InfoItem& it, int* code) {
        const int kind = ud_convert_code(it.value.c_str(), code);
        if (!kind) itemError("`%s' は存在しないコードです", it.value);
        return kind;
    }
    // A store that fails answers with 0 or a negative index. Callers pass that test here, and
    // error 1 gives up the entry.
    static void need(bool ok) {
        if (!ok) p_errno(1);
    }

    // ---- parser actions ----
    UdPosEntry& E() { return rec->entries[entry]; }

    // Clears rec and opens its first part-of-speech entry. An entry given up by an error leaves
    // its counters and cursors behind, so they are reset here and not at the end of readEntry.
    void new_record(const std::string& head) {
        ud_clear(rec);
        rec->headword = int16_t(ud_set_text(rec, head.c_str()));
        need(rec->headword != 0);
        entry = ud_store_pos(rec);
        need(entry >= 0);
        E() = UdPosEntry{};
        E().headword = rec->headword;
        pattern = translation = 0;
        nPatterns = nPlus = nYaku = 0;
        patternHasYaku = false;
        posExplicit = false;
        patternCases.clear();
        groupOpen = false;
    }

    // A slot takes one code: the same code twice is accepted, a different second one is an error.
    void setWord(int16_t& slot, int code, const InfoItem& it) {
        if (slot && slot != code) notHere(it);
        slot = int16_t(code);
    }

    // IDX_PERSON, IDX_SEX and IDX_NOUN_TYPE imply VAL_N; UD_KIND_MOD, IDX_FNEG and IDX_TENSE imply
    // VAL_D. Order matters: IDX_FEAT implies nothing and is error 4 until a fitting part of speech
    // is known, and one written later must agree with what was implied.
    void headwordInfo() {
        UdPosEntry& e = E();
        for (const InfoItem& it : info) {
            checkNoKind(it);
            int code = 0;
            const int kind = codeOf(it, &code);
            if (kind == IDX_POS) {
                if (code != VAL_V && code != VAL_A && code != VAL_N && code != VAL_D && code != VAL_JSKAK && code != VAL_JSTAI)
                    p_errno(5);
                if (posExplicit) p_errno(16);
                if (e.pos && e.pos != code) p_errno(4);
                e.pos = int16_t(code);
                posExplicit = true;
            } else if (kind == IDX_IT) {
                if (e.it) p_errno(17);
                e.it = int16_t(code);
            } else if (kind == IDX_FEAT) {
                if (e.pos != VAL_N && e.pos != VAL_A && e.pos != VAL_D) p_errno(4);
                need(ud_set_short(rec, &e.info.feat, 9999, code) != 0);
            } else if (kind == IDX_PERSON || kind == IDX_SEX || kind == IDX_NOUN_TYPE) {
                if (!e.pos) e.pos = VAL_N;
                if (e.pos != VAL_N) notForPos(it);
                // personOrTense holds the person for VAL_N and the tense for VAL_D. One entry
                // cannot be both, so the field is shared.
                setWord(kind == IDX_PERSON ? e.info.personOrTense : kind == IDX_SEX ? e.info.gender : e.info.nounType, code, it);
            } else if (kind == UD_KIND_MOD || kind == IDX_FNEG || kind == IDX_TENSE) {
                if (!e.pos) e.pos = VAL_D;
                if (e.pos != VAL_D) notForPos(it);
                setWord(kind == UD_KIND_MOD ? e.info.mod : kind == IDX_FNEG ? e.info.neg : e.info.personOrTense, code, it);
            } else {
                notHere(it);
            }
        }
    }

    // A pos or it of 0 is not set in the state, which leaves that side open. check_posit uses this
    // to find out which half of a pair is at fault.
    static bool fits(const char* head, int pos, int it) {
        KtState st;
        kt_init(&st);
        if (pos) kt_set_pos(&st, pos);
        if (it) kt_set_it(&st, it);
        return kt_assume(head, int(std::strlen(head)), &st) != 0;
    }

    // On return both pos and it are settled, or the entry has been given up. With neither written
    // the word becomes VAL_N and VAL_OO; with one, the other is worked out from the headword's
    // ending. new_patt copies pos, so this must run before the first pattern.
    void check_posit() {
        UdPosEntry& e = E();
        const char* head = ud_text(rec, e.headword);
        const std::string& endingIt = S("見出し語の語尾と活用型があっていません");
        const std::string& endingPos = S("見出し語の語尾と品詞があっていません");
        if (e.pos && e.it) {
            if (fits(head, e.pos, e.it)) return;
            // When the pair fails, each half is tried alone to choose the report. With a written
            // part of speech, both halves fitting alone means that they contradict each other,
            // which is error 5.
            if (!posExplicit) {
                if (fits(head, 0, e.it)) wb::dicje::p_error(S("推定された品詞とコードがあっていません").c_str());
                wb::dicje::p_error(endingIt.c_str());
            }
            if (!fits(head, e.pos, 0)) wb::dicje::p_error(endingPos.c_str());
            if (fits(head, 0, e.it)) p_errno(5);
            wb::dicje::p_error(endingIt.c_str());
        }
        if (!e.pos && !e.it) {
            e.pos = VAL_N;
            e.it = VAL_OO;
            return;
        }
        const bool posGiven = e.pos != 0;
        KtState st;
        kt_init(&st);
        if (posGiven) kt_set_pos(&st, e.pos);
        else kt_set_it(&st, e.it);
        int found = 0;
        // Repeated calls on one state step through the candidates, and all must agree. One that
        // differs from the first is an ambiguity: error 19 when pos was given, 18 when it was.
        while (kt_assume(head, int(std::strlen(head)), &st)) {
            const int other = posGiven ? kt_get_it(&st) : kt_get_pos(&st);
            if (!found) found = other;
            else if (other != found) p_errno(posGiven ? 19 : 18);
        }
        if (!found) wb::dicje::p_error((posGiven ? endingPos : endingIt).c_str());
        if (posGiven) e.it = int16_t(found);
        else e.pos = int16_t(found);
    }

    // By the time this is called the reader may have moved on, so the report uses the line and
    // text that new_patt saved.
    void needTranslationOfPattern() {
        if (pattern && !patternHasYaku)
            p_errorl(patternLine, patternText.c_str(), "%s", S("パターンに訳が存在しません").c_str());
    }

    // patternHasYaku goes back to false here, so the caller must first have checked the previous
    // pattern with needTranslationOfPattern.
    void new_patt() {
        pattern = ud_new_one(rec->patterns, sizeof(UdPattern));
        need(pattern != 0);
        rec->patterns[pattern].pos = E().pos;
        need(ud_put_one(rec->patterns, sizeof(UdPattern), &E().patterns, 9999, pattern) >= 0);
        ++nPatterns;
        patternHasYaku = false;
        patternCases.clear();
        patternText = recbuf;
        patternLine = line;
    }

    // The case is only noted in patternCases. Numbers may be written in any order, and check_patt
    // links the cases once they are sorted.
    int new_jkaku(int no, bool optional) {
        if (E().pos == VAL_D) wb::dicje::p_error(S("この品詞には格要素を指定できません").c_str());
        const int c = ud_new_one(rec->cases, sizeof(UdCase));
        need(c != 0);
        rec->cases[c].no = int16_t(no);
        rec->cases[c].optional = optional ? 1 : 0;
        patternCases.push_back(c);
        return c;
    }

    void set_jkaku_label(int c, const std::string& particle) {
        const int code = wb::dicje::codeByName(particle.c_str(), false);
        // The test for code <= 0 comes first because code is used as an index. The particle's text
        // is what gets stored, not its code.
        if (code <= 0 || cdtab_valtab[code].kind != IDX_CASE)
            p_errorf(S("格助詞 `%s' はサポートしていません").c_str(), particle.c_str());
        rec->cases[c].particle = int16_t(ud_set_text(rec, particle.c_str()));
        need(rec->cases[c].particle != 0);
    }

    void caseInfo(int c) {
        UdCase& cs = rec->cases[c];
        for (const InfoItem& it : info) {
            checkNoKind(it);
            int code = 0;
            const int kind = codeOf(it, &code);
            if (kind == IDX_POS) {
                cs.pos = int16_t(code);
            } else if (kind == IDX_RINFO || kind == UD_KIND_MOD) {
                need(ud_set_short(rec, &cs.rinfo, 9999, code) != 0);
            } else if (kind == IDX_FEAT) {
                // extraKind tells what a case carries: 1 for features, 2 for the three texts that
                // mergeFrom copies. The two exclude each other.
                if (cs.extraKind == 2) p_errno(6);
                cs.extraKind = 1;
                need(ud_set_short(rec, &cs.feat, 9999, code) != 0);
            } else {
                notHere(it);
            }
        }
    }

    // Unlike in headwordInfo nothing is implied: pos was fixed when the pattern was made, and
    // codes of another part of speech are refused.
    void patternInfo() {
        UdPattern& pt = rec->patterns[pattern];
        for (const InfoItem& it : info) {
            checkNoKind(it);
            int code = 0;
            const int kind = codeOf(it, &code);
            if (kind == IDX_FEAT) {
                if (pt.pos != VAL_N && pt.pos != VAL_A && pt.pos != VAL_D)
                    itemError("意味素性 `%s' はこの品詞には指定できません", it.value);
                need(ud_set_short(rec, &pt.info.feat, 9999, code) != 0);
            } else if (kind == IDX_RINFO) {
                if (pt.pos == VAL_JSKAK || pt.pos == VAL_JSTAI) notForPos(it);
                need(ud_set_short(rec, &pt.rinfo, 9999, code) != 0);
            } else if (kind == IDX_PERSON || kind == IDX_SEX || kind == IDX_NOUN_TYPE) {
                if (pt.pos != VAL_N) notForPos(it);
                setWord(kind == IDX_PERSON ? pt.info.personOrTense : kind == IDX_SEX ? pt.info.gender : pt.info.nounType, code, it);
            } else if (kind == UD_KIND_MOD || kind == IDX_FNEG || kind == IDX_TENSE) {
                if (pt.pos != VAL_D) notForPos(it);
                setWord(kind == UD_KIND_MOD ? pt.info.mod : kind == IDX_FNEG ? pt.info.neg : pt.info.personOrTense, code, it);
            } else {
                notHere(it);
            }
        }
    }

    // Links the cases in order of number, so that case n is the n-th of the pattern. A missing
    // case 1 is added with the particle が, also when a VAL_V or VAL_A pattern has no cases at all.
    void check_patt() {
        UdPattern& pt = rec->patterns[pattern];
        std::stable_sort(patternCases.begin(), patternCases.end(),
                         [&](int a, int b) { return rec->cases[a].no < rec->cases[b].no; });
        const bool inflecting = pt.pos == VAL_V || pt.pos == VAL_A;
        if ((!patternCases.empty() && rec->cases[patternCases[0]].no != 1) || (patternCases.empty() && inflecting)) {
            const int c = ud_new_one(rec->cases, sizeof(UdCase));
            need(c != 0);
            rec->cases[c].no = 1;
            rec->cases[c].particle = int16_t(ud_set_text(rec, S("が").c_str()));
            need(rec->cases[c].particle != 0);
            patternCases.insert(patternCases.begin(), c);
        }
        // Numbers must run from 1 without gaps or repeats. 2を alone becomes 1, 2 and passes; 3に
        // alone becomes 1, 3 and is error 9, because the second place wants 2.
        for (size_t i = 0; i < patternCases.size(); ++i)
            if (rec->cases[patternCases[i]].no != int(i + 1)) p_errno(9);
        for (int c : patternCases) need(ud_put_one(rec->cases, sizeof(UdCase), &pt.cases, 9999, c) >= 0);
        patternCases.clear();
    }

    // Needs a current pattern. The open group and eposSettled are cleared because they concern the
    // words of one translation only.
    void new_yaku() {
        translation = ud_new_one(rec->translations, sizeof(UdTranslation));
        need(translation != 0);
        need(ud_put_one(rec->translations, sizeof(UdTranslation), &rec->patterns[pattern].translations, 9999, translation) >= 0);
        groupOpen = false;
        group.clear();
        groupNo = 0;
        eposSettled = false;
    }

    int newElement() {
        const int x = ud_new_one(rec->elements, sizeof(UdElement));
        need(x != 0);
        need(ud_put_one(rec->elements, sizeof(UdElement), &rec->translations[translation].elements, 9999, x) >= 0);
        return x;
    }

    int new_ekaku_form(std::string word) {
        // Lengths are in bytes. Mode 1 reports a word over 100 and keeps it; mode 0 reports one
        // over 240 and stores it shortened.
        if (mode == 1 && word.size() > 100) output_err(23, 0);
        if (mode == 0 && word.size() > 240) {
            output_err(22, 0);
            word.resize(std::strlen(cut_word_at(word.data(), 240)));
        }
        const int x = newElement();
        UdElement& el = rec->elements[x];
        el.word = int16_t(ud_set_text(rec, word.c_str()));
        need(el.word != 0);
        const int ppos = rec->patterns[pattern].pos;
        // Normally only the leading word gets a part of speech from the pattern: for VAL_V, "go
        // to" gives go VAL_E_V and leaves to at 0. For VAL_A, a leading be is VAL_E_V but settles
        // nothing, so in "be fond of" the word fond takes the value for VAL_A and of stays at 0.
        if (!eposSettled) {
            if (word == "be") {
                el.epos = VAL_E_V;
                if (ppos == VAL_V) eposSettled = true;
            } else {
                el.epos = int16_t(cd_jpos_epos(ppos));
                eposSettled = true;
            }
        }
        if (groupOpen) {
            if (group.size() >= kMaxLink) p_errno(1);
            group.push_back(x);
        }
        return x;
    }

    int new_ekaku_num(int no) {
        const int x = newElement();
        // An element without a word stands for a case of the pattern. Inside parentheses its
        // number is also kept for the group.
        rec->elements[x].caseNo = int16_t(no);
        if (groupOpen) groupNo = no;
        return x;
    }

    void set_link(int c) {
        if (c == '(') {
            if (groupOpen) p_errno(0);
            groupOpen = true;
            group.clear();
            groupNo = 0;
        } else {
            if (!groupOpen) p_errno(0);
            // The words gathered since '(' take the group's number: (to 2) gives to the caseNo 2,
            // beside the element for case 2 itself. Without a number they stay unlinked.
            if (groupNo)
                for (int x : group) rec->elements[x].caseNo = int16_t(groupNo);
            groupOpen = false;
            group.clear();
        }
    }

    // If epos is still 0 it becomes the first of allowed, so the order of that list matters; a
    // value already set must be in the list.
    UdEnglishInfo& check_get_einfo(int x, const InfoItem& it, std::initializer_list<int> allowed) {
        UdElement& el = rec->elements[x];
        if (!el.word) notHere(it);
        if (el.epos) {
            if (std::find(allowed.begin(), allowed.end(), int(el.epos)) == allowed.end()) notForPos(it);
        } else {
            el.epos = int16_t(*allowed.begin());
        }
        return get_einfo(x);
    }
    UdEnglishInfo& get_einfo(int x) {
        UdElement& el = rec->elements[x];
        if (!el.einfo) el.einfo = int16_t(ud_new_one(rec->einfos, sizeof(UdEnglishInfo)));
        need(el.einfo != 0);
        return rec->einfos[el.einfo];
    }

    // Items take effect from left to right, and what a slot of w means depends on epos. A part of
    // speech therefore has to be written before IT and the codes that rely on it.
    void englishInfo(int x) {
        bool itDone = false;
        for (size_t i = 0; i < info.size(); ++i) {
            const InfoItem& it = info[i];
            UdElement& el = rec->elements[x];
            if (!it.kind.empty()) {
                if (it.kind == "DE" || it.kind == "NI") {
                    UdEnglishInfo& ei = check_get_einfo(x, it, {VAL_E_N});
                    int16_t& slot = ei.w[it.kind == "DE" ? 1 : 2];
                    if (slot) itemError("`%s=' が二重に定義されています", it.kind);
                    slot = int16_t(ud_set_text(rec, it.value.c_str()));
                    need(slot != 0);
                    continue;
                }
                if (it.kind == "IT") {
                    if (!el.word) itemError("`%s=' はここでは指定できません", it.kind);
                    if (itDone) itemError("`%s=' が二重に定義されています", it.kind);
                    itDone = true;
                    if (!el.epos) el.epos = VAL_E_N;
                    const int e = el.epos;
                    // IT wants an exact number of texts: 1 for VAL_E_N, 4 for VAL_E_V, 2 for the
                    // VAL_E_A and VAL_E_D groups. A verb with three values has got = 3, below 4,
                    // and is error 7; with five it is error 8.
                    const int wanted = e == VAL_E_N ? 1 : e == VAL_E_V ? 4 : (e == VAL_E_A || e == VAL_E_DM || e == VAL_E_QA || e == VAL_E_D || e == VAL_E_QD) ? 2 : 0;
                    if (!wanted) notForPos(it);
                    size_t j = i;
                    while (!info[j].last) ++j;
                    const int got = int(j - i + 1);
                    if (got > wanted) p_errno(8);
                    if (got < wanted) p_errno(7);
                    UdEnglishInfo& ei = get_einfo(x);
                    for (int k = 0; k < got; ++k) {
                        ei.w[k] = int16_t(ud_set_text(rec, info[i + size_t(k)].value.c_str()));
                        need(ei.w[k] != 0);
                    }
                    if (e == VAL_E_N && !ei.w[3]) ei.w[3] = VAL_C;
                    // The values up to j are used up, and the loop's own step moves on to the next
                    // item.
                    i = j;
                    continue;
                }
                checkNoKind(it);
            }
            int code = 0;
            int kind = ud_convert_code(it.value.c_str(), &code);
            if (!kind) {
                // A name unknown as it stands is tried with E_ in front, so QA is looked up as
                // E_QA. That second try counts only if it yields a code of kind IDX_EPOS.
                kind = ud_convert_code(("E_" + it.value).c_str(), &code);
                if (kind != IDX_EPOS) itemError("`%s' は存在しないコードです", it.value);
            }
            if (kind == IDX_POS || kind == IDX_EPOS) {
                const int e = kind == IDX_POS ? cd_jpos_epos(code) : code;
                if (!e) notHere(it);
                // This replaces the value that new_ekaku_form derived from the pattern.
                el.epos = int16_t(e);
            } else if (kind == IDX_COUNT || kind == IDX_NUMBER || kind == IDX_INDEFINITE || kind == IDX_DEFINITE) {
                UdEnglishInfo& ei = check_get_einfo(x, it, {VAL_E_N});
                setWord(ei.w[kind == IDX_COUNT ? 3 : kind == IDX_NUMBER ? 4 : kind == IDX_INDEFINITE ? 5 : 6], code, it);
            } else if (kind == IDX_USAGE || kind == UD_KIND_PREPPOST) {
                UdEnglishInfo& ei = check_get_einfo(x, it, {VAL_E_A, VAL_E_DM, VAL_E_QA});
                setWord(ei.w[kind == IDX_USAGE ? 3 : 2], code, it);
            } else if (kind == UD_KIND_GEN) {
                UdEnglishInfo& ei = check_get_einfo(x, it, {VAL_E_D, VAL_E_QD});
                setWord(ei.w[2], code, it);
            } else if (code == VAL_AN) {
                setWord(el.an, code, it);
            } else if (kind == IDX_GINFO) {
                need(ud_set_short(rec, &el.ginfo, 9999, code) != 0);
            } else {
                notHere(it);
            }
        }
    }

    static bool isAdjEpos(int e) { return e == VAL_E_A || e == VAL_E_DM || e == VAL_E_QA; }

    // Checks a finished translation and completes it. Each one needs a word; under VAL_V and VAL_A
    // it also needs a verb and every case of the pattern exactly once. Reports use prevline and
    // prevbuf, since the lexer may already be on a later line.
    void check_yaku() {
        if (groupOpen) p_errno(0);
        UdPattern& pt = rec->patterns[pattern];
        UdTranslation& t = rec->translations[translation];
        std::vector<int> els;
        for (int x = t.elements.head, k = 0; x > 0 && k < t.elements.count; x = rec->elements[x].link, ++k) els.push_back(x);
        bool word = false, verb = false, adj = false;
        for (int x : els) {
            const UdElement& el = rec->elements[x];
            if (!el.word && el.caseNo > pt.cases.count)
                p_errorl(prevline, prevbuf.c_str(), "%s", S("日本語パターンにない格番号が使用されています").c_str());
            if (el.word) word = true;
            if (el.word && el.epos == VAL_E_V) verb = true;
            if (el.word && isAdjEpos(el.epos)) adj = true;
        }
        if (!word) p_errorl(prevline, prevbuf.c_str(), "%s", S("訳語が存在しません").c_str());
        if (pt.pos != VAL_V && pt.pos != VAL_A) return;
        if (pt.pos == VAL_A && adj && !verb) {
            // The added be goes in front of the first word: in "1 fond of 2" that word is at 1, so
            // be is put after element 0, giving "1 be fond of 2". els is kept in step with the
            // list.
            size_t at = 0;
            while (!rec->elements[els[at]].word) ++at;
            const int x = ud_new_one(rec->elements, sizeof(UdElement));
            need(x != 0);
            rec->elements[x].word = int16_t(ud_set_text(rec, "be"));
            need(rec->elements[x].word != 0);
            rec->elements[x].epos = VAL_E_V;
            need(ud_put_one(rec->elements, sizeof(UdElement), &t.elements, at == 0 ? -1 : int(at) - 1, x) >= 0);
            els.insert(els.begin() + long(at), x);
            verb = true;
        }
        // Index 1 is read below whatever the count, hence the extra room. caseNo was held to the
        // count above, so the increments stay inside.
        std::vector<int> used(size_t(pt.cases.count) + 2, 0);
        // Words linked by parentheses carry a caseNo too but are not counted; otherwise (to 2)
        // would use case 2 twice.
        for (int x : els)
            if (!rec->elements[x].word && rec->elements[x].caseNo > 0) ++used[size_t(rec->elements[x].caseNo)];
        // A missing case 1 is put at the very front, so "eat 2" becomes "1 eat 2". Other missing
        // cases are not filled in but reported below.
        if (!used[1]) {
            const int x = ud_new_one(rec->elements, sizeof(UdElement));
            need(x != 0);
            rec->elements[x].caseNo = 1;
            need(ud_put_one(rec->elements, sizeof(UdElement), &t.elements, -1, x) >= 0);
            used[1] = 1;
        }
        for (size_t n = 1; n < used.size(); ++n)
            if (used[n] > 1) p_errorl(prevline, prevbuf.c_str(), S("格番号 %d が二重に参照されています").c_str(), int(n));
        if (!verb) p_errorl(prevline, prevbuf.c_str(), "%s", S("活用語には必ず動詞が必要です").c_str());
        for (int n = 1; n <= pt.cases.count; ++n)
            if (!used[size_t(n)]) p_errorl(prevline, prevbuf.c_str(), S("格番号 %d が訳語に存在しません").c_str(), n);
    }

    // ---- rebuilding a stored record ----
    template <typename T>
    static std::vector<int> members(const T* pool, const UdList& list) {
        std::vector<int> out;
        // Both the link and the count end the walk, so neither a looping chain nor a count that is
        // too high can make it run on.
        for (int i = list.head, k = 0; i > 0 && k < list.count; i = pool[i].link, ++k) out.push_back(i);
        return out;
    }
    void copyCodes(const UdRecord* from, const UdList& src, UdList& dst) {
        for (int k = 0; k < src.count; ++k) need(ud_set_short(rec, &dst, 9999, ud_get_short(from, &src, k)) != 0);
    }
    int16_t copyText(const UdRecord* from, int id) {
        // Text ids hold only within their own record, so the text is stored again under a new id;
        // 0 stays 0 and means no text.
        if (!id) return 0;
        const char* t = ud_text(from, id);
        const int n = ud_set_text(rec, t ? t : "");
        need(n != 0);
        return int16_t(n);
    }
    void copyInfo(const UdRecord* from, const UdInfoBlock& src, UdInfoBlock& dst, int pos) {
        if (pos == VAL_N || pos == VAL_A || pos == VAL_D) copyCodes(from, src.feat, dst.feat);
        if (pos == VAL_N) {
            dst.personOrTense = src.personOrTense;
            dst.gender = src.gender;
            dst.nounType = src.nounType;
        } else if (pos == VAL_D) {
            dst.mod = src.mod;
            dst.neg = src.neg;
            dst.personOrTense = src.personOrTense;
        }
    }
    // The slots of the English information that hold texts (the others hold codes).
    static std::vector<int> einfoTexts(int epos) {
        // These sets must match what englishInfo writes: for VAL_E_N slots 3 to 6 are codes, while
        // the four IT texts of VAL_E_V fill 0 to 3.
        if (epos == VAL_E_N) return {0, 1, 2};
        if (epos == VAL_E_V) return {0, 1, 2, 3};
        if (isAdjEpos(epos) || epos == VAL_E_D || epos == VAL_E_QD) return {0, 1};
        return {0, 1, 2, 3};
    }

    // Adds each stored entry to rec, which is not cleared first, by running the parser's own
    // actions and checks on it. A stored record that breaks a rule is thus refused like a source
    // entry. Returns the number of translations copied.
    int mergeFrom(const UdRecord* st) {
        int copied = 0;
        for (int i = 0; i < st->nEntries; ++i) {
            const UdPosEntry& se = st->entries[i];
            const char* head = ud_text(st, se.headword ? se.headword : st->headword);
            if (!rec->headword) {
                rec->headword = int16_t(ud_set_text(rec, head ? head : ""));
                need(rec->headword != 0);
            }
            entry = ud_store_pos(rec);
            need(entry >= 0);
            E() = UdPosEntry{};
            E().headword = rec->headword;
            E().pos = se.pos;
            E().it = se.it;
            posExplicit = se.pos != 0;
            pattern = translation = 0;
            patternHasYaku = false;
            copyInfo(st, se.info, E().info, se.pos);
            check_posit();
            if (dic >= 0 && head) uijd_read_same_entry(dic, head, rec);
            for (int sp : members(st->patterns, se.patterns)) {
                needTranslationOfPattern();
                const UdPattern& spt = st->patterns[sp];
                new_patt();
                UdPattern& pt = rec->patterns[pattern];
                copyCodes(st, spt.rinfo, pt.rinfo);
                copyInfo(st, spt.info, pt.info, pt.pos);
                for (int sc : members(st->cases, spt.cases)) {
                    const UdCase& c0 = st->cases[sc];
                    const int c = ud_new_one(rec->cases, sizeof(UdCase));
                    need(c != 0);
                    UdCase& c1 = rec->cases[c];
                    c1.no = c0.no;
                    c1.pos = c0.pos;
                    c1.optional = c0.optional;
                    c1.extraKind = c0.extraKind;
                    c1.particle = copyText(st, c0.particle);
                    copyCodes(st, c0.rinfo, c1.rinfo);
                    if (c0.extraKind == 1) copyCodes(st, c0.feat, c1.feat);
                    for (int k = 0; k < 3 && c0.extraKind == 2; ++k) c1.texts[k] = copyText(st, c0.texts[k]);
                    patternCases.push_back(c);
                }
                check_patt();
                for (int stt : members(st->translations, spt.translations)) {
                    prevbuf.clear();
                    prevline = line;
                    new_yaku();
                    for (int sx : members(st->elements, st->translations[stt].elements)) {
                        const UdElement& x0 = st->elements[sx];
                        const int x = newElement();
                        UdElement& x1 = rec->elements[x];
                        x1.word = copyText(st, x0.word);
                        x1.caseNo = x0.caseNo;  // words linked to a case keep their group
                        x1.epos = x0.epos;
                        x1.inflects = x0.inflects;
                        x1.caret = x0.caret;
                        x1.an = x0.an;
                        x1.extra = x0.extra;
                        copyCodes(st, x0.ginfo, x1.ginfo);
                        // Only an index inside the pool is followed. Of the seven slots, texts are
                        // stored again and codes taken over as numbers.
                        if (x0.einfo > 0 && x0.einfo < UD_EINFOS) {
                            get_einfo(x);
                            const UdEnglishInfo& e0 = st->einfos[x0.einfo];
                            const std::vector<int> texts = einfoTexts(x0.epos);
                            for (int k = 0; k < 7; ++k) {
                                const bool isText = std::find(texts.begin(), texts.end(), k) != texts.end();
                                rec->einfos[x1.einfo].w[k] = isText ? copyText(st, e0.w[k]) : e0.w[k];
                            }
                        }
                    }
                    check_yaku();
                    patternHasYaku = true;
                    ++copied;
                }
            }
            needTranslationOfPattern();
        }
        return copied;
    }

    // ---- grammar ----
    int skipWs() {
        int t;
        while ((t = mylex(true, false, false)) == T_BLANK) {
        }
        return t;
    }

    // Reads what follows '+': cases, each a number with an optional information group and
    // particle, and '$' with a group for the pattern itself. In (2を) the number makes optional
    // case 2, を labels it, and ')' must follow. The first token of another kind goes back for
    // readEntry.
    void readPattern() {
        new_patt();
        ++nPlus;
        for (;;) {
            int t = mylex(true, true, false);
            if (t == T_BLANK) continue;
            bool optional = false;
            if (t == '(') {
                optional = true;
                t = mylex(false, true, false);
                if (t != T_NUMBER) wb::dicje::p_error(S("任意格の指定が変です").c_str());
            }
            if (t == T_NUMBER) {
                const int c = new_jkaku(yyvalue, optional);
                int u = mylex(false, false, false);
                if (u == T_INFO) {
                    caseInfo(c);
                    u = mylex(false, false, false);
                }
                if (u == T_JWORD) {
                    set_jkaku_label(c, yytoken);
                    u = optional ? mylex(false, false, false) : 0;
                } else if (!optional) {
                    // With no particle, the token read in its place belongs to what comes next.
                    pushBack(u);
                }
                if (optional && u != ')') wb::dicje::p_error(S("任意格の括弧の対応がとれていません").c_str());
                continue;
            }
            if (t == '$') {
                if (mylex(false, false, false) != T_INFO) p_errno(0);
                patternInfo();
                continue;
            }
            pushBack(t);
            break;
        }
        check_patt();
    }

    void readTranslation() {
        // A translation with no '+' before it gets a pattern of its own, which check_patt gives a
        // case 1 if the word inflects. A further '=' adds to the same pattern.
        if (!pattern) {
            new_patt();
            check_patt();
        }
        // Saved before more tokens are read, because reading on can replace recbuf.
        prevbuf = recbuf;
        prevline = line;
        new_yaku();
        for (;;) {
            const int t = mylex(true, false, false);
            if (t == T_BLANK) continue;
            if (t == '(' || t == ')') {
                set_link(t);
                continue;
            }
            int x = 0;
            if (t == T_JWORD || t == T_WORD) x = new_ekaku_form(yytoken);
            else if (t == T_NUMBER) x = new_ekaku_num(yyvalue);
            if (!x) {
                pushBack(t);
                break;
            }
            const int u = mylex(false, false, false);
            if (u == T_INFO) englishInfo(x);
            else pushBack(u);
        }
        check_yaku();
        patternHasYaku = true;
        ++nYaku;
    }

    bool check_same_entry() {
        // Relies on the new pattern being the last, after those that uijd_read_same_entry brought
        // in.
        if (E().patterns.count < 2) return false;
        std::vector<char> buf(65536);
        const int n = decone_buffer(rec, buf.data(), int(buf.size()));
        if (n <= 0 || n > 300) return false;
        std::vector<std::string> lines;
        std::string s(buf.data());
        size_t at = 0;
        while (at < s.size()) {
            size_t e = s.find('\n', at);
            if (e == std::string::npos) e = s.size();
            lines.push_back(s.substr(at, e - at));
            // Stepping over the newline keeps a final one from adding an empty line, which would
            // then be the line compared. For lines A, B, A the last equals the first and the entry
            // is a duplicate.
            at = e + 1;
        }
        if (lines.size() < 2) return false;
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == lines.back()) return true;
        return false;
    }

    // One entry after its "*": true when accepted (false: a duplicate, dropped).
    bool readEntry() {
        const int t = mylex(false, false, false);
        if (t != T_JWORD && t != T_WORD) wb::dicje::p_error(S("ここでは見出し語が必要です").c_str());
        std::string head = yytoken;
        entryLine = line;
        entryText = recbuf;
        if (mode == 1 && head.size() > 100) output_err(24, 0);
        if (mode == 0 && count_letters_in_string(head.c_str()) > 50) p_errno(21);
        new_record(head);
        int u = mylex(false, false, false);
        if (u == T_INFO) headwordInfo();
        else pushBack(u);
        check_posit();
        const int pos = E().pos;
        // Tested after check_posit, since pos may only have been worked out there.
        if (mode == 1 && pos != VAL_N && pos != VAL_D && pos != VAL_V && pos != VAL_A) p_errno(13);
        // Has to come before the source's own patterns are read, because check_same_entry compares
        // the last line with the earlier ones.
        if (dic >= 0) uijd_read_same_entry(dic, head.c_str(), rec);
        for (;;) {
            u = skipWs();
            if (u == '+') {
                needTranslationOfPattern();
                readPattern();
            } else if (u == '=') {
                readTranslation();
            } else {
                break;
            }
        }
        if (u != T_ENTRY && u != T_END) p_errno(0);
        // Pushed back before the checks below: if one of them fails, the recovery loop gets this
        // star at once. Otherwise the next entry would be skipped along with the faulty one.
        pushBack(u);
        needTranslationOfPattern();
        if (nYaku == 0) wb::dicje::p_error(S("訳が１つもありません").c_str());
        if (nPlus == 1 && nYaku == 1 && check_same_entry()) {
            // Reported for the entry's first line, which the report echoes.
            const int here = line;
            // The lexer may already stand in the next entry's line, with nextp pointing into
            // recbuf. The text is put back after the report so that the next headword is read from
            // the right line.
            const std::string text = recbuf;
            line = entryLine;
            std::snprintf(recbuf, sizeof recbuf, "%s", entryText.c_str());
            output_errstr(S("同じ見出し・同じ訳語の登録がすでにあります").c_str());
            line = here;
            std::snprintf(recbuf, sizeof recbuf, "%s", text.c_str());
            return false;
        }
        return true;
    }
};

}  // namespace

// Returns 0 at the end of the source, -2000 without src or rec, -3001 when the callback asks to
// stop and -1000 on an exception other than SourceRecovery. rec is reused for each entry, so the
// callback must take what it needs before returning. It runs while toolMutex is held.
extern "C" int je_parse_dictionary_source(const char* path, FILE* src, FILE* log, int dic, UdRecord* rec,
                                          JeSourceCallback callback, int mode, DicProcInfo_t* result) {
    if (!src || !rec) return -2000;
    try {
        std::lock_guard lock(wb::dicje::toolMutex());
        auto r = std::make_unique<Reader>();
        r->src = src;
        r->mode = mode;
        r->dic = dic;
        r->rec = rec;
        DicProcInfo_t info{};
        const long total = count_lines_in_file(src);
        info.linesTotal = int32_t(total < 0 ? 0 : total);
        init_error_environment(log, path, &r->line, r->recbuf, &r->nextp, 1);
        fprint_time_stamp(log, path);
        int rc = 0;
        bool reportedStart = false;
        for (;;) {
            bool failed = false, accepted = false;
            try {
                const int t = r->mylex(false, false, false);
                if (t == T_END) break;
                if (t != T_ENTRY) {
                    if (reportedStart) throw wb::dicje::SourceRecovery();
                    reportedStart = true;
                    wb::dicje::p_error(S("見出し語の先頭が * で始まっていません").c_str());
                }
                accepted = r->readEntry();
            } catch (const wb::dicje::SourceRecovery&) {
                failed = true;
                int t = 0;
                for (;;) {
                    try {
                        // Skips to the next star or the end. An over-long line has been read away
                        // by the time its error arrives, so trying again gets past it.
                        t = r->mylex(false, false, true);
                    } catch (const wb::dicje::SourceRecovery&) {
                        continue;  // an over-long line met while skipping is reported and passed
                    }
                    if (t == T_ENTRY || t == T_END) break;
                }
                r->pushBack(t);
            }
            info.linesDone = r->line;
            info.errors = get_number_of_errors();
            info.warnings = get_number_of_warnings();
            if (accepted) {
                ++info.headwords;
                info.translations += r->nYaku;
            }
            // A duplicate is neither failed nor accepted: it adds nothing to headwords or
            // translations, and the callback is not called for it.
            if (!failed && !accepted) continue;
            if (callback && callback(rec, dic, &info, failed ? 1 : 0) != 0) {
                rc = -3001;
                break;
            }
        }
        info.linesDone = r->line;
        info.errors = get_number_of_errors();
        info.warnings = get_number_of_warnings();
        if (result) *result = info;
        // The error environment holds addresses inside *r, so it is emptied before r is destroyed.
        init_error_environment(nullptr, "", nullptr, nullptr, nullptr, 0);
        return rc;
    } catch (const std::bad_alloc&) {
        return -1000;
    } catch (...) {
        return -1000;
    }
}

// Follows the steps of readEntry without a source. No part of speech is given, so check_posit
// settles on VAL_N with VAL_OO, and word becomes a single element, blanks included. Returns 1 for
// a duplicate, 0 otherwise, -1 for a null argument or a reported error and -1000 for other
// exceptions.
extern "C" int make_uijd_record_from_entry_and_equiv(int dic, UdRecord* rec, const char* headword,
                                                     const char* word) {
    if (!rec || !headword || !word) return -1;
    try {
        std::lock_guard lock(wb::dicje::toolMutex());
        auto r = std::make_unique<Reader>();
        r->rec = rec;
        r->dic = dic;
        r->new_record(headword);
        r->check_posit();
        if (dic >= 0) uijd_read_same_entry(dic, headword, rec);
        r->new_patt();
        r->check_patt();
        r->new_yaku();
        r->new_ekaku_form(word);
        r->check_yaku();
        r->patternHasYaku = true;
        r->needTranslationOfPattern();
        return r->check_same_entry() ? 1 : 0;
    } catch (const wb::dicje::SourceRecovery&) {
        return -1;  // reported in the caller's error environment
    } catch (...) {
        return -1000;
    }
}

// Returns the number of translations copied, -1 for a null argument or a reported error, and -1000
// for other exceptions. Entries are added one by one, so rec can be partly filled after a failure.
extern "C" int merge_uijd_record_from_dictionary(int dic, UdRecord* rec, const UdRecord* stored) {
    if (!rec || !stored) return -1;
    try {
        std::lock_guard lock(wb::dicje::toolMutex());
        auto r = std::make_unique<Reader>();
        r->rec = rec;
        r->dic = dic;
        return r->mergeFrom(stored);
    } catch (const wb::dicje::SourceRecovery&) {
        return -1;  // reported in the caller's error environment
    } catch (...) {
        return -1000;
    }
}
