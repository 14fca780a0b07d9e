// The filters of the similar search never turn away a hit: the vector bound never falls under
// the full rate, the index scan passes exactly the entries the per-entry matcher passes, and
// the engine's hits are exactly those of the unfiltered walk (every live entry rated in full).

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "sjis.h"
#include "test_files.h"
#include "transmem/engine/database_index.h"
#include "transmem/engine/trans_mem_dict.h"
#include "transmem/engine/unit_index.h"
#include "transmem/support/serializer.h"

namespace {

using namespace quintaris::engine::tm;
namespace fs = std::filesystem;

// Sentences made to stress the bound: variations of a few bases (a word or a character
// replaced, dropped, added or repeated), frequent words, short texts, and long ones whose
// vectors are nearly full.
std::vector<std::string> englishSentences() {
    const std::vector<std::string> vocabulary = {
        "the",     "a",       "of",       "to",     "and",      "file",    "files",    "directory",
        "options", "option",  "command",  "line",   "print",    "printed", "value",    "values",
        "server",  "client",  "network",  "user",   "users",    "create",  "created",  "creates",
        "list",    "lists",   "default",  "name",   "names",    "project", "instance", "region",
        "zone",    "flag",    "flags",    "output", "format",   "is",      "are",      "was",
        "this",    "that",    "it",       "with",   "children", "mice",    "went",     "better"};
    std::vector<std::string> out = {
        "The file is printed to the standard output.",
        "The files are printed to the standard output.",
        "The file was printed to standard output!",
        "Print the file.",
        "file",
        "the the the",
        "a",
        "Create a new instance in the default zone with the given name.",
        "Creates a new instance in the default region with the given names.",
        "List the instances of the project.",
        "This option is the default.",
        "Children went to the server; mice went to the client.",
        "   ",
        "!!! ??? ...",
    };
    std::mt19937 rng(17);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    for (int base = 0; base < 6; ++base) {
        std::vector<std::string> words;
        const std::size_t length = base < 3 ? 4 + pick(8) : 40 + pick(60);  // long ones fill the vector
        for (std::size_t i = 0; i < length; ++i) words.push_back(vocabulary[pick(vocabulary.size())]);
        for (int variant = 0; variant < 5; ++variant) {
            auto v = words;
            switch (variant) {
            case 1: v[pick(v.size())] = vocabulary[pick(vocabulary.size())]; break;
            case 2: v.erase(v.begin() + static_cast<long>(pick(v.size()))); break;
            case 3: v.insert(v.begin() + static_cast<long>(pick(v.size())), vocabulary[pick(vocabulary.size())]); break;
            case 4: v.insert(v.end(), v.begin(), v.begin() + static_cast<long>(v.size() / 2)); break;
            default: break;
            }
            std::string s;
            for (const auto& w : v) s += (s.empty() ? "" : " ") + w;
            out.push_back(s + ".");
        }
    }
    return out;
}

std::vector<std::string> japaneseSentences() {
    const std::vector<std::string> characters = {
        "フ", "ァ", "イ", "ル", "を", "作", "成", "す", "る", "の", "は", "が", "に", "東", "京",
        "都", "天", "気", "晴", "れ", "雨", "日", "本", "語", "文", "書", "出", "力", "一", "覧"};
    std::vector<std::string> out = {
        "東京都の天気は晴れです。", "東京都の天気は雨です。", "大阪府の天気は晴れです。",
        "京都の天気は曇りです。",   "東京都の天気は晴れ",     "天気",
        "東",                       "晴れの日は東京都へ行く。", "東京東京東京東京",
        "ファイルを作成する。",     "ファイル、ファイル。",   "　東京　都　",
        "ABCファイルを作成するabc", "１２３４５６７８",       "。、「」",
    };
    std::mt19937 rng(29);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    for (int base = 0; base < 6; ++base) {
        std::vector<std::string> chars;
        const std::size_t length = base < 3 ? 4 + pick(12) : 120 + pick(120);  // long ones fill the vector
        for (std::size_t i = 0; i < length; ++i) chars.push_back(characters[pick(characters.size())]);
        for (int variant = 0; variant < 5; ++variant) {
            auto v = chars;
            switch (variant) {
            case 1: v[pick(v.size())] = characters[pick(characters.size())]; break;
            case 2: v.erase(v.begin() + static_cast<long>(pick(v.size()))); break;
            case 3: v.insert(v.begin() + static_cast<long>(pick(v.size())), characters[pick(characters.size())]); break;
            case 4: v.insert(v.end(), v.begin(), v.begin() + static_cast<long>(v.size() / 2)); break;
            default: break;
            }
            std::string s;
            for (const auto& c : v) s += c;
            out.push_back(s);
        }
    }
    for (auto& s : out) s = sjis(s);
    return out;
}

struct Language {
    int code;
    std::vector<std::string> sentences;
};

std::vector<Language> languages() { return {{1, englishSentences()}, {2, japaneseSentences()}}; }

const std::vector<std::string>& sortedUnits(const ICookedSentence& s) {
    if (const auto* e = dynamic_cast<const CookedSentenceE*>(&s)) return e->getSortedMorphs();
    return dynamic_cast<const CookedSentenceJ&>(s).getSortedMorphs();
}

TEST(SearchFilterTest, TheVectorBoundIsNeverUnderTheFullRate) {
    for (const Language& language : languages()) {
        const auto factory = ILangFactory::createLangFactory(language.code);
        std::vector<std::shared_ptr<ICookedSentence>> cooked;
        for (const auto& s : language.sentences)
            cooked.push_back(factory->createCookedSentence(s, false, false));
        int tight = 0;
        for (const auto& text : language.sentences) {
            const auto query = factory->createCookedSentence(text, true, false);
            if (sortedUnits(*query).empty()) continue;
            const auto diff = factory->createSentenceDiff(*query, 0);
            const SimilarRateBound bound(sortedUnits(*query), language.code == 1);
            for (std::size_t i = 0; i < cooked.size(); ++i) {
                const int rate = diff->diffMatch(*cooked[i], nullptr, kSimilar, nullptr, nullptr, true);
                const int upper = bound.upperRate(cooked[i]->getFeatureVector());
                EXPECT_GE(upper, rate) << "language " << language.code << " query " << hexBytes(text)
                                       << " candidate " << hexBytes(language.sentences[i]);
                if (upper < 80) ++tight;
            }
        }
        EXPECT_GT(tight, 0) << "the bound turns nothing away in language " << language.code;
    }
}

// The scan of a similar search against the per-entry matcher, entry by entry.
TEST(SearchFilterTest, TheSimilarScanPassesWhatTheMatcherPasses) {
    for (const Language& language : languages()) {
        const auto factory = ILangFactory::createLangFactory(language.code);
        DatabaseIndex index;
        index.setupIndex((scratchDir() / "scan.ty2").string(), language.code == 1 ? "en" : "ja");
        std::vector<FeatureVector> vectors;
        std::vector<bool> patterns;
        uint32_t offset = kFirstRecordOffset;
        for (const auto& s : language.sentences) {
            for (bool pattern : {false, true}) {
                const auto c = factory->createCookedSentence(s, false, false);
                vectors.push_back(c->getFeatureVector());
                patterns.push_back(pattern);
                index.addEntry({c->getFeatureVector(), offset += 10, pattern});
            }
        }
        for (uint32_t i = 0; i < index.size(); i += 7) index.deleteEntry(i);
        std::vector<std::string> queries = language.sentences;
        queries.push_back("");
        for (const auto& text : queries) {
            const auto query = factory->createCookedSentence(text, true, false);
            for (int minRate : {0, 1, 10, 50, 64, 80, 100}) {
                const int effective = candidateMinRate(kSimilar, minRate);
                std::vector<std::tuple<uint32_t, int, bool>> expected, found;
                for (uint32_t i = 0; i < index.size(); ++i) {
                    if (i % 7 == 0) continue;  // deleted
                    IndexEntryWithMatchingRate c{i, 100, false};
                    if (FeatVecFuzzyMatcherByThis(query->getFeatureVector(), vectors[i], patterns[i],
                                                  kSimilar, effective, c))
                        expected.emplace_back(c.index, c.rate, c.patternMatch);
                }
                for (const auto& c : index.getMatchingEntries(query->getFeatureVector(), kSimilar,
                                                              minRate, 0))
                    found.emplace_back(c.index, c.rate, c.patternMatch);
                EXPECT_EQ(found, expected) << "language " << language.code << " query "
                                           << hexBytes(text) << " rate " << minRate;
            }
        }
    }
}

// The engine's similar search against the unfiltered walk: every live entry rated in full.
// Checked on a new dictionary (its count filter still unbuilt), after reopening it (the filter
// read from the index file), with near copies added after that and one entry removed, and with
// its index file in the older layout that holds no filter.
std::vector<std::pair<uint32_t, int>> walkHits(const Language& language,
                                               const std::vector<std::string>& stored,
                                               const std::set<uint32_t>& removed,
                                               const std::string& text, int minRate) {
    const auto factory = ILangFactory::createLangFactory(language.code);
    const auto query = factory->createCookedSentence(text, true, false);
    const auto diff = factory->createSentenceDiff(*query, 0);
    std::vector<std::pair<uint32_t, int>> expected;
    // The walk from the last entry, as the engine reports its hits.
    for (uint32_t i = static_cast<uint32_t>(stored.size()); i-- > 0;) {
        if (removed.count(i)) continue;
        const auto c = factory->createCookedSentence(stored[i], false, false);
        IndexEntryWithMatchingRate m{i, 100, false};
        if (!FeatVecFuzzyMatcherByThis(query->getFeatureVector(), c->getFeatureVector(), c->isPattern(),
                                       kSimilar, candidateMinRate(kSimilar, minRate), m))
            continue;
        const int method = m.patternMatch ? kPattern : kSimilar;
        const int rate = diff->diffMatch(*c, nullptr, method, nullptr, nullptr, true);
        if (rate >= minRate) expected.emplace_back(i, rate);
    }
    return expected;
}

void expectWalkHits(TransMemDictionary* e, const Language& language, const std::vector<std::string>& stored,
                    const std::set<uint32_t>& removed, const char* stage) {
    const int other = language.code == 1 ? 2 : 1;
    for (const auto& text : language.sentences) {
        for (int minRate : {10, 50, 80, 95, 100}) {
            quintaris::BufferProxy proxy;
            std::vector<MatchingResult> hits;
            ASSERT_EQ(e->searchEntries(language.code, other, text.c_str(), kSimilar, minRate, 0,
                                       proxy.handleSlot()),
                      0);
            proxy.getSerializer().loadCompoundContainer(hits);
            std::vector<std::pair<uint32_t, int>> found;
            for (const auto& h : hits) found.emplace_back(h.index, h.matchingRate);
            EXPECT_EQ(found, walkHits(language, stored, removed, text, minRate))
                << stage << ": language " << language.code << " query " << hexBytes(text) << " rate " << minRate;
        }
    }
}

// The header's second reserved integer: 3 when the entries lie in mapped arrays (2 for the
// earlier layout when its count filter's recent entries follow the entry list).
std::size_t filterFlagAt(const std::string& bytes) {
    tallvane::BufferedInputSerializer head(reinterpret_cast<const unsigned char*>(bytes.data()), 1024);
    for (int k = 0; k < 3; ++k) head.unpackULong();
    return head.source().position();
}

uint32_t wordAt(const std::string& bytes, std::size_t at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(bytes.at(at + k));
    return v;
}

// The index file as a writer of the earlier layout leaves it: every entry as packed numbers
// (offset, pattern flag, the vector's two arrays of 8 words), then, with `filter`, the count
// filter's recent entries from the next multiple of 4 bytes; the header's second reserved
// integer `flag` (0, or 2 for a filter that follows). Made from a file of the current layout:
// a head of 16 words at 1024 (magic, version, entries, chain buckets, hash words, filter
// flag), then each array from a multiple of 4096 bytes.
std::string earlierLayout(const std::string& bytes, bool filter, uint32_t flag) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    tallvane::BufferedInputSerializer in(data, 1024);
    uint32_t fields[5];
    for (uint32_t& f : fields) f = in.unpackULong();
    std::string text, name;
    in >> text >> name;
    EXPECT_EQ(fields[3], 3u) << "not the current layout";
    const uint32_t count = wordAt(bytes, 1032), buckets = wordAt(bytes, 1036), hashWords = wordAt(bytes, 1040);
    if (filter) {
        EXPECT_EQ(wordAt(bytes, 1044), 1u) << "the file holds no count filter";
    }
    uint64_t at = 1024 + 64;
    const auto place = [&at](uint64_t n) {
        at = (at + 4095) / 4096 * 4096;
        const uint64_t from = at;
        at += n;
        return from;
    };
    const uint64_t offsets = place(4 * uint64_t(count)), patterns = place(count);
    place(2 * uint64_t(count));   // bit counts
    place(16 * uint64_t(count));  // folded halves
    const uint64_t bitsA = place(32 * uint64_t(count)), bitsB = place(32 * uint64_t(count));
    place(4 * uint64_t(buckets));
    place(4 * uint64_t(count));
    place(4 * uint64_t(hashWords));
    const std::string recent = bytes.substr((at + 3) / 4 * 4);

