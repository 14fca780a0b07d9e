/*
 * Reads translation pairs one at a time from databases, text files and translated documents, and
 * writes pairs out as text. Both classes are driven in the same order: SetSrcFile stores the kind
 * and path, a Begin call opens the file, one call handles each pair, and an End call releases it.
 * In the reader, kind decides which source BeginReading opens and which Read method GetNextPair
 * calls. Failures go through Fail, which stores an index into the class's message table and
 * returns -1. The writer fills a temporary file that EndWriting renames over the target.
 */
#include "transmem/manager/exchange.h"

#include <cstring>
#include <filesystem>
#include <new>

#include <unistd.h>

namespace {

using ntaiyaku::Sentence;
using ntaiyaku::Taiyaku;
using ntaiyaku::TaiyakuInput;

// サポート外のファイル形式です。
constexpr char kUnsupported[] = "\x83\x54\x83\x7C\x81\x5B\x83\x67\x8A\x4F\x82\xCC\x83\x74\x83\x40\x83\x43\x83\x8B\x8C\x60\x8E\xAE\x82\xC5\x82\xB7\x81\x42";
// ファイル読み込み作業用のメモリーが足りません。
constexpr char kReadMemory[] = "\x83\x74\x83\x40\x83\x43\x83\x8B\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x8D\xEC\x8B\xC6\x97\x70\x82\xCC\x83\x81\x83\x82\x83\x8A\x81\x5B\x82\xAA\x91\xAB\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// ファイル書き出し作業用のメモリーが足りません。
constexpr char kWriteMemory[] = "\x83\x74\x83\x40\x83\x43\x83\x8B\x8F\x91\x82\xAB\x8F\x6F\x82\xB5\x8D\xEC\x8B\xC6\x97\x70\x82\xCC\x83\x81\x83\x82\x83\x8A\x81\x5B\x82\xAA\x91\xAB\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// ファイルがオープンできませんでした。
constexpr char kCannotOpen[] = "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x83\x49\x81\x5B\x83\x76\x83\x93\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42";
// ファイルがクローズできませんでした。
constexpr char kCannotClose[] = "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x83\x4E\x83\x8D\x81\x5B\x83\x59\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42";
// ファイルの書式に誤りがあるようです。
constexpr char kBadFormat[] = "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x8F\x91\x8E\xAE\x82\xC9\x8C\xEB\x82\xE8\x82\xAA\x82\xA0\x82\xE9\x82\xE6\x82\xA4\x82\xC5\x82\xB7\x81\x42";
// ファイルに書き出しできませんでした
constexpr char kCannotWrite[] = "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC9\x8F\x91\x82\xAB\x8F\x6F\x82\xB5\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD";

// ReadNTM relies on the length of 4, and WriteTaiyaku spells the same separator inside its format
// string, so a change here must be made in both places too.
constexpr char kSeparator[] = " %% ";

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Removes at most one extension, compared case-sensitively: "a.ty2.en.idx" becomes "a", and a path
// with none of them stays as it is.
void stripExtension(std::string& path, std::initializer_list<const char*> extensions) {
    for (const char* ext : extensions) {
        if (endsWith(path, ext)) {
            path.resize(path.size() - std::strlen(ext));
            return;
        }
    }
}

// The text between the first `open` and the last `close` of a line.
bool between(const std::string& line, const char* open, const char* close, std::string& out) {
    const std::size_t a = line.find(open);
    const std::size_t b = line.rfind(close);
    // The last test refuses a closing mark that lies before or inside the opening one. In
    // "<Original>a</Original>" the marks are at 0 and 11 and the opening one is 10 long, so the
    // result is 1 character from position 10.
    if (a == std::string::npos || b == std::string::npos || b < a + std::strlen(open)) return false;
    out = line.substr(a + std::strlen(open), b - a - std::strlen(open));
    return true;
}

// One translation of a group as the pair the exchange files hold.
TaiyakuInput PairOfTranslated(const Taiyaku& group, const Taiyaku::Translated& t) {
    TaiyakuInput pair;
    pair.original = Sentence(group.GetOriginal(), group.GetLang(), group.IsKey());
    pair.translated = Sentence(t.GetTranslated(), t.GetLang(), t.IsKey());
    pair.person = t.GetPerson();
    pair.filename = t.GetFilename();
    pair.comment = t.GetComment();
    pair.date = t.GetDate();
    pair.info = t.GetInfo();
    return pair;
}

}  // namespace

