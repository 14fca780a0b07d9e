#pragma once
// The progress record of dictionary compilation, export and source conversion, handed to the
// caller's stop callback (a non-zero answer stops the job).

#include <cstdint>

extern "C" {

struct DicProcInfo_t {
    int32_t headwords;     // headwords done
    int32_t translations;  // translations done, or -1
    int32_t linesDone;
    int32_t linesTotal;
    int32_t errors;
    int32_t warnings;
};

typedef int (*DicProcCallback)(DicProcInfo_t* info);

}  // extern "C"
