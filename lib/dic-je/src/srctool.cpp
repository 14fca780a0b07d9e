// Dictionary-source tool helpers: checks, output stream, log header and trailer, string
// helpers, error environment and printers, field joiners and splitters.

#include "wb/dicje/srctool.h"

#include <array>
#include <cstdarg>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "sjis_util.h"
#include "srctool_internal.h"
#include "wb/dicsource/source_tool.h"
#include "wb/sjis.h"

namespace wb::dicje {

// A local static exists from its first use, so code running during start-up can lock it too. It is
// recursive because holders call other functions that lock it.
std::recursive_mutex& toolMutex() {
    static std::recursive_mutex m;
    return m;
}

}  // namespace wb::dicje

namespace {

using wb::dicje::sjisOf;
using wb::dicje::toolMutex;
using namespace wb::dicsource;

// The position in the array is the message number that callers pass, so new messages belong at the
// end.
const std::array<std::string, kErrmsgCount>& messages() {
    static const std::array<std::string, kErrmsgCount> m = {
        sjisOf("文法エラーです"),
        sjisOf("テーブルがオーバーフローしました"),
        sjisOf("存在しないコードです"),
        sjisOf("このコードはここでは指定できません"),
        sjisOf("品詞とコードがあっていません"),
        sjisOf("品詞と活用型があっていません"),
        sjisOf("文法エラーです"),
        sjisOf("活用形が足りません"),
        sjisOf("活用形が多過ぎます"),
        sjisOf("格番号の順序が変です"),
        sjisOf("活用形が指定されていません"),
        sjisOf("ここは制限情報か意味素性を指定して下さい"),
        sjisOf("文法エラーです"),
        sjisOf("格助詞／連体助詞は変換できません"),
        sjisOf("辞書ソース行が長過ぎます"),
        sjisOf("日本語パターンにない格番号が使用されています"),
        sjisOf("品詞が二重に定義されています"),
        sjisOf("活用型が二重に定義されています"),
        sjisOf("品詞が推定出来ませんでした"),
        sjisOf("活用型が推定出来ませんでした"),
        sjisOf("100 バイトを超える見出し語は登録できません"),
        sjisOf("50 文字を超える見出し語は登録できません"),
        sjisOf("訳語の 240 バイトを超える部分は切捨てられます"),
        sjisOf("100 バイトを超える語は EJ の見出し語として登録できません。ご注意ください"),
        sjisOf("100 バイトを超える語は EJ の訳語として登録できません。ご注意ください"),
        sjisOf("50 文字を超える語は JE の見出し語として登録できません。ご注意ください"),
        sjisOf("240 バイトを超える語は JE の訳語として正しく登録できません。ご注意ください"),
    };
    return m;
}

// The process-wide tool state (protected by toolMutex()).
struct ErrorEnv {
    FILE* errfp = nullptr;
    std::string srcname;
    // The three pointers below are borrowed and read when a message is printed. The caller updates
    // its own variables as it goes, and they must live as long as this environment is in use.
    const int* line = nullptr;
    const char* recbuf = nullptr;
    // Address of the caller's scan pointer, not a copy, so the marker shows where scanning stood
    // at the time of the error.
    const char* const* nextp = nullptr;
    bool recovery = false;
    int errors = 0;
    int warnings = 0;
    // Set to 1 by warnings as well as errors, and cleared only by init_error_environment.
    int failure = 0;
};
ErrorEnv gEnv;
FILE* gDstfp = nullptr;

bool isLead(unsigned char c) { return vk_IsSjis1(c) != 0; }

// An unknown number gives an empty text, so the file name and line are still reported.
const char* messageText(int no) {
    if (no < 0 || no >= kErrmsgCount) return "";
    return errmsgs[no];
}

int currentLine() { return gEnv.line ? *gEnv.line : 0; }

// "|" + the text with 0x7F written as a double quote, then LF.
void echoText(const char* text) {
    std::string s = "|";
    // Going byte by byte is enough here, since 0x7F is not a valid second byte in Shift-JIS.
    for (const char* p = text; *p; ++p) s += (*p == 0x7F) ? '"' : *p;
    s += '\n';
    std::fputs(s.c_str(), gEnv.errfp);
}

// withMarker: the unwinding printers' echo, given only when a scan pointer is installed and
// set, and followed by the marker line under it.
void echoLine(bool withMarker) {
    if (!gEnv.errfp || !gEnv.recbuf || !*gEnv.recbuf) return;
    const bool scan = gEnv.nextp && *gEnv.nextp;
    if (withMarker && !scan) return;
    echoText(gEnv.recbuf);
    if (!withMarker) return;
    // The marker lies under the scan pointer, which is kept within the line's text.
    const size_t len = std::strlen(gEnv.recbuf);
    const char* p = *gEnv.nextp;
    // One space per byte puts the arrow under the scan pointer. With the pointer at byte 4 the
    // second line is a bar, four spaces and the arrow. A pointer outside the record puts the arrow
    // at the end of the text.
    size_t offset = (p >= gEnv.recbuf && p <= gEnv.recbuf + len) ? size_t(p - gEnv.recbuf) : len;
    std::fputs(("|" + std::string(offset, ' ') + "<---\n").c_str(), gEnv.errfp);
}

void report(const std::string& message) {
    if (!gEnv.errfp) return;
    std::fprintf(gEnv.errfp, "%s:%d %s\n", gEnv.srcname.c_str(), currentLine(), message.c_str());
}

// Formats twice: the first pass only measures, the second fills a string of that size. An empty
// result or a format error gives an empty string.
std::string vformat(const char* format, va_list ap) {
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves ap for the
    // second pass.
    va_copy(copy, ap);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string s(size_t(n) + 1, '\0');
    std::vsnprintf(s.data(), s.size(), format, ap);
    s.resize(size_t(n));
    return s;
}

[[noreturn]] void unwind() {
    // Without a recovery point the printer still must not return into the caller's
    // abandoned entry: the exception reaches the exported function's boundary, which answers
    // its failure value.
    throw wb::dicje::SourceRecovery();
}

// Reads arguments up to a null pointer. The caller must end the list with one, because nothing
// else marks its end.
std::vector<const char*> fieldList(va_list ap) {
    std::vector<const char*> fields;
    for (const char* f = va_arg(ap, const char*); f; f = va_arg(ap, const char*)) fields.push_back(f);
    return fields;
}

// Returns the number of fields written, or -1 for a null stream or a short write.
int concatToFile(FILE* fp, char sep, va_list ap) {
    if (!fp) return -1;
    const std::vector<const char*> given = fieldList(ap);
    const std::string line = join_fields(std::vector<std::string_view>(given.begin(), given.end()), sep) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), fp) != line.size()) return -1;
    return int(given.size());
}