// The order is fixed by the numbers passed to Fail: 1 unsupported kind, 2 memory, 3 open, 4 close,
// 5 bad format. Index 0 is the empty text for no error.
const char* const NFileReader::nfErrorInfoStr[6] = {"", kUnsupported, kReadMemory, kCannotOpen,
                                                    kCannotClose, kBadFormat};
// Same numbering as the reader's table, except that 5 here means that writing failed.
const char* const NFileWriter::nfErrorInfoStr[6] = {"", kUnsupported, kWriteMemory, kCannotOpen,
                                                    kCannotClose, kCannotWrite};

// ---- reader -------------------------------------------------------------------------------

NFileReader::~NFileReader() { EndReading(); }

// Only stores settings; nothing is opened before BeginReading. Person, comment, date, info and
// file name become the values of pairs whose format does not carry its own. An unknown kind
// returns before the earlier settings are changed.
int NFileReader::SetSrcFile(const char* path, const char* name, int newKind, const char* p,
                            const char* c, std::int32_t d, int i, int) {
    errorIndex = 0;
    switch (newKind) {
    case 1: case 2: case 4: case 8: case 16: case 26: case 32: break;
    default: return Fail(1);
    }
    srcPath = path ? path : "";
    if (newKind == 1) stripExtension(srcPath, {".ty2.en.idx", ".ty2.ja.idx", ".ty2"});
    if (newKind == 32) stripExtension(srcPath, {".tyx", ".tyd"});
    fileName = name ? name : "";
    person = p ? p : "";
    comment = c ? c : "";
    date = d;
    info = i;
    kind = newKind;
    return 0;
}

std::string NFileReader::GetDatabaseFile() const {
    // srcPath has lost its extension for kind 1, so the record file's name has to be built again.
    return kind == 1 ? NTaiyakuDB::GetRecordFileFullPath(srcPath) : srcPath;
}

long NFileReader::ReadOneLine(std::FILE* f, std::string& line, bool skipEmpty, bool* overlong) {
    for (;;) {
        line.clear();
        bool tooLong = false;
        int ch = std::getc(f);
        // Only an end of file before the first character counts as the end. A last line without a
        // line end is still returned, and the next call gives -1.
        if (ch == EOF) return -1;
        while (ch != EOF && ch != '\n' && ch != '\r') {
            if (line.size() < kMaxLine)
                line.push_back(static_cast<char>(ch));
            else
                tooLong = true;
            ch = std::getc(f);
        }
        // CR LF is one line end.
        if (ch == '\r') {
            const int next = std::getc(f);
            // A lone CR is a line end too, so the character after it is put back: in "a\rb" the b
            // starts the next line.
            if (next != '\n' && next != EOF) std::ungetc(next, f);
        }
        if (tooLong) line.clear();
        if (overlong) *overlong = tooLong;
        // An overlong line is also empty at this point, but it must not be skipped: the callers
        // count lines, and a missing one would shift the rest of the pair.
        if (line.empty() && skipEmpty && !tooLong) continue;
        return static_cast<long>(line.size());
    }
}

// The first line that shows a mark decides, and within a line the tests run in this order, so a
// line with a leading "--" and a tab gives 2. Lines without a mark are passed over. The read
// position is left moved.
int NFileReader::GetTextFileKind(std::FILE* f) {
    std::string line;
    while (ReadOneLine(f, line, true, nullptr) >= 0) {
        if (line.compare(0, 2, "--") == 0) return 2;
        if (line.find("<VeskTMData>") != std::string::npos) return 16;
        if (line.find('\t') != std::string::npos) return 8;
    }
    return 0;
}

