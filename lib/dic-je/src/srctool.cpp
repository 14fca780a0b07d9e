// Dictionary-source tool helpers: checks, output stream, log header and trailer, string
// helpers, error environment and printers, field joiners and splitters.

#include "wb/dicje/srctool.h"

#include <array>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "sjis_util.h"
#include "srctool_internal.h"
#include "wb/sjis.h"

namespace wb::dicje {

std::recursive_mutex& toolMutex() {
    static std::recursive_mutex m;
    return m;
}

}  // namespace wb::dicje

namespace {

using wb::dicje::sjisOf;
using wb::dicje::toolMutex;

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
    const int* line = nullptr;
    const char* recbuf = nullptr;
    const char* const* nextp = nullptr;
    bool recovery = false;
    int errors = 0;
    int warnings = 0;
    int failure = 0;
};
ErrorEnv gEnv;
FILE* gDstfp = nullptr;

bool isLead(unsigned char c) { return vk_IsSjis1(c) != 0; }

const char* messageText(int no) {
    if (no < 0 || no >= kErrmsgCount) return "";
    return errmsgs[no];
}

int currentLine() { return gEnv.line ? *gEnv.line : 0; }

// "|" + the text with 0x7F written as a double quote, then LF.
void echoText(const char* text) {
    std::string s = "|";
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
    size_t offset = (p >= gEnv.recbuf && p <= gEnv.recbuf + len) ? size_t(p - gEnv.recbuf) : len;
    std::fputs(("|" + std::string(offset, ' ') + "<---\n").c_str(), gEnv.errfp);
}

void report(const std::string& message) {
    if (!gEnv.errfp) return;
    std::fprintf(gEnv.errfp, "%s:%d %s\n", gEnv.srcname.c_str(), currentLine(), message.c_str());
}

std::string vformat(const char* format, va_list ap) {
    va_list copy;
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

std::string csvField(const char* f) {
    std::string s = "\"";
    for (const char* p = f; *p; ++p) {
        if (*p == '"') s += '"';
        s += *p;
    }
    s += '"';
    return s;
}

int concatInto(char* buffer, int size, bool csv, va_list ap) {
    if (!buffer || size <= 0) return 0;
    int at = 0, n = 0;
    int room = size - 1;
    for (const char* f = va_arg(ap, const char*); f; f = va_arg(ap, const char*)) {
        if (n > 0) {
            if (room == 0) break;  // used up exactly by the last field
            buffer[at++] = csv ? ',' : '\t';
            --room;
            if (room == 0) {  // used up exactly by the separator: an empty field counts
                ++n;
                break;
            }
        }
        const std::string text = csv ? csvField(f) : std::string(f);
        if (int(text.size()) > room) {
            if (n > 0) {
                --at;  // the separator goes with the dropped field
                ++room;
            }
            break;
        }
        std::memcpy(buffer + at, text.data(), text.size());
        at += int(text.size());
        room -= int(text.size());
        ++n;
    }
    buffer[at] = '\0';
    return n;
}

int concatToFile(FILE* fp, bool csv, va_list ap) {
    if (!fp) return -1;
    std::string line;
    int n = 0;
    for (const char* f = va_arg(ap, const char*); f; f = va_arg(ap, const char*)) {
        if (n++) line += csv ? ',' : '\t';
        line += csv ? csvField(f) : std::string(f);
    }
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), fp) != line.size()) return -1;
    return n;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

