#pragma once
// The record sources and sinks of Wordkeep's transfers. Every transfer (compile, decompile,
// concat, import) is one pump (concat_dicfiles) from a source to a sink:
//   sources: a dictionary source file of one of three formats (EjDicSrcInFile<T>), or a
//            dictionary (EjDicUdcInFile);
//   sinks:   a dictionary (EjDicBinOutFile), or a new source file (EjDicSrcOutFile<T>).
// A record is the lines of one headword that follow each other in the source.

#include <cstdio>
#include <deque>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "wb/dicej/egdic.h"
#include "wb/dicstore/source_line.h"

namespace wb::dicej {

class IEjDatDic;
class IEjOptDic;

// One record: the source lines of one headword, in order.
struct EjDicRec {
    struct Line {
        std::string source;       // the formal line
        std::string translation;  // escapes removed
        int ktype = 0;            // conjugation type of a dictionary's entry (0: none known)
        bool marked = false;      // a dictionary's entry that no longer parses
        std::string key;          // a source line's key (empty for a dictionary's line)
    };
    std::string headword;
    std::vector<Line> lines;
    void clear() {
        headword.clear();
        lines.clear();
    }
};

// The physical lines of a text file, read one at a time; a line can be held back for the
// next read.
class LineInFile {
public:
    // Opens and counts the file; a file with control codes other than TAB, LF, CR and 0x1A is
    // no text, and counts as not open.
    explicit LineInFile(const std::string& path);
    ~LineInFile();
    LineInFile(const LineInFile&) = delete;
    LineInFile& operator=(const LineInFile&) = delete;
    bool is_opened() const { return file_ != nullptr; }
    // 1 a line (cut at its first CR or LF), 0 the end, -6 a line of 2,048 bytes or more
    // (passed over whole).
    int get_line(std::string& line);
    // The line comes again at the next get_line, which counts it once.
    void hold_back(const std::string& line);
    long maxlineno() const { return total_; }
    long curlineno() const { return number_; }
    const std::string& path() const { return path_; }

private:
    FILE* file_ = nullptr;
    char* buffer_ = nullptr;  // getline's
    size_t bufferSize_ = 0;
    std::string path_;
    std::string held_;
    bool holding_ = false;
    long total_ = 0;
    long number_ = 0;
};

// The keys of a few lines, searched in place; a set once they grow many (one headword's lines,
// mostly one or two, sometimes thousands), kept in the memory resource given.
class LineKeys {
public:
    explicit LineKeys(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : few_(memory), many_(memory) {}
    bool contains(std::string_view key) const;
    // False when the key was there already.
    bool insert(std::string_view key);
    void clear();

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static constexpr size_t kFew = 16;
    std::pmr::vector<std::pmr::string> few_;
    std::pmr::unordered_set<std::pmr::string, Hash, std::equal_to<>> many_;
};

class EjDicOutFile;

class EjDicInFile {
public:
    virtual ~EjDicInFile() = default;
    // 1 a record, 0 no more, < 0 an error code; after an error the record holds the lines read
    // before it, and reading goes on at the next call.
    virtual int get_recbin(EjDicRec& rec, _egdic_error& error, EjDicOutFile& sink) = 0;
    virtual bool is_opened() const = 0;
    virtual long get_maxlineno() const = 0;
    virtual long get_curlineno() const = 0;
    virtual std::string get_filename() const = 0;
    virtual std::string get_errline() const = 0;
    // Fills the error record for an error callback (afterRead: a read error, else a write error).
    virtual void make_errdata(_egdic_error& error, int line, bool afterRead) = 0;
    virtual std::string get_entry(const EjDicRec& rec) const { return rec.headword; }
};

class EjDicOutFile {
public:
    virtual ~EjDicOutFile() = default;
    // 0 or an error code; headwords and translations grow by what was written.
    virtual int set_recbin(const EjDicRec& rec, _egdic_error& error, int* headwords, int* translations) = 0;
    virtual bool is_opened() const = 0;
    virtual int get_dichdl() const { return -1; }
    // True when the sink already holds this line of its headword (a dictionary, or what this
    // transfer wrote into it): a source refuses the line as a duplicate. key: its lineKey.
    virtual bool holds_line(const dicstore::SourceLine&, const std::string&) { return false; }
    // Writes what the sink still holds back: 0, or -3 when that fails.
    virtual int finish() { return 0; }
};

// The formats of source files.
class EjDicSrcAbstract {
public:
    virtual ~EjDicSrcAbstract() = default;
    // The source text of a record (LF-ended lines), and their count added to *lines.
    virtual std::string rec2src(const EjDicRec& rec, int* lines) = 0;
    // Adds a line to the record: 0, -22 nothing to add, -21 a duplicate (its headword in
    // detail), or another code of a bad line.
    virtual int add_line(const std::string& line, EjDicRec& rec, EjDicOutFile& sink) = 0;
    // 2 with the headword of the line; fewer when the line has no two fields.
    virtual int get_entry_from_line(const std::string& line, std::string& headword) = 0;
    // Blank, or "|" after leading blanks (a comment).
    virtual bool is_emptyline(const std::string& line);

