#pragma once
// Morphemes of a Japanese sentence from MeCab with the IPA dictionary. The model is opened
// from an explicit dictionary folder with no resource file, so MECABRC and ~/.mecabrc never
// change the analysis; one model is shared, and each call parses in a lattice of its own.

#include <memory>
#include <string>
#include <vector>

namespace wb::engine::je {

struct Morpheme {
    std::string surface;  // UTF-8
    uint32_t start = 0;   // UTF-8 byte offsets in the analysed text
    uint32_t end = 0;
    std::string pos;      // 名詞, 動詞, 形容詞, 助詞, 助動詞, 記号, ...
    std::string pos1;     // 格助詞, 係助詞, 接続助詞, 自立, 非自立, 数, 固有名詞, ...
    std::string pos2;
    std::string conjType; // 五段・カ行イ音便, 一段, 特殊・タ, ...
    std::string conjForm; // 基本形, 連用形, 未然形, ...
    std::string base;     // dictionary form
    std::string reading;  // katakana; empty for unknown words
};

class Analyzer {
public:
    // Opens the IPA dictionary in dicDir; null with *error when it cannot.
    static std::shared_ptr<Analyzer> open(const std::string& dicDir, std::string* error);
    ~Analyzer();
    Analyzer(const Analyzer&) = delete;
    Analyzer& operator=(const Analyzer&) = delete;

    std::vector<Morpheme> parse(const std::string& utf8) const;

private:
    Analyzer() = default;
    struct Model;
    std::unique_ptr<Model> model_;
};

// Half-width katakana read as full-width, the offsets of the original kept: the text to parse
// and, for each of its bytes (and its end), the byte of the original it came from.
std::string widenKatakana(const std::string& utf8, std::vector<uint32_t>* origAt);

}  // namespace wb::engine::je
