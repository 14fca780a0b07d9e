/*
 * Looks up two fixed lists of code names in the dictionary code table and writes their numbers
 * into the caller's arrays.
 */
#include "wb/engine/je/framework.h"

#include "wb/dicje/code.h"

namespace wb::engine::je {

namespace {

int codeOf(const char* name) {
    const CdInfo* info = cd_get_info_byname(name);
    // An unknown name gives 0, the same number the nameless first conjugation slot gets.
    return info && info->value ? info->value->code : 0;
}

}  // namespace

void SetupPosInfCodes(int* posCodes, int* conjCodes) {
    static const char* const kPos[kPosInfSlots] = {"N", "V", "A", "D", "JSKAK", "JSTAI"};
    static const char* const kConj[kConjInfSlots] = {
        nullptr, "UL", "K5", "G5", "S5", "T5", "N5", "B5", "M5", "R5", "W5",
        "K1",    "K2", "K3", "S1", "Z1", "A1", "D1", "DN", "D3", "OO"};
    // Either pointer may be null to skip that table.
    if (posCodes)
        for (int i = 0; i < kPosInfSlots; ++i) posCodes[i] = codeOf(kPos[i]);
    if (conjCodes)
        for (int i = 0; i < kConjInfSlots; ++i) conjCodes[i] = kConj[i] ? codeOf(kConj[i]) : 0;
}

}  // namespace wb::engine::je