// Buffers beyond the last field are left untouched; a buffer of size 0 takes its field
// without storing it.
int splitInto(const char* line, char sep, va_list ap) {
    if (!line) return 0;
    std::vector<std::pair<char*, int>> buffers;
    // The arguments come in pairs of buffer and size, and a null buffer, with no size after it,
    // ends the list.
    for (char* buf = va_arg(ap, char*); buf; buf = va_arg(ap, char*)) buffers.emplace_back(buf, va_arg(ap, int));
    // The number of buffers is passed as the limit, because the loop below pairs each field with
    // the buffer of the same index.
    const std::vector<std::string> fields = split_fields(line, sep, SourceForm::Lexshift, buffers.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        auto [buf, size] = buffers[i];
        if (size <= 0) continue;
        // A long field is shortened to leave room for the NUL: with size 4, "abcdef" is stored as
        // "abc". The return value counts fields and does not show the cut.
        const size_t k = std::min(fields[i].size(), size_t(size - 1));
        std::memcpy(buf, fields[i].data(), k);
        buf[k] = '\0';
    }
    return int(fields.size());
}

}  // namespace

extern "C" {

// The pointers lead into the static array of messages(), so they stay valid without being copied.
const char* const errmsgs[kErrmsgCount] = {
    messages()[0].c_str(),  messages()[1].c_str(),  messages()[2].c_str(),
    messages()[3].c_str(),  messages()[4].c_str(),  messages()[5].c_str(),
    messages()[6].c_str(),  messages()[7].c_str(),  messages()[8].c_str(),
    messages()[9].c_str(),  messages()[10].c_str(), messages()[11].c_str(),
    messages()[12].c_str(), messages()[13].c_str(), messages()[14].c_str(),
    messages()[15].c_str(), messages()[16].c_str(), messages()[17].c_str(),
    messages()[18].c_str(), messages()[19].c_str(), messages()[20].c_str(),
    messages()[21].c_str(), messages()[22].c_str(), messages()[23].c_str(),
    messages()[24].c_str(), messages()[25].c_str(), messages()[26].c_str(),
};

// Examines only the first 1024 bytes. Tab, LF, FF, CR and 0x1A are allowed; another byte below
// 0x20 gives 1. If none is found, the stream is put back at its start for the caller to read.
int has_illegal_control_code(FILE* fp) {
    if (!fp) return 0;
    std::rewind(fp);
    unsigned char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf, fp);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = buf[i];
        if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0C && c != 0x0D && c != 0x1A) return 1;
    }
    std::rewind(fp);
    return 0;
}

