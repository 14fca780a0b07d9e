// Line count, record splitting and joining, and the log's header and trailer of dictionary
// sources, in the form of each library.

#include "wb/dicsource/source_tool.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "wb/sjis_convert.h"

namespace wb::dicsource {

namespace {

std::string sjisOf(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string csvField(std::string_view f) {
    std::string s = "\"";
    for (char c : f) {
        if (c == '"') s += '"';
        s += c;
    }
    s += '"';
    return s;
}

std::vector<std::string> splitTrimmed(std::string_view record, char sep, size_t maxFields) {
    // Past the end reads as NUL.
    auto at = [&](size_t i) { return i < record.size() ? record[i] : '\0'; };
    std::vector<std::string> fields;
    size_t p = 0;
    bool more = true;  // a field follows (the start, or a separator just passed)
    while (more && fields.size() < maxFields) {
        while (isBlank(at(p)) && at(p) != sep) ++p;
        if (sep == '\t')
            while (isBlank(at(p))) ++p;  // tabs are white space: empty fields vanish
        if (at(p) == '\0' || at(p) == '\n') {
            if (fields.empty() || sep == '\t') break;  // nothing left (a CSV record may end ",")
        }
        std::string field;
        if (at(p) == '"') {
            ++p;
            while (at(p) && at(p) != '\n') {
                if (at(p) == '"') {
                    if (at(p + 1) == '"') {
                        field += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += at(p++);
            }
            while (at(p) && at(p) != '\n' && at(p) != sep) ++p;  // anything after the closing quote
        } else {
            size_t keep = 0;  // length up to the last non-blank byte
            while (at(p) && at(p) != '\n' && at(p) != sep) {
                field += at(p);
                if (!isBlank(at(p))) keep = field.size();
                ++p;
            }
            field.resize(keep);
        }
        more = at(p) == sep;
        if (more) ++p;
        fields.push_back(std::move(field));
    }
    return fields;
}

std::vector<std::string> splitKept(std::string_view record, char sep, size_t maxFields) {
    const size_t end = std::min(record.find_first_of(std::string_view("\n\0", 2)), record.size());
    record = record.substr(0, end);
    std::vector<std::string> fields;
    size_t p = 0;
    const bool quoting = sep == ',';
    while (fields.size() < maxFields) {
        std::string field;
        if (quoting && p < record.size() && record[p] == '"') {
            ++p;
            while (p < record.size()) {
                const char c = record[p++];
                if (c != '"') {
                    field += c;
                    continue;
                }
                if (p < record.size() && record[p] == '"') {
                    field += '"';
                    ++p;
                    continue;
                }
                break;  // the quoting ends; what follows up to the separator is text
            }
        }
        const size_t stop = std::min(record.find(sep, p), record.size());
        field.append(record, p, stop - p);
        p = stop;
        fields.push_back(std::move(field));
        if (p >= record.size()) break;
        ++p;  // the separator: a field follows, empty or not
    }
    return fields;
}

}  // namespace

long count_lines(FILE* fp) {
    if (!fp) return -1;
    std::rewind(fp);
    long lines = 0;
    int last = '\n';
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) {
        for (size_t i = 0; i < n; ++i)
            if (buf[i] == '\n') ++lines;
        last = static_cast<unsigned char>(buf[n - 1]);
    }
    const bool failed = std::ferror(fp) != 0;
    std::rewind(fp);
    if (failed) return -1;
    return lines + (last != '\n' ? 1 : 0);
}

std::vector<std::string> split_fields(std::string_view record, char sep, SourceForm form, size_t maxFields) {
    return form == SourceForm::Lexshift ? splitTrimmed(record, sep, maxFields) : splitKept(record, sep, maxFields);
}

std::string join_fields(const std::vector<std::string_view>& fields, char sep) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += sep;
        line += sep == ',' ? csvField(fields[i]) : std::string(fields[i]);
    }
    return line;
}

int join_fields_into(char* buffer, int size, char sep, const std::vector<const char*>& fields) {
    if (!buffer || size <= 0) return 0;
    int at = 0, n = 0;
    int room = size - 1;
    for (const char* f : fields) {
        if (n > 0) {
            if (room == 0) break;  // used up exactly by the last field
            buffer[at++] = sep;
            --room;
            if (room == 0) {  // used up exactly by the separator: an empty field counts
                ++n;
                break;
            }
        }
        const std::string text = sep == ',' ? csvField(f) : std::string(f);
        if (static_cast<int>(text.size()) > room) {
            if (n > 0) {
                --at;  // the separator goes with the dropped field
                ++room;
            }
            break;
        }
        std::memcpy(buffer + at, text.data(), text.size());
        at += static_cast<int>(text.size());
        room -= static_cast<int>(text.size());
        ++n;
    }
    buffer[at] = '\0';
    return n;
}

std::string time_stamp_line(std::string_view path, SourceForm form) {
    const bool lexshift = form == SourceForm::Lexshift;
    char stamp[129];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    const size_t sn = localtime_r(&now, &tm)
                          ? std::strftime(stamp, lexshift ? sizeof stamp : 101, "---- %y/%m/%d %H:%M ---- ", &tm)
                          : 0;
    const std::string head = sn ? std::string(stamp, sn) : std::string(24, '-') + " ";
    std::string name = lexshift ? sjisOf(path) : std::string(path);
    if (const auto cut = name.rfind(lexshift ? '/' : '\\'); cut != std::string::npos) name.erase(0, cut + 1);
    const std::string tail = " -----------\n\n";
    if (lexshift) {
        // The line holds 255 bytes; a longer name is cut at a character boundary.
        const size_t room = 256 - 1 - head.size() - tail.size();
        name.resize(wb::text::sjisPrefixLength(name, room));
    }
    for (char& c : name)
        if (c == '\n' || c == '\r') c = ' ';  // one line, whatever the path holds
    return head + name + tail;
}

std::string proc_info_trailer(const DicProcInfo_t& info, SourceForm form) {
    std::string s = sjisOf("見出し語数=") + std::to_string(info.headwords);
    if (info.translations >= 0) s += sjisOf(" 訳語数=") + std::to_string(info.translations);
    s += sjisOf(" エラー数=") + std::to_string(info.errors);
    if (form == SourceForm::Lexshift) s += sjisOf(" 警告数=") + std::to_string(info.warnings);
    return s + "\n\n";
}

}  // namespace wb::dicsource
