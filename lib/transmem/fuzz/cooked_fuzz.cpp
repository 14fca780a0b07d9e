// Fuzz target: the stored form of cooked sentences, and cooking itself. The first byte chooses
// English or Japanese; the rest is read as a stored sentence, then cooked as a text.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "transmem/engine/cooked_sentence.h"
#include "transmem/engine/sentence_diff.h"
#include "transmem/support/quint_exception.h"

using namespace quintaris::engine::tm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool english = (data[0] & 1) == 0;
    std::unique_ptr<ICookedSentence> s;
    if (english)
        s = std::make_unique<CookedSentenceE>();
    else
        s = std::make_unique<CookedSentenceJ>();
    tallvane::BufferedInputSerializer in(data + 1, size - 1);
    try {
        s->deserialize(in);
        auto diff = createSentenceDiff(*s, 0);
        if (diff) diff->diffMatch(*s, nullptr, 4, nullptr, nullptr, true);
    } catch (const std::out_of_range&) {
    } catch (const quintaris::exception::QuintException&) {
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    s->setSentence(text, true, (data[0] & 2) != 0);
    auto diff = createSentenceDiff(*s, 0);
    std::vector<std::string> matched;
    std::vector<MatchingStatus> status;
    if (diff) diff->diffMatch(*s, nullptr, 4, &matched, &status, false);
    return 0;
}
