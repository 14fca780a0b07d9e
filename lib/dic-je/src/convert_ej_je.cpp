// The EJ-to-JE source converter: every EJ entry (English headword, part of speech, Japanese
// translation) becomes one JE entry headed by the Japanese translation.

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "sjis_util.h"
#include "srctool_internal.h"
#include "wb/dicje/code.h"
#include "wb/dicje/convert.h"
#include "wb/dicje/feat.h"
#include "wb/dicje/kt.h"
#include "wb/dicje/srctool.h"
#include "wb/dicstore/dic_api.h"
#include "wb/sjis.h"

namespace {

using wb::dicje::output_warnstr;
using wb::dicje::sjisOf;

// Result codes of convert. Null paths and files that fail to open share kOpenFailed, and kStopped
// means that the callback returned nonzero.
constexpr int kOpenFailed = -2000;
constexpr int kWriteFailed = -2004;
constexpr int kIllegalControl = -2017;
constexpr int kStopped = -3001;
constexpr int kNoMemory = -1000;

// The texts reported for the parser's failures (Shift-JIS on first use).
std::string parseFailureText(int rc) {
    static const std::pair<int, const char*> kTexts[] = {
        {-1000, "メモリが確保できません"},
        {-1002, "バッファオーバーフロー(見出し語・訳語・変化形が長すぎるか行数が多すぎます)"},
        {-1003, "辞書の書き方にエラーがあります"},
        {-1004, "ハンドルを獲得できませんでした"},
        {-1007, "現在の辞書は書き込み禁止です"},
        {-2000, "辞書がオープンできません"},
        {-2001, "辞書のクローズ処理に失敗しました"},
        {-2002, "辞書の読み込みができません"},
        {-2003, "辞書シークエラー"},
        {-2004, "辞書の書き出しに失敗しました"},
        {-2005, "辞書がロックされています"},
        {-2006, "辞書がロックされています"},
        {-2012, "一時ファイルがオープンできません"},
        {-9999, "致命的なエラーが発生しました"},
        {-10000, "指定された品詞コードが処理できませんでした"},
        {-10001, "指定された日本語活用型コードの処理ができませんでした"},
        {-10002, "指定された日本語活用形コードの処理ができませんでした"},
        {-10003, "ケース記述の処理ができませんでした"},
        {-10004, "指定された意味素性コードの処理ができませんでした"},
        {-10005, "指定された前置詞情報の処理ができませんでした"},
        {-10006, "指定された辞書フラグの処理ができませんでした"},
        {-10007, "指定された変化形の処理ができませんでした"},
        {-10008, "辞書の書式に誤りがあります"},
        {-10012, "不規則変化形の処理ができせんでした"},
        {-10013, "前置詞または副詞指定に誤りがあります"},
    };
    // Linear search. A code that isn't listed falls through to the generic text, so -1 would read
    // "内部エラー : -1".
    for (const auto& [code, text] : kTexts)
        if (code == rc) return sjisOf(text);
    return sjisOf("内部エラー : ") + std::to_string(rc);
}

struct TypeLetter {
    char letter;
    uint16_t type;
    uint16_t pos;  // 0: the entry's own
};
// Letters missing here, such as F, H and J, make jeLine keep VAL_OO and the entry's own part of
// speech. U and V share a type, but U also adds な to the headword.
constexpr TypeLetter kTypeLetters[] = {
    {'A', VAL_A1, VAL_A}, {'B', VAL_B5, VAL_V}, {'C', VAL_K1, VAL_V}, {'D', VAL_K2, VAL_V},
    {'E', VAL_K3, VAL_V}, {'G', VAL_G5, VAL_V}, {'I', VAL_UL, VAL_V}, {'K', VAL_K5, VAL_V},
    {'L', VAL_D3, VAL_A}, {'M', VAL_M5, VAL_V}, {'N', VAL_N5, VAL_V}, {'O', VAL_DN, VAL_A},
    {'P', VAL_OO, VAL_A}, {'Q', VAL_OO, VAL_A}, {'R', VAL_R5, VAL_V}, {'S', VAL_S5, VAL_V},
    {'T', VAL_T5, VAL_V}, {'U', VAL_D1, VAL_A}, {'V', VAL_D1, VAL_A}, {'W', VAL_W5, VAL_V},
    {'X', VAL_S1, VAL_V}, {'Y', VAL_S2, VAL_V}, {'Z', VAL_Z1, VAL_V},
};

// A word quoted for the JE line; false when it holds both quote characters.
bool quoted(const std::string& word, std::string& out) {
    // Three bytes beyond the word leave room for a pair of quotes and the terminator.
    std::vector<char> buf(word.size() + 3);
    if (!quote_string(word.c_str(), buf.data())) return false;
    out = buf.data();
    return true;
}

// Empty parts are kept, so "a,,b" gives "a", "" and "b", while an empty string gives no parts at
// all. A plain byte search is enough because a Shift-JIS second byte is never a comma.
std::vector<std::string> splitComma(const std::string& s) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    size_t at = 0;
    while (true) {
        const size_t comma = s.find(',', at);
        out.push_back(s.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

bool endsWith(const std::string& word, const std::string& tail) {
    if (word.size() < tail.size() || tail.empty()) return false;
    // The tail must start on a character boundary of the word.
    size_t i = 0;
    while (i < word.size() - tail.size()) i += (vk_IsSjis1((unsigned char)word[i]) && i + 1 < word.size()) ? 2 : 1;
    // Comparing bytes alone would match across characters. ンI is 0x83 0x93 0x49 and its last two
    // bytes equal 的, but the walk steps from 0 to 2, misses the tail's start at 1, and the answer
    // is false.
    return i == word.size() - tail.size() && word.compare(i, tail.size(), tail) == 0;
}

// The nine outputs of EJS_parseline for one line. Of these the converter reads 0 (headword), 1
// (part of speech), 3 (form digits), 4 (given forms), 5 (features), 6 (translation) and 7 (type
// letter).
struct Fields {
    // At least the capacities the engine's parser fills.
    std::vector<char> f[9];
    Fields() {
        const size_t sizes[9] = {5120, 5120, 5120, 5120, 8194, 5120, 5120, 5120, 5120};
        for (int i = 0; i < 9; ++i) f[i].assign(sizes[i], '\0');
    }
    // Returns a copy that ends at the first NUL, so changing it leaves the buffer as it was.
    std::string operator[](int i) const { return f[i].data(); }
};

// The spelled-out forms of an entry with the others made regular, in the JE order (a verb's
// third and fourth change places); empty when none is spelled out. A form that cannot be made
// drops them all, with a warning.
std::vector<std::string> inflectedForms(const Fields& fl, int pos) {
    const std::string digits = fl[3];
    const auto given = splitComma(fl[4]);
    // A noun has one form, a verb four, an adjective or adverb two. The size of the result follows
    // from this and not from the number of digits.
    const size_t wanted = pos == VAL_N ? 1 : (pos == VAL_V ? 4 : 2);
    if (digits.find('9') == std::string::npos || given.empty()) return {};
    const int mode = pos == VAL_N ? 0 : pos == VAL_V ? 9 : pos == VAL_A ? 3 : 6;
    std::vector<std::string> forms(wanted);
    size_t next = 0;
    for (size_t k = 0; k < wanted; ++k) {
        // Each 9 takes the next given form and other positions are generated. For a verb with
        // digits "1991" and forms "went,gone", positions 2 and 3 are taken from the source and 1
        // and 4 are built. If the given forms run out, the remaining nines are built too.
        if (k < digits.size() && digits[k] == '9' && next < given.size()) {
            forms[k] = given[next++];
            continue;
        }
        std::string word = fl[0];
        // IFX_main works in place, so the word gets five spare bytes for a longer form. The
        // c_str() copy below cuts off what is left of them.
        word.resize(word.size() + 5, '\0');
        if (IFX_main(word.data(), mode, int(k) + 1, nullptr, nullptr) != 0) {
            output_warnstr(sjisOf("英語の規則変化形が得られないため変化形は書き出されません。ご注意ください").c_str());
            return {};
        }
        forms[k] = word.c_str();
    }
    if (pos == VAL_V) std::swap(forms[2], forms[3]);
    return forms;
}

// The forms quoted and joined by ","; false when one holds both quote characters.
bool joinForms(const std::vector<std::string>& forms, std::string& it) {
    // On false, the text holds the forms joined so far and must not be used. An empty list
    // succeeds with an empty text, which jeLine takes as a sign to write no IT= part.
    it.clear();
    for (const auto& f : forms) {
        std::string q;
        if (!quoted(f, q)) return false;
        it += (it.empty() ? "" : ",") + q;
    }
    return true;
}

// Builds the JE line of one parsed EJ entry into out; false (after reporting) when the entry
// cannot be written.
bool jeLine(const Fields& fl, std::string& out) {
    std::string epos = fl[1];
    ANSI_strupper(epos.data());
    // A part of speech that matches none of the tests below is treated as a noun.
    int pos = VAL_N;
    if (epos == "N") pos = VAL_N;
    else if (epos == "ADV") pos = VAL_D;
    else if (epos == "A") pos = VAL_A;
    else if (!epos.empty() && epos[0] == 'V') pos = VAL_V;
    int verbKind = 0;
    // The value decides how the object case is written: 2 for VT (required), 1 for a plain V or
    // another second letter (in parentheses), 0 for VI (none).
    if (pos == VAL_V) verbKind = epos.size() > 1 && epos[1] == 'T' ? 2 : (epos.size() > 1 && epos[1] == 'I' ? 0 : 1);

    // The English inflected forms, in the JE order, when some are spelled out (digit 9); the
    // others are filled with their regular forms, since a JE entry holds all of them or none.
    std::vector<std::string> forms = inflectedForms(fl, pos);
    std::string jword = fl[6];
    std::string eword;
    // Nothing is reported at this point. The caller turns the false return into an error message,
    // and the entry is not written.
    if (!quoted(fl[0], eword)) return false;
    std::string it;
    out.clear();
    if (pos == VAL_N || pos == VAL_D) {
        if (!joinForms(forms, it)) return false;
        std::string jq;
        if (!quoted(jword, jq)) return false;
        out += "*" + jq + "/" + cd_get_name_bycode(pos) + "/";
        const std::string feats = fl[5];
        if (feats.empty()) {
            out += " +";
        } else {
            feat_clear_je();
            bool first = true;
            for (const auto& name : splitComma(feats)) {
                const char* je = feat_conv_ej(name.c_str());
                // A feature without a JE name is passed over before the flag changes, so the "
                // +$/" opener goes to the first name that is written. Two names X and Y give "
                // +$/X/Y/".
                if (!je) continue;
                out += first ? " +$/" : "";
                out += std::string(je) + "/";
                first = false;
            }
        }
        out += " =" + eword + "/" + cd_get_name_bycode(pos) + "/";
        if (!it.empty()) out += "IT=" + it + "/";
        out += "\n";
        return true;
    }

    // Verbs and adjectives.
    const std::string letter = fl[7];
    // These defaults hold unless the type letter or ifx_check supplies something better.
    int type = VAL_OO;
    int written = pos;
    const unsigned char c0 = letter.empty() ? 0 : (unsigned char)letter[0];
    if (c0 >= 'A' && c0 <= 'Z') {
        for (const auto& t : kTypeLetters) {
            if (t.letter != char(c0)) continue;
            type = t.type;
            if (t.pos) written = t.pos;
            if (c0 == 'U') jword += sjisOf("な");
        }
    } else if (letter.empty()) {
        // The な is added before the check, so ifx_check judges the word in the form that will also
        // be written as the JE headword.
        if (pos == VAL_A && jword.size() >= 2 && endsWith(jword, sjisOf("的"))) jword += sjisOf("な");
        // Zeros ask ifx_check to work out both values. If it fails, the defaults above stay in
        // force.
        int p = 0, t = 0;
        if (ifx_check(jword.c_str(), &p, &t)) {
            written = p;
            type = t;
            // An entry that is a verb or adjective in English must not become a JE noun, so an
            // uninflected noun is written as an adjective.
            if (p == VAL_N && t == VAL_OO) written = VAL_A;
        }
    }
    // The forms belong to the English part of speech the entry was written with; a type letter
    // that turns a verb into an adjective or back leaves them without a place.
    if (!forms.empty() && (pos == VAL_A) != (written == VAL_A)) {
        output_warnstr(sjisOf("英語の変化形は変換後の品詞に合わないため書き出されません。ご注意ください").c_str());
        // Dropping the forms costs just the IT= part. The entry itself is still written.
        forms.clear();
    }
    if (!joinForms(forms, it)) return false;
    std::string jq;
    if (!quoted(jword, jq)) return false;
    out += "*" + jq + "/" + cd_get_name_bycode(written) + "/" + cd_get_name_bycode(type) + "/";
    // Case 1 is the が case. VT gives " +1が 2を", a plain V gives " +1が (2を)", and VI or an
    // adjective stops after " +1が".
    out += sjisOf(" +1が");
    if (verbKind == 1) out += sjisOf(" (2を)");
    if (verbKind == 2) out += sjisOf(" 2を");
    // A JE adjective needs "be" on the English side: "good" becomes " =1 be/V/ good/A/", whereas
    // the verb "eat" becomes " =1 eat/V/".
    if (written == VAL_A)
        out += " =1 be/V/ " + eword + "/A/";
    else
        out += " =1 " + eword + "/V/";
    if (!it.empty()) out += "IT=" + it + "/";
    // Puts the object after the English verb. It must appear under the same condition as the 2を
    // case above, to which the number refers.
    if (verbKind == 1 || verbKind == 2) out += " 2";
    out += "\n";
    return true;
}

int convert(const char* src, const char* dst, const char* log, DicProcCallback stop, int* entries,
            int* errors, int* warnings) {
    // The output target and the error counters of the source tools are shared by all runs, so the
    // lock is held until the conversion ends.
    std::lock_guard lock(wb::dicje::toolMutex());
    if (!src || !dst) return kOpenFailed;
    FILE* in = std::fopen(src, "r");
    if (!in) return kOpenFailed;
    // Checked before the destination is opened, because mode "w" would already have emptied an
    // existing file.
    if (has_illegal_control_code(in)) {
        std::fclose(in);
        return kIllegalControl;
    }
    FILE* out = std::fopen(dst, "w");
    FILE* lg = nullptr;
    if (out && log) lg = std::fopen(log, "a");
    if (!out || (log && !lg)) {
        if (out) std::fclose(out);
        std::fclose(in);
        return kOpenFailed;
    }
    // Closes the files on each way out from here, exceptions included. A null pointer marks a file
    // that is absent or already closed.
    struct Closer {
        FILE* f;
        ~Closer() {
            if (f) std::fclose(f);
        }
    } closeIn{in}, closeLog{lg}, closeOut{out};

    init_dst_environment(out);
    DicProcInfo_t info{0, 0, 0, 0, 0, 0};
    info.linesTotal = int(count_lines_in_file(in));
    int line = 0;
    char buf[256];
    buf[0] = '\0';
    // The error tools receive pointers to the line number and the buffer, so both must be current
    // before an error is reported, and both must outlive this registration.
    init_error_environment(lg, src, &line, buf, nullptr, 0);
    fprint_time_stamp(lg, src);

    auto fields = std::make_unique<Fields>();
    int result = 0;
    std::string je;
    bool writeFailed = false;
    while (std::fgets(buf, sizeof buf, in)) {
        ++line;
        info.linesDone = line;
        const char* p = buf;
        while (*p == ' ' || *p == '\t') ++p;
        // Blank lines, also those with just spaces, tabs or a CR LF ending, skip the parser but
        // still count as lines and still reach the callback.
        if (*p && *p != '\n' && !(*p == '\r' && p[1] == '\n')) {
            if (is_too_long_line(buf, sizeof buf)) {
                output_err(14, 1);
                // The rest of the physical line is no further line.
                int ch;
                // Without this, the next fgets would return the tail of the long line as a new
                // entry, and the line numbers would drift from the source.
                while ((ch = std::fgetc(in)) != EOF && ch != '\n') {
                }
            } else {
                // The parser gets a separate cursor to move, while buf stays whole for error
                // messages.
                const char* cursor = buf;
                Fields& f = *fields;
                const int rc = EJS_parseline(&cursor, f.f[0].data(), f.f[1].data(), f.f[2].data(),
                                             f.f[3].data(), f.f[4].data(), f.f[5].data(),
                                             f.f[6].data(), f.f[7].data(), f.f[8].data());
                if (rc == -10009) {
                    // comment line: passed over silently
                } else if (rc < 0) {
                    output_errstr(parseFailureText(rc).c_str());
                } else if (f[6].empty()) {
                    output_err(0, 1);
                } else {
                    // Neither length check stops the entry: it is still passed to jeLine and
                    // written. The first counts letters of the translation, the second bytes of
                    // the headword.
                    if (count_letters_in_string(f.f[6].data()) > 50) output_err(25, 0);
                    if (std::strlen(f.f[0].data()) > 240) output_err(26, 0);
                    if (!jeLine(f, je)) {
                        output_errstr(sjisOf("一重引用符と二重引用符を両方含む語は JE の辞書ソースに書けません").c_str());
                    } else if (tool_out("%s", je.c_str()) < 0) {
                        writeFailed = true;
                    } else {
                        ++info.headwords;
                        // One EJ entry yields one JE entry with one translation, so the two counts
                        // are equal.
                        info.translations = info.headwords;
                    }
                }
            }
        }
        // Refreshed before the callback runs, so that it sees the errors of the line just handled.
        info.errors = get_number_of_errors();
        info.warnings = get_number_of_warnings();
        if (writeFailed) break;
        // Called after each line read, with entries or without. What has been written by then
        // stays in the destination file.
        if (stop && stop(&info) != 0) {
            result = kStopped;
            break;
        }
    }
    init_dst_environment(nullptr);
    // ferror has to be asked while the file is still open. A stop requested by the callback keeps
    // its own code.
    if (result == 0 && (writeFailed || std::ferror(out))) result = kWriteFailed;
    // Hands the closing over to the explicit fclose below, whose result matters because buffered
    // data may fail to reach the disk there. Without this line the file would be closed twice.
    closeOut.f = nullptr;
    if (std::fclose(out) != 0 && result == 0) result = kWriteFailed;
    if (entries) *entries = info.headwords;
    if (errors) *errors = get_number_of_errors();
    if (warnings) *warnings = get_number_of_warnings();
    DicProcInfo_t trailer = info;
    trailer.translations = -1;
    trailer.errors = get_number_of_errors();
    trailer.warnings = get_number_of_warnings();
    fprint_DicProcInfo(lg, &trailer);
    // Detaches the error tools from line and buf, which cease to exist when this function returns.
    init_error_environment(nullptr, "", nullptr, nullptr, nullptr, 0);
    return result;
}

}  // namespace

extern "C" {

int convert_dictionary_source_ej_to_je(const char* src, const char* dst, const char* log,
                                       DicProcCallback stop, int* entries, int* errors,
                                       int* warnings) {
    // No exception may leave a function with C linkage. Unwinding has closed the files by the time
    // a handler runs, so the handler also clears the registered output. The three counts may then
    // be unset.
    try {
        return convert(src, dst, log, stop, entries, errors, warnings);
    } catch (const std::bad_alloc&) {
        init_dst_environment(nullptr);
        return kNoMemory;
    } catch (...) {
        init_dst_environment(nullptr);
        return kWriteFailed;
    }
}

// A nonzero *pos or *type on entry restricts the check to that value, and zero asks for it to be
// filled in. When the result is 0, both are left as they were.
int ifx_check(const char* word, int* pos, int* type) {
    if (!word || !pos || !type) return 0;
    KtState st;
    kt_init(&st);
    if (*pos) kt_set_pos(&st, *pos);
    if (*type) kt_set_it(&st, *type);
    if (!kt_assume(word, int(std::strlen(word)), &st)) return 0;
    if (*pos == 0) *pos = kt_get_pos(&st);
    if (*type == 0) *type = kt_get_it(&st);
    return 1;
}

char* ANSI_strupper(char* text) {
    if (!text) return text;
    for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
        // The second byte of a Shift-JIS character can lie in the range of a to z: ヂ is 0x83 0x61
        // and would turn into ア, 0x83 0x41. The test of p[1] keeps a lone first byte at the end
        // from carrying the loop past the terminator.
        if (vk_IsSjis1(*p) && p[1]) {
            ++p;
            continue;
        }
        if (*p >= 'a' && *p <= 'z') *p = (unsigned char)(*p - 'a' + 'A');
    }
    return text;
}

}  // extern "C"