    std::string detail;
    // The keys of the lines of the record under construction.
    LineKeys recordKeys;

protected:
    int add_rec(const std::string& formal, const dicstore::SourceLine& parsed, EjDicRec& rec, EjDicOutFile& sink);
};

// Formal source lines.
class EjDicSrcFormal : public EjDicSrcAbstract {
public:
    std::string rec2src(const EjDicRec& rec, int* lines) override;
    int add_line(const std::string& line, EjDicRec& rec, EjDicOutFile& sink) override;
    int get_entry_from_line(const std::string& line, std::string& headword) override;
    // ";" comment lines too.
    bool is_emptyline(const std::string& line) override;

private:
    int parse(const std::string& line);
    std::string parsedLine_;
    dicstore::SourceLine parsed_;
    int parseResult_ = 0;
};

// Pairs of headword and translation, stored as nouns.
class EjDicSrcSimple : public EjDicSrcAbstract {
public:
    std::string rec2src(const EjDicRec& rec, int* lines) override;
    int add_line(const std::string& line, EjDicRec& rec, EjDicOutFile& sink) override;
    int get_entry_from_line(const std::string& line, std::string& headword) override;
    virtual std::string concat(const std::string& headword, const std::string& translation) = 0;
    // The fields of a line (at most two, each cut at 4,096 bytes).
    virtual std::vector<std::string> divide(const std::string& line) = 0;

private:
    // A line divided, with its fields normalised: each line is asked for its headword, then
    // added (and asked again when it starts the next record).
    struct Divided {
        bool valid = false;
        std::string line;
        size_t fields = 0;
        std::string headword, translation;
    };
    const Divided& divided(const std::string& line);
    Divided last_;
};

class EjDicSrcTsv : public EjDicSrcSimple {
public:
    std::string concat(const std::string& headword, const std::string& translation) override;
    std::vector<std::string> divide(const std::string& line) override;
};

class EjDicSrcCsv : public EjDicSrcSimple {
public:
    std::string concat(const std::string& headword, const std::string& translation) override;
    std::vector<std::string> divide(const std::string& line) override;
};

// Records read from a source file of format T.
template <typename T>
class EjDicSrcInFile : public EjDicInFile {
public:
    explicit EjDicSrcInFile(const std::string& path) : reader_(path) {}
    int get_recbin(EjDicRec& rec, _egdic_error& error, EjDicOutFile& sink) override;
    bool is_opened() const override { return reader_.is_opened(); }
    long get_maxlineno() const override { return reader_.maxlineno(); }
    long get_curlineno() const override { return reader_.curlineno(); }
    std::string get_filename() const override { return reader_.path(); }
    std::string get_errline() const override { return lastLine_; }
    void make_errdata(_egdic_error& error, int line, bool afterRead) override;
    std::string get_entry(const EjDicRec&) const override { return current_; }

private:
    LineInFile reader_;
    T format_;
    std::string lastLine_;
    std::string current_;
};

// Records written to a new source file of format T.
template <typename T>
class EjDicSrcOutFile : public EjDicOutFile {
public:
    explicit EjDicSrcOutFile(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}
    ~EjDicSrcOutFile() override { close(); }
    int set_recbin(const EjDicRec& rec, _egdic_error& error, int* headwords, int* translations) override;
    bool is_opened() const override { return file_ != nullptr; }
    int finish() override { return close(); }

private:
    int close();
    FILE* file_;
    T format_;
    std::string previous_;  // a headword spread over several records counts once
};

// Records read from a dictionary.
class EjDicUdcInFile : public EjDicInFile {
public:
    explicit EjDicUdcInFile(IEjDatDic& dic);
    int get_recbin(EjDicRec& rec, _egdic_error& error, EjDicOutFile& sink) override;
    bool is_opened() const override;
    long get_maxlineno() const override;
    long get_curlineno() const override { return translations_; }
    std::string get_filename() const override { return {}; }
    std::string get_errline() const override { return {}; }
    void make_errdata(_egdic_error& error, int line, bool afterRead) override;

private:
    IEjDatDic& dic_;
    _DIC_REC rec_{};
    long records_ = 0;
    long translations_ = 0;
    std::string headword_;
};

// Records written into a dictionary. Lines the dictionary holds already are passed over. The
// changed headwords are written in batches of about 8 MiB of text, each one commit: a crash
// loses at most the batch being written; finish writes the last.
class EjDicBinOutFile : public EjDicOutFile {
public:
    explicit EjDicBinOutFile(IEjOptDic& dic);
    int set_recbin(const EjDicRec& rec, _egdic_error& error, int* headwords, int* translations) override;
    bool is_opened() const override;
    int get_dichdl() const override;
    bool holds_line(const dicstore::SourceLine& line, const std::string& key) override;
    int finish() override;

private:
    struct Held {
        Held(std::string_view headword, std::pmr::memory_resource* memory)
            : name(headword, memory), text(memory), keys(memory) {}
        std::pmr::string name;
        std::pmr::string text;
        LineKeys keys;  // of its lines
        bool dirty = false;
    };
    Held& held(const std::string& headword);
    int writeDirty();

