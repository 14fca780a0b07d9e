// Transfers between dictionaries and source files: compile, decompile, concat and import,
// each one pump from a record source to a record sink, with the compile log.

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "wb/dicej/egdic_impl.h"
#include "wb/dicej/transfer.h"
#include "wb/dicej/transfer_files.h"
#include "wb/dicsource/source_tool.h"
#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/dic_rec.h"
#include "wb/dicstore/source_line.h"
#include "wb/dicstore/store.h"
#include "wb/sjis.h"
#include "wb/sjis_convert.h"

namespace wb::dicej {

using namespace QuintarisLibVeskImpl;

// A NUL left at the end of the converted text is dropped, as it would otherwise end up inside the
// log lines built from it.
std::string toSjis(const char* utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

namespace {

// Counts the terminator as well: get_line accepts 2,047 bytes and refuses 2,048.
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
    // A failure without a case of its own shares -16 with -10011; zero and positive values are
    // success.
    default: return engine < 0 ? -16 : 0;
    }
}

// The same file, however it is spelled or linked.
bool sameFile(const std::string& a, const std::string& b) {
    // Inode numbers are unique only within a device, so both are compared. If either file cannot
    // be examined the answer is false, and the caller finds out about a missing file when opening
    // it.
    struct stat sa{}, sb{};
    const auto fa = dicstore::filesOf(a), fb = dicstore::filesOf(b);
    return ::stat(fa.udc.c_str(), &sa) == 0 && ::stat(fb.udc.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The texts are converted to Shift-JIS before they go into the log. A code without a case, such as
// -4, gets the general message.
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

// set_str: the normalising copy of a pair field (blanks, half-width katakana widened).
std::string setStr(const std::string& text, size_t size) {
    // size includes room for a terminator, so 4097 keeps at most 4,096 bytes. Each branch tests
    // the room for its whole character before writing, so the cut does not fall inside a
    // double-byte one.
    std::string out;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    for (; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Lead bytes are tested first and take their second byte along; taken alone, that second
        // byte could look like half-width katakana or an ASCII character.
        if (dicstore::isSjisLead(b)) {
            if (i + 1 >= text.size() || out.size() + 2 >= size) break;
            out.push_back(text[i]);
            out.push_back(text[++i]);
        } else if (b >= 0xA1 && b <= 0xDF) {
            if (out.size() + 3 > size) break;
            // One byte becomes two, high byte first, so the result can be longer than the input.
            const uint16_t z = HanKana2Zen(b);
            out.push_back(static_cast<char>(z >> 8));
            out.push_back(static_cast<char>(z & 0xFF));
        } else {
            if (out.size() + 2 > size) break;
            // ASCII white space is the same in every locale; std::isspace only past it.
            const bool space = b < 0x80 ? b == ' ' || (b >= '\t' && b <= '\r') : std::isspace(b) != 0;
            out.push_back(space ? ' ' : text[i]);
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

// A non-empty many_ tells which of the two containers is in use; keys are not spread over both.
bool LineKeys::contains(std::string_view key) const {
    if (!many_.empty()) return many_.find(key) != many_.end();
    return std::find(few_.begin(), few_.end(), key) != few_.end();
}

// Returns false for a key already held. The first kFew keys are searched one by one; the next one
// moves them to many_, where lookups no longer slow down with their number.
bool LineKeys::insert(std::string_view key) {
    if (contains(key)) return false;
    if (!many_.empty()) {
        many_.emplace(key);
    } else if (few_.size() < kFew) {
        few_.emplace_back(key);
    } else {
        for (auto& k : few_) many_.emplace(std::move(k));
        few_.clear();
        many_.emplace(key);
    }
    return true;
}

// Emptying many_ also brings back the small form for the next use.
void LineKeys::clear() {
    few_.clear();
    many_.clear();
}

// ---- Line reader ----

LineInFile::LineInFile(const std::string& path) : file_(std::fopen(path.c_str(), "rb")), path_(path) {
    // Reads the file through once before use, to count its lines for the progress and to turn away
    // what is not text. A refused file leaves file_ null, just like one that could not be opened.
    if (!file_) return;
    long lines = 0;
    bool pending = false;
    char block[65536];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file_)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(block[i]);
            // Control codes other than TAB, LF, CR and EOF (0x1A) mark a file that is no text.
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != 0x1A) || c == 0x7F) {
                std::fclose(file_);
                file_ = nullptr;
                return;
            }
            if (c == '\n') ++lines;
        }
        // A last line without a line feed still counts: "a", line feed, "b" gives 1 + 1 = 2 lines.
        pending = block[n - 1] != '\n';
    }
    total_ = lines + (pending ? 1 : 0);
    std::rewind(file_);
}

LineInFile::~LineInFile() {
    if (file_) std::fclose(file_);
    std::free(buffer_);
}

// Returns 1 with a line, 0 at the end and -6 for a line over the limit. The long line has been
// consumed and counted by then, so the next call goes on behind it.
int LineInFile::get_line(std::string& line) {
    line.clear();
    if (!file_) return 0;
    if (holding_) {
        holding_ = false;
        line = std::move(held_);
        ++number_;
        return 1;
    }
    const ssize_t n = ::getline(&buffer_, &bufferSize_, file_);
    if (n <= 0) return 0;
    line.assign(buffer_, static_cast<size_t>(n) - (buffer_[n - 1] == '\n' ? 1 : 0));
    ++number_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() + 1 > kLineLimit) return -6;
    // A carriage return inside the line ends it, so "a", CR, "b" is read as "a". The length was
    // tested before, so the part cut off counts towards the limit.
    const size_t cr = line.find('\r');
    if (cr != std::string::npos) line.resize(cr);
    return 1;
}