long count_lines_in_file(FILE* fp) { return count_lines(fp); }

// Meant for a buffer filled by a line reader such as fgets: it is full, yet the newline did not
// fit. With size 5, "abcd" gives 1 and "abc" plus newline gives 0.
int is_too_long_line(const char* text, int size) {
    if (!text || size < 2) return 0;
    const size_t len = std::strlen(text);
    return len == size_t(size - 1) && text[len - 1] != '\n';
}

void init_dst_environment(FILE* fp) {
    std::lock_guard lock(toolMutex());
    gDstfp = fp;
}

// Without an output stream it writes nothing and returns 0, which is not an error; -1 means that
// writing failed.
int tool_out(const char* format, ...) {
    std::lock_guard lock(toolMutex());
    if (!gDstfp) return 0;
    va_list ap;
    va_start(ap, format);
    const int n = std::vfprintf(gDstfp, format, ap);
    va_end(ap);
    return n < 0 ? -1 : n;
}

void fprint_time_stamp(FILE* log, const char* path) {
    if (!log) return;
    std::fputs(time_stamp_line(path ? path : "", SourceForm::Lexshift).c_str(), log);
}

void fprint_DicProcInfo(FILE* log, const DicProcInfo_t* info) {
    if (!log || !info) return;
    std::fputs(proc_info_trailer(*info, SourceForm::Lexshift).c_str(), log);
}

// A converted kana grows from one byte to two, so dst may need twice the length of src plus one.
// Each kana is converted alone; a sound mark after it becomes a character of its own.
void hankaku_kana_to_zenkaku_kana(char* dst, int size, const char* src) {
    if (!dst || size <= 0) return;
    int at = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(src ? src : "");
    while (*p) {
        // Two-byte characters must be taken first and whole, because their second byte may have
        // the same value as a half-width kana.
        if (isLead(*p) && p[1]) {
            // One byte is kept for the NUL, and a pair is never split. With size 4 there is room
            // for 3 bytes, so a second two-byte character stops the copy after 2.
            if (at + 2 > size - 1) break;
            dst[at++] = char(p[0]);
            dst[at++] = char(p[1]);
            p += 2;
        } else if (vk_IsKana(*p) && HanKana2Zen(*p)) {
            const uint16_t z = HanKana2Zen(*p);
            if (at + 2 > size - 1) break;
            dst[at++] = char(z >> 8);
            dst[at++] = char(z & 0xFF);
            ++p;
        } else {
            if (at + 1 > size - 1) break;
            dst[at++] = char(*p++);
        }
    }
    dst[at] = '\0';
}

