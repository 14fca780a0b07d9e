/*
 * Turns imported bytes into text with LF line ends in one forward pass that stops at a NUL.
 * Printable ASCII is copied in whole runs; a byte that breaks a run is handled on its own, by
 * table for eight-bit text or by its Shift-JIS role otherwise. For Shift-JIS the pass carries the
 * last two-byte code in prev, which KanaConv reads and may change in place, so a sound mark can
 * still alter the kana already written.
 */
#include "in_filter.h"

#include <algorithm>
#include <cstring>

namespace fendrel {

namespace {

// ASCII transliteration of the Windows Latin-1 codes 0x80 to 0xFF.
constexpr const char* kEightBit[128] = {
    "C",    " ",     ",",   "f",    "\"",      "...",   "!",       "!!",
    "^",    "0/00",  "S",   "<",    "OE",      " ",     "Z",       " ",
    " ",    "`",     "'",   "\"",   "\"",      "*",     "-",       "-",
    "~",    "TM",    "s",   ">",    "oe",      " ",     "z",       "Y",
    " ",    "!",     "c.",  "l.",   "*",       "Yen",   "|",       "Section",
    ":",    "(C)",   "a",   "<<",   "-",       "-",     "(R)",     "-",
    "deg.", "+/-",   "2",   "3",    "'",       "micro", "|",       "*",
    ",",    "1",     "0",   ">>",   "1/4",     "1/2",   "3/4",     "?",
    "A",    "A",     "A",   "A",    "A",       "A",     "AE",      "C",
    "E",    "E",     "E",   "E",    "I",       "I",     "I",       "I",
    "D",    "N",     "O",   "O",    "O",       "O",     "O",       "*",
    "PHI",  "U",     "U",   "U",    "U",       "Y",     "P",       "B",
    "a",    "a",     "a",   "a",    "a",       "a",     "ae",      "c",
    "e",    "e",     "e",   "e",    "i",       "i",     "i",       "i",
    "o",    "n",     "o",   "o",    "o",       "o",     "o",       "/",
    "phi",  "u",     "u",   "u",    "u",       "y",     "p",       "Y",
};

// Full-width forms of the bytes 0xA0 to 0xDF (0xA0 gives the ideographic space).
constexpr uint16_t kKana[64] = {
    0x8140, 0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340,
    0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362,
    0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C,
    0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C,
    0x835E, 0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B,
    0x836C, 0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D,
    0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389,
    0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B,
};

// Katakana that take the voiced mark by adding 1.
constexpr uint16_t kTen[] = {0x834A, 0x834C, 0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358,
                             0x835A, 0x835C, 0x835E, 0x8360, 0x8363, 0x8365, 0x8367};
// Katakana that take the voiced mark by adding 1 and the semi-voiced mark by adding 2.
constexpr uint16_t kMaru[] = {0x836E, 0x8371, 0x8374, 0x8377, 0x837A};

template <std::size_t N>
bool inTable(const uint16_t (&table)[N], uint16_t code) {
    return std::find(table, table + N, code) != table + N;
}

// The lead ranges leave out the kana bytes, so no byte is both, but trails overlap kana and ASCII:
// a byte's role depends on what precedes it, and text must be read from the front.
bool isLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool isTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }
bool isKana(unsigned char c) { return c >= 0xA0 && c <= 0xDF; }
bool isWhite(unsigned char c) { return c == '\t' || (c >= '\n' && c <= '\r') || c == ' '; }

}  // namespace

// After an answer of 0 the caller must rewrite the code it has already stored, because only *prev
// holds the joined form. A joined code is in neither table, so a second mark after it stays a
// character of its own.
uint16_t KanaConv(uint16_t* prev, unsigned char c) {
    if (!isKana(c)) return c;
    uint16_t w = kKana[c - 0xA0];
    // After a code outside this range, or a prev of 0, a mark stands alone: 0xDE gives 0x814A and
    // 0xDF gives 0x814B.
    if (*prev < 0x8341 || *prev > 0x8396 || (c != 0xDE && c != 0xDF)) return w;
    if (c == 0xDF) {
        if (!inTable(kMaru, *prev)) return w;
        *prev += 2;
        return 0;
    }
    // Adding 1 would give 0x8346, which is another kana (the wide form of 0xAA), so this one has
    // its own voiced code.
    if (*prev == 0x8345) {
        *prev = 0x8394;
        return 0;
    }
    if (inTable(kMaru, *prev) || inTable(kTen, *prev)) {
        *prev += 1;
        return 0;
    }
    return w;
}

// The buffers must not overlap: runs go through memcpy, and the text can grow ahead of the read
// position.
std::size_t InFilter(char* output, const char* input, std::size_t length, int16_t /*direction*/,
                     bool eightBit) {
    const auto* in = reinterpret_cast<const unsigned char*>(input);
    std::size_t o = 0;
    uint16_t prev = 0;
    for (std::size_t i = 0; i < length && in[i] != 0; ++i) {
        // Printable ASCII, the bulk of most texts, is copied as it stands.
        std::size_t run = i;
        while (run < length && in[run] >= 0x20 && in[run] < 0x7F) ++run;
        if (run > i) {
            std::memcpy(output + o, in + i, run - i);
            o += run - i;
            prev = 0;
            i = run;
            // The run moved i past the loop's own test, so the end and the NUL are checked again
            // before in[i] is read.
            if (i >= length || in[i] == 0) break;
        }
        unsigned char c = in[i];
        // The LF that follows writes the line end, so CR LF gives one; a CR that ends the input
        // becomes an LF below.
        if (c == '\r' && i + 1 < length && in[i + 1] == '\n') continue;
        if (c == '\n' || c == '\v' || c == '\f' || c == '\r') {
            output[o++] = '\n';
            prev = 0;
            continue;
        }
        if (eightBit) {
            if (c < 0x80) {
                output[o++] = static_cast<char>(c);
            } else {
                // One byte may become several: 0xBC writes "1/4".
                const char* s = kEightBit[c - 0x80];
                std::size_t n = std::strlen(s);
                std::memcpy(output + o, s, n);
                o += n;
            }
            continue;
        }
        if (isLead(c)) {
            if (i + 1 >= length || in[i + 1] == 0) {
                output[o++] = static_cast<char>(c);
                prev = 0;
            } else if (isTrail(in[i + 1])) {
                output[o++] = static_cast<char>(c);
                output[o++] = static_cast<char>(in[i + 1]);
                // A nonzero prev must equal the last two bytes written, since a join overwrites
                // them; hence the resets to 0 elsewhere.
                prev = static_cast<uint16_t>(c << 8 | in[i + 1]);
                ++i;
            } else {
                // Only the lead is dropped; the next byte is judged afresh, so a line end after a
                // stray lead survives.
                prev = 0;
            }
        } else if (isKana(c)) {
            uint16_t r = KanaConv(&prev, c);
            if (r != 0) {
                output[o++] = static_cast<char>(r >> 8);
                if (r & 0xFF) output[o++] = static_cast<char>(r & 0xFF);
                prev = r;
            } else if (o >= 2) {
                // For 0xB6 0xDE, the first byte wrote 0x834A; the mark turns prev into 0x834B,
                // which replaces it here without lengthening the output.
                output[o - 2] = static_cast<char>(prev >> 8);
                output[o - 1] = static_cast<char>(prev & 0xFF);
            }
        } else if (isWhite(c) || (c >= 0x21 && c <= 0x7E)) {
            output[o++] = static_cast<char>(c);
            prev = 0;
        } else {
            prev = 0;
        }
    }
    return o;
}

}  // namespace fendrel