int splitInto(const char* line, char sep, va_list ap) {
    if (!line) return 0;
    const char* p = line;
    int n = 0;
    bool more = true;  // a field follows (the start, or a separator just passed)
    while (more) {
        char* buf = va_arg(ap, char*);
        if (!buf) break;
        const int size = va_arg(ap, int);
        while (isBlank(*p) && *p != sep) ++p;
        if (sep == '\t')
            while (isBlank(*p)) ++p;  // tabs are white space: empty fields vanish
        if (*p == '\0' || *p == '\n') {
            if (n == 0 || sep == '\t') break;  // nothing left (a CSV record may end ",")
        }
        std::string field;
        if (*p == '"') {
            ++p;
            while (*p && *p != '\n') {
                if (*p == '"') {
                    if (p[1] == '"') {
                        field += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += *p++;
            }
            while (*p && *p != '\n' && *p != sep) ++p;  // anything after the closing quote
        } else {
            size_t keep = 0;  // length up to the last non-blank byte
            while (*p && *p != '\n' && *p != sep) {
                field += *p;
                if (!isBlank(*p)) keep = field.size();
                ++p;
            }
            field.resize(keep);
        }
        more = *p == sep;
        if (more) ++p;
        if (size > 0) {
            const size_t k = std::min(field.size(), size_t(size - 1));
            std::memcpy(buf, field.data(), k);
            buf[k] = '\0';
        }
        ++n;
    }
    return n;
}

}  // namespace

extern "C" {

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

long count_lines_in_file(FILE* fp) {
    if (!fp) return -1;
    std::rewind(fp);
    long lines = 0;
    int last = '\n';
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) {
        for (size_t i = 0; i < n; ++i)
            if (buf[i] == '\n') ++lines;
        last = (unsigned char)buf[n - 1];
    }
    const bool failed = std::ferror(fp) != 0;
    std::rewind(fp);
    if (failed) return -1;
    return lines + (last != '\n' ? 1 : 0);
}

int is_too_long_line(const char* text, int size) {
    if (!text || size < 2) return 0;
    const size_t len = std::strlen(text);
    return len == size_t(size - 1) && text[len - 1] != '\n';
}

void init_dst_environment(FILE* fp) {
    std::lock_guard lock(toolMutex());
    gDstfp = fp;
}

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
    constexpr size_t kLine = 256;
    char stamp[129];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    size_t sn = localtime_r(&now, &tm) ? std::strftime(stamp, sizeof stamp, "---- %y/%m/%d %H:%M ---- ", &tm) : 0;
    std::string head = sn ? std::string(stamp, sn) : std::string(24, '-') + " ";
    std::string name = sjisOf(path ? path : "");
    if (const auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
    const std::string tail = " -----------\n\n";
    // The line holds 255 bytes; a longer name is cut at a character boundary, never wrapped.
    const size_t room = kLine - 1 - head.size() - tail.size();
    name.resize(wb::text::sjisPrefixLength(name, room));
    for (char& c : name)
        if (c == '\n' || c == '\r') c = ' ';  // one line, whatever the path holds
    std::fputs((head + name + tail).c_str(), log);
}

void fprint_DicProcInfo(FILE* log, const DicProcInfo_t* info) {
    if (!log || !info) return;
    std::string s = sjisOf("見出し語数=") + std::to_string(info->headwords);
    if (info->translations >= 0) s += sjisOf(" 訳語数=") + std::to_string(info->translations);
    s += sjisOf(" エラー数=") + std::to_string(info->errors) + sjisOf(" 警告数=") +
         std::to_string(info->warnings) + "\n\n";
    std::fputs(s.c_str(), log);
}

void hankaku_kana_to_zenkaku_kana(char* dst, int size, const char* src) {
    if (!dst || size <= 0) return;
    int at = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(src ? src : "");
    while (*p) {
        if (isLead(*p) && p[1]) {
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

int count_letters_in_string(const char* text) {
    if (!text) return 0;
    int n = 0;
    for (const char* p = text; *p; ++n) p += (isLead((unsigned char)*p) && p[1]) ? 2 : 1;
    return n;
}

char* quote_string(const char* src, char* dst) {
    if (!dst) return nullptr;
    if (!src) src = "";
    bool need = false, dq = false, sq = false;
    for (const auto* p = reinterpret_cast<const unsigned char*>(src); *p;) {
        if (isLead(*p)) {
            if (!p[1]) break;  // a lead byte right before the NUL ends the scan
            if (*p == 0x81) need = true;
            p += 2;
            continue;
        }
        if (*p == '"') dq = true;
        if (*p == '\'') sq = true;
        if (*p <= 0x20 || (*p >= '0' && *p <= '9') ||
            (*p < 0x80 && std::strchr("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", *p)))
            need = true;
        ++p;
    }
    const size_t len = std::strlen(src);
    if (dq && sq) {
        *dst = '\0';
        return nullptr;
    }
    if (!need || len == 0) {
        std::memcpy(dst, src, len + 1);
        return dst + len;
    }
    const char q = dq ? '\'' : '"';
    dst[0] = q;
    std::memcpy(dst + 1, src, len);
    dst[len + 1] = q;
    dst[len + 2] = '\0';
    return dst + len + 2;
}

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

int output_err(int message, int errflag) {
    std::lock_guard lock(toolMutex());
    (errflag ? gEnv.errors : gEnv.warnings)++;
    gEnv.failure = 1;
    report(messageText(message));
    echoLine(false);
    return -1;
}

int output_errstr(const char* message) {
    std::lock_guard lock(toolMutex());
    ++gEnv.errors;
    gEnv.failure = 1;
    report(message ? message : "");
    echoLine(false);
    return 0;
}

int concat_fields_to_tsv(char* buffer, int size, ...) {
    va_list ap;
    va_start(ap, size);
    const int n = concatInto(buffer, size, false, ap);
    va_end(ap);
    return n;
}

int concat_fields_to_csv(char* buffer, int size, ...) {
    va_list ap;
    va_start(ap, size);
    const int n = concatInto(buffer, size, true, ap);
    va_end(ap);
    return n;
}

int concat_fields_to_tsv_file(FILE* fp, ...) {
    va_list ap;
    va_start(ap, fp);
    const int n = concatToFile(fp, false, ap);
    va_end(ap);
    return n;
}

int concat_fields_to_csv_file(FILE* fp, ...) {
    va_list ap;
    va_start(ap, fp);
    const int n = concatToFile(fp, true, ap);
    va_end(ap);
    return n;
}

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

void output_warnstr(const char* message) {
    std::lock_guard lock(toolMutex());
    ++gEnv.warnings;
    gEnv.failure = 1;
    report(message ? message : "");
    echoLine(false);
}

void p_errno(int message) {
    {
        std::lock_guard lock(toolMutex());
        ++gEnv.errors;
        gEnv.failure = 1;
        report(messageText(message));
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
        const std::string text = vformat(format, ap);
        va_end(ap);
        report(text);
        echoLine(true);
    }
    unwind();
}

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