// Shortens text in place to at most n bytes without splitting a two-byte character. For "a漢字", 5
// bytes, n = 4 leaves "a漢", 3 bytes.
char* cut_word_at(char* text, int n) {
    if (!text || n < 0) return text;
    int i = 0;
    while (text[i]) {
        const int step = (isLead((unsigned char)text[i]) && text[i + 1]) ? 2 : 1;
        if (i + step > n) {
            text[i] = '\0';
            break;
        }
        i += step;
    }
    return text;
}

// Counts a two-byte character as one letter. A lead byte right before the NUL counts alone, which
// keeps p from stepping past the end.
int count_letters_in_string(const char* text) {
    if (!text) return 0;
    int n = 0;
    for (const char* p = text; *p; ++n) p += (isLead((unsigned char)*p) && p[1]) ? 2 : 1;
    return n;
}

// Copies src into dst, in quotes where needed, and returns a pointer to the closing NUL so that
// the caller can append. dst must hold the length of src plus 3 bytes and must not overlap it.
char* quote_string(const char* src, char* dst) {
    if (!dst) return nullptr;
    if (!src) src = "";
    bool need = false, dq = false, sq = false;
    for (const auto* p = reinterpret_cast<const unsigned char*>(src); *p;) {
        if (isLead(*p)) {
            if (!p[1]) break;  // a lead byte right before the NUL ends the scan
            // Characters with lead byte 0x81 include the full-width space and punctuation, so they
            // call for quotes like their ASCII counterparts.
            if (*p == 0x81) need = true;
            p += 2;
            continue;
        }
        if (*p == '"') dq = true;
        if (*p == '\'') sq = true;
        // Control characters, spaces, digits and ASCII punctuation call for quotes; plain letters
        // and half-width kana do not.
        if (*p <= 0x20 || (*p >= '0' && *p <= '9') ||
            (*p < 0x80 && std::strchr("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", *p)))
            need = true;
        ++p;
    }
    const size_t len = std::strlen(src);
    // Quotes inside the text are not escaped, so a text with both kinds cannot be written. dst is
    // then empty and the result null.
    if (dq && sq) {
        *dst = '\0';
        return nullptr;
    }
    if (!need || len == 0) {
        std::memcpy(dst, src, len + 1);
        return dst + len;
    }
    // Takes the mark that the text does not contain: it's goes into double quotes, and a text with
    // a double quote goes into single ones.
    const char q = dq ? '\'' : '"';
    dst[0] = q;
    std::memcpy(dst + 1, src, len);
    dst[len + 1] = q;
    dst[len + 2] = '\0';
    return dst + len + 2;
}

// Starts a new run: the counters and the failure state go back to 0. The path is converted and
// stored, while line, recbuf and nextp are kept as pointers into the caller's data.
void init_error_environment(FILE* log, const char* path, const int* line, const char* recbuf,
                            const char* const* nextp, int recovery) {
    std::lock_guard lock(toolMutex());
    gEnv = ErrorEnv{};
    gEnv.errfp = log;
    std::string name = sjisOf(path ? path : "");
    name.resize(wb::text::sjisPrefixLength(name, 1024));
    gEnv.srcname = name;
    gEnv.line = line;
    gEnv.recbuf = recbuf;
    gEnv.nextp = nextp;
    gEnv.recovery = recovery != 0;
}

int get_number_of_errors(void) {
    std::lock_guard lock(toolMutex());
    return gEnv.errors;
}

int get_number_of_warnings(void) {
    std::lock_guard lock(toolMutex());
    return gEnv.warnings;
}

int get_failure_state(void) {
    std::lock_guard lock(toolMutex());
    return gEnv.failure;
}

// A nonzero errflag counts an error, 0 a warning. Counting happens even without a log stream. The
// result is -1 in both cases, so a caller can return it directly as its own failure.
int output_err(int message, int errflag) {
    std::lock_guard lock(toolMutex());
    (errflag ? gEnv.errors : gEnv.warnings)++;
    gEnv.failure = 1;
    report(messageText(message));
    echoLine(false);
    return -1;
}