    tallvane::BufferedOutputSerializer head, list, block;
    fields[3] = flag;
    for (uint32_t f : fields) head.packULong(f);
    head << text << name;
    list.packULong(count);
    for (uint32_t i = 0; i < count; ++i) {
        list.packULong(wordAt(bytes, offsets + 4 * i));
        list.packULong(static_cast<unsigned char>(bytes[patterns + i]));
        for (uint64_t half : {bitsA, bitsB}) {
            uint32_t words[8];
            for (int w = 0; w < 8; ++w) words[w] = wordAt(bytes, half + 32 * i + 4 * w);
            list.storeArray(words, 8);
        }
    }
    block.packULong(static_cast<uint32_t>(list.sink().size()));
    std::string out(reinterpret_cast<const char*>(head.sink().data()), head.sink().size());
    out.resize(1024, '\0');
    out.append(reinterpret_cast<const char*>(block.sink().data()), block.sink().size());
    out.append(reinterpret_cast<const char*>(list.sink().data()), list.sink().size());
    if (filter) {
        out.resize((out.size() + 3) / 4 * 4, '\0');
        out += recent;
    }
    return out;
}

// The index file as an older writer left it: no count filter after the entry list, and the
// header's second reserved integer 0 (or 2, as a writer that keeps the header it read).
void dropCountFilter(const std::string& indexPath, bool keepFlag = false) {
    writeFile(indexPath, earlierLayout(readFile(indexPath), false, keepFlag ? 2 : 0));
}

