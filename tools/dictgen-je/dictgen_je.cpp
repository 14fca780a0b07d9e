// dictgen-je: writes the Japanese-to-English engine's system dictionary (jesys.jdc and its
// index jesys.idx) from dictionary sources in the JE source format (UTF-8 files, read in
// order; the first entry of a headword and part of speech wins, so the core lexicon goes
// first).
//
//   dictgen-je --source FILE [--source FILE...] [--jpn-eng INDEX DICT] [--compdic FILE]
//              --out DIR/jesys
//
// --jpn-eng adds the common entries ([ichi1], [news1], [spec1]) of FreeDict's Japanese-English
// dictionary (Debian's dict-freedict-jpn-eng) whose headwords the sources do not have: the
// first written form (and the first kana form of a word usually written in kana), the part of
// speech and conjugation type from the package's labels, a verb's case frame from its
// transitivity, and the first gloss of the first sense without its notes. --compdic then adds
// the computing terms of EDICT's compdic (Debian's edict) that neither has.
//
// Entries that the source reader refuses are listed on standard error and left out; the
// dictionary is written to a temporary name and renamed into place once whole.

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "dictd_reader.h"
#include "wb/dicje/je_source.h"
#include "wb/dicje/jd.h"
#include "wb/dicje/md.h"
#include "wb/dicje/uijd.h"
#include "wb/sjis_convert.h"

namespace fs = std::filesystem;

namespace {

int gSlot = -1;
long gWritten = 0;
long gRefused = 0;

int store(UdRecord* rec, int, DicProcInfo_t*, int failed) {
    if (failed) {
        ++gRefused;
        return 0;
    }
    const char* head = ud_text(rec, rec->entries[0].headword);
    if (!head || !*head) return 0;
    if (uijd_write_batch(gSlot, head, rec) == 1) ++gWritten;
    else ++gRefused;
    return 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return in ? s.str() : std::string();
}

// The part of speech and conjugation type of FreeDict's labels; empty when none fits.
std::pair<std::string, std::string> posOf(const std::string& labels) {
    const auto has = [&](const char* t) { return labels.find(t) != std::string::npos; };
    static const std::pair<const char*, const char*> kGodan[] = {
        {"`ku' ending", "K5"}, {"`gu' ending", "G5"}, {"`su' ending", "S5"},
        {"`tsu' ending", "T5"}, {"`nu' ending", "N5"}, {"`bu' ending", "B5"},
        {"`mu' ending", "M5"}, {"`ru' ending", "R5"}, {"`u' ending", "W5"}};
    if (has("Ichidan verb")) return {"V", "UL"};
    if (has("Iku/Yuku")) return {"V", "K1"};
    if (has("Kuru verb")) return {"V", "K2"};
    if (has("Godan verb"))
        for (const auto& [ending, code] : kGodan)
            if (has(ending)) return {"V", code};
    if (has("adjective (keiyoushi)")) return {"A", "A1"};
    if (has("keiyodoshi")) return {"A", ""};
    if (has("adverb")) return {"D", ""};
    if (has("noun") || has("pronoun")) return {"N", ""};
    return {};
}

bool plainText(const std::string& s) {
    return !s.empty() && s.size() <= 40 &&
           s.find_first_of("/=*\"+{}[]()<>;:|\\'\t") == std::string::npos &&
           s.find("Note") == std::string::npos;
}

std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A gloss without its notes in parentheses: "to open (a door, etc.)" -> "to open".
std::string withoutNotes(const std::string& gloss) {
    std::string out;
    int depth = 0;
    for (char c : gloss) {
        if (c == '(') ++depth;
        else if (c == ')') depth = std::max(0, depth - 1);
        else if (depth == 0) out += c;
    }
    std::string spaced;  // blanks left where a note was taken out
    for (char c : out)
        if (c != ' ' || (!spaced.empty() && spaced.back() != ' ')) spaced += c;
    std::string done;
    for (std::size_t i = 0; i < spaced.size(); ++i)
        if (!(spaced[i] == ' ' && i + 1 < spaced.size() && spaced[i + 1] == ',')) done += spaced[i];
    return trimmed(done);
}

// Katakana, hiragana and the long-vowel mark only.
bool kanaOnly(const std::string& s) {
    if (s.empty() || s.size() % 3 != 0) return false;
    for (std::size_t i = 0; i < s.size(); i += 3) {
        const unsigned char a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
        // U+3041..U+30FF: E3 81 81 .. E3 83 BF
        if (a != 0xE3 || b < 0x81 || b > 0x83) return false;
    }
    return true;
}

// The written forms of a FreeDict header line, in order: the text, its rank by the priority
// tags before it (100 for each of [ichi1], [news1], [spec1], [gai1], and 49 - XX for [nfXX],
// the frequency band of newspaper text, 1 the most frequent), and whether a note in
// parentheses (an out-dated or irregular form) precedes it.
struct Form {
    std::string text;
    int rank = 0;
    bool noted = false;
};
std::vector<Form> formsOf(const std::string& header) {
    std::vector<Form> forms;
    Form cur;
    for (std::size_t i = 0; i < header.size();) {
        const char c = header[i];
        if (c == ' ') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = header.find(']', i);
            const std::string tag = header.substr(i, close == std::string::npos ? std::string::npos : close + 1 - i);
            if (tag == "[ichi1]" || tag == "[news1]" || tag == "[spec1]" || tag == "[gai1]") {
                cur.rank += 100;
            } else if (tag.size() == 6 && tag.compare(0, 3, "[nf") == 0 && std::isdigit(static_cast<unsigned char>(tag[3])) &&
                       std::isdigit(static_cast<unsigned char>(tag[4]))) {
                cur.rank += 49 - std::stoi(tag.substr(3, 2));
            }
            i = close == std::string::npos ? header.size() : close + 1;
        } else if (c == '(') {
            const std::size_t close = header.find(')', i);
            cur.noted = true;
            i = close == std::string::npos ? header.size() : close + 1;
        } else if (c == '/') {  // the pronunciation
            const std::size_t close = header.find('/', i + 1);
            i = close == std::string::npos ? header.size() : close + 1;
        } else if (c == ',') {
            if (!cur.text.empty()) forms.push_back(cur);
            cur = Form{};
            ++i;
        } else {
            const std::size_t end = header.find_first_of(" /,", i);
            cur.text = header.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? header.size() : end;
        }
    }
    if (!cur.text.empty()) forms.push_back(cur);
    return forms;
}

