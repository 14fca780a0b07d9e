// Generates the engine's system dictionary (sys/sys.dbs of its home, in the ej.dic format) from the Debian dictionary packages:
// FreeDict English-Japanese for the entries, FreeDict Japanese-English to rank their
// translations (and to add common words the first one lacks), WordNet's exception lists for
// irregular English forms, and our hand-written lexicons, which come first: the core lexicon of
// grammar words (its classes lead for its headwords), then the lexicons of terms (computing and
// business), whose translations lead within a class the core also lists. Usage:
//   dictgen --eng-jpn <index> <dict.dz> --jpn-eng <index> <dict.dz> --wordnet <dir>
//           --core <core-lexicon.tsv> [--core <terms.tsv> ...] [--compdic <compdic>]
//           --out <home>/sys/sys.dbs
// edict's compdic (EUC-JP) adds the compound terms of computing the others lack. A lexicon line
// whose translation is "-" withholds the dictionaries' readings of that word class; a verb the
// English-Japanese data glosses by a noun that takes する gets する.

#include <iconv.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dicformat.h"
#include "dictd_reader.h"
#include "text_util.h"
#include "wb/engine/transfer.h"

namespace fmt = wb::engine::dicformat;
namespace text = wb::engine::text;
using wb::engine::WordClass;

namespace {

using wb::dictd::forEachEntry;
using wb::dictd::readGzip;

constexpr size_t kMaxTranslations = 8;


// EUC-JP text (edict's files) as UTF-8; false when it cannot be converted.
bool eucJpToUtf8(const std::string& in, std::string* out) {
    iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out->assign(in.size() * 2 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out->data();
    size_t dstLeft = out->size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
            if (errno == EILSEQ || errno == EINVAL) {  // a damaged byte: skip it
                ++src;
                --srcLeft;
                continue;
            }
            iconv_close(cd);
            return false;
        }
    }
    iconv_close(cd);
    out->resize(out->size() - dstLeft);
    return true;
}

// Compound terms of computing from edict's compdic ("KANJI [KANA] /(n) gloss/gloss/"): each
// English gloss of two to four plain words that is a noun, with the Japanese written as the
// line does (the first form without a middle dot wins).
std::map<std::string, std::string> readCompdic(const std::string& text) {
    static const std::set<std::string> kFunctionWords{
        "a", "an", "the", "of", "and", "or", "to", "for", "in", "on", "with", "by", "from",
        "at", "as", "into", "not", "no", "is", "be", "that", "this", "it", "e.g.", "i.e."};
    std::map<std::string, std::string> out;
    for (auto line : text::split(text, '\n')) {
        auto space = line.find(' ');
        auto slash = line.find('/');
        if (space == std::string_view::npos || slash == std::string_view::npos || slash < space)
            continue;
        std::string japanese;
        // Full-width letters and digits (ＨＤＤ) as the engine writes Latin text: half width.
        for (char32_t c : text::toU32(line.substr(0, space)))
            text::append(japanese, c >= 0xFF01 && c <= 0xFF5E ? c - 0xFF01 + 0x21 : c);
        if (japanese.find("・") != std::string::npos) continue;
        bool noun = false;
        for (auto gloss : text::split(line.substr(slash + 1), '/')) {
            std::string g(gloss);
            // Leading tags: (n), (vs), (adj-na), (exp) ...
            while (!g.empty() && g[0] == '(') {
                auto close = g.find(')');
                if (close == std::string::npos) break;
                std::string tag = g.substr(1, close - 1);
                if (tag == "n" || tag.rfind("n,", 0) == 0 || tag.find(",n") != std::string::npos)
                    noun = true;
                g = g.substr(close + 1);
                while (!g.empty() && g[0] == ' ') g.erase(0, 1);
            }
            if (!noun || g.empty()) continue;
            std::string key = text::lower(g);
            auto words = text::split(key, ' ');
            if (words.size() < 2 || words.size() > 4) continue;
            bool plain = true;
            for (auto w : words) {
                if (w.empty() || kFunctionWords.count(std::string(w))) plain = false;
                for (char c : w)
                    if (!((c >= 'a' && c <= 'z') || c == '-' || (c >= '0' && c <= '9'))) plain = false;
            }
            if (plain) out.emplace(key, japanese);
        }
    }
    return out;
}

bool readFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return true;
}




