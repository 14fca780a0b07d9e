// Transfers between dictionaries and source files: compile, decompile, concat and import,
// with the compile log.

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "wb/dicej/egdic_impl.h"
#include "wb/dicej/transfer.h"
#include "wb/dicsource/source_tool.h"
#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/dic_rec.h"
#include "wb/dicstore/source_line.h"
#include "wb/dicstore/store.h"
#include "wb/sjis.h"
#include "wb/sjis_convert.h"

namespace wb::dicej {

using namespace QuintarisLibVeskImpl;

std::string toSjis(const char* utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

namespace {

constexpr size_t kLineLimit = 2048;

// Parse codes of the engine to the library's codes of source lines.
int parseMapping(int engine) {
    switch (engine) {
    case -10000: return -7;
    case -10001: return -8;
    case -10002: return -9;
    case -10003: return -10;
    case -10004: return -11;
    case -10005: return -12;
    case -10006: return -13;
    case -10007: return -14;
    case -10008: return -15;
    case -10011: return -16;
    case -10012: return -17;
    case -10013: return -18;
    case -10014: return -19;
    case -10015: return -20;
    case -10016: return -21;
    case -2004: return -3;
    case -2002: return -2;
    case -1002: return -5;
    case -1003: return -15;
    default: return engine < 0 ? -16 : 0;
    }
}

// The same file, however it is spelled or linked.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa{}, sb{};
    const auto fa = dicstore::filesOf(a), fb = dicstore::filesOf(b);
    return ::stat(fa.udc.c_str(), &sa) == 0 && ::stat(fb.udc.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Appends lines to a headword in one commit. Lines already held are refused (-21) and
// dropped; skipHeld passes over them silently instead. *isNew: the headword was new.
int appendLines(int handle, const std::string& headword, const std::vector<std::string>& lines,
                bool skipHeld, bool* isNew, int* added) {
    std::string held(16384, '\0');
    int size = static_cast<int>(held.size());
    int rc = DIC_getrec(handle, headword.c_str(), &size, held.data());
    if (rc == -1002) {
        held.assign(static_cast<size_t>(size), '\0');
        rc = DIC_getrec(handle, headword.c_str(), &size, held.data());
    }
    if (rc == -4016) {
        held.clear();
    } else if (rc < 0) {
        return rc;
    } else {
        held.resize(static_cast<size_t>(size - 1));
    }
    std::string text = held;
    int count = 0;
    for (const std::string& line : lines) {
        std::string checked;
        const int c = dicstore::checkEntryText(headword, text, line, checked);
        if (c == dicstore::kParseDuplicate && skipHeld) continue;
        if (c != 0) continue;  // checked by the caller already
        text += checked;
        ++count;
    }
    if (count == 0) return 0;
    rc = dicstore::replaceLines(handle, headword.c_str(), text);
    if (rc < 0) return rc;
    if (isNew) *isNew = held.empty();
    if (added) *added += count;
    return 0;
}

std::string messageOf(int code) {
    const char* m = nullptr;
    switch (code) {
    case -1: m = "ファイルが開けませんでした"; break;
    case -2: m = "ファイル読み込み時にエラーがありました"; break;
    case -3: m = "ファイル書き込み時にエラーがありました"; break;
    case -5: m = "見出し語や訳語の文字数が多すぎます"; break;
    case -6: m = "１行の文字数が多すぎます"; break;
    case -7: m = "品詞の記述に誤りがあります"; break;
    case -8: m = "日本語活用型の記述に誤りがあります"; break;
    case -9: m = "詳細記述の日本語活用形の記述に誤りがあります"; break;
    case -10: m = "詳細登録の記述に誤りがあります"; break;
    case -11: m = "意味素性の記述に誤りがあります"; break;
    case -12: m = "前置詞情報の記述に誤りがあります"; break;
    case -13: m = "辞書フラグの記述に誤りがあります"; break;
    case -14: m = "英語変化形の記述に誤りがあります"; break;
    case -15: m = "辞書の書式に誤りがあります"; break;
    case -16: m = "見出しと訳語の区切りが認識できませんでした"; break;
    case -17: m = "英語不規則形の記述に誤りがあります"; break;
    case -18: m = "前置詞または副詞指定に誤りがあります"; break;
    case -19: m = "見出し語に間違いがあります"; break;
    case -20: m = "訳語情報がありません"; break;
    case -21: m = "同じ訳語が登録されています"; break;
    default: m = "辞書登録できませんでした"; break;
    }
    return toSjis(m);
}

// Reads physical lines of at most 2,048 bytes; a longer one is reported once and skipped.
class LineReader {
public:
    explicit LineReader(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {
        if (!file_) return;
        int c;
        long lines = 0;
        bool pending = false;
        while ((c = std::fgetc(file_)) != EOF) {
            // Control codes other than TAB, LF, CR and EOF (0x1A) mark a file that is no text.
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != 0x1A) || c == 0x7F) {
                std::fclose(file_);
                file_ = nullptr;
                return;
            }
            pending = c != '\n';
            if (c == '\n') ++lines;
        }
        total_ = lines + (pending ? 1 : 0);
        std::rewind(file_);
    }
    ~LineReader() {
        if (file_) std::fclose(file_);
    }
    bool open() const { return file_ != nullptr; }
    long total() const { return total_; }
    long number() const { return number_; }
    // 1 a line, 0 the end, -6 a line too long (skipped whole).
    int next(std::string& line) {
        line.clear();
        if (!file_) return 0;
        int c;
        bool any = false;
        while ((c = std::fgetc(file_)) != EOF) {
            any = true;
            if (c == '\n') break;
            line.push_back(static_cast<char>(c));
        }
        if (!any) return 0;
        ++number_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() + 1 > kLineLimit) return -6;
        const size_t cr = line.find('\r');
        if (cr != std::string::npos) line.resize(cr);
        return 1;
    }

private:
    FILE* file_ = nullptr;
    long total_ = 0;
    long number_ = 0;
};

// set_str: the normalising copy of a pair field (blanks, half-width katakana widened).
std::string setStr(const std::string& text, size_t size) {
    std::string out;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    for (; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (dicstore::isSjisLead(b)) {
            if (i + 1 >= text.size() || out.size() + 2 >= size) break;
            out.push_back(text[i]);
            out.push_back(text[++i]);
        } else if (b >= 0xA1 && b <= 0xDF) {
            if (out.size() + 3 > size) break;
            const uint16_t z = HanKana2Zen(b);
            out.push_back(static_cast<char>(z >> 8));
            out.push_back(static_cast<char>(z & 0xFF));
        } else {
            if (out.size() + 2 > size) break;
            out.push_back(std::isspace(b) ? ' ' : text[i]);
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

std::string log_header(const std::string& source) {
    return dicsource::time_stamp_line(source, dicsource::SourceForm::Wordkeep);
}

std::string log_error(const std::string& source, long line, const std::string& text, int code) {
    return source + ":" + std::to_string(line) + ":" + text + "\n\t" + messageOf(code) + "\n";
}

int IEjOptDic::compile(const char* path, DicProcCallback cb, DicProcInfo_t& info,
                       EGDicConst::DIC_SRCFILE_TYPE type) {
    if (readOnly_) return -4;
    info = DicProcInfo_t{0, 0, 0, 0, 0, 0};
    const std::string source = path ? path : "";
    LineReader reader(source);
    if (!reader.open() || handle_ < 0) return -1;
    info.linesTotal = static_cast<int32_t>(reader.total());
    auto log = [&](const std::string& s) {
        if (log_) std::fwrite(s.data(), 1, s.size(), log_);
    };
    log(log_header(source));
    const char sep = type == EGDicConst::TSV ? '\t' : type == EGDicConst::CSV ? ',' : '\0';
    std::string current;
    std::vector<std::string> pending;
    int last = 0;
    bool cancelled = false;
    // Records are committed in batches (below); a failed commit stops the pump (-3).
    int inBatch = 0;
    bool writeFailed = false;
    std::string line, lastLine;
    auto fail = [&](int code, long number, const std::string& text) {
        log(log_error(source, number, text, code));
        ++info.errors;
        last = code;
    };
    // Every headword the compile touches: its text, and the keys of the lines of all of them (a
    // key holds its headword), so that each new line is compared without parsing the held ones
    // again. Changed headwords are written in batches of 16,384 records, each batch one commit
    // (one flush of the log): a crash loses at most the batch being written.
    struct Cached {
        std::string text;
        bool dirty = false;
    };
    std::unordered_map<std::string, Cached> cache;
    cache.reserve(static_cast<size_t>(reader.total()) + 16);
    std::unordered_set<std::string> keys;
    keys.reserve(static_cast<size_t>(reader.total()) + 16);
    std::vector<std::string> dirty;
    Cached* held = nullptr;
    auto loadHeld = [&](const std::string& headword) {
        auto [it, fresh] = cache.try_emplace(headword);
        held = &it->second;
        if (!fresh) return;
        // Asked with no room first: most headwords of a compile are new.
        std::string text;
        char none = 0;
        int hsize = 0;
        int hrc = DIC_getrec(handle_, headword.c_str(), &hsize, &none);
        if (hrc == -1002) {
            text.assign(static_cast<size_t>(hsize), '\0');
            hrc = DIC_getrec(handle_, headword.c_str(), &hsize, text.data());
        }
        text.resize(hrc == 0 ? static_cast<size_t>(hsize - 1) : 0);
        for (std::string_view l : dicstore::sourceLines(text)) {
            dicstore::SourceLine p;
            if (dicstore::parseSourceLine(l, p) == 0) keys.insert(dicstore::lineKey(p));
        }
        held->text = std::move(text);
    };
    auto writeDirty = [&]() -> bool {
        dicstore::beginBatch(handle_);
        for (const std::string& hw : dirty) {
            Cached& c = cache[hw];
            c.dirty = false;
            if (dicstore::replaceLines(handle_, hw.c_str(), c.text) < 0) {
                dicstore::commitBatch(handle_);
                return false;
            }
        }
        dirty.clear();
        return dicstore::commitBatch(handle_) == 0;
    };
    // Takes the record of the current headword; false when the pump must stop.
    auto flush = [&]() -> bool {
        if (pending.empty()) return true;
        if (DIC_check_countable(current.c_str()) && held) {
            info.headwords += held->text.empty() ? 1 : 0;
            for (const auto& p : pending) held->text += p + "\n";
            info.translations += static_cast<int32_t>(pending.size());
            if (!held->dirty) {
                held->dirty = true;
                dirty.push_back(current);
            }
            if (++inBatch >= 16384) {
                inBatch = 0;
                if (!writeDirty()) {
                    writeFailed = true;
                    fail(-3, reader.number(), lastLine);
                    pending.clear();
                    return false;
                }
            }
        }
        pending.clear();
        info.linesDone = static_cast<int32_t>(reader.number());
        if (cb && cb(&info) != 0) {
            cancelled = true;
            return false;
        }
        return true;
    };
    for (;;) {
        const int r = reader.next(line);
        if (r == 0) break;
        if (r == -6) {
            fail(-6, reader.number(), "");
            continue;
        }
        size_t lead = line.find_first_not_of(" \t");
        if (lead == std::string::npos || line[lead] == '|') continue;
        std::string formal = line;
        if (sep) {
            // Fields beyond the second are ignored; each keeps at most 4,096 bytes.
            const auto f = dicsource::split_fields(line, sep, dicsource::SourceForm::Wordkeep, 2);
            const std::string hw = f.size() >= 2 ? setStr(f[0].substr(0, 4096), 4097) : std::string();
            const std::string tr = f.size() >= 2 ? setStr(f[1].substr(0, 4096), 4097) : std::string();
            if (hw.empty() || tr.empty()) {
                fail(-16, reader.number(), line);
                continue;
            }
            formal = dicstore::insertBackslash(hw) + "(n):" + dicstore::insertBackslash(tr);
        }
        dicstore::SourceLine parsed;
        const int pr = dicstore::parseSourceLine(formal, parsed);
        if (pr == dicstore::kParseComment) continue;
        if (pr != 0) {
            fail(parseMapping(pr), reader.number(), line);
            continue;
        }
        if (parsed.headword != current) {
            if (!flush()) break;
            current = parsed.headword;
            loadHeld(current);
        }
        // A line the dictionary or this record already holds is refused, logged and dropped;
        // the lines before it are written.
        if (!keys.insert(dicstore::lineKey(parsed)).second) {
            fail(parseMapping(dicstore::kParseDuplicate), reader.number(), line);
            continue;
        }
        pending.push_back(formal);
        lastLine = line;
    }
    if (!cancelled && !writeFailed) flush();
    // What was taken is written, also after a cancel.
    if (!writeFailed && !writeDirty()) {
        writeFailed = true;
        fail(-3, reader.number(), lastLine);
    }
    log(dicsource::proc_info_trailer(info, dicsource::SourceForm::Wordkeep));
    if (log_) std::fflush(log_);
    if (cancelled) return -11;
    words_ = -1;
    translations_ = -1;
    if (writeFailed) return -3;
    return last == -2 || last == -3 ? last : 0;
}

int IEjOptDic::decompile(const char* path, DicProcCallback cb, DicProcInfo_t& info,
                         EGDicConst::DIC_SRCFILE_TYPE type) {
    info = DicProcInfo_t{0, 0, 0, 0, 0, 0};
    if (handle_ < 0 || !path) return -1;
    FILE* out = std::fopen(path, "w");
    if (!out) return -1;
    const char sep = type == EGDicConst::TSV ? '\t' : type == EGDicConst::CSV ? ',' : '\0';
    info.linesTotal = yakunum();
    top_ = true;
    _DIC_REC rec;
    int rc;
    bool ok = true;
    std::string previous;
    while ((rc = get_rec(rec)) == 0) {
        const dicstore::RecView v{&rec};
        std::string text;
        int lines = 0;
        for (int i = 0; i < v.entries(); ++i) {
            if (sep) {
                if (v.mark(i) == 1) continue;
                const int k = v.ktype(i);
                const std::string ending = k > 0 && k < Ktypes_count ? Ktypes[k].ending : "";
                std::string translation(v.translation(i));
                // The ending is written back where the translation no longer ends in it.
                if (!ending.empty() && (translation.size() < ending.size() ||
                                        translation.compare(translation.size() - ending.size(), ending.size(), ending) != 0))
                    translation += ending;
                text += dicsource::join_fields({v.headword(), translation}, sep) + "\n";
            } else {
                text += std::string(v.sourceLine(i)) + "\n";
            }
            ++lines;
        }
        ok = ok && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        if (v.headword() != previous) ++info.headwords;
        previous = std::string(v.headword());
        info.translations += lines;
        info.linesDone += lines;
        if (!ok) break;
        if (cb && cb(&info) != 0) {
            std::fclose(out);
            return -11;
        }
    }
    ok = std::fclose(out) == 0 && ok;
    if (!ok) return -3;
    return rc == -13 ? 0 : rc;
}

int IEjOptDic::concat(const IEGDic* other, DicProcCallback cb, DicProcInfo_t& info) {
    if (readOnly_) return -4;
    auto* src = dynamic_cast<IEjOptDic*>(const_cast<IEGDic*>(other));
    if (!src) return -16;
    if (src->is_protected()) return -6;
    info = DicProcInfo_t{0, 0, 0, 0, 0, 0};
    if (!src->is_opened() || handle_ < 0) return -1;
    info.linesTotal = src->yakunum();
    src->top_ = true;
    _DIC_REC rec;
    int rc;
    int last = 0;
    while ((rc = src->get_rec(rec)) == 0) {
        const dicstore::RecView v{&rec};
        const std::string headword(v.headword());
        std::vector<std::string> lines;
        for (int i = 0; i < v.entries(); ++i)
            if (v.mark(i) != 1) lines.emplace_back(v.sourceLine(i));
        if (!lines.empty() && DIC_check_countable(headword.c_str())) {
            bool isNew = false;
            int added = 0;
            const int w = appendLines(handle_, headword, lines, true, &isNew, &added);
            if (w < 0) {
                ++info.errors;
                last = mapEngineCode(w);
                if (last == -3) break;
            } else {
                info.headwords += isNew ? 1 : 0;
                info.translations += added;
            }
        }
        info.linesDone += v.entries();
        if (cb && cb(&info) != 0) return -11;
    }
    if (rc != -13 && rc < 0) last = rc;
    if (last == 0) {
        words_ = -1;
        translations_ = -1;
    }
    return last >= -4 ? last : -16;
}

int IEjOptDic::concat(const char* path, DicProcCallback cb, DicProcInfo_t& info) {
    if (!path) return -1;
    // The dictionary itself, by whatever spelling or link, is refused.
    if (std::string(path) == path_ || sameFile(path, path_)) return -9;
    try {
        EjUsrDicRO other(path);
        return concat(&other, cb, info);
    } catch (const BadFileName&) {
        return -1;
    } catch (const FileLockedError&) {
        return -9;
    } catch (const FileAccessError&) {
        return -2;
    } catch (const FileInvalidError&) {
        return -2;
    } catch (...) {
        return -16;
    }
}

int IEjOptDic::concat(const IEGDic* other, EGDicErrorCallback cb, void* context) {
    if (readOnly_) return -4;
    auto* src = dynamic_cast<IEjOptDic*>(const_cast<IEGDic*>(other));
    if (!src) return -2000;
    if (src->is_protected()) return -6;
    if (!src->is_opened() || handle_ < 0) return -2000;
    src->top_ = true;
    _DIC_REC rec;
    int rc;
    while ((rc = src->get_rec(rec)) == 0) {
        const dicstore::RecView v{&rec};
        const std::string headword(v.headword());
        std::vector<std::string> lines;
        for (int i = 0; i < v.entries(); ++i)
            if (v.mark(i) != 1) lines.emplace_back(v.sourceLine(i));
        if (!lines.empty() && DIC_check_countable(headword.c_str())) {
            const int w = appendLines(handle_, headword, lines, true, nullptr, nullptr);
            if (w < 0) {
                errorRecord_ = _egdic_error{-1004, 0, 0, nullptr, nullptr};
                if (cb) {
                    const int stop = cb(context, -1, &errorRecord_);
                    if (stop != 0) return stop;
                }
                if (mapEngineCode(w) == -3) return -2004;
            }
        }
        if (cb) {
            const int stop = cb(context, -1, nullptr);
            if (stop != 0) return stop;
        }
    }
    if (rc != -13 && rc < 0) return rc == -2 ? -2002 : rc;
    words_ = -1;
    translations_ = -1;
    return 0;
}

int IEjOptDic::import(const char* path, EGDicErrorCallback cb, void* context) {
    if (!path) return -2000;
    if (std::string(path) == path_ || sameFile(path, path_)) return -2000;
    std::unique_ptr<EjUsrDic> other;
    try {
        other = std::make_unique<EjUsrDic>(path, 2, false);
    } catch (const BadFileName&) {
        return -2000;
    } catch (const FileLockedError&) {
        return -2005;
    } catch (const FileAccessError&) {
        return -2002;
    } catch (const FileInvalidError&) {
        return -2017;
    } catch (...) {
        return -9998;
    }
    return concat(other.get(), cb, context);
}

}  // namespace wb::dicej

namespace wb::dicej {

int IEjOptDic::compile(const char* path, EGDicConst::DIC_SRCFILE_TYPE type, EGDicErrorCallback cb,
                       void* context) {
    if (readOnly_) return -4;
    DicProcInfo_t info{};
    FILE* keep = log_;
    log_ = nullptr;  // this style writes no log
    const int rc = compile(path, nullptr, info, type);
    log_ = keep;
    if (rc == 0 && info.errors > 0 && cb) {
        errorRecord_ = _egdic_error{-1004, 0, 0, nullptr, nullptr};
        const int stop = cb(context, 100, &errorRecord_);
        if (stop != 0) return stop;
    }
    switch (rc) {
    case 0: return 0;
    case -1: return -2000;
    case -2: return -2002;
    case -3: return -2004;
    default: return rc;
    }
}

int IEjOptDic::decompile(const char* path, EGDicConst::DIC_SRCFILE_TYPE type, EGDicErrorCallback,
                         void*) {
    DicProcInfo_t info{};
    const int rc = decompile(path, nullptr, info, type);
    return rc == -1 ? -2000 : rc == -3 ? -2004 : rc;
}

}  // namespace wb::dicej
