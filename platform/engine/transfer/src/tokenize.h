#pragma once
// Splits an English sentence into tokens with their exact UTF-8 byte ranges.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wb/engine/transfer.h"

namespace wb::engine {

enum class TokenKind : uint8_t { Word, Number, Punct, Symbol, Other };

struct Token {
    uint32_t start = 0;
    uint32_t end = 0;
    TokenKind kind = TokenKind::Word;
    std::string surface;  // as written
    std::string norm;     // lower-cased; contractions spelled out ("n't" -> "not")
};

// Words keep inner apostrophes of names ("O'Brien"), hyphens ("well-known") and the periods
// of abbreviations ("U.S.", "e.g.", "Mr."); contractions and possessives become their own
// tokens ("don't" -> "do" + "n't", "John's" -> "John" + "'s"). Protected units are single
// tokens whatever they hold.
std::vector<Token> tokenize(std::string_view text, const std::vector<ProtectedUnit>& units);

}  // namespace wb::engine