bool hasJapanese(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        if (text::isJapanese(text::decode(s, i))) return true;
    }
    return false;
}

// A translation worth keeping: Japanese, short, no notes or Latin letters.
bool goodTranslation(std::string_view t) {
    if (t.empty() || t.size() > 60 || !hasJapanese(t)) return false;
    for (char c : t)
        if (text::isAsciiAlpha(c) || c == '(' || c == ')' || c == '[' || c == '/' || c == ';' ||
            c == '+' || text::isAsciiDigit(c) || c == ' ')
            return false;
    return true;
}

// A headword the transfer can look up: one lower-case word.
bool goodHeadword(std::string_view h) {
    if (h.empty() || h.size() > 40) return false;
    for (char c : h)
        if (!(text::isAsciiAlpha(c) || c == '-' || c == '\'' || c == '.')) return false;
    return true;
}

std::string trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

std::optional<WordClass> posClass(std::string_view pos) {
    if (pos == "n") return WordClass::Noun;
    if (pos == "v") return WordClass::Verb;
    if (pos == "adj") return WordClass::Adjective;
    if (pos == "adv") return WordClass::Adverb;
    if (pos == "pn") return WordClass::ProperNoun;
    if (pos == "prep") return WordClass::Preposition;
    if (pos == "pron") return WordClass::Pronoun;
    if (pos == "conj") return WordClass::Conjunction;
    if (pos == "article" || pos == "det") return WordClass::Determiner;
    if (pos == "num") return WordClass::Number;
    if (pos == "intj" || pos == "interj") return WordClass::Interjection;
    return std::nullopt;
}

struct Entry {
    WordClass wordClass;
    std::vector<std::string> translations;
};
using Entries = std::map<std::string, std::vector<Entry>>;

void addEntry(Entries& entries, const std::string& head, WordClass c,
              const std::vector<std::string>& translations, bool append = true) {
    auto& list = entries[head];
    auto it =
        std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.wordClass == c; });
    if (it == list.end()) {
        list.push_back({c, {}});
        it = list.end() - 1;
    } else if (!append) {
        return;
    }
    for (const auto& t : translations)
        if (std::find(it->translations.begin(), it->translations.end(), t) ==
            it->translations.end())
            it->translations.push_back(t);
}


// English-Japanese: "headword /pron/ <pos>" then numbered translation lines, each followed
// by an English gloss.
void readEngJpn(const std::string& index, const std::string& dict, Entries& entries) {
    forEachEntry(index, dict, [&](const std::vector<std::string_view>& lines) {
        std::string_view first = lines[0];
        auto lt = first.rfind('<'), gt = first.rfind('>');
        if (lt == std::string_view::npos || gt < lt) return;
        auto cls = posClass(first.substr(lt + 1, gt - lt - 1));
        if (!cls) return;
        // The headword is what precedes the pronunciation (or the part of speech).
        auto slash = first.find(" /");
        std::string head = trim(first.substr(0, std::min(slash, lt)));
        head = text::lower(head);
        if (!goodHeadword(head)) return;
        std::vector<std::string> translations;
        for (size_t k = 1; k < lines.size(); ++k) {
            std::string line = trim(lines[k]);
            if (!hasJapanese(line)) continue;
            // Drop sense numbers ("1. ", " 2.").
            for (auto item : text::split(line, ',')) {
                std::string t = trim(item);
                while (!t.empty() && (text::isAsciiDigit(t[0]) || t[0] == '.' || t[0] == ' '))
                    t.erase(0, 1);
                auto dot = t.find(' ');
                if (dot != std::string::npos) t = t.substr(0, dot);
                if (goodTranslation(t)) translations.push_back(t);
            }
        }
        if (!translations.empty()) addEntry(entries, head, *cls, translations);
    });
}

// Japanese-English: what each common Japanese word's first sense means in English. Used to
// rank (a Japanese word whose first gloss is the English headword goes first) and to add
// common words the English-Japanese data lacks.
struct JpnGloss {
    std::string japanese;
    WordClass wordClass;
    bool common;
};