int NFileReader::BeginReading(char* description, std::size_t capacity) {
    errorIndex = 0;
    std::string name;
    // Returns -1 without an error text, as does a kind 26 file that shows no mark.
    if (kind == 0) return -1;
    if (kind == 1 || kind == 32) {
        int result;
        ntaiyaku::HeaderInfo header;
        if (kind == 1) {
            db = std::make_unique<NTaiyakuDB>();
            result = db->Open(srcPath.c_str(), 3);
            // Only negative results are failures. A header that cannot be read just leaves the
            // name empty.
            if (result >= 0) result = db->SetUpForEachTaiyaku();
            if (result >= 0 && db->GetHeaderInfo(&header) == 0) name = header.name;
        } else {
            db1 = std::make_unique<NTaiyakuDB1>();
            result = db1->Open(srcPath.c_str(), 3);
            if (result >= 0) result = db1->SetUpForEachTaiyaku();
            if (result >= 0 && db1->GetHeaderInfo(&header) == 0) name = header.name;
        }
        if (result < 0) {
            EndReading();
            return Fail(3);
        }
    } else if (kind == 4) {
        if (BeginReadingHonyaku() < 0) {
            EndReading();
            return Fail(2);
        }
    } else {
        file = std::fopen(srcPath.c_str(), "rb");
        if (file == nullptr) return Fail(3);
        if (kind == 26) {
            const int found = GetTextFileKind(file);
            // Sniffing has consumed lines that the real reader needs, among them the
            // "<VeskTMData>" line.
            std::rewind(file);
            if (found == 0) {
                EndReading();
                errorIndex = 0;
                return -1;
            }
            // From here on GetNextPair and GetKind see the kind found instead of 26, and so does a
            // later BeginReading unless SetSrcFile is called again.
            kind = found;
        }
        if (kind == 16 && BeginReadingNTM(name) < 0) {
            const int index = errorIndex;
            EndReading();
            return Fail(index);
        }
    }
    if (description != nullptr) {
        // The NUL needs room as well: a name of 32 bytes needs a capacity of 33. The source stays
        // open on this return and errorIndex stays 0, so pairs can still be read.
        if (name.size() + 1 > capacity) {
            if (capacity > 0) description[0] = '\0';
            return -1002;
        }
        std::memcpy(description, name.c_str(), name.size() + 1);
    }
    return 0;
}

// Passes over everything up to the opening tag, then looks at one more line: a description, the
// first pair's original, or the end of the file. Anything else is a format error.
int NFileReader::BeginReadingNTM(std::string& description) {
    std::string line;
    bool overlong = false;
    do {
        if (ReadOneLine(file, line, true, &overlong) < 0) return Fail(5);
    } while (line.find("<VeskTMData>") == std::string::npos);
    if (ReadOneLine(file, line, true, &overlong) < 0) return 0;  // no pairs
    if (line.find("</Description>") != std::string::npos) {
        if (!between(line, "<Description>", "</Description>", description)) return Fail(5);
        if (description.size() > 32) description.resize(32);
        return 0;
    }
    if (line.find("<Original>") == std::string::npos) return Fail(5);
    // Without a description this line already belongs to the first pair. It is kept for ReadNTM
    // because the file is not rewound.
    pendingLine = line;
    hasPendingLine = true;
    return 0;
}

// Languages are worked out from the texts, both sides are marked as keys, and the rest comes from
// SetSrcFile. Readers whose format says more overwrite these fields afterwards.
void NFileReader::MakeTaiyakuInput(TaiyakuInput& pair, const std::string& org,
                                   const std::string& tra) {
    pair.original = Sentence(org.c_str(), CPattern::CheckLang(org), 1);
    pair.translated = Sentence(tra.c_str(), CPattern::CheckLang(tra), 1);
    pair.person = person;
    pair.filename = fileName;
    pair.comment = comment;
    pair.date = date;
    pair.info = info;
}

int NFileReader::GetNextPair(TaiyakuInput& pair) {
    // Long lines and large records can exhaust memory; the exception becomes error 2 here and does
    // not reach the caller.
    try {
        switch (kind) {
        case 1:
        case 32: return ReadDB(pair);
        case 2: return ReadTaiyaku(pair);
        case 4: return ReadHonyaku(pair);
        case 8: return ReadTSV(pair);
        case 16: return ReadNTM(pair);
        default: return Fail(1);
        }
    } catch (const std::bad_alloc&) {
        return Fail(2);
    }
}

// Hands out one translation per call, so a group with three translations gives three pairs with
// the same original. The position is kept in group and nextTranslation between calls.
int NFileReader::ReadDB(TaiyakuInput& pair) {
    for (;;) {
        if (group != nullptr && nextTranslation < group->GetNTranslateds()) {
            pair = PairOfTranslated(*group, *group->GetTranslated(nextTranslation++));
            return 1;
        }
        Taiyaku::Dispose(group);
        // Cleared before the next fetch, so that EndReading does not dispose of the same group
        // twice if the fetch throws.
        group = nullptr;
        nextTranslation = 0;
        group = kind == 1 ? db->GetEachTaiyaku() : db1->GetEachTaiyaku();
        if (group == nullptr) {
            // A damaged record is an error, not the end.
            const int error = kind == 1 ? db->GetWalkError() : db1->GetWalkError();
            return error < 0 ? Fail(5) : 0;
        }
        // A group without translations counts as damage and is not skipped.
        if (group->GetNTranslateds() == 0) return Fail(5);
    }
}

