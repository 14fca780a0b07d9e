/*
 * Carries out the dictionary requests: looking up, browsing, storing, deleting, checking and
 * describing entries, and converting whole dictionaries from and to text. Each request that
 * touches a user dictionary opens a Store of its own for the call, so none stays open between
 * requests. Lookups try the headword and then its possible base forms from candidates, and answers
 * leave through copyData, which also reports the space needed. New lines pass parseSourceLine and
 * checkEntryText before they reach a store.
 */
#include "dictionary_messages.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "sjis_text.h"
#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/source_line.h"
#include "wb/dicstore/store.h"

namespace wb::engine::dictionary {

using namespace wb::dicstore;

namespace {

// The most bytes text() takes from a caller's string, which bounds the scan when the terminator is
// missing.
constexpr size_t kTextLimit = 4096;

// Null gives an empty string, so callers need only one test for both; a longer string is cut at
// the limit.
std::string text(const char* s) {
    if (!s) return {};
    size_t n = 0;
    while (n < kTextLimit && s[n]) ++n;
    return std::string(s, n);
}

// *size means two things on return. Ten bytes of data with a capacity of 10 fail and set it to 11,
// the space needed with the terminator; with a capacity of 11 they are copied and it becomes 10,
// without it. A null buffer therefore works as a question for the size.
int copyData(const std::string& data, uint32_t* size, unsigned char* out, uint32_t capacity) {
    if (!size) return -1002;
    if (data.size() + 1 > capacity || !out) {
        *size = static_cast<uint32_t>(data.size() + 1);
        return -1002;
    }
    std::memcpy(out, data.data(), data.size());
    out[data.size()] = '\0';
    *size = static_cast<uint32_t>(data.size());
    return 0;
}

// On entry *size is the caller's capacity, cut to kTRInfoSize so that a larger claim cannot write
// past the structure. The length field is set only when the data was copied.
int copyInfo(const std::string& data, uint32_t* size, TRInfo* info) {
    if (!info || !size) return -1002;
    const uint32_t capacity = std::min<uint32_t>(*size, kTRInfoSize);
    const int rc = copyData(data, size, info->data, capacity);
    if (rc == 0) info->length = *size;
    return rc;
}

std::string nameOf(const std::string& path) {
    const std::string base = basePath(path);
    const auto slash = base.rfind('/');
    return slash == std::string::npos ? base : base.substr(slash + 1);
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A Shift-JIS name of a word class (the system dictionary's display lines).
std::string className(WordClass c) {
    switch (c) {
    case WordClass::Noun: case WordClass::ProperNoun: case WordClass::Pronoun: return toSjis("名詞");
    case WordClass::Verb: case WordClass::Auxiliary: return toSjis("動詞");
    case WordClass::Adjective: return toSjis("形容詞");
    case WordClass::Adverb: return toSjis("副詞");
    case WordClass::Conjunction: return toSjis("接続詞");
    case WordClass::Preposition: return toSjis("前置詞");
    default: return toSjis("その他");
    }
}

// The view is copied first because the C function needs a terminated string. A line it cannot
// format is shown as it stands, so no entry disappears from an answer.
std::string display(std::string_view line) {
    char buf[8192];
    int size = sizeof buf;
    const std::string l(line);
    return DIC_dispsrc(l.c_str(), &size, buf) == 0 ? std::string(buf) : l;
}

// The headword and the forms that lead to its base: itself, then the bases the lexicons
// know for an irregular form, then the regular endings taken off.
std::vector<std::string> candidates(const ListView& list, const std::string& headword) {
    // The headword itself must stay first: getDict tries it separately and starts its own loop at
    // index 1. The order is also the order of preference, since lookups stop at the first form
    // that has lines.
    std::vector<std::string> out{headword};
    auto add = [&](const std::string& s) {
        if (!s.empty() && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    };
    const std::string utf8 = lower(toUtf8(headword));
    for (const auto& u : list.users)
        for (const auto& b : u.lexicon->baseForms(utf8)) add(toSjis(b));
    if (list.system)
        for (const auto& b : list.system->baseForms(utf8)) add(toSjis(b));
    const std::string w = lower(headword);
    // Asks for at least two letters before the ending: "goes" gives "go", but "is" is not cut to
    // "i". Forms that are no words, such as "mak" from "making", do no harm, as the dictionaries
    // simply lack them and "make" follows.
    auto strip = [&](const char* tail, const char* with) {
        const size_t t = std::strlen(tail);
        if (w.size() > t + 1 && w.compare(w.size() - t, t, tail) == 0) add(w.substr(0, w.size() - t) + with);
    };
    strip("ies", "y");
    strip("es", "");
    strip("s", "");
    strip("ied", "y");
    strip("ed", "");
    strip("ed", "e");
    strip("ing", "");
    strip("ing", "e");
    return out;
}

// For the requests that work on the one writable dictionary. Without one the answer is kErrNoFile
// and the store stays unset, so callers must test the result before using it.
int withWritable(const ListView& list, Access access, std::unique_ptr<Store>& store) {
    if (list.writable.empty()) return kErrNoFile;
    return Store::open(list.writable, access, false, store);
}

}  // namespace

int setDictDesc(const char* path, const char* description) {
    if (!path || !description) return kErrNoFile;
    std::unique_ptr<Store> s;
    // Opened for reading first, so that a protected dictionary is reported as read-only before
    // write access is asked for. An access error at this stage is passed on as a missing file.
    int rc = Store::open(path, Access::ReadOnly, false, s);
    if (rc != kOk) return rc == kErrAccess ? kErrNoFile : rc;
    if (s->isProtected()) return kErrReadOnly;
    // Lets go of the first store before the same file is opened again for writing.
    s.reset();
    rc = Store::open(path, Access::ReadWrite, false, s);
    if (rc != kOk) return rc;
    if (std::strlen(description) > 255) return kErrTooSmall;
    return s->setDescription(description);
}

// Whatever stops the dictionary from opening is reported as kErrNoFile. *length gives the capacity
// on entry and follows the rules of copyData on return.
int getDictDesc(const char* path, uint32_t* length, char* description) {
    if (!path || !length || !description) return kErrNoFile;
    std::unique_ptr<Store> s;
    const int rc = Store::open(path, Access::ReadOnly, false, s);
    if (rc != kOk) return kErrNoFile;
    return copyData(s->description(), length, reinterpret_cast<unsigned char*>(description), *length);
}

// The answer is one section per dictionary that has something: a line with its name, then its
// lines indented by a tab. Each dictionary stops at its own first matching form, so one may answer
// for "studies" and the next for "study".
int referDict(const ListView& list, const char* headword, uint32_t* size, TRInfo* result, int referSystem) {
    const std::string hw = text(headword);
    if (hw.empty()) return kErrNotFound;
    const auto forms = candidates(list, hw);
    std::string out;
    for (const auto& u : list.users) {
        std::string lines;
        for (const auto& f : forms) {
            std::unique_ptr<Store> s;
            // A dictionary that does not open is passed over; the others still answer.
            if (Store::open(u.path, Access::ReadOnly, false, s) != kOk) break;
            std::string t;
            if (s->get(f, t) == kOk)
                for (std::string_view l : sourceLines(t)) lines += "\t" + display(l) + "\n";
            if (!lines.empty()) break;
        }
        if (!lines.empty()) out += nameOf(u.path) + "\n" + lines;
    }
    // The system lexicon is asked in lower-case UTF-8, while the answer is built in Shift-JIS like
    // the user sections. Its translations get the class name in brackets, since they have no
    // source line to display.
    if (referSystem && list.system) {
        std::string lines;
        for (const auto& f : forms) {
            for (const LexEntry& e : list.system->lookup(lower(toUtf8(f))))
                for (const auto& t : e.translations)
                    lines += "\t" + toSjis(t) + toSjis("（") + className(e.wordClass) + toSjis("）") + "\n";
            if (!lines.empty()) break;
        }
        if (!lines.empty()) out += "sys\n" + lines;
    }
    if (out.empty()) {
        if (size) *size = 0;
        return kErrNotFound;
    }
    return copyInfo(out, size, result);
}

// Starts at the first headword not less than the prefix and ends at the first that does not begin
// with it: for "car" it lists "car", "card" and "cart" and stops at "cat". An empty prefix lists
// everything.
int browseDict(const ListView& list, const char* word, uint32_t* size, unsigned char* result) {
    const std::string prefix = text(word);
    std::string out;
    for (const auto& u : list.users) {
        std::unique_ptr<Store> s;
        if (Store::open(u.path, Access::ReadOnly, false, s) != kOk) continue;
        for (auto it = s->index().lower_bound(prefix);
             it != s->index().end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
            std::string t;
            if (s->get(it->first, t) != kOk) continue;
            for (std::string_view l : sourceLines(t)) {
                SourceLine parsed;
                // A stored line that does not parse has no tag to show and is left out. The fields
                // are headword, tag, display form and dictionary number, separated by tabs.
                if (parseSourceLine(l, parsed) != 0) continue;
                out += it->first + "\t" + parsed.tag + "\t" + display(l) + "\t" + std::to_string(u.id) + "\n";
            }
        }
    }
    if (out.empty()) {
        if (size) *size = 0;
        return kErrNotFound;
    }
    return copyData(out, size, result, size ? *size : 0);
}

// An exact entry returns 0. The caller must look at the buffer even on kErrNotFound: a size above
// 0 then means the lines belong to a base form.
int getDict(const ListView& list, const char* key, uint32_t* size, unsigned char* result) {
    std::unique_ptr<Store> s;
    const int rc = withWritable(list, Access::ReadOnly, s);
    if (rc != kOk) return rc;
    const std::string hw = text(key);
    std::string t;
    if (s->get(hw, t) == kOk) return copyData(t, size, result, size ? *size : 0);
    // Only its base form has an entry: those lines come back with -4016 and their size.
    const auto forms = candidates(list, hw);
    for (size_t i = 1; i < forms.size(); ++i) {
        if (s->get(forms[i], t) != kOk) continue;
        const int copied = copyData(t, size, result, size ? *size : 0);
        // A failed copy keeps its own code, so a buffer that is too small is not mistaken for a
        // missing entry.
        return copied == 0 ? kErrNotFound : copied;
    }
    if (size) *size = 0;
    return kErrNotFound;
}

int getDictStep(const ListView& list, const char* key, bool strict, uint32_t* size, unsigned char* result) {
    std::unique_ptr<Store> s;
    const int rc = withWritable(list, Access::ReadOnly, s);
    if (rc != kOk) return rc;
    std::string hw, t;
    // seek puts the headword it settles on into hw, and the lines are then read under that name,
    // which can differ from the key given.
    if (!s->seek(text(key), strict, hw) || s->get(hw, t) != kOk) {
        if (size) *size = 0;
        return kErrNotFound;
    }
    return copyData(t, size, result, size ? *size : 0);
}

int dispSrc(const char* line, uint32_t* size, unsigned char* result) {
    if (!line || !size || !result) return kErrTooSmall;
    // Capped at 2 to the 30th, because a larger unsigned size could turn negative as an int.
    int capacity = static_cast<int>(std::min<uint32_t>(*size, 1u << 30));
    // On success one is taken off the size that comes back, so the terminator is not counted, as
    // in copyData; on failure the size is handed on unchanged.
    const int rc = DIC_dispsrc(line, &capacity, reinterpret_cast<char*>(result));
    *size = static_cast<uint32_t>(rc == 0 ? capacity - 1 : capacity);
    return rc;
}

// The whole message is checked before the store is opened, so a bad line leaves the dictionary as
// it was. lineNum then receives the number of that line, counted from 1 with comment lines
// included.
int setDict(const ListView& list, const char* dictionary, const TRInfo* data, int* lineNum) {
    if (!data) return kErrTooSmall;
    const std::string path = dictionary && *dictionary ? text(dictionary) : list.writable;
    if (path.empty()) return kErrNoFile;
    // The text ends at the first zero byte, the stated length or the size of the structure,
    // whichever comes first, so it needs no terminator.
    const std::string source(reinterpret_cast<const char*>(data->data),
                             strnlen(reinterpret_cast<const char*>(data->data),
                                     std::min<size_t>(data->length, kTRInfoSize)));
    // The lines of each headword, in order of first appearance; every line checked first.
    std::vector<std::pair<std::string, std::string>> entries;
    int number = 0;
    for (std::string_view l : sourceLines(source)) {
        ++number;
        SourceLine parsed;
        const int rc = parseSourceLine(l, parsed);
        if (rc == kParseComment) continue;
        if (rc != 0) {
            if (lineNum) *lineNum = number;
            return rc;
        }
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == parsed.headword; });
        if (it == entries.end()) {
            entries.emplace_back(parsed.headword, std::string());
            it = entries.end() - 1;
        }
        std::string checked;
        int bad = 0;
        // Compared only with the lines gathered from this message, not with stored ones, because
        // the stored lines of the headword are about to be replaced.
        const int dup = checkEntryText(it->first, it->second, l, checked, &bad);
        if (dup != 0) {
            if (lineNum) *lineNum = number;
            return dup;
        }
        it->second += checked;
    }
    // Reached when the message is empty or holds nothing but comments; opening the store would
    // serve no purpose.
    if (entries.empty()) return kParseNoTranslation;
    std::unique_ptr<Store> s;
    const int rc = Store::open(path, Access::ReadWrite, false, s);
    if (rc != kOk) return rc;
    // One transaction for the whole message, so its headwords are committed together.
    s->begin();
    for (const auto& [hw, lines] : entries) s->put(hw, lines);  // each headword's lines replaced
    return s->commit();
}

int delDict(const ListView& list, const char* headword) {
    std::unique_ptr<Store> s;
    const int rc = withWritable(list, Access::ReadWrite, s);
    if (rc != kOk) return rc;
    return s->del(text(headword));
}

// Uses the parser of setDict without touching a dictionary. A comment line gives kParseComment,
// not 0, and clashes between lines are not noticed here.
int checkSrc(const char* line) {
    SourceLine parsed;
    return parseSourceLine(text(line), parsed);
}

// The counts are returned in 16 bits and stop at 32767. With 40000 headwords the caller gets 32767
// and the result 1, which says that at least one number is a lower bound.
int getDicInfo(const ListView& list, int16_t* info, int16_t* yaku) {
    std::unique_ptr<Store> s;
    const int rc = withWritable(list, Access::ReadOnly, s);
    if (rc != kOk) return rc;
    const uint64_t words = s->headwordCount(), translations = s->translationCount();
    if (info) *info = static_cast<int16_t>(std::min<uint64_t>(words, 32767));
    if (yaku) *yaku = static_cast<int16_t>(std::min<uint64_t>(translations, 32767));
    return words > 32767 || translations > 32767 ? 1 : 0;
}

namespace {

// Fields of one pair line: tab- or comma-separated; comma fields may be quoted ("" a quote).
std::vector<std::string> splitPair(const std::string& line, char sep) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (sep == ',' && c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == sep && !quoted) {
            fields.push_back(field);
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    fields.push_back(field);
    return fields;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

}  // namespace

// Goes on after a bad line: it is logged and the good ones are stored, so a non-zero result can
// come with a mostly filled dictionary. The result is the first line error, unless a commit fails,
// which ends the run at once.
int compile(const std::string& source, const std::string& dictionary) {
    std::ifstream in(source, std::ios::binary);
    if (!in) return kErrNoFile;
    const std::string lowerSource = lower(source);
    // The ending of the file name, in either case, selects the format. The zero character stands
    // for lines already written in the dictionary's own source form.
    const char sep = lowerSource.size() > 4 && lowerSource.compare(lowerSource.size() - 4, 4, ".tsv") == 0 ? '\t'
                     : lowerSource.size() > 4 && lowerSource.compare(lowerSource.size() - 4, 4, ".csv") == 0 ? ','
                                                                                                           : '\0';
    std::unique_ptr<Store> s;
    int rc = Store::open(dictionary, Access::Create, false, s);
    if (rc != kOk) return rc;
    std::ofstream log(basePath(dictionary) + ".log", std::ios::binary | std::ios::app);
    log << "compile " << source << "\n";
    int firstError = 0;
    int number = 0;
    long added = 0;
    std::string line;
    std::map<std::string, std::string> pending;  // headword -> lines, committed in batches
    // put replaces the lines of a headword, so the stored ones are read back and placed in front
    // of the new ones. This is where compile differs from setDict, which drops them.
    auto flush = [&]() {
        s->begin();
        for (const auto& [hw, lines] : pending) {
            std::string held;
            if (s->get(hw, held) != kOk) held.clear();
            s->put(hw, held + lines);
        }
        pending.clear();
        return s->commit();
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trimmed(line).empty()) continue;
        std::string formal = line;
        if (sep) {
            const auto f = splitPair(line, sep);
            // A pair needs two fields with content; further fields are ignored. An empty formal
            // line marks the failure and becomes kParseNoDivision below, so it is logged like any
            // other bad line.
            if (f.size() < 2 || trimmed(f[0]).empty() || trimmed(f[1]).empty()) {
                formal.clear();
            } else {
                // Rewrites the pair as headword(n):translation, which lets it go through the same
                // parser and checks as a line in source form.
                formal = insertBackslash(trimmed(f[0])) + "(n):" + insertBackslash(trimmed(f[1]));
            }
        }
        SourceLine parsed;
        int code = formal.empty() ? kParseNoDivision : parseSourceLine(formal, parsed);
        if (code == kParseComment) continue;
        std::string held;
        if (code == 0) {
            if (s->get(parsed.headword, held) != kOk) held.clear();
            std::string checked;
            // The new line is compared with the stored lines and with those still waiting in
            // pending; looking at the store alone would miss a duplicate from the current batch.
            code = checkEntryText(parsed.headword, held + pending[parsed.headword], formal, checked);
            if (code == 0) {
                pending[parsed.headword] += checked;
                ++added;
            }
        }
        if (code != 0) {
            if (firstError == 0) firstError = code;
            log << source << ":" << number << ":" << line << "\n\t" << code << "\n";
        }
        // The batch is measured in headwords, not lines. A failure here leaves the batches
        // committed earlier in the dictionary.
        if (pending.size() >= 1000 && (rc = flush()) != kOk) return rc;
    }
    if (!pending.empty() && (rc = flush()) != kOk) return rc;
    log << "lines " << number << " stored " << added << " headwords " << s->headwordCount() << "\n";
    return firstError;
}

// Writes the text beside the dictionary under a temporary name and renames it at the end, so an
// earlier export keeps its contents until the new one is complete.
int decompile(const std::string& dictionary) {
    std::unique_ptr<Store> s;
    const int rc = Store::open(dictionary, Access::ReadOnly, false, s);
    if (rc != kOk) return rc;
    const std::string target = basePath(dictionary) + ".txt";
    const std::string tmp = target + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return kErrWrite;
        std::string t;
        for (const auto& [hw, e] : s->index()) {
            if (s->get(hw, t) != kOk) return kErrAccess;
            out << t;
        }
        // Output is buffered, so a full disk may show only after the flush; testing the stream
        // before it could miss the error.
        out.flush();
        if (!out) {
            std::remove(tmp.c_str());
            return kErrWrite;
        }
    }
    // The stream offers no descriptor to sync, so the closed file is opened once more. Syncing
    // before the rename keeps the final name from pointing at data not yet on disk. If the file
    // cannot be opened here, the step is skipped.
    const int fd = ::open(tmp.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        std::remove(tmp.c_str());
        return kErrWrite;
    }
    return 0;
}

}  // namespace wb::engine::dictionary