    IEjOptDic& dic_;
    // What the sink holds lives until the transfer ends, and goes at once.
    std::pmr::monotonic_buffer_resource memory_;
    // Every headword touched, with its whole text, in the order first touched (elements never
    // move). A dictionary that held no headword when the transfer began (nobody else writes
    // while it is open for writing) holds only what is here.
    std::pmr::deque<Held> cache_{&memory_};
    bool startedEmpty_ = false;
    // The places of cache_'s headwords by their hash: open addressing, at most half full, so
    // that a look touches one slot mostly, and the headword only when the hash matches.
    struct Slot {
        size_t hash = 0;
        Held* held = nullptr;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(1024);
    // The last headword asked for: the lines of a record come one after the other.
    Held* last_ = nullptr;
    std::vector<Held*> dirty_;
    // The texts the next batch writes. A batch is one commit, one flush to the disk.
    static constexpr size_t kBatchBytes = 8u << 20;
    size_t batchBytes_ = 0;
    std::string detail_;
};

// The pumps from source to sink. Progress style: counts in info, the callback after every
// record, errors in the log (when given, header and trailer too); 0, -1 a side not open, -2
// read error, -3 write error, -11 cancelled. Error-callback style: each error handed to the
// callback with a percentage; 0, -2000 a side not open, -2002, -2004, or the callback's
// non-zero answer.
int concat_dicfiles(EjDicInFile& source, EjDicOutFile& sink, DicProcCallback cb, DicProcInfo_t& info,
                    FILE* log);
int concat_dicfiles(EjDicInFile& source, EjDicOutFile& sink, EGDicErrorCallback cb, void* context,
                    _egdic_error& error);

}  // namespace wb::dicej
