/*
 * Splits a tab-separated dictionary list into items, each a letter, two base-36 digits and a path,
 * and gives each a kind when the three agree. An item that fits no kind is still returned, so the
 * caller sees every non-empty entry.
 */
#include "wb/engine/common/dictionary_list.h"

#include "wb/engine/common/messages.h"

namespace wb::engine {

namespace {
constexpr int kSystemId = 1;
constexpr int kLearningId = 2;
}  // namespace

std::vector<DictionaryListItem> readDictionaryList(std::string_view list) {
    std::vector<DictionaryListItem> items;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t tab = list.find('\t', at);
        const std::string_view text = list.substr(at, tab - at);
        // After the last item, at goes one past the end to stop the loop; the npos length above is
        // clipped by substr.
        at = tab == std::string_view::npos ? list.size() + 1 : tab + 1;
        if (text.empty()) continue;
        DictionaryListItem d;
        d.item = std::string(text);
        d.letter = text[0];
        // "W0A/u/a" gives the letter W, id 10 and path "/u/a".
        d.id = text.size() >= 3 ? parseBase36(text.substr(1, 2)) : -1;
        d.path = text.size() > 3 ? std::string(text.substr(3)) : std::string();
        if (d.letter == 'S' && d.id == kSystemId)
            d.kind = DictionaryListItem::Kind::System;
        else if ((d.letter == 'L' || d.letter == 'M') && d.id == kLearningId && !d.path.empty())
            d.kind = DictionaryListItem::Kind::Learning;
        else if ((d.letter == 'W' || d.letter == 'U' || d.letter == 'O') && d.id >= 10 &&
                 d.id <= 999 && !d.path.empty())
            d.kind = DictionaryListItem::Kind::User;
        items.push_back(std::move(d));
    }
    return items;
}

}  // namespace wb::engine
