#pragma once
// The engine framework's functions beside the engine object, for the Japanese-to-English
// edition. The code-table look-ups (cd_get_name_bycode), the conjugation guesser (kt_*) and
// the registration-line check (vornje_check_regsrc) are Lexshift's own exports, reached under
// these names (wb/dicje/code.h, kt.h, compile.h).

namespace wb::engine::je {

inline constexpr int kPosInfSlots = 6;    // noun, verb, adjective, adverb, case particle,
                                          // adnominal particle
inline constexpr int kConjInfSlots = 21;  // 0 none; 1 to 15 the verb types; 16 to 20 the
                                          // adjective types

// Fills the part-of-speech codes (N, V, A, D, JSKAK, JSTAI) and the conjugation codes (none,
// UL, K5, G5, S5, T5, N5, B5, M5, R5, W5, K1, K2, K3, S1, Z1, A1, D1, DN, D3, OO) from
// Lexshift's code table. Either pointer may be null.
void SetupPosInfCodes(int* posCodes, int* conjCodes);

}  // namespace wb::engine::je