// There is room for one line, which must be fetched by get_line before another is held back. The
// number steps back so that the current line number is again that of the last line used; get_line
// counts the held line once more.
void LineInFile::hold_back(const std::string& line) {
    held_ = line;
    holding_ = true;
    --number_;
}

// ---- Formats ----

bool EjDicSrcAbstract::is_emptyline(const std::string& line) {
    const size_t lead = line.find_first_not_of(" \t");
    return lead == std::string::npos || line[lead] == '|';
}

// On success the line joins the record together with its key, so that the sink can note it without
// parsing again. On a duplicate the record stays unchanged and detail names the headword for the
// report.
int EjDicSrcAbstract::add_rec(const std::string& formal, const dicstore::SourceLine& parsed, EjDicRec& rec,
                              EjDicOutFile& sink) {
    // A line the sink holds already, or one this record took before, is refused.
    std::string key = dicstore::lineKey(parsed);
    // The sink learns of a record's lines only in set_recbin, so duplicates within the record
    // being read need the separate recordKeys.
    if (sink.holds_line(parsed, key) || !recordKeys.insert(key)) {
        detail = parsed.headword;
        return -21;
    }
    rec.headword = parsed.headword;
    rec.lines.push_back(EjDicRec::Line{formal, parsed.translation, 0, false, std::move(key)});
    return 0;
}

// The same line is asked about by is_emptyline, get_entry_from_line and add_line in turn; keeping
// the last result saves two of three parses. An empty parsedLine_ may mean that nothing was parsed
// yet, so it is not taken as a match.
int EjDicSrcFormal::parse(const std::string& line) {
    if (line != parsedLine_ || parsedLine_.empty()) {
        parsedLine_ = line;
        parsed_ = dicstore::SourceLine{};
        parseResult_ = dicstore::parseSourceLine(line, parsed_);
    }
    return parseResult_;
}

bool EjDicSrcFormal::is_emptyline(const std::string& line) {
    return EjDicSrcAbstract::is_emptyline(line) || parse(line) == dicstore::kParseComment;
}

int EjDicSrcFormal::get_entry_from_line(const std::string& line, std::string& headword) {
    // A bad line makes a record of its own, where its own code is reported.
    headword = parse(line) == 0 ? parsed_.headword : std::string();
    // get_recbin turns any other number into a plain -16 before add_line is reached, and the
    // parser's own code would be lost.
    return 2;
}

int EjDicSrcFormal::add_line(const std::string& line, EjDicRec& rec, EjDicOutFile& sink) {
    const int rc = parse(line);
    if (rc == dicstore::kParseComment) return -22;
    if (rc != 0) return parseMapping(rc);
    return add_rec(line, parsed_, rec, sink);
}

// Writes the lines as they were kept, marked ones included. The count is added to, so the caller
// starts it at 0.
std::string EjDicSrcFormal::rec2src(const EjDicRec& rec, int* lines) {
    std::string text;
    for (const auto& l : rec.lines) {
        text += l.source + "\n";
        ++*lines;
    }
    return text;
}