// Notes that FreeDict writes before a gloss with no blank between them.
constexpr const char* kKanaAlone = "word usually written using kana alone";
const char* const kNotes[] = {
    kKanaAlone, "onomatopoeic or mimetic word", "colloquialism", "abbreviation",
    "honorific or respectful (sonkeigo) language", "humble (kenjougo) language",
    "polite (teineigo) language", "idiomatic expression", "familiar language",
    "yojijukugo", "word usually written using kanji alone"};

// The case frame of a verb's labels, as a source pattern: "+1/が 2/を" (transitive),
// "+1/が" (intransitive), "" when the labels say neither.
std::string frameOf(const std::string& labels) {
    if (labels.find("(transitive verb)") != std::string::npos) return "+1/が 2/を";
    if (labels.find("(intransitive verb)") != std::string::npos) return "+1/が";
    return "";
}

// A source line: headword, part of speech, conjugation type, case frame and translation.
std::string sourceLine(const std::string& head, const std::string& pos, const std::string& type,
                       const std::string& frame, const std::string& english) {
    const std::string word = english.find(' ') == std::string::npos ? english : "\"" + english + "\"";
    std::string line = "*" + head + "/" + pos + "/" + (type.empty() ? "" : type + "/");
    if (frame.empty()) return line + " =" + word + "\n";
    return line + " " + frame + " =1 " + word + (frame.find("2/") != std::string::npos ? " 2" : "") + "\n";
}

