#pragma once
// Semantic features between the EJ set (33 English names) and the JE set (codes of kind
// FEAT). Each table entry has a used mark, so a feature is written at most once per entry.
// The marks are process-wide: callers hold the library's tool lock (the converters do).

#include <cstdint>

extern "C" {

struct UdRecord;

struct EjFeat {
    const char* name;  // null ends the table
    uint16_t je;       // position in je_feat_tab, 0xFFFF for none
    uint16_t used;
};

struct JeFeat {
    int32_t code;  // 0 ends the table
    uint16_t ej;   // position in ej_feat_tab, 0xFFFF for none
    uint16_t used;
};

extern EjFeat ej_feat_tab[];
extern JeFeat je_feat_tab[];

void feat_clear_je(void);
void feat_clear_ej(void);
// The JE code name for an EJ feature, marked used; NULL when unknown, without counterpart or
// already used.
const char* feat_conv_ej(const char* name);
// The EJ name for a JE feature code, marked used; NULL likewise.
const char* feat_conv_je(int code);

}  // extern "C"

namespace wb::dicje {
// Clears the EJ marks, converts each code with feat_conv_je and writes the names that
// converted into out, joined by ","; returns their number (0 leaves out empty).
int featStr(const uint16_t* codes, int count, char* out, int size);
}  // namespace wb::dicje