// Keeps the last line's fields for the get_entry_from_line and add_line calls that follow each
// other. The reference returned is to this one buffer, so dividing a different line overwrites it.
const EjDicSrcSimple::Divided& EjDicSrcSimple::divided(const std::string& line) {
    if (last_.valid && line == last_.line) return last_;
    const std::vector<std::string> f = divide(line);
    last_.valid = true;
    last_.line = line;
    last_.fields = f.size();
    last_.headword = f.empty() ? std::string() : setStr(f[0], 4097);
    last_.translation = f.size() >= 2 ? setStr(f[1], 4097) : std::string();
    return last_;
}

int EjDicSrcSimple::get_entry_from_line(const std::string& line, std::string& headword) {
    const Divided& d = divided(line);
    headword = d.headword;
    return static_cast<int>(d.fields);
}

// Turns the pair into a formal source line, so "cat" and "neko" become "cat(n):neko", and sends it
// through the same parser and duplicate check as the formal format. The fields are tested again
// after normalising, since one made of blanks is empty by then.
int EjDicSrcSimple::add_line(const std::string& line, EjDicRec& rec, EjDicOutFile& sink) {
    const Divided& d = divided(line);
    if (d.fields < 2) return -16;
    const std::string& hw = d.headword;
    const std::string& tr = d.translation;
    if (hw.empty() || tr.empty()) return -16;
    const std::string formal = dicstore::insertBackslash(hw) + "(n):" + dicstore::insertBackslash(tr);
    dicstore::SourceLine parsed;
    if (const int rc = dicstore::parseSourceLine(formal, parsed); rc != 0) return parseMapping(rc);
    return add_rec(formal, parsed, rec, sink);
}

std::string EjDicSrcSimple::rec2src(const EjDicRec& rec, int* lines) {
    std::string text;
    for (const auto& l : rec.lines) {
        // Skipped lines are not counted either, so a record with nothing but marked lines reports
        // 0 and the sink writes nothing.
        if (l.marked) continue;
        // The store keeps the translation as it was written, its ending included. A conjugation
        // type that does not fit the translation (a line kept after the fit question) adds
        // nothing: "行く (A)" is written "行く", not "行くい".
        text += concat(rec.headword, l.translation) + "\n";
        ++*lines;
    }
    return text;
}

namespace {

std::vector<std::string> pairFields(const std::string& line, char sep) {
    // Fields beyond the second are ignored; each keeps at most 4,096 bytes.
    std::vector<std::string> f = dicsource::split_fields(line, sep, dicsource::SourceForm::Wordkeep, 2);
    for (auto& field : f)
        if (field.size() > 4096) field.resize(4096);
    return f;
}

}  // namespace

std::string EjDicSrcTsv::concat(const std::string& headword, const std::string& translation) {
    return dicsource::join_fields({headword, translation}, '\t');
}
std::vector<std::string> EjDicSrcTsv::divide(const std::string& line) { return pairFields(line, '\t'); }
std::string EjDicSrcCsv::concat(const std::string& headword, const std::string& translation) {
    return dicsource::join_fields({headword, translation}, ',');
}
std::vector<std::string> EjDicSrcCsv::divide(const std::string& line) { return pairFields(line, ','); }

// ---- Sources ----

template <typename T>
int EjDicSrcInFile<T>::get_recbin(EjDicRec& rec, _egdic_error& error, EjDicOutFile& sink) {
    // Gathers consecutive lines with the same headword into one record: for lines a, a, b the
    // first call returns both a lines and the second starts with b. Returns 1 with a record, 0 at
    // the end, or a negative code for a bad line, with the good lines before it still in rec.
    rec.clear();
    if (!is_opened()) return -1;
    // Duplicates in earlier records are for the sink to find, so the keys start empty here.
    format_.recordKeys.clear();
    bool started = false;
    // Two codes leave here: the one put in error is for the callback's report, the returned one
    // for the pump and the log.
    auto stop = [&](long code, int result) {
        error = _egdic_error{code, 0, 0, nullptr, nullptr};
        return result;
    };
    std::string line;
    for (;;) {
        const int r = reader_.get_line(line);
        if (r == 0) return started ? 1 : 0;
        if (r == -6) {
            lastLine_.clear();  // a line too long is logged without its text
            return stop(-1000, -6);
        }
        if (format_.is_emptyline(line)) continue;
        std::string headword;
        if (format_.get_entry_from_line(line, headword) != 2) {
            current_ = headword;
            lastLine_ = line;
            return stop(-1000, -16);
        }
        // The line that shows the end of a record already belongs to the next one, so it is handed
        // back. Before the first good line any headword is accepted, which lets the rest of a
        // group go on as a new record after a bad line.
        if (started && headword != current_) {
            reader_.hold_back(line);
            return 1;
        }
        current_ = headword;
        format_.detail.clear();
        const int a = format_.add_line(line, rec, sink);
        lastLine_ = line;
        if (a == 0) {
            started = true;
            continue;
        }
        if (a == -22) continue;
        if (a == -21) return stop(-1002, -21);
        return stop(-1004, a);
    }
}