int NFileReader::ReadTSV(TaiyakuInput& pair) {
    std::string line;
    bool overlong = false;
    if (ReadOneLine(file, line, true, &overlong) < 0) return 0;
    // Only the first tab splits: "a\tb\tc" gives "a" and "b\tc". A line without a tab gives an
    // empty pair, and reading goes on.
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos)
        MakeTaiyakuInput(pair, "", "");
    else
        MakeTaiyakuInput(pair, line.substr(0, tab), line.substr(tab + 1));
    return 1;
}

int NFileReader::ReadTaiyaku(TaiyakuInput& pair) {
    std::string head, org, tra;
    bool overlong = false, o1 = false, o2 = false;
    // Blank lines are not skipped in this format, since either text may be empty. A blank line
    // where a head is due is therefore a format error.
    if (ReadOneLine(file, head, false, &overlong) < 0) return 0;
    if (head.compare(0, 2, "--") != 0) return Fail(5);
    if (ReadOneLine(file, org, false, &o1) < 0 || ReadOneLine(file, tra, false, &o2) < 0)
        return Fail(5);
    // One overlong text empties both, so half a pair is not passed on.
    if (o1 || o2) org.clear(), tra.clear();
    MakeTaiyakuInput(pair, org, tra);
    // Any other head keeps the info given to SetSrcFile.
    if (head.compare(0, 4, "--/M") == 0) pair.info = 0;
    return 1;
}

// A pair takes three lines, in the order original, translation, information. Both the closing tag
// and an end of file before a pair end the reading normally; an end of file inside a pair is an
// error.
int NFileReader::ReadNTM(TaiyakuInput& pair) {
    std::string line, org, tra, information;
    bool overlong = false;
    if (hasPendingLine) {
        line = pendingLine;
        hasPendingLine = false;
    } else if (ReadOneLine(file, line, true, &overlong) < 0) {
        return 0;
    }
    if (line.find("</VeskTMData>") != std::string::npos) return 0;
    bool tooLong = overlong;
    // An overlong line comes back empty, so its tags cannot be checked. The other lines are still
    // read, which leaves the file at the start of the next pair.
    if (!overlong && !between(line, "<Original>", "</Original>", org)) return Fail(5);
    if (ReadOneLine(file, line, true, &overlong) < 0) return Fail(5);
    tooLong = tooLong || overlong;
    if (!overlong && !between(line, "<Translation>", "</Translation>", tra)) return Fail(5);
    if (ReadOneLine(file, line, true, &overlong) < 0) return Fail(5);
    tooLong = tooLong || overlong;
    if (!overlong && !between(line, "<Information>", "</Information>", information)) return Fail(5);
    if (tooLong) {
        MakeTaiyakuInput(pair, "", "");
        return 1;
    }
    MakeTaiyakuInput(pair, org, tra);
    // date %% person %% H|M %% file %% E|J %% E|J %% comment
    std::tm t{};
    // The date takes 10 characters, the space 1 and the time 8, which makes 19. The size test also
    // keeps the start position below within the string, where compare would otherwise throw.
    if (information.size() < 19 ||
        std::sscanf(information.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &t.tm_year, &t.tm_mon,
                    &t.tm_mday, &t.tm_hour, &t.tm_min, &t.tm_sec) != 6)
        return Fail(5);
    // std::tm counts years from 1900 and months from 0.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // As written: local time, the C library deciding on daylight saving.
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    pair.date = static_cast<std::int32_t>(when);
    std::size_t at = 19;
    // Expects a separator at `at`, takes the text up to the next one and leaves `at` on it. With "
    // %% x %% H" starting at 19, the text starts at 23, the next separator is at 24, and the field
    // is "x".
    auto field = [&](std::string& out) {
        if (information.compare(at, 4, kSeparator) != 0) return false;
        at += 4;
        const std::size_t next = information.find(kSeparator, at);
        out = information.substr(at, next == std::string::npos ? std::string::npos : next - at);
        at = next == std::string::npos ? information.size() : next;
        return true;
    };
    // The local `file` hides the member of that name, so no further line can be read from the
    // source below this point.
    std::string p, hm, file, l1, l2, c;
    if (!field(p) || !field(hm) || !field(file) || !field(l1) || !field(l2)) return Fail(5);
    // The comment runs to the end: it may hold the separator itself.
    if (information.compare(at, 4, kSeparator) != 0) return Fail(5);
    c = information.substr(at + 4);
    if (hm != "H" && hm != "M") return Fail(5);
    // 0 stands for an unknown letter and makes the pair a format error.
    auto lang = [](const std::string& s) { return s == "E" ? 1 : (s == "J" ? 2 : 0); };
    if (!lang(l1) || !lang(l2)) return Fail(5);
    // Replaces the defaults from MakeTaiyakuInput, including the languages it worked out from the
    // texts.
    pair.person = p;
    pair.info = hm == "H" ? 1 : 0;
    pair.filename = file;
    pair.original.lang = lang(l1);
    pair.translated.lang = lang(l2);
    pair.comment = c;
    return 1;
}