TEST(SearchFilterTest, SimilarSearchFindsWhatTheUnfilteredWalkFinds) {
    for (const Language& language : languages()) {
        const std::string path = (scratchDir() / "filter.ty2").string();
        const int other = language.code == 1 ? 2 : 1;
        const std::string otherText = language.code == 1 ? sjis("訳") : "translation";
        std::vector<std::string> stored = language.sentences;
        std::set<uint32_t> removed = {3};
        TransMemDictionary* e = createTranslationMemoryEngine();
        ASSERT_EQ(e->createDictionary(path.c_str()), 0);
        for (const auto& s : stored) ASSERT_GE(e->addEntry(language.code, other, s.c_str(), otherText.c_str(), "", 0), 0);
        ASSERT_EQ(e->removeEntry(3u), 0);
        expectWalkHits(e, language, stored, removed, "new");

        ASSERT_EQ(e->closeDictionary(), 0);
        ASSERT_EQ(e->openDictionary(path.c_str(), true, false), 0);
        expectWalkHits(e, language, stored, removed, "reopened");
        for (const auto& s : language.sentences) {
            stored.push_back(s);
            ASSERT_GE(e->addEntry(language.code, other, s.c_str(), otherText.c_str(), "", 0), 0);
        }
        const auto later = static_cast<uint32_t>(language.sentences.size() + 5);
        ASSERT_EQ(e->removeEntry(later), 0);
        removed.insert(later);
        expectWalkHits(e, language, stored, removed, "added after reopening");
        // A save after a few changes leaves the filter's lists as they were.
        const std::string lists = readFile(path + ".en.units");
        ASSERT_EQ(e->closeDictionary(), 0);
        EXPECT_EQ(readFile(path + ".en.units"), lists);
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        expectWalkHits(e, language, stored, removed, "reopened after adding");
        ASSERT_EQ(e->closeDictionary(), 0);

        // A save cut short after replacing the lists, before the index files: the index files
        // name the lists they follow, so the new lists are not taken for theirs.
        const std::string enIndex = readFile(path + ".en.idx"), jaIndex = readFile(path + ".ja.idx");
        fs::remove(path + ".en.idx");
        ASSERT_EQ(e->openDictionary(path.c_str(), false, true), 0);  // rebuilt: new lists
        ASSERT_EQ(e->closeDictionary(), 0);
        EXPECT_NE(readFile(path + ".en.units"), lists);
        writeFile(path + ".en.idx", enIndex);
        writeFile(path + ".ja.idx", jaIndex);
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        expectWalkHits(e, language, stored, removed, "lists replaced since the index file");
        ASSERT_EQ(e->closeDictionary(), 0);
        fs::remove(path + ".en.units");
        fs::remove(path + ".ja.units");
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        expectWalkHits(e, language, stored, removed, "lists missing");
        ASSERT_EQ(e->closeDictionary(), 0);

        // The earlier layout of the entries, its count filter following them, reads the old way.
        for (const char* name : {".en.idx", ".ja.idx"})
            writeFile(path + name, earlierLayout(readFile(path + name), true, 2));
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        expectWalkHits(e, language, stored, removed, "earlier layout with its filter");
        ASSERT_EQ(e->closeDictionary(), 0);
        const std::string earlier = readFile(path + ".en.idx");
        ASSERT_EQ(e->openDictionary(path.c_str(), true, false), 0);
        ASSERT_EQ(e->closeDictionary(), 0);
        EXPECT_EQ(readFile(path + ".en.idx"), earlier) << "nothing changed: the file stays as it is";

        // Written again in the current layout once the memory changes.
        ASSERT_EQ(e->openDictionary(path.c_str(), true, false), 0);
        stored.push_back(language.sentences[1]);
        ASSERT_GE(e->addEntry(language.code, other, stored.back().c_str(), otherText.c_str(), "", 0), 0);
        ASSERT_EQ(e->closeDictionary(), 0);
        for (const char* name : {".en.idx", ".ja.idx"}) {
            const std::string bytes = readFile(path + name);
            EXPECT_EQ(bytes[filterFlagAt(bytes)], 3) << name;
        }
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        expectWalkHits(e, language, stored, removed, "written again after the earlier layout");
        ASSERT_EQ(e->closeDictionary(), 0);

        dropCountFilter(path + ".en.idx");
        dropCountFilter(path + ".ja.idx");
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        expectWalkHits(e, language, stored, removed, "older index file");
        // Opening with rebuilding allowed gives the older files their filter, entries in place.
        ASSERT_EQ(e->openDictionary(path.c_str(), false, true), 0);
        for (const char* name : {".en.idx", ".ja.idx"}) {
            const std::string bytes = readFile(path + name);
            EXPECT_EQ(bytes[filterFlagAt(bytes)], 3) << name;
        }
        expectWalkHits(e, language, stored, removed, "older index file given its filter");
        ASSERT_EQ(e->closeDictionary(), 0);
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        expectWalkHits(e, language, stored, removed, "reopened with the filter given");
        ASSERT_EQ(e->closeDictionary(), 0);

        dropCountFilter(path + ".en.idx", true);
        dropCountFilter(path + ".ja.idx", true);
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        expectWalkHits(e, language, stored, removed, "filter cut off, flag kept");
        e->terminate();
    }
}

