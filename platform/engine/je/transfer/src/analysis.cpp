/*
 * Turns Japanese text into morphemes with byte offsets, and folds half-width katakana to full
 * width. open checks for the dictionary files and builds one model with one tagger; parse borrows
 * both under the model's mutex and copies what it needs out of a lattice made for that call.
 * widenKatakana does not touch the analyzer: a caller runs it first, parses its result, and uses
 * the offset table it fills to lead morpheme offsets back to the original text.
 */
#include "analysis.h"

#include <mecab.h>

#include <filesystem>
#include <mutex>

namespace wb::engine::je {

struct Analyzer::Model {
    mecab_model_t* model = nullptr;
    mutable std::mutex mutex;  // one tagger: MeCab's taggers are not shared across threads
    mecab_t* tagger = nullptr;
    ~Model() {
        // The tagger was made from the model, so it goes first.
        if (tagger) mecab_destroy(tagger);
        if (model) mecab_model_destroy(model);
    }
};

std::shared_ptr<Analyzer> Analyzer::open(const std::string& dicDir, std::string* error) {
    std::error_code ec;
    // With an error_code these tests return false instead of throwing when the path cannot be
    // read.
    if (!std::filesystem::is_regular_file(dicDir + "/sys.dic", ec) ||
        !std::filesystem::is_regular_file(dicDir + "/matrix.bin", ec)) {
        if (error) *error = dicDir + ": no MeCab dictionary";
        return nullptr;
    }
    // The constructor is private, so make_shared cannot be used here.
    std::shared_ptr<Analyzer> a(new Analyzer);
    a->model_ = std::make_unique<Model>();
    const std::string args = "-r /dev/null -d " + dicDir;
    a->model_->model = mecab_model_new2(args.c_str());
    if (a->model_->model) a->model_->tagger = mecab_model_new_tagger(a->model_->model);
    // A null tagger covers both failures, since it stays null when the model did not load.
    if (!a->model_->tagger) {
        if (error) *error = dicDir + ": " + mecab_strerror(nullptr);
        return nullptr;
    }
    return a;
}

// Defined here because unique_ptr needs the complete Model to destroy it.
Analyzer::~Analyzer() = default;

namespace {

std::vector<std::string> fields(const char* feature) {
    std::vector<std::string> out;
    std::string f = feature ? feature : "";
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = f.find(',', at);
        // At the last field comma is npos; the count is then huge and substr stops at the end of
        // the string.
        out.push_back(f.substr(at, comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    while (out.size() < 9) out.push_back("*");
    return out;
}

}  // namespace

std::vector<Morpheme> Analyzer::parse(const std::string& utf8) const {
    std::vector<Morpheme> out;
    if (utf8.empty()) return out;
    // Held until return, because the calls share the one tagger.
    std::lock_guard lock(model_->mutex);
    mecab_lattice_t* lattice = mecab_model_new_lattice(model_->model);
    if (!lattice) return out;
    mecab_lattice_set_sentence2(lattice, utf8.data(), utf8.size());
    if (mecab_parse_lattice(model_->tagger, lattice)) {
        for (const mecab_node_t* n = mecab_lattice_get_bos_node(lattice); n; n = n->next) {
            if (n->stat == MECAB_BOS_NODE || n->stat == MECAB_EOS_NODE || n->length == 0) continue;
            Morpheme m;
            m.surface.assign(n->surface, n->length);
            // The nodes point into utf8 itself, so the distance from its start is the byte offset.
            m.start = uint32_t(n->surface - utf8.data());
            m.end = m.start + n->length;
            const auto f = fields(n->feature);
            m.pos = f[0];
            m.pos1 = f[1];
            m.pos2 = f[2];
            m.conjType = f[4];
            m.conjForm = f[5];
            // A "*" means the dictionary gives no value: the base falls back to the surface, the
            // reading to empty.
            m.base = f[6] == "*" ? m.surface : f[6];
            m.reading = f[7] == "*" ? std::string() : f[7];
            out.push_back(std::move(m));
        }
    }
    mecab_lattice_destroy(lattice);
    return out;
}

std::string widenKatakana(const std::string& utf8, std::vector<uint32_t>* origAt) {
    // U+FF66..U+FF9D to full-width, voiced marks (U+FF9E, U+FF9F) joined where they combine.
    static const char32_t kWide[] = {
        0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3,
        0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1,
        0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6,
        0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8,
        0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,
        0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3};
    std::string out;
    origAt->clear();
    auto put = [&](char32_t c, uint32_t from) {
        char buf[4];
        int n;
        if (c < 0x80) { buf[0] = char(c); n = 1; }
        else if (c < 0x800) { buf[0] = char(0xC0 | c >> 6); buf[1] = char(0x80 | (c & 0x3F)); n = 2; }
        else { buf[0] = char(0xE0 | c >> 12); buf[1] = char(0x80 | (c >> 6 & 0x3F)); buf[2] = char(0x80 | (c & 0x3F)); n = 3; }
        for (int k = 0; k < n; ++k) {
            out += buf[k];
            origAt->push_back(from);
        }
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        // 0xEF leads the three-byte characters from U+F000 up, which include the half-width kana.
        if (b == 0xEF && i + 2 < utf8.size()) {
            const char32_t c = char32_t((b & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F));
            if (c >= 0xFF66 && c <= 0xFF9D) {
                char32_t w = kWide[c - 0xFF66];
                std::size_t used = 3;
                // A following voiced or semi-voiced mark joins the kana it follows.
                if (i + 5 < utf8.size() + 0 && static_cast<unsigned char>(utf8[i + 3]) == 0xEF &&
                    static_cast<unsigned char>(utf8[i + 4]) == 0xBE) {
                    const unsigned char m = static_cast<unsigned char>(utf8[i + 5]);
                    const bool dakuten = m == 0x9E, handakuten = m == 0x9F;
                    // A voiced kana follows its plain one: カ U+30AB, ガ U+30AC. In the ハ row the
                    // semi-voiced kana is two on. ｶﾞ at offset 0 thus takes six bytes and puts out
                    // three, each mapped to 0.
                    if (dakuten && ((w >= 0x30AB && w <= 0x30C8) || (w >= 0x30CF && w <= 0x30DB))) {
                        w += 1;
                        used = 6;
                    } else if (dakuten && w == 0x30A6) {
                        w = 0x30F4;
                        used = 6;
                    } else if (handakuten && w >= 0x30CF && w <= 0x30DB) {
                        w += 2;
                        used = 6;
                    }
                }
                put(w, uint32_t(i));
                i += used;
                continue;
            }
        }
        origAt->push_back(uint32_t(i));
        out += utf8[i];
        ++i;
    }
    // The extra entry lets an end offset equal to the text's length be mapped too.
    origAt->push_back(uint32_t(utf8.size()));
    return out;
}

}  // namespace wb::engine::je