template <typename T>
void EjDicSrcInFile<T>::make_errdata(_egdic_error& error, int, bool afterRead) {
    // The text and detail pointers refer to members, so they hold until the next line is read.
    error.line = error.currentLine = reader_.curlineno();
    error.text = lastLine_.c_str();
    if (!afterRead) return;  // the sink's detail stays
    error.detail = nullptr;
    // Both codes promise a detail; without one the code becomes -1001.
    if (error.code == -1004 || error.code == -1002) {
        if (format_.detail.empty()) error.code = -1001;
        else error.detail = format_.detail.c_str();
    }
}

EjDicUdcInFile::EjDicUdcInFile(IEjDatDic& dic) : dic_(dic) {}

bool EjDicUdcInFile::is_opened() const { return dic_.is_opened(); }

// Progress over a dictionary is measured in translations instead of source lines.
long EjDicUdcInFile::get_maxlineno() const { return dic_.yakunum(); }

int EjDicUdcInFile::get_recbin(EjDicRec& rec, _egdic_error& error, EjDicOutFile&) {
    rec.clear();
    error = _egdic_error{};
    const int rc = dic_.get_rec(rec_);
    // The end of the dictionary is no error, so it becomes the 0 that the pumps wait for.
    if (rc == -13) return 0;
    // Any other failure stops the transfer: reading on could meet the same record again.
    if (rc < 0) return rc >= -4 ? rc : -2;
    ++records_;
    const dicstore::RecView v{&rec_};
    headword_ = std::string(v.headword());
    rec.headword = headword_;
    // The key is left empty, which is how the dictionary sink tells a stored line from one read
    // out of a source file.
    for (int i = 0; i < v.entries(); ++i)
        rec.lines.push_back(EjDicRec::Line{std::string(v.sourceLine(i)), std::string(v.translation(i)), v.ktype(i),
                                           v.mark(i) == 1, {}});
    // The pumps do not write headwords that fail this test, so their entries are left out of the
    // position as well.
    if (DIC_check_countable(headword_.c_str())) translations_ += v.entries();
    return 1;
}

// The position is that of the last translation read, counted from 0, so it is 4 after five. The
// detail points at headword_ and holds until the next record.
void EjDicUdcInFile::make_errdata(_egdic_error& error, int line, bool) {
    error = _egdic_error{-1001, translations_ - 1, line, nullptr, headword_.c_str()};
}

// ---- Sinks ----

template <typename T>
int EjDicSrcOutFile<T>::set_recbin(const EjDicRec& rec, _egdic_error& error, int* headwords, int* translations) {
    error = _egdic_error{};
    if (!file_) return -1;
    int lines = 0;
    const std::string text = format_.rec2src(rec, &lines);
    if (lines > 0) {
        // Flushing after each record makes a full disk show up at the record that met it, not when
        // the file is closed.
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0 ||
            std::ferror(file_)) {
            // The error flag of a stream stays set until cleared, and would fail the ferror test
            // of a later record too.
            std::clearerr(file_);
            return -3;
        }
    }
    // A headword split over several records in a row, as after a bad line, is counted once.
    if (rec.headword != previous_) ++*headwords;
    previous_ = rec.headword;
    *translations += lines;
    return 0;
}

template <typename T>
int EjDicSrcOutFile<T>::close() {
    if (!file_) return 0;
    // fclose may still have buffered data to write, so its failure is reported as a write error. A
    // second call finds file_ null and returns 0.
    const int rc = std::fclose(file_) == 0 ? 0 : -3;
    file_ = nullptr;
    return rc;
}