// The count filter keeps every entry whose common keys with the query (each copy once) reach the
// rate, whether it is in the built lists, added since, or read back from the stored form; with
// every list kept, it keeps no other. Keys come from a small alphabet, so entries share many and
// repeat some; with a low list limit the ten most frequent keys keep no list.
TEST(SearchFilterTest, TheCountFilterKeepsTheEntriesThatReachTheRate) {
    std::mt19937 rng(41);
    // Half the keys from ten frequent ones, half from 290 rarer ones.
    const auto key = [&] { return static_cast<uint32_t>(rng() % 2 ? rng() % 10 : 10 + rng() % 290); };
    const auto makeKeys = [&](std::size_t length) {
        std::vector<uint32_t> keys;
        for (std::size_t k = 0; k < length; ++k) keys.push_back(key());
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    std::vector<std::vector<uint32_t>> stored;
    for (int i = 0; i < 600; ++i) {
        if (i % 3 == 0 && !stored.empty()) {  // a near copy of an earlier entry
            auto keys = stored[rng() % stored.size()];
            if (!keys.empty()) keys[rng() % keys.size()] = key();
            std::sort(keys.begin(), keys.end());
            stored.push_back(keys);
        } else {
            stored.push_back(makeKeys(rng() % 25));
        }
    }
    const auto common = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        std::vector<uint32_t> both;
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
        return static_cast<long>(both.size());
    };
    const auto check = [&](UnitIndex& index, const char* stage, bool exact) {
        int answered = 0;
        for (int query = 0; query < 30; ++query) {
            const auto q = query % 2 ? stored[rng() % stored.size()] : makeKeys(1 + rng() % 25);
            if (q.empty()) continue;
            for (int minRate : {1, 30, 64, 80, 100}) {
                std::vector<uint32_t> expected, found;
                for (uint32_t i = 0; i < stored.size(); ++i)
                    if (common(q, stored[i]) * 200 >= long(minRate) * long(q.size() + stored[i].size()))
                        expected.push_back(i);
                if (!index.candidates(q, minRate, found)) continue;  // too common to pick from
                ++answered;
                if (exact) {
                    EXPECT_EQ(found, expected) << stage << ", query " << query << ", rate " << minRate;
                } else {
                    EXPECT_TRUE(std::includes(found.begin(), found.end(), expected.begin(), expected.end()))
                        << stage << ", query " << query << ", rate " << minRate;
                    EXPECT_LT(found.size(), stored.size()) << stage << ", query " << query << ", rate " << minRate;
                }
            }
        }
        EXPECT_GT(answered, 0) << stage;
    };
    const auto base = stored;
    for (uint32_t limit : {4096u, 40u}) {
        stored = base;
        const bool exact = limit == 4096;
        UnitIndex index;
        index.setListLimit(limit);
        for (const auto& keys : stored) index.add(keys);
        check(index, "unbuilt", true);
        std::vector<unsigned char> base, recent;
        index.writeBase(base, 7);  // builds the lists
        index.baseStored(7);
        check(index, "built", exact);
        for (int i = 0; i < 100; ++i) {
            stored.push_back(makeKeys(rng() % 25));
            index.add(stored.back());
        }
        check(index, "built and added to", exact);
        ASSERT_FALSE(index.baseDue());
        index.writeRecent(recent);
        UnitIndex read;
        ASSERT_TRUE(read.read(base.data(), base.size(), recent.data(), recent.size(),
                              static_cast<uint32_t>(stored.size())));
        check(read, "read back", exact);
        // Recent entries stay out of the lists until they are rewritten, through builds.
        for (int i = 0; i < 300; ++i) {
            stored.push_back(makeKeys(rng() % 25));
            read.add(stored.back());
        }
        read.build();
        check(read, "read back, added to and built", exact);
        recent.clear();
        read.writeRecent(recent);
        UnitIndex again;
        ASSERT_TRUE(again.read(base.data(), base.size(), recent.data(), recent.size(),
                               static_cast<uint32_t>(stored.size())));
        check(again, "read back twice", exact);
    }
}