// The direction is set before the file is opened. On failure the handle stays in honyaku, and
// BeginReading releases it through EndReading.
int NFileReader::BeginReadingHonyaku() {
    honyaku = oxu_new();
    if (honyaku == nullptr) return -1;
    oxu_set_direction(honyaku, direction);
    return oxu_open(honyaku, srcPath.c_str()) ? 0 : -1;
}

int NFileReader::ReadHonyaku(TaiyakuInput& pair) {
    char org[kOxuTextMax], tra[kOxuTextMax];
    unsigned char info[4] = {};
    for (;;) {
        unsigned short flags = 0;
        // The null arguments leave out the two extra blocks, which a pair does not need. A false
        // result means either the end or an error, and only oxu_error tells them apart.
        if (!oxu_read_sentence(honyaku, &flags, org, sizeof org, tra, sizeof tra, info, sizeof info,
                               nullptr, 0, nullptr, nullptr, 0, nullptr))
            return oxu_error(honyaku) < 0 ? Fail(5) : 0;
        // Sentences with an empty side are passed over here, unlike in the text formats, which
        // return empty pairs.
        if (org[0] == '\0' || tra[0] == '\0') continue;
        MakeTaiyakuInput(pair, org, tra);
        // Bit 0 of the block's second 16-bit value marks a translation made by a person.
        pair.info = info[2] & 1;
        return 1;
    }
}

// May be called repeatedly and in any state, since each resource is cleared once released; the
// destructor and the failure paths of BeginReading rely on this. Path and kind are kept, so the
// same source can be opened again.
void NFileReader::EndReading() {
    if (honyaku) {
        oxu_close(honyaku);
        oxu_release(honyaku);
        honyaku = nullptr;
    }
    Taiyaku::Dispose(group);
    group = nullptr;
    nextTranslation = 0;
    if (db) db->Close();
    if (db1) db1->Close();
    db.reset();
    db1.reset();
    if (file) std::fclose(file);
    file = nullptr;
    hasPendingLine = false;
}

// ---- writer -------------------------------------------------------------------------------

NFileWriter::~NFileWriter() {
    // EndWriting sets file to null, so an open file here means that writing was not finished.
    if (file) {
        std::fclose(file);
        std::remove(tempPath.c_str());
    }
}

int NFileWriter::SetSrcFile(const char* p, int newKind, unsigned long c, int) {
    errorIndex = 0;
    if (newKind != 2 && newKind != 8 && newKind != 16) return Fail(1);
    kind = newKind;
    creator = c;
    path = p ? p : "";
    const std::size_t slash = path.rfind('/');
    fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    return 0;
}

int NFileWriter::BeginWriting(const char* description) {
    errorIndex = 0;
    skipped = 0;
    failed = false;
    if (kind == 0) return Fail(1);
    // The temporary file lies in the target's folder, because rename works only within one file
    // system. The process id keeps two processes writing the same target apart.
    tempPath = path + ".part-" + std::to_string(::getpid());
    file = std::fopen(tempPath.c_str(), "wb");
    if (file == nullptr) return Fail(3);
    if (kind == 16) {
        bool ok = std::fputs("<VeskTMData>\n", file) >= 0;
        if (ok && description && *description)
            ok = std::fprintf(file, "<Description>%s</Description>\n", description) >= 0;
        if (!ok) {
            // The file stays open after this failure; EndWriting or the destructor removes it.
            failed = true;
            return Fail(5);
        }
    }
    return 0;
}