void readJpnEng(const std::string& index, const std::string& dict,
                std::unordered_map<std::string, std::vector<JpnGloss>>& byEnglish,
                std::unordered_set<std::string>& suruNouns) {
    forEachEntry(index, dict, [&](const std::vector<std::string_view>& lines) {
        if (lines.size() < 2) return;
        std::string_view header = lines[0];
        bool common = header.find("[ichi1]") != std::string_view::npos ||
                      header.find("[news1]") != std::string_view::npos ||
                      header.find("[spec1]") != std::string_view::npos;
        // The first written form: tags in brackets and notes in parentheses skipped.
        std::string head;
        {
            std::string h = std::string(header);
            size_t i = 0;
            while (i < h.size()) {
                if (h[i] == ' ') {
                    ++i;
                } else if (h[i] == '[') {
                    i = h.find(']', i);
                    i = i == std::string::npos ? h.size() : i + 1;
                } else if (h[i] == '(') {
                    i = h.find(')', i);
                    i = i == std::string::npos ? h.size() : i + 1;
                } else {
                    size_t end = h.find(" /", i);
                    head =
                        trim(h.substr(i, end == std::string::npos ? std::string::npos : end - i));
                    break;
                }
            }
        }
        if (!goodTranslation(head)) return;
        std::optional<WordClass> cls;
        std::string gloss;
        for (size_t k = 1; k < lines.size() && gloss.empty(); ++k) {
            std::string line = trim(lines[k]);
            if (line.empty() || line.find("Note:") != std::string::npos) continue;
            if (text::startsWith(line, "1. ")) line = trim(line.substr(3));
            if (line.empty()) continue;
            if (line[0] == '(') {
                // (A noun that takes する: 実行, 発展.)
                if (line.find("takes the aux. verb suru") != std::string::npos)
                    suruNouns.insert(head);
                if (cls) continue;
                if (line.find("Ichidan verb") != std::string::npos ||
                    line.find("Godan verb") != std::string::npos ||
                    line.find("suru verb") != std::string::npos)
                    cls = WordClass::Verb;
                else if (line.find("adjective (keiyoushi)") != std::string::npos ||
                         line.find("adjectival nouns") != std::string::npos)
                    cls = WordClass::Adjective;
                else if (line.find("adverb") != std::string::npos)
                    cls = WordClass::Adverb;
                else if (line.find("noun") != std::string::npos)
                    cls = WordClass::Noun;
                continue;
            }
            if (text::isAsciiDigit(line[0]) || line[0] == '{') break;
            gloss = line;
        }
        if (!cls || gloss.empty()) return;
        for (auto item : text::split(gloss, ',')) {
            std::string g = text::lower(trim(item));
            if (*cls == WordClass::Verb) {
                if (!text::startsWith(g, "to ")) continue;
                g = g.substr(3);
            }
            if (!goodHeadword(g)) continue;
            byEnglish[g].push_back({head, *cls, common});
        }
    });
}

void readWordnet(const std::string& dir, std::map<std::string, std::vector<std::string>>& forms) {
    for (const char* name : {"verb.exc", "noun.exc", "adj.exc", "adv.exc"}) {
        std::string textData;
        if (!readFile(dir + "/" + name, &textData)) {
            std::cerr << "dictgen: warning: cannot read " << dir << "/" << name << "\n";
            continue;
        }
        for (auto line : text::split(textData, '\n')) {
            auto f = text::split(line, ' ');
            if (f.size() < 2 || !goodHeadword(f[0])) continue;
            for (size_t k = 1; k < f.size(); ++k) {
                std::string base(f[k]);
                if (!goodHeadword(base) || base == f[0]) continue;
                auto& list = forms[std::string(f[0])];
                if (std::find(list.begin(), list.end(), base) == list.end()) list.push_back(base);
            }
        }
    }
}

bool isClosedClass(WordClass c) {
    return c == WordClass::Pronoun || c == WordClass::Determiner || c == WordClass::Preposition ||
           c == WordClass::Conjunction || c == WordClass::Auxiliary || c == WordClass::Particle;
}