// FreeDict's common entries as source lines (UTF-8), leaving out the headwords in seen. An
// entry is written under its first written form and, when its first sense is usually written
// in kana, under its first kana form too. Of the entries written the same way, the one whose
// form ranks highest by its priority tags is taken (the first of equals); a verb's case frame
// likewise.
std::string freedictSource(const std::string& index, const std::string& dict,
                           std::set<std::string>* seen, std::map<std::string, std::string>* frames) {
    struct Candidate {
        int rank;
        std::string lines;
        bool suru;
    };
    std::map<std::string, Candidate> best;
    std::vector<std::string> order;
    std::map<std::string, int> frameRank;
    wb::dictd::forEachEntry(index, dict, [&](const std::vector<std::string_view>& lines) {
        if (lines.size() < 3) return;
        const std::string header(lines[0]);
        if (header.find("[ichi1]") == std::string::npos && header.find("[news1]") == std::string::npos &&
            header.find("[spec1]") == std::string::npos)
            return;
        const std::vector<Form> forms = formsOf(header);
        if (forms.empty() || static_cast<unsigned char>(forms[0].text[0]) < 0xE3) return;
        std::string labels, gloss;
        bool kanaAlone = false;
        for (std::size_t k = 1; k < lines.size(); ++k) {
            std::string line = trimmed(std::string(lines[k]));
            if (line.rfind("1. ", 0) == 0) line = trimmed(line.substr(3));
            if (line.empty()) continue;
            if (line[0] == '(') {
                labels += line;
                continue;
            }
            // Cross-references: a line of them alone, or before the gloss.
            while (!line.empty() && line[0] == '{') {
                const std::size_t close = line.find('}');
                if (close == std::string::npos) break;
                line = trimmed(line.substr(close + 1));
                if (!line.empty() && line[0] == ',') line = trimmed(line.substr(1));
            }
            if (line.empty()) continue;
            if (line.rfind("Note: ", 0) == 0) {
                line = line.substr(6);
                bool known = false;
                for (const char* note : kNotes)
                    if (line.rfind(note, 0) == 0) {
                        kanaAlone = kanaAlone || note == kKanaAlone;
                        line = trimmed(line.substr(std::strlen(note)));
                        known = true;
                        break;
                    }
                if (!known) break;
            }
            if ((line[0] >= '0' && line[0] <= '9') || line[0] == '[' || line.find("Note:") != std::string::npos)
                break;
            gloss = line;
            break;
        }
        const auto [pos, type] = posOf(labels);
        if (pos.empty() || gloss.empty()) return;
        std::string first = withoutNotes(gloss);
        first = trimmed(first.substr(0, first.find(',')));
        if (pos == "V") {
            if (first.rfind("to ", 0) != 0) return;
            first = first.substr(3);
        }
        if (!plainText(first)) return;
        const bool suru = labels.find("takes the aux. verb suru") != std::string::npos && pos == "N";
        const std::string frame = pos == "V" || suru ? frameOf(labels) : "";
        std::vector<const Form*> heads{&forms[0]};
        if (kanaAlone && !kanaOnly(forms[0].text))
            for (const Form& f : forms)
                if (kanaOnly(f.text) && !f.noted) {
                    heads.push_back(&f);
                    break;
                }
        for (const Form* form : heads) {
            const std::string& head = form->text;
            if (pos == "V" && !frame.empty()) {
                auto r = frameRank.find(head);
                if (r == frameRank.end() || form->rank > r->second) {
                    (*frames)[head] = frame;
                    frameRank[head] = form->rank;
                }
            }
            if (seen->count(head)) continue;
            std::string lines = sourceLine(head, pos, type, pos == "V" ? frame : "", first);
            if (suru && !seen->count(head + "する"))
                lines += sourceLine(head + "する", "V", "S1", frame, first);
            auto b = best.find(head);
            if (b == best.end()) {
                best.emplace(head, Candidate{form->rank, std::move(lines), suru});
                order.push_back(head);
            } else if (form->rank > b->second.rank) {
                b->second = Candidate{form->rank, std::move(lines), suru};
            }
        }
    });
    std::string out;
    for (const std::string& head : order) {
        const Candidate& c = best.at(head);
        out += c.lines;
        seen->insert(head);
        if (c.suru) seen->insert(head + "する");
    }
    return out;
}