EjDicBinOutFile::EjDicBinOutFile(IEjOptDic& dic) : dic_(dic) {
    int32_t counts[2] = {0, 0};
    // With no words stored, held() can skip the lookup of existing text, which holds as long as
    // nothing else adds to the dictionary during the transfer. If the count cannot be read the
    // flag stays false and the lookups are made.
    startedEmpty_ = dic_.is_opened() && DIC_getinfo(dic_.handle(), counts) == 0 && counts[0] == 0;
}

bool EjDicBinOutFile::is_opened() const { return dic_.is_opened(); }

int EjDicBinOutFile::get_dichdl() const { return dic_.handle(); }

// Returns the text and line keys of a headword, taken from the dictionary at first use and from
// memory afterwards. Slots form an open hash table: a taken slot sends the search on to the next
// one, and an empty slot ends it.
EjDicBinOutFile::Held& EjDicBinOutFile::held(const std::string& headword) {
    const std::string_view name = headword;
    // Lines come headword by headword, so the last one found usually answers without hashing.
    if (last_ && name == last_->name) return *last_;
    const size_t hash = std::hash<std::string_view>{}(name);
    // Masking stands in for a remainder, so the number of slots must be a power of two.
    size_t mask = slots_.size() - 1;
    size_t at = hash & mask;
    for (; slots_[at].held; at = (at + 1) & mask)
        if (slots_[at].hash == hash && slots_[at].held->name == name) return *(last_ = slots_[at].held);
    // slots_, last_ and dirty_ hold pointers into cache_, so its elements must not move when it
    // grows.
    Held& h = cache_.emplace_back(name, &memory_);
    last_ = &h;
    slots_[at] = Slot{hash, &h};
    // Kept at most half full, so that a search meets an empty slot and ends. With 1,024 slots, the
    // 513th headword doubles them to 2,048.
    if (cache_.size() * 2 > slots_.size()) {
        std::vector<Slot> grown(slots_.size() * 2);
        mask = grown.size() - 1;
        for (const Slot& slot : slots_) {
            if (!slot.held) continue;
            size_t to = slot.hash & mask;
            while (grown[to].held) to = (to + 1) & mask;
            // The names are already known to differ, so placing them needs no comparison, just the
            // first free slot.
            grown[to] = slot;
        }
        slots_.swap(grown);
    }
    if (startedEmpty_) return h;
    // Asked with no room first: most headwords of a compile are new.
    std::string text;
    char none = 0;
    int size = 0;
    int rc = DIC_getrec(dic_.handle(), headword.c_str(), &size, &none);
    if (rc == -1002) {
        text.assign(static_cast<size_t>(size), '\0');
        rc = DIC_getrec(dic_.handle(), headword.c_str(), &size, text.data());
    }
    // The size counts the terminating NUL, which is not part of the text.
    text.resize(rc == 0 ? static_cast<size_t>(size - 1) : 0);
    for (std::string_view l : dicstore::sourceLines(text)) {
        dicstore::SourceLine p;
        // A stored line that does not parse gets no key but stays in h.text, so rewriting the
        // headword does not lose it.
        if (dicstore::parseSourceLine(l, p) == 0) h.keys.insert(dicstore::lineKey(p));
    }
    h.text = text;
    return h;
}

// Sees lines not yet written as well, because set_recbin adds to the same cached keys.
bool EjDicBinOutFile::holds_line(const dicstore::SourceLine& line, const std::string& key) {
    return held(line.headword).keys.contains(key);
}

// Adds the lines to the cached text and marks the headword; the dictionary itself changes when a
// batch is written. A write failure returned here may therefore come from a headword of an earlier
// record.
int EjDicBinOutFile::set_recbin(const EjDicRec& rec, _egdic_error& error, int* headwords, int* translations) {
    error = _egdic_error{};
    Held& h = held(rec.headword);
    const bool isNew = h.text.empty();
    // What the next batch writes grows by the whole text of a headword it did not hold yet.
    const size_t unwritten = h.dirty ? h.text.size() : 0;
    int added = 0;
    for (const auto& line : rec.lines) {
        if (line.marked) continue;
        if (!line.key.empty()) {
            // A source line, checked by its source: only a line held meanwhile is passed over.
            if (!h.keys.insert(line.key)) continue;
            h.text += line.source;
            h.text += '\n';
        } else {
            // A dictionary's line: what this dictionary holds already is passed over.
            std::string checked;
            if (dicstore::checkEntryText(rec.headword, h.text, line.source, checked) != 0) continue;
            h.text += checked;
        }
        ++added;
    }
    // Leaving here keeps a headword without new lines out of dirty_, which saves rewriting the
    // same text.
    if (added == 0) return 0;
    if (isNew) ++*headwords;
    *translations += added;
    // The flag keeps a headword from entering dirty_ twice within a batch.
    if (!h.dirty) {
        h.dirty = true;
        dirty_.push_back(&h);
    }
    batchBytes_ += h.text.size() - unwritten;
    if (batchBytes_ >= kBatchBytes) {
        batchBytes_ = 0;
        if (writeDirty() != 0) {
            // Copied into a member because error keeps a pointer to it after the return.
            detail_ = rec.headword;
            error = _egdic_error{-1000, 0, 0, nullptr, detail_.c_str()};
            return -3;
        }
    }
    return 0;
}