// Decides whether a pair can be written in the current format. Line breaks are refused for each
// kind, because each text has to stay on one line.
bool NFileWriter::Fits(const TaiyakuInput& pair) const {
    auto hasBreak = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    const std::string& o = pair.original.text;
    const std::string& t = pair.translated.text;
    if (hasBreak(o) || hasBreak(t)) return false;
    // The reader splits at the first tab, so only a tab in the original does harm; one in the
    // translation survives.
    if (kind == 8) return o.find('\t') == std::string::npos && !o.empty();
    if (kind == 2) return o.compare(0, 2, "--") != 0;
    static const char* const markers[] = {"<Original>", "</Original>", "<Translation>",
                                          "</Translation>", "<Information>", "</Information>",
                                          "<VeskTMData>", "</VeskTMData>", "<Description>"};
    // Person, file name and comment are checked for the tagged format only, as the other two do
    // not write them.
    for (const std::string* s : {&o, &t, &pair.person, &pair.filename, &pair.comment}) {
        if (hasBreak(*s)) return false;
        for (const char* m : markers)
            if (s->find(m) != std::string::npos) return false;
    }
    // The comment is left out of this test because ReadNTM takes everything after the last
    // separator as the comment.
    for (const std::string* s : {&pair.person, &pair.filename})
        if (s->find(kSeparator) != std::string::npos) return false;
    return true;
}

int NFileWriter::WriteTaiyaku(const TaiyakuInput& pair) {
    if (file == nullptr) return Fail(3);
    if (!Fits(pair)) {
        ++skipped;
        return 0;
    }
    int r = 0;
    const char* o = pair.original.text.c_str();
    const char* t = pair.translated.text.c_str();
    if (kind == 8) {
        r = std::fprintf(file, "%s\t%s\n", o, t);
    } else if (kind == 2) {
        r = std::fprintf(file, "%s\n%s\n%s\n", pair.info ? "--/H" : "--/M", o, t);
    } else if (kind == 16) {
        // The date is widened as unsigned, so a negative value gives a late time and not one
        // before 1970: -1 becomes 4294967295.
        const std::time_t when = static_cast<std::time_t>(static_cast<std::uint32_t>(pair.date));
        std::tm d{};
        localtime_r(&when, &d);
        // The zero padding gives the 19 characters ReadNTM counts on, and each "%%%%" prints two
        // percent signs. A language other than 1 is written as J.
        r = std::fprintf(file,
                         "<Original>%s</Original>\n<Translation>%s</Translation>\n"
                         "<Information>%04d/%02d/%02d %02d:%02d:%02d %%%% %s %%%% %c %%%% %s %%%% "
                         "%c %%%% %c %%%% %s</Information>\n",
                         o, t, d.tm_year + 1900, d.tm_mon + 1, d.tm_mday, d.tm_hour, d.tm_min,
                         d.tm_sec, pair.person.c_str(), pair.info ? 'H' : 'M',
                         pair.filename.c_str(), pair.original.lang == 1 ? 'E' : 'J',
                         pair.translated.lang == 1 ? 'E' : 'J', pair.comment.c_str());
    } else {
        return Fail(1);
    }
    if (r < 0) {
        // Stays set until the next BeginWriting, so EndWriting discards the whole file even if
        // later pairs are written without error.
        failed = true;
        return Fail(5);
    }
    return 1;
}

int NFileWriter::WriteTaiyaku(const Taiyaku* group) {
    if (group == nullptr) return 0;
    int written = 0;
    for (int i = 0; i < group->GetNTranslateds(); ++i) {
        const int r = WriteTaiyaku(PairOfTranslated(*group, *group->GetTranslated(i)));
        // A failure after some pairs still returns a positive count; the caller learns of it from
        // EndWriting. Skipped pairs add 0, so the count can be below the group's size.
        if (r < 0) return written > 0 ? written : -1;
        written += r;
    }
    return written;
}

int NFileWriter::EndWriting() {
    // Without an open file there is nothing to finish, so a second call after success returns 0
    // again.
    if (file == nullptr) return failed ? -1 : 0;
    bool ok = !failed;
    if (ok && kind == 16) ok = std::fputs("</VeskTMData>\n", file) >= 0;
    // fflush comes first because fsync sees only what has left the stdio buffer. Both come before
    // the rename, so the target's name is not given to data that has not reached the disk.
    if (std::fflush(file) != 0 || ::fsync(fileno(file)) != 0) ok = false;
    if (std::fclose(file) != 0) ok = false;
    file = nullptr;
    if (!ok) {
        std::remove(tempPath.c_str());
        // 5 when an earlier write failed, 4 when only the finishing steps did.
        return Fail(failed ? 5 : 4);
    }
    // rename replaces an existing target in one step, so other programs see either the old file or
    // the complete new one.
    if (std::rename(tempPath.c_str(), path.c_str()) != 0) {
        std::remove(tempPath.c_str());
        return Fail(5);
    }
    return 0;
}
