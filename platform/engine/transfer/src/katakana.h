#pragma once
// A name the dictionaries do not know, written in katakana from its English spelling
// ("Peter" -> ピーター, "Linda" -> リンダ). Spelling is a rough guide to English sound, so the
// result is an approximation a translator may correct; empty when the word is not letters.

#include <string>
#include <string_view>

namespace wb::engine::ja {

std::string katakanaName(std::string_view name);

}  // namespace wb::engine::ja