// Writes the marked headwords within one batch, each with its whole text. The cached texts stay,
// as a later record may add to them and need the full text again.
int EjDicBinOutFile::writeDirty() {
    if (dirty_.empty()) return 0;
    const int handle = dic_.handle();
    dicstore::beginBatch(handle);
    for (Held* c : dirty_) {
        c->dirty = false;
        if (dicstore::replaceLines(handle, c->name.c_str(), c->text) < 0) {
            // Commit is called after a failure too, so that the batch begun above does not stay
            // open on the handle.
            dicstore::commitBatch(handle);
            dirty_.clear();
            return -3;
        }
    }
    dirty_.clear();
    return dicstore::commitBatch(handle) == 0 ? 0 : -3;
}

// Writes what has not yet reached kBatchBytes. Both pumps depend on this at the end, since a small
// transfer may not have written anything before.
int EjDicBinOutFile::finish() { return writeDirty(); }

// The member templates are defined in this source file, so other units can link only against the
// formats named here.
template class EjDicSrcInFile<EjDicSrcFormal>;
template class EjDicSrcInFile<EjDicSrcTsv>;
template class EjDicSrcInFile<EjDicSrcCsv>;
template class EjDicSrcOutFile<EjDicSrcFormal>;
template class EjDicSrcOutFile<EjDicSrcTsv>;
template class EjDicSrcOutFile<EjDicSrcCsv>;

// ---- Pumps ----

int concat_dicfiles(EjDicInFile& source, EjDicOutFile& sink, DicProcCallback cb, DicProcInfo_t& info, FILE* log) {
    // Logs bad lines and counts them but goes on, so a run with errors can still return 0. The
    // other results are -1 when either end is not open, -11 after a cancel, -3 for a failed write
    // and -2 for a failed read.
    info.headwords = info.translations = info.errors = info.warnings = 0;
    if (!source.is_opened() || !sink.is_opened()) return -1;
    info.linesDone = 0;
    info.linesTotal = static_cast<int32_t>(source.get_maxlineno());
    auto write = [&](const std::string& s) {
        if (log) std::fwrite(s.data(), 1, s.size(), log);
    };
    auto fail = [&](int code) {
        write(log_error(source.get_filename(), source.get_curlineno(), source.get_errline(), code));
        ++info.errors;
    };
    write(log_header(source.get_filename()));
    EjDicRec rec;
    _egdic_error error{};
    bool cancelled = false, readFailed = false, writeFailed = false;
    for (;;) {
        const int r = source.get_recbin(rec, error, sink);
        if (r == 0) break;
        if (r < 0) {
            fail(r);
            // Other negative codes concern one line, and the reader already stands behind it, so
            // the loop may go on.
            if (r == -2) {
                readFailed = true;
                break;
            }
        }
        // A record that came with an error still holds the lines before it.
        if (!rec.lines.empty() && DIC_check_countable(rec.headword.c_str())) {
            const int w = sink.set_recbin(rec, error, &info.headwords, &info.translations);
            if (w < 0) {
                fail(w);
                if (w == -3) {
                    writeFailed = true;
                    break;
                }
            }
        }
        info.linesDone = static_cast<int32_t>(source.get_curlineno());
        // Asked once per round, after the record has gone to the sink, so a cancel does not drop
        // the record just read.
        if (cb && cb(&info) != 0) {
            cancelled = true;
            break;
        }
    }
    // What was taken is written, also after a cancel.
    if (!writeFailed && sink.finish() != 0) {
        fail(-3);
        writeFailed = true;
    }
    // The trailer closes the log of cancelled and failed runs as well, and comes after finish so
    // that its error count includes that step.
    write(dicsource::proc_info_trailer(info, dicsource::SourceForm::Wordkeep));
    if (log) std::fflush(log);
    if (cancelled) return -11;
    if (writeFailed) return -3;
    return readFailed ? -2 : 0;
}