// Unlike output_err it returns 0, so the result does not signal the error.
int output_errstr(const char* message) {
    std::lock_guard lock(toolMutex());
    ++gEnv.errors;
    gEnv.failure = 1;
    report(message ? message : "");
    echoLine(false);
    return 0;
}

// The fields follow size as C strings and end with a null pointer, as in the three joining
// functions below.
int concat_fields_to_tsv(char* buffer, int size, ...) {
    va_list ap;
    va_start(ap, size);
    const int n = join_fields_into(buffer, size, '\t', fieldList(ap));
    va_end(ap);
    return n;
}

int concat_fields_to_csv(char* buffer, int size, ...) {
    va_list ap;
    va_start(ap, size);
    const int n = join_fields_into(buffer, size, ',', fieldList(ap));
    va_end(ap);
    return n;
}

int concat_fields_to_tsv_file(FILE* fp, ...) {
    va_list ap;
    va_start(ap, fp);
    const int n = concatToFile(fp, '\t', ap);
    va_end(ap);
    return n;
}

int concat_fields_to_csv_file(FILE* fp, ...) {
    va_list ap;
    va_start(ap, fp);
    const int n = concatToFile(fp, ',', ap);
    va_end(ap);
    return n;
}

// After line come pairs of buffer and size, closed by a null buffer. The result is the number of
// fields stored or skipped, and 0 for a null line.
int split_tsv_into_fields(const char* line, ...) {
    va_list ap;
    va_start(ap, line);
    const int n = splitInto(line, '\t', ap);
    va_end(ap);
    return n;
}

int split_csv_into_fields(const char* line, ...) {
    va_list ap;
    va_start(ap, line);
    const int n = splitInto(line, ',', ap);
    va_end(ap);
    return n;
}

}  // extern "C"

namespace wb::dicje {

// A warning also sets the failure state, so get_failure_state alone does not tell it from an
// error.
void output_warnstr(const char* message) {
    std::lock_guard lock(toolMutex());
    ++gEnv.warnings;
    gEnv.failure = 1;
    report(message ? message : "");
    echoLine(false);
}

// Does not return: after the message is printed, SourceRecovery is thrown. The inner block gives
// up the lock before the throw.
void p_errno(int message) {
    {
        std::lock_guard lock(toolMutex());
        ++gEnv.errors;
        gEnv.failure = 1;
        report(messageText(message));
        // The record is echoed with the arrow under it, but only if a scan pointer was installed
        // and is not null.
        echoLine(true);
    }
    unwind();
}

void p_error(const char* message) {
    {
        std::lock_guard lock(toolMutex());
        ++gEnv.errors;
        gEnv.failure = 1;
        report(message ? message : "");
        echoLine(true);
    }
    unwind();
}

void p_errorf(const char* format, ...) {
    {
        std::lock_guard lock(toolMutex());
        ++gEnv.errors;
        gEnv.failure = 1;
        va_list ap;
        va_start(ap, format);
        // The text is complete before report is called, so a percent sign in it is not taken as a
        // format again.
        const std::string text = vformat(format, ap);
        va_end(ap);
        report(text);
        echoLine(true);
    }
    unwind();
}

// Takes line number and text from the caller instead of the installed environment, for an error
// that belongs to another line than the current one. The file name still comes from the
// environment, and no arrow is printed.
void p_errorl(int line, const char* text, const char* format, ...) {
    {
        std::lock_guard lock(toolMutex());
        ++gEnv.errors;
        gEnv.failure = 1;
        va_list ap;
        va_start(ap, format);
        const std::string message = vformat(format, ap);
        va_end(ap);
        if (gEnv.errfp) {
            std::fprintf(gEnv.errfp, "%s:%d %s\n", gEnv.srcname.c_str(), line, message.c_str());
            if (text) echoText(text);
        }
    }
    unwind();
}

}  // namespace wb::dicje