// A stored count filter that does not agree with itself, or whose recent entries follow other
// lists, is refused, not searched.
TEST(SearchFilterTest, ADamagedCountFilterIsRefused) {
    UnitIndex index;
    index.add({1, 2, 2, 3});
    index.add({2, 5});
    index.add({});
    std::vector<unsigned char> goodBase, goodRecent;
    index.writeBase(goodBase, 7);
    index.baseStored(7);
    index.add({4, 9});
    index.add({1, 1, 2});
    index.writeRecent(goodRecent);
    // The lists: magic, version, stamp (2), entries, keys, postings, list bytes, skips (0),
    // common keys (0), check sum; counts (11: 3 words); keys (14: 1 2 3 5); first postings
    // (18), first bytes (23) and first skips (28) per key; the lists' bytes (word 33:
    // 0 | 0 0 1 | 0 | 1), two bytes of padding. The recent entries: magic, version, stamp (2),
    // stored entries, recent entries, keys; counts (7: 2 words); keys (9: 4 9 1 1 2).
    const auto word = [](std::size_t n) { return 4 * n; };
    struct Damage {
        const char* what;
        bool inBase;
        std::size_t at;  // byte to change, or the size to cut to
        bool cut;
    };
    const Damage damages[] = {
        {"magic", true, 0, false},
        {"version", true, word(1), false},
        {"key count", true, word(5), false},
        {"common key count", true, word(9), false},
        {"check sum", true, word(10), false},
        {"count of an entry", true, word(11), false},
        {"keys out of order", true, word(14), false},
        {"a list start", true, word(19), false},
        {"a list's first byte", true, word(24), false},
        {"a list's first skip", true, word(29), false},
        {"an entry beyond the count", true, word(33), false},
        {"an entry of a later list beyond the count", true, word(33) + 1, false},
        {"padding", true, word(33) + 6, false},
        {"cut short", true, word(34), true},
        {"no lists", true, word(11), true},
        {"recent: magic", false, 0, false},
        {"recent: version", false, word(1), false},
        {"recent: the stamp of other lists", false, word(2), false},
        {"recent: stored entries", false, word(4), false},
        {"recent: entries", false, word(5), false},
        {"recent: key count", false, word(6), false},
        {"recent: count of an entry", false, word(7), false},
        {"recent: keys out of order", false, word(9), false},
        {"recent: cut short", false, word(13), true},
    };
    UnitIndex read;
    ASSERT_TRUE(read.read(goodBase.data(), goodBase.size(), goodRecent.data(), goodRecent.size(), 5));
    EXPECT_FALSE(read.read(goodBase.data(), goodBase.size(), goodRecent.data(), goodRecent.size(), 6))
        << "another entry count";
    for (const Damage& d : damages) {
        auto base = goodBase, recent = goodRecent;
        auto& bytes = d.inBase ? base : recent;
        if (d.cut)
            bytes.resize(d.at);
        else
            bytes[d.at] ^= 0x40;
        EXPECT_FALSE(read.read(base.data(), base.size(), recent.data(), recent.size(), 5)) << d.what;
    }

    // Lists made to look whole (their sum made again): what would lead a search out of them is
    // refused on reading; an entry beyond the count, found by the search that reads it, makes
    // the filter give up (every entry is then rated), never a read outside the lists.
    const auto forged = [&](std::vector<unsigned char> bytes) {
        const uint32_t sum = UnitIndex::checkSum(bytes.data() + word(11), bytes.size() - word(11));
        for (int b = 0; b < 4; ++b) bytes[word(10) + b] = static_cast<unsigned char>(sum >> (8 * b));
        return bytes;
    };
    ASSERT_TRUE(read.read(goodBase.data(), goodBase.size(), goodRecent.data(), goodRecent.size(), 5));
    std::vector<uint32_t> picked;
    ASSERT_TRUE(read.candidates({1, 2, 2, 3}, 50, picked)) << "the whole lists answer";
    struct Forgery {
        const char* what;
        std::size_t at;
        unsigned char value;
        bool refused;
    };
    const Forgery forgeries[] = {
        {"a list's last group goes on", word(33) + 3, 0x81, true},
        {"the last list's last group goes on", word(33) + 5, 0x81, true},
        {"an entry beyond the count", word(33) + 1, 0x09, false},
    };
    for (const Forgery& f : forgeries) {
        auto bytes = goodBase;
        bytes[f.at] = f.value;
        bytes = forged(bytes);
        const bool taken = read.read(bytes.data(), bytes.size(), goodRecent.data(), goodRecent.size(), 5);
        EXPECT_EQ(taken, !f.refused) << f.what;
        std::vector<uint32_t> out;
        if (taken) {
            EXPECT_FALSE(read.candidates({1, 2, 2, 3}, 50, out)) << f.what;
        }
    }

    // A list of 70 entries keeps a skip at its 64th posting after the first: entries 10 to
    // 79 hold the key, so the skip (words 98 and 99) names entry 74 at byte 64.
    UnitIndex skipped;
    for (int i = 0; i < 80; ++i) skipped.add(i < 10 ? std::vector<uint32_t>{} : std::vector<uint32_t>{7});
    std::vector<unsigned char> skippedBase, noRecent;
    skipped.writeBase(skippedBase, 9);
    skipped.baseStored(9);
    skipped.writeRecent(noRecent);
    ASSERT_TRUE(read.read(skippedBase.data(), skippedBase.size(), noRecent.data(), noRecent.size(), 80));
    ASSERT_EQ(skippedBase[word(98)], 74);
    ASSERT_EQ(skippedBase[word(99)], 64);
    for (std::size_t at : {word(98), word(99)}) {
        auto bytes = skippedBase;
        bytes[at] ^= 0x01;
        EXPECT_FALSE(read.read(bytes.data(), bytes.size(), noRecent.data(), noRecent.size(), 80)) << "skip at " << at;
    }
    // Made to look whole: a skip outside its list or naming an entry beyond the count.
    for (const auto& [at, value] : {std::pair{word(98), 80}, std::pair{word(99), 0}, std::pair{word(99), 200}}) {
        auto bytes = skippedBase;
        bytes[at] = static_cast<unsigned char>(value);
        bytes = forged(bytes);
        EXPECT_FALSE(read.read(bytes.data(), bytes.size(), noRecent.data(), noRecent.size(), 80))
            << "forged skip at " << at << ": " << value;
    }
}