// Reports through the callback instead of a log and answers with the engine's codes, such as -2000
// for an end that is not open. A non-zero value from the callback stops the transfer and becomes
// its result.
int concat_dicfiles(EjDicInFile& source, EjDicOutFile& sink, EGDicErrorCallback cb, void* context,
                    _egdic_error& error) {
    if (!source.is_opened() || !sink.is_opened()) return -2000;
    const long total = source.get_maxlineno();
    // Stays at -1 when the source gives no total, so the callback can tell an unknown share from 0
    // percent.
    int percent = total >= 1 ? 0 : -1;
    long line = 0;
    std::string previous;
    int headwords = 0, translations = 0;
    EjDicRec rec;
    // What was taken is written on a stop too, but a failure here replaces only a result of 0, so
    // the first reason to stop is the one returned.
    auto finish = [&](int result) {
        if (sink.finish() != 0 && result == 0) return -2004;
        return result;
    };
    for (;;) {
        const int r = source.get_recbin(rec, error, sink);
        if (r == 0) return finish(0);
        const std::string entry = source.get_entry(rec);
        // The line moves on when the headword changes; records of the same headword report the
        // same line.
        if (entry != previous) {
            if (source.get_curlineno() >= 1) line = source.get_curlineno();
            previous = entry;
        }
        if (total >= 1) percent = static_cast<int>(line * 100 / total);
        if (r < 0) {
            if (cb) {
                // The last argument tells a read error from a write error; with false, as further
                // down, the detail set by the sink is kept.
                source.make_errdata(error, static_cast<int>(line), true);
                if (const int stop = cb(context, percent, &error); stop != 0) return finish(stop);
            }
            if (r == -2) return finish(-2002);
        }
        bool wrote = false;
        if (!rec.lines.empty() && DIC_check_countable(rec.headword.c_str())) {
            wrote = true;
            const int w = sink.set_recbin(rec, error, &headwords, &translations);
            if (w < 0) {
                if (cb) {
                    source.make_errdata(error, static_cast<int>(line), false);
                    if (const int stop = cb(context, percent, &error); stop != 0) return finish(stop);
                }
                if (w == -3) return -2004;
                continue;
            }
        }
        // This error has been reported already and nothing was stored, so no progress call
        // follows.
        if (r < 0 && !wrote) continue;
        // A null error marks a plain progress call. The test also passes while line is still 0.
        if (cb && line % 1000 == 0)
            if (const int stop = cb(context, percent, nullptr); stop != 0) return finish(stop);
    }
}

// ---- The dictionary's transfers ----

namespace {

// A type other than TSV or CSV is read as formal source. A file that cannot be opened still gives
// an object, and the pump turns it down through is_opened.
std::unique_ptr<EjDicInFile> sourceFile(const std::string& path, EGDicConst::DIC_SRCFILE_TYPE type) {
    switch (type) {
    case EGDicConst::TSV: return std::make_unique<EjDicSrcInFile<EjDicSrcTsv>>(path);
    case EGDicConst::CSV: return std::make_unique<EjDicSrcInFile<EjDicSrcCsv>>(path);
    default: return std::make_unique<EjDicSrcInFile<EjDicSrcFormal>>(path);
    }
}

std::unique_ptr<EjDicOutFile> sinkFile(const std::string& path, EGDicConst::DIC_SRCFILE_TYPE type) {
    switch (type) {
    case EGDicConst::TSV: return std::make_unique<EjDicSrcOutFile<EjDicSrcTsv>>(path);
    case EGDicConst::CSV: return std::make_unique<EjDicSrcOutFile<EjDicSrcCsv>>(path);
    default: return std::make_unique<EjDicSrcOutFile<EjDicSrcFormal>>(path);
    }
}

}  // namespace

// Writes its messages to the log set by set_logfile, if there is one. A null path becomes an empty
// name, which cannot be opened, so the pump answers -1.
int IEjOptDic::compile(const char* path, DicProcCallback cb, DicProcInfo_t& info,
                       EGDicConst::DIC_SRCFILE_TYPE type) {
    if (readOnly_) return -4;
    info = DicProcInfo_t{0, 0, 0, 0, 0, 0};
    const std::unique_ptr<EjDicInFile> source = sourceFile(path ? path : "", type);
    EjDicBinOutFile sink(*this);
    const int rc = concat_dicfiles(*source, sink, cb, info, log_);
    if (rc == -1 || rc == -11) return rc;
    words_ = -1;
    translations_ = -1;
    return rc;
}