// Our sources' verb lines without a case frame take the one FreeDict's labels give the verb:
// "*読む/V/M5/ =read" becomes "*読む/V/M5/ +1/が 2/を =1 read 2".
std::string withFrames(const std::string& text, const std::map<std::string, std::string>& frames) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t slash = line.find('/'), eq = line.find(" =");
        const auto frame = line.size() > 1 && line[0] == '*' && slash != std::string::npos
                               ? frames.find(line.substr(1, slash - 1))
                               : frames.end();
        if (frame != frames.end() && line.compare(slash, 3, "/V/") == 0 && eq != std::string::npos &&
            line.find(" +") == std::string::npos && line.find(" =", eq + 2) == std::string::npos) {
            const std::string english = line.substr(eq + 2);
            line = line.substr(0, eq) + " " + frame->second + " =1 " + english +
                   (frame->second.find("2/") != std::string::npos ? " 2" : "");
        }
        out += line + "\n";
    }
    return out;
}

// EUC-JP text as UTF-8; empty when it cannot be converted.
std::string fromEucJp(const std::string& euc) {
    iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    if (cd == iconv_t(-1)) return {};
    std::string out(euc.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(euc.data());
    std::size_t inLeft = euc.size(), outLeft = out.size();
    char* at = out.data();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &at, &outLeft) == std::size_t(-1)) {
            if (errno != EILSEQ && errno != EINVAL) break;
            ++in, --inLeft;  // a byte that is not EUC-JP is left out
        }
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// The computing terms of EDICT's compdic (EUC-JP lines "headword [reading] /(n) gloss/...") as
// source lines, leaving out the headwords in seen: nouns, suru-verbs and adjectival nouns
// with their first gloss.
std::string compdicSource(const std::string& euc, std::set<std::string>* seen) {
    std::string out;
    std::istringstream lines(fromEucJp(euc));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t space = line.find(' '), slash = line.find(" /");
        if (space == std::string::npos || slash == std::string::npos) continue;
        const std::string head = line.substr(0, space);
        if (head.empty() || static_cast<unsigned char>(head[0]) < 0xE3 || seen->count(head)) continue;
        std::string sense = line.substr(slash + 2, line.find('/', slash + 2) - slash - 2);
        std::string tags;
        while (!sense.empty() && sense[0] == '(') {  // (n), (n,vs), (1), (abbr)
            const std::size_t close = sense.find(')');
            if (close == std::string::npos) break;
            tags += sense.substr(0, close + 1);
            sense = trimmed(sense.substr(close + 1));
        }
        const std::string english = withoutNotes(sense);
        if (!plainText(english)) continue;
        const auto tagged = [&](const char* t) {
            const std::size_t at = tags.find(t);
            if (at == std::string::npos) return false;
            const char after = at + std::strlen(t) < tags.size() ? tags[at + std::strlen(t)] : ')';
            return (at > 0 && (tags[at - 1] == '(' || tags[at - 1] == ',')) && (after == ')' || after == ',');
        };
        if (tagged("adj-na")) {
            out += sourceLine(head, "A", "", "", english);
        } else if (tagged("n")) {
            out += sourceLine(head, "N", "", "", english);
            if (tagged("vs") && !seen->count(head + "する")) {
                out += sourceLine(head + "する", "V", "S1", "", english);
                seen->insert(head + "する");
            }
        } else {
            continue;
        }
        seen->insert(head);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> sources;
    std::string out, jeIndex, jeDict, compdic;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--source") {
            sources.push_back(argv[i + 1]);
        } else if (a == "--out") {
            out = argv[i + 1];
        } else if (a == "--compdic") {
            compdic = argv[i + 1];
        } else if (a == "--jpn-eng" && i + 2 < argc) {
            jeIndex = argv[i + 1];
            jeDict = argv[i + 2];
            ++i;
        } else {
            break;
        }
    }
    if (sources.empty() || out.empty()) {
        std::cerr << "usage: dictgen-je --source FILE [--source FILE...] [--jpn-eng INDEX DICT]"
                     " [--compdic FILE] --out DIR/jesys\n";
        return 2;
    }
    const std::string temp = out + "-new";
    for (const char* ext : {".jdc", ".idx"}) fs::remove(temp + ext);
    gSlot = uijd_open_batch(temp.c_str(), "w", "s");
    if (gSlot < 0) {
        std::cerr << "dictgen-je: cannot create " << temp << ".jdc\n";
        return 1;
    }
    std::unique_ptr<UdRecord, void (*)(UdRecord*)> rec(ud_alloc(), ud_free);
    std::vector<std::pair<std::string, std::string>> texts;  // name, UTF-8 source
    std::set<std::string> known;
    for (const auto& path : sources) {
        const std::string text = readFile(path);
        if (text.empty()) {
            std::cerr << "dictgen-je: cannot read " << path << "\n";
            return 1;
        }
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.size() > 1 && line[0] == '*') known.insert(line.substr(1, line.find('/') - 1));
        texts.emplace_back(path, text);
    }
    if (!jeIndex.empty()) {
        std::string index, dict;
        if (!wb::dictd::readGzip(jeDict, &dict)) {
            std::cerr << "dictgen-je: cannot read " << jeDict << "\n";
            return 1;
        }
        index = readFile(jeIndex);
        std::map<std::string, std::string> frames;
        texts.emplace_back(jeDict, freedictSource(index, dict, &known, &frames));
        for (std::size_t i = 0; i < sources.size(); ++i) texts[i].second = withFrames(texts[i].second, frames);
    }
    if (!compdic.empty()) {
        const std::string euc = readFile(compdic);
        if (euc.empty()) {
            std::cerr << "dictgen-je: cannot read " << compdic << "\n";
            return 1;
        }
        texts.emplace_back(compdic, compdicSource(euc, &known));
    }
    long fromSources = 0;
    for (const auto& [path, text] : texts) {
        const long refusedBefore = gRefused;
        std::string sjis = wb::text::utf8ToSjis(text);
        if (!sjis.empty() && sjis.back() == '\0') sjis.pop_back();
        FILE* src = fmemopen(sjis.data(), sjis.size(), "r");
        FILE* log = std::tmpfile();
        DicProcInfo_t info{};
        const int rc = je_parse_dictionary_source(path.c_str(), src, log, gSlot, rec.get(), store,
                                                  0, &info);
        std::fclose(src);
        // The sources of this tree list what they refused; the package's refusals are counted.
        if (fromSources++ < long(sources.size()) && gRefused > refusedBefore && log) {
            std::rewind(log);
            std::string logText;
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, log)) > 0;) logText.append(buf, n);
            std::cerr << wb::text::sjisToUtf8(logText);
        }
        if (log) std::fclose(log);
        if (rc != 0) {
            std::cerr << "dictgen-je: " << path << ": reading stopped (" << rc << ")\n";
            return 1;
        }
    }
    md_close();
    // The index of the finished data file, made through a handle of its own (the rebuild
    // opens the data file itself: a handle already open would be left unclosed).
    auto work = std::make_unique<JdFile>();
    if (jd_make_idxfile(work.get(), temp.c_str(), gWritten) != 0) {
        std::cerr << "dictgen-je: cannot index " << temp << ".jdc\n";
        return 1;
    }
    for (const char* ext : {".jdc", ".idx"}) fs::rename(temp + ext, out + ext);
    std::cout << "dictgen-je: " << gWritten << " headwords (" << gRefused << " refused) -> "
              << out << ".jdc\n";
    return gWritten > 0 ? 0 : 1;
}