// The same similar search again reuses the scan's candidates only while the entries stay as
// they were: a removal or an addition in between shows in the next answer.
// A save cut short (a temporary file that cannot be made) before the filter's lists are
// replaced, or between them and the index file, fails the close and leaves files that find
// every hit: the old index and lists, or an old index that refuses the new lists.
TEST(SearchFilterTest, ASaveCutShortLeavesNoIndexThatMissesHits) {
    const Language english = languages()[0];
    const std::string path = (scratchDir() / "cut.ty2").string();
    const std::string ja = sjis("訳");
    for (const char* blocked : {".en.units.tmp", ".en.idx.tmp"}) {
        SCOPED_TRACE(blocked);
        std::vector<std::string> stored(english.sentences.begin(), english.sentences.begin() + 20);
        TransMemDictionary* e = createTranslationMemoryEngine();
        ASSERT_EQ(e->createDictionary(path.c_str()), 0);
        for (const auto& s : stored) ASSERT_GE(e->addEntry(1, 2, s.c_str(), ja.c_str(), "", 0), 0);
        ASSERT_EQ(e->closeDictionary(), 0);
        // Enough entries since the stored lists that the next save rewrites them.
        ASSERT_EQ(e->openDictionary(path.c_str(), true, false), 0);
        for (std::size_t i = 0; i < 4200; ++i) {
            stored.push_back(stored[i % 20]);
            ASSERT_GE(e->addEntry(1, 2, stored.back().c_str(), ja.c_str(), "", 0), 0);
        }
        fs::create_directory(path + blocked);
        EXPECT_EQ(e->closeDictionary(), -2004);
        e->terminate();
        fs::remove(path + blocked);

        e = createTranslationMemoryEngine();
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        for (std::size_t q = 0; q < 3; ++q) {
            for (int minRate : {50, 90}) {
                quintaris::BufferProxy proxy;
                std::vector<MatchingResult> hits;
                ASSERT_EQ(e->searchEntries(1, 2, stored[q].c_str(), kSimilar, minRate, 0, proxy.handleSlot()), 0);
                proxy.getSerializer().loadCompoundContainer(hits);
                std::vector<std::pair<uint32_t, int>> found;
                for (const auto& h : hits) found.emplace_back(h.index, h.matchingRate);
                EXPECT_EQ(found, walkHits(english, stored, {}, stored[q], minRate)) << "query " << q << " rate " << minRate;
            }
        }
        e->terminate();
    }
}