int IEjOptDic::compile(const char* path, EGDicConst::DIC_SRCFILE_TYPE type, EGDicErrorCallback cb,
                       void* context) {
    if (readOnly_) return -4;
    const std::unique_ptr<EjDicInFile> source = sourceFile(path ? path : "", type);
    EjDicBinOutFile sink(*this);
    // The error record is a member, so its fields outlive the pump, though the texts it points to
    // belong to the source and sink and go with them.
    const int rc = concat_dicfiles(*source, sink, cb, context, errorRecord_);
    if (rc == 0) {
        words_ = -1;
        translations_ = -1;
    }
    return rc;
}

int IEjOptDic::decompile(const char* path, DicProcCallback cb, DicProcInfo_t& info,
                         EGDicConst::DIC_SRCFILE_TYPE type) {
    info = DicProcInfo_t{0, 0, 0, 0, 0, 0};
    if (handle_ < 0 || !path) return -1;
    const std::unique_ptr<EjDicOutFile> sink = sinkFile(path, type);
    // The source reads through this dictionary's own get_rec, so the walk must be set to the first
    // record, and a caller's earlier read position is lost.
    top_ = true;
    EjDicUdcInFile source(*this);
    return concat_dicfiles(source, *sink, cb, info, nullptr);
}

int IEjOptDic::decompile(const char* path, EGDicConst::DIC_SRCFILE_TYPE type, EGDicErrorCallback cb,
                         void* context) {
    if (handle_ < 0 || !path) return -2000;
    const std::unique_ptr<EjDicOutFile> sink = sinkFile(path, type);
    top_ = true;
    EjDicUdcInFile source(*this);
    return concat_dicfiles(source, *sink, cb, context, errorRecord_);
}

int IEjOptDic::concat(const IEGDic* other, DicProcCallback cb, DicProcInfo_t& info) {
    if (readOnly_) return -4;
    // Reading moves the other dictionary's position, which is why the const is taken off. Any kind
    // but a handle-based dictionary is refused.
    auto* src = dynamic_cast<IEjOptDic*>(const_cast<IEGDic*>(other));
    if (!src) return -16;
    if (src->is_protected()) return -6;
    info = DicProcInfo_t{0, 0, 0, 0, 0, 0};
    src->top_ = true;
    EjDicUdcInFile source(*src);
    EjDicBinOutFile sink(*this);
    const int rc = concat_dicfiles(source, sink, cb, info, nullptr);
    if (rc == 0) {
        words_ = -1;
        translations_ = -1;
    }
    return rc;
}

int IEjOptDic::concat(const char* path, DicProcCallback cb, DicProcInfo_t& info) {
    if (!path) return -1;
    // The dictionary itself, by whatever spelling or link, is refused.
    if (std::string(path) == path_ || sameFile(path, path_)) return -9;
    // Opening reports failure by exception, while callers of this method expect a number. The
    // other dictionary closes itself at the end of the block, also when the transfer fails.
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

// Takes the same path as the form with a log-style info, but a dictionary of another kind gives
// -2000 here instead of -16.
int IEjOptDic::concat(const IEGDic* other, EGDicErrorCallback cb, void* context) {
    if (readOnly_) return -4;
    auto* src = dynamic_cast<IEjOptDic*>(const_cast<IEGDic*>(other));
    if (!src) return -2000;
    if (src->is_protected()) return -6;
    src->top_ = true;
    EjDicUdcInFile source(*src);
    EjDicBinOutFile sink(*this);
    const int rc = concat_dicfiles(source, sink, cb, context, errorRecord_);
    if (rc == 0) {
        words_ = -1;
        translations_ = -1;
    }
    return rc;
}

// The path form for callback users: opening failures become engine codes, so a locked file gives
// -2005 where concat by path gives -9. A read-only target is noticed only in concat, after the
// other dictionary has been opened.
int IEjOptDic::import(const char* path, EGDicErrorCallback cb, void* context) {
    if (!path) return -2000;
    if (std::string(path) == path_ || sameFile(path, path_)) return -2000;
    // Declared outside the try block because the transfer reads from it until concat returns.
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