bool write(const std::string& path, const Entries& entries,
           const std::map<std::string, std::vector<std::string>>& forms) {
    std::string strings;
    struct Rec {
        uint32_t keyOff;
        uint8_t keyLen, cls;
        uint16_t count;
        uint32_t transOff;
    };
    std::vector<Rec> recs;
    for (const auto& [head, list] : entries) {
        uint32_t keyOff = static_cast<uint32_t>(strings.size());
        strings += head;
        for (const auto& e : list) {
            Rec r{keyOff, static_cast<uint8_t>(head.size()), static_cast<uint8_t>(e.wordClass), 0,
                  static_cast<uint32_t>(strings.size())};
            for (const auto& t : e.translations) {
                if (t.size() > 255 || r.count >= kMaxTranslations) continue;
                strings += static_cast<char>(t.size());
                strings += t;
                ++r.count;
            }
            if (r.count) recs.push_back(r);
        }
    }
    struct FormRec {
        uint32_t off, baseOff;
        uint8_t len, baseLen;
    };
    std::vector<FormRec> formRecs;
    for (const auto& [form, bases] : forms) {
        uint32_t off = static_cast<uint32_t>(strings.size());
        strings += form;
        for (const auto& b : bases) {
            formRecs.push_back({off, static_cast<uint32_t>(strings.size()),
                                static_cast<uint8_t>(form.size()), static_cast<uint8_t>(b.size())});
            strings += b;
        }
    }
    uint32_t entriesOff = fmt::kHeaderSize;
    uint32_t formsOff = entriesOff + static_cast<uint32_t>(recs.size()) * fmt::kEntrySize;
    uint32_t stringsOff = formsOff + static_cast<uint32_t>(formRecs.size()) * fmt::kFormSize;
    std::vector<unsigned char> out(stringsOff + strings.size());
    std::memcpy(out.data(), fmt::kMagic, 8);
    fmt::writeU32(&out[fmt::kOffVersion], fmt::kVersion);
    fmt::writeU32(&out[fmt::kOffEntryCount], static_cast<uint32_t>(recs.size()));
    fmt::writeU32(&out[fmt::kOffEntries], entriesOff);
    fmt::writeU32(&out[fmt::kOffFormCount], static_cast<uint32_t>(formRecs.size()));
    fmt::writeU32(&out[fmt::kOffForms], formsOff);
    fmt::writeU32(&out[fmt::kOffStrings], stringsOff);
    fmt::writeU32(&out[fmt::kOffStringsSize], static_cast<uint32_t>(strings.size()));
    for (size_t i = 0; i < recs.size(); ++i) {
        unsigned char* p = &out[entriesOff + i * fmt::kEntrySize];
        fmt::writeU32(p, recs[i].keyOff);
        p[4] = recs[i].keyLen;
        p[5] = recs[i].cls;
        fmt::writeU16(p + 6, recs[i].count);
        fmt::writeU32(p + 8, recs[i].transOff);
    }
    for (size_t i = 0; i < formRecs.size(); ++i) {
        unsigned char* p = &out[formsOff + i * fmt::kFormSize];
        fmt::writeU32(p, formRecs[i].off);
        p[4] = formRecs[i].len;
        p[5] = formRecs[i].baseLen;
        fmt::writeU32(p + 8, formRecs[i].baseOff);
    }
    std::memcpy(out.data() + stringsOff, strings.data(), strings.size());
    std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f.write(reinterpret_cast<const char*>(out.data()),
                     static_cast<std::streamsize>(out.size())))
            return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string ejIndex, ejDict, jeIndex, jeDict, wordnet, outPath, compdic;
    std::vector<std::string> cores;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& v) {
            if (i + 1 < argc) v = argv[++i];
        };
        if (a == "--eng-jpn" && i + 2 < argc) {
            ejIndex = argv[++i];
            ejDict = argv[++i];
        } else if (a == "--jpn-eng" && i + 2 < argc) {
            jeIndex = argv[++i];
            jeDict = argv[++i];
        } else if (a == "--compdic") {
            next(compdic);
        } else if (a == "--wordnet") {
            next(wordnet);
        } else if (a == "--core" && i + 1 < argc) {
            cores.emplace_back(argv[++i]);
        } else if (a == "--out") {
            next(outPath);
        } else {
            std::cerr << "dictgen: unknown argument " << a << "\n";
            return 2;
        }
    }
    if (ejIndex.empty() || cores.empty() || outPath.empty()) {
        std::cerr << "usage: dictgen --eng-jpn <index> <dict.dz> [--jpn-eng <index> <dict.dz>] "
                     "[--wordnet <dir>] --core <tsv> --out <file>\n";
        return 2;
    }
    std::string error;
    std::vector<std::shared_ptr<wb::engine::MemoryLexicon>> coreLexicons;
    for (const auto& core : cores) {
        coreLexicons.push_back(
            wb::engine::lexiconFromTsvFile(core, wb::engine::kDictSystem, &error));
        if (!coreLexicons.back()) {
            std::cerr << "dictgen: " << error << "\n";
            return 1;
        }
    }
    std::string ejIndexText, ejDictText;
    if (!readFile(ejIndex, &ejIndexText) || !readGzip(ejDict, &ejDictText)) {
        std::cerr << "dictgen: cannot read " << ejIndex << " or " << ejDict << "\n";
        return 1;
    }
    Entries dictEntries;
    readEngJpn(ejIndexText, ejDictText, dictEntries);

    std::unordered_map<std::string, std::vector<JpnGloss>> byEnglish;
    std::unordered_set<std::string> suruNouns;
    if (!jeIndex.empty()) {
        std::string jeIndexText, jeDictText;
        if (!readFile(jeIndex, &jeIndexText) || !readGzip(jeDict, &jeDictText)) {
            std::cerr << "dictgen: cannot read " << jeIndex << " or " << jeDict << "\n";
            return 1;
        }
        readJpnEng(jeIndexText, jeDictText, byEnglish, suruNouns);
    }

    // Rank: translations confirmed by the Japanese-English data first, common words before
    // rare ones; then add common Japanese words for English words with no entry of that class.
    for (auto& [head, list] : dictEntries) {
        auto it = byEnglish.find(head);
        if (it == byEnglish.end()) continue;
        for (auto& e : list) {
            auto rank = [&](const std::string& t) {
                for (const auto& g : it->second)
                    if (g.japanese == t && g.wordClass == e.wordClass) return g.common ? 0 : 1;
                return 2;
            };
            std::stable_sort(
                e.translations.begin(), e.translations.end(),
                [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
        }
    }
    // A verb glossed by its suru-noun alone ("perform": 実行, "develop": 発展) is that noun and
    // する, where the Japanese-English data says the noun takes する; as it stands the grammar
    // would inflect a noun (実行ます).
    for (auto& [head, list] : dictEntries)
        for (auto& e : list)
            if (e.wordClass == WordClass::Verb)
                for (auto& t : e.translations)
                    if (suruNouns.count(t)) t += "する";
    for (const auto& [english, glosses] : byEnglish) {
        for (const auto& g : glosses) {
            if (!g.common) continue;
            auto& list = dictEntries[english];
            bool hasClass = std::any_of(list.begin(), list.end(),
                                        [&](const Entry& e) { return e.wordClass == g.wordClass; });
            std::string t = g.japanese;
            // A suru-noun gloss "to study" names 勉強: the verb is 勉強する.
            if (g.wordClass == WordClass::Verb && wb::engine::text::toU32(t).size() > 0) {
                char32_t last = wb::engine::text::toU32(t).back();
                static const std::u32string verbEnds = U"うくぐすつぬぶむる";
                if (verbEnds.find(last) == std::u32string::npos) t += "する";
            }
            if (!hasClass) list.push_back({g.wordClass, {t}});
        }
    }
    // A regular plural or verb form listed as its own headword ("books") would hide the
    // translations of its base word; the transfer finds the base itself.
    auto hasClass = [&](const std::string& head, WordClass c) {
        auto it = dictEntries.find(head);
        return it != dictEntries.end() &&
               std::any_of(it->second.begin(), it->second.end(),
                           [&](const Entry& e) { return e.wordClass == c; });
    };
    auto isRegularForm = [&](const std::string& head, WordClass c) {
        auto cut = [&](size_t n) {
            return head.size() > n + 2 ? head.substr(0, head.size() - n) : "";
        };
        if (c == WordClass::Noun || c == WordClass::Verb) {
            if (text::endsWith(head, "ies") && hasClass(cut(3) + "y", c)) return true;
            if (text::endsWith(head, "es") && hasClass(cut(2), c)) return true;
            if (text::endsWith(head, "s") && !text::endsWith(head, "ss") && hasClass(cut(1), c))
                return true;
        }
        if (c == WordClass::Verb || c == WordClass::Adjective || c == WordClass::Noun) {
            if (text::endsWith(head, "ed") &&
                (hasClass(cut(2), WordClass::Verb) || hasClass(cut(1), WordClass::Verb)))
                return c != WordClass::Noun;
            if (text::endsWith(head, "ing") &&
                (hasClass(cut(3), WordClass::Verb) || hasClass(cut(3) + "e", WordClass::Verb)))
                return c == WordClass::Verb;
        }
        return false;
    };
    for (auto& entry : dictEntries) {
        // Named, not a structured binding: clang 14 cannot capture a binding in a lambda.
        const std::string& head = entry.first;
        auto& list = entry.second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Entry& e) { return isRegularForm(head, e.wordClass); }),
                   list.end());
    }
    for (auto it = dictEntries.begin(); it != dictEntries.end();) {
        if (it->second.empty())
            it = dictEntries.erase(it);
        else
            ++it;
    }

    // The core lexicon comes first for its headwords: its classes first, its translations
    // first; closed-class words keep only the core's translations.
    Entries entries;
    // A class a lexicon writes with the translation "-" is not the word's in these texts
    // ("previously" is no noun): the dictionaries' readings of it are left out.
    std::set<std::pair<std::string, WordClass>> withheld;
    std::map<std::string, std::vector<std::string>> forms;
    if (!wordnet.empty()) readWordnet(wordnet, forms);
    for (size_t c = 0; c < cores.size(); ++c) {
        const auto& coreLex = coreLexicons[c];
        std::string coreText;
        readFile(cores[c], &coreText);
        for (auto line : text::split(coreText, '\n')) {
            auto f = text::split(line, '\t');
            if (f.size() != 3 || line.empty() || line[0] == '#') continue;
            std::string head = text::lower(f[0]);
            if (f[1] == "=") {
                auto& list = forms[head];
                list.insert(list.begin(), std::string(f[2]));
                continue;
            }
            for (const auto& e : coreLex->lookup(head)) {
                if (e.translations.size() == 1 && e.translations.front() == "-") {
                    withheld.insert({head, e.wordClass});
                    continue;
                }
                if (c == 0) {
                    addEntry(entries, head, e.wordClass, e.translations, false);
                    continue;
                }
                // A term lexicon: its translations before the core's of that class.
                auto& list = entries[head];
                auto it = std::find_if(list.begin(), list.end(), [&](const Entry& x) {
                    return x.wordClass == e.wordClass;
                });
                if (it == list.end()) {
                    list.push_back({e.wordClass, e.translations});
                    continue;
                }
                std::vector<std::string> merged = e.translations;
                for (const auto& t : it->translations)
                    if (std::find(merged.begin(), merged.end(), t) == merged.end())
                        merged.push_back(t);
                if (merged.size() != it->translations.size() || merged != it->translations)
                    it->translations = std::move(merged);
            }
        }
    }
    for (auto& [head, list] : dictEntries) {
        for (auto& e : list) {
            if (withheld.count({head, e.wordClass})) continue;
            auto existing = entries.find(head);
            if (existing != entries.end()) {
                bool coreHas =
                    std::any_of(existing->second.begin(), existing->second.end(),
                                [&](const Entry& c) { return c.wordClass == e.wordClass; });
                if (coreHas && isClosedClass(e.wordClass)) continue;
                // A core word keeps its own classes only: the dictionary's other senses of
                // grammar words ("the" as an adverb) would mislead the grammar.
                if (!coreHas && isClosedClass(existing->second.front().wordClass)) continue;
            }
            addEntry(entries, head, e.wordClass, e.translations);
        }
    }
    // Compound terms of computing the other sources lack, as nouns; not where the first word
    // can be a verb ("open file" would hide the instruction "Open file ...").
    size_t compounds = 0;
    if (!compdic.empty()) {
        std::string raw, utf8;
        if (!readFile(compdic, &raw) || !eucJpToUtf8(raw, &utf8)) {
            std::cerr << "dictgen: cannot read " << compdic << "\n";
            return 1;
        }
        for (const auto& [key, japanese] : readCompdic(utf8)) {
            if (entries.count(key) || withheld.count({key, WordClass::Noun})) continue;
            const std::string first = key.substr(0, key.find(' '));
            auto it = entries.find(first);
            const bool verb = it != entries.end() &&
                              std::any_of(it->second.begin(), it->second.end(), [](const Entry& e) {
                                  return e.wordClass == WordClass::Verb;
                              });
            if (verb) continue;
            addEntry(entries, key, WordClass::Noun, {japanese});
            ++compounds;
        }
    }
    if (!write(outPath, entries, forms)) {
        std::cerr << "dictgen: cannot write " << outPath << "\n";
        return 1;
    }
    std::cout << "dictgen: " << entries.size() << " headwords (" << compounds
              << " compound terms from compdic), " << forms.size()
              << " irregular forms -> " << outPath << "\n";
    return 0;
}