TEST(SearchFilterTest, ARepeatedSimilarSearchSeesRemovalsAndAdditions) {
    const std::string path = (scratchDir() / "repeat.ty2").string();
    TransMemDictionary* e = createTranslationMemoryEngine();
    ASSERT_EQ(e->createDictionary(path.c_str()), 0);
    const std::string ja = sjis("訳");
    for (const char* s : {"The file is printed to the standard output.", "Print the file.",
                          "The files are printed to the standard output."})
        ASSERT_GE(e->addEntry(1, 2, s, ja.c_str(), "", 0), 0);
    const auto hits = [&] {
        quintaris::BufferProxy proxy;
        std::vector<MatchingResult> found;
        EXPECT_EQ(e->searchEntries(1, 2, "The file is printed to the standard output.", kSimilar, 60,
                                   0, proxy.handleSlot()),
                  0);
        proxy.getSerializer().loadCompoundContainer(found);
        std::vector<uint32_t> indexes;
        for (const auto& h : found) indexes.push_back(h.index);
        return indexes;
    };
    const auto first = hits();
    ASSERT_EQ(first, (std::vector<uint32_t>{2, 1, 0}));
    EXPECT_EQ(hits(), first);
    ASSERT_EQ(e->removeEntry(2u), 0);
    EXPECT_EQ(hits(), (std::vector<uint32_t>{1, 0}));
    ASSERT_EQ(e->addEntry(1, 2, "The file is printed to the standard output!", ja.c_str(), "", 0), 3);
    EXPECT_EQ(hits(), (std::vector<uint32_t>{3, 1, 0}));
    e->terminate();
}

}  // namespace

// A rebuild takes each record's vectors, pattern flags and unit keys straight from its stored
// bytes: they must be those the record reader and unitKeysOf give, for every kind of word the
// normaliser treats apart (irregular forms, each suffix rule, capitals, a doubled last letter,
// four-byte words, which are their own keys) and for pattern tags and deleted records.
TEST(SearchFilterTest, ARebuildReadsEachRecordAsTheRecordReaderDoes) {
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"Children went better than MICE; the mice were running.", sjis("子供たちは走った。")},
        {"Policies agencies latest happiest singing museums campus.", sjis("最新の方針。")},
        {"Files FILES file'S filed filer fixes cities tries goes.", sjis("ファイル、ファイル。")},
        {"Fill fills filled the stuff; Buzz buzzes ALL all.", sjis("東京東京東京東京")},
        {"Print the <$N> values of <$X>.", sjis("値<$N>を出力する。")},
        {"A text with (brackets) < and > alone.", sjis("＜括弧＞の文。")},
        {"   ", sjis("　")},
        {"!!! ??? ...", sjis("。、「」")},
        {"x", "a"},
        {"", ""},
        {"The the THE tHe.", sjis("ABCファイルを作成するabc")},
    };
    for (const auto& s : englishSentences()) pairs.emplace_back(s, sjis("訳"));
    for (const auto& s : japaneseSentences()) pairs.emplace_back("translation", s);
    const std::string path = (scratchDir() / "records.ty2").string();
    TransMemDictionary* e = createTranslationMemoryEngine();
    ASSERT_EQ(e->createDictionary(path.c_str()), 0);
    for (const auto& [en, ja] : pairs) ASSERT_GE(e->addEntry(1, 2, en.c_str(), ja.c_str(), "data", 4), 0);
    ASSERT_EQ(e->removeEntry(2u), 0);
    ASSERT_EQ(e->closeDictionary(), 0);
    e->terminate();

    DatabaseFileInterface file;
    file.open(path, DatabaseFileInterface::kReadOnly);
    const LangPair pair(0x102);
    RecordIndexData data;
    std::size_t records = 0, deleted = 0;
    for (uint32_t at = file.header().dataPosition; at < file.fileSize(); at = file.recordEnd(at), ++records) {
        SCOPED_TRACE("record " + std::to_string(records));
        std::vector<uint8_t> body;
        file.readRecordBody(at, body, false);
        ASSERT_TRUE(readRecordIndexData(body.data(), body.size(), data));
        SentenceData record(pair);
        file.readSentenceData(record, at);
        deleted += record.status == kStatusDeleted;
        EXPECT_EQ(data.status, record.status);
        EXPECT_EQ(data.english, record.english().getFeatureVector());
        EXPECT_EQ(data.english.featureCount(), record.english().getFeatureVector().featureCount());
        EXPECT_EQ(data.japanese, record.japanese().getFeatureVector());
        EXPECT_EQ(data.japanese.featureCount(), record.japanese().getFeatureVector().featureCount());
        EXPECT_EQ(data.japanesePattern, record.japanese().isPattern());
        const std::string& text = record.english().getSentence();
        EXPECT_EQ(data.englishBracket, text.find_first_of("<>\x81") != std::string::npos);
        if (data.englishBracket) {
            EXPECT_EQ(data.englishText, text);
        }
        EXPECT_EQ(data.englishKeys, unitKeysOf(record.english()));
        EXPECT_EQ(data.japaneseKeys, unitKeysOf(record.japanese()));
        // A body cut anywhere is not taken for a record.
        for (std::size_t cut : {std::size_t(0), std::size_t(3), body.size() / 2, body.size() - 1})
            EXPECT_FALSE(readRecordIndexData(body.data(), cut, data)) << "cut at " << cut;
    }
    EXPECT_EQ(records, pairs.size());
    EXPECT_EQ(deleted, 1u);
}

// Lists made at once (a new or rebuilt filter) are byte for byte those made a part at a time,
// with skips (keys held by more than 64 entries) and repeated keys.
TEST(SearchFilterTest, ListsMadeAtOnceAreThoseMadeInParts) {
    std::mt19937 rng(5);
    std::vector<std::vector<uint32_t>> entries;
    for (int i = 0; i < 600; ++i) {
        std::vector<uint32_t> keys(std::uniform_int_distribution<std::size_t>(0, 12)(rng));
        for (uint32_t& k : keys) k = std::uniform_int_distribution<uint32_t>(0, 40)(rng) * 0x01000193u;
        std::sort(keys.begin(), keys.end());
        entries.push_back(keys);
    }
    UnitIndex atOnce;
    for (const auto& keys : entries) atOnce.add(keys);
    std::vector<unsigned char> expected;
    atOnce.writeBase(expected, 3);
    for (const std::vector<std::size_t>& steps : {std::vector<std::size_t>{1, 600}, {70, 600}, {100, 350, 600}}) {
        UnitIndex inParts;
        std::size_t added = 0;
        for (std::size_t upTo : steps) {
            for (; added < upTo; ++added) inParts.add(entries[added]);
            inParts.build();
        }
        std::vector<unsigned char> made;
        inParts.writeBase(made, 3);
        EXPECT_EQ(made, expected) << "first build after " << steps[0] << " entries";
    }
    // A builder takes each entry's keys in any order, a stretch of units at a time (a stretch
    // shorter than one entry's keys included); a key held by more than a quarter of the entries
    // joins the common ones.
    std::vector<std::vector<uint32_t>> frequent = entries;
    for (std::size_t i = 0; i < frequent.size(); i += 2) {
        frequent[i].push_back(0xABCDEF01u);
        std::sort(frequent[i].begin(), frequent[i].end());
    }
    for (const auto* list : {&entries, &frequent}) {
        UnitIndex reference;  // made in parts
        reference.add(list->front());
        reference.build();
        for (std::size_t i = 1; i < list->size(); ++i) reference.add((*list)[i]);
        std::vector<unsigned char> wanted;
        reference.writeBase(wanted, 3);
        for (const std::size_t stretch : {std::size_t(1), std::size_t(7), std::size_t(500), std::size_t(1) << 22}) {
            UnitIndex::Builder builder(stretch);
            for (auto keys : *list) {
                std::shuffle(keys.begin(), keys.end(), rng);
                builder.add(keys);
            }
            UnitIndex built;
            builder.finish(built);
            EXPECT_EQ(built.size(), list->size());
            std::vector<unsigned char> made;
            built.writeBase(made, 3);
            EXPECT_EQ(made, wanted) << (list == &entries ? "plain" : "with a frequent key") << ", stretch " << stretch;
        }
    }

}
