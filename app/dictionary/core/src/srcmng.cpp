/*
 * Keeps the source text of one dictionary entry in a global buffer, where callers fetch it, edit
 * it line by line and store it. Text enters through setbuf or get, set_buffer splits it into an
 * index of line starts, lengths and tags, and put writes the buffer back under a headword. The
 * index points into the buffer, so an edit has to move bytes and index together. New lines pass
 * through reform and checksrc before the buffer is touched. Buffer, index and gWork are shared by
 * the functions here without locking, so calls must come one at a time.
 */
#include "wb/dictionary/srcmng.h"

#include <cstring>

#include "wb/dicej/egdic.h"

char EJS_SrcBuffer[kSrcBufferSize];
int UsrSrcBufsiz = kSrcBufferSize;
// Counts the terminating NUL too: an empty buffer uses 1 byte and "a:b\n" uses 5.
int UsrSrcUsesiz = 1;
int UsrSrcLineNo = 0;
char* UsrSrcLineStr[kSrcMaxLines];
// Length includes the line feed, so a line's start plus its length is the start of the next one.
int UsrSrcLineLen[kSrcMaxLines];
// Nonzero marks a line with a backslash right before a line feed, which continues over several
// physical lines. It may exceed kLineMax, and getsrc and displine answer it with -4007.
unsigned char UsrSrcLineTag[kSrcMaxLines];

DicEJReg gDicEJReg;

namespace {

constexpr int kLineMax = 1023;

bool isLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// One dictionary object for one call, closed whatever the result.
struct Opened {
    Opened(const std::string& path, int mode) : dic(DICEJ_open(path.c_str(), mode)) {}
    ~Opened() {
        if (dic) DICEJ_close(dic);
    }
    IEGDic* dic;
};

// Indexes the buffer into lines. Empty lines are dropped and a last line gets its line feed,
// so every byte belongs to one line; after the 128th line the rest stays as an unindexed tail.
int set_buffer() {
    UsrSrcLineNo = 0;
    UsrSrcUsesiz = static_cast<int>(std::strlen(EJS_SrcBuffer)) + 1;
    char* p = EJS_SrcBuffer;
    char* start = p;
    int count = 0;
    unsigned char tag = 0;
    for (;;) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == 0) {
            // Nothing is pending right behind a kept line feed or in an empty text, so the scan
            // ends here.
            if (p == start) break;
            // A last line without a line feed gets one.
            if (UsrSrcUsesiz + 1 > UsrSrcBufsiz) return -1002;
            p[0] = '\n';
            p[1] = '\0';
            ++UsrSrcUsesiz;
            // The next round meets the new line feed and closes the line the normal way.
            continue;
        }
        // Pairs are stepped over whole, so a second byte of 0x5C is not read as a backslash and an
        // escaped line feed does not end the line. Without a second byte the step stays 1, or the
        // scan would jump over the NUL.
        const int step = (isLead(c) && p[1]) || (c == '\\' && p[1]) ? 2 : 1;
        count += step;
        // The limit applies until a continuation is seen; the last test lets the very pair that
        // crosses the limit set the tag first.
        if (!tag && count > kLineMax && !(c == '\\' && p[1] == '\n')) return -1002;
        if (c == '\\' && p[1] == '\n') tag = 1;
        if (step == 2) {
            p += 2;
            continue;
        }
        if (c == '\n') {
            // A count of 1 is a bare line feed. In "a:b\n\nc:d\n" the second feed is removed,
            // UsrSrcUsesiz falls from 10 to 9, and p stays because the next line has moved under
            // it.
            if (count >= 2) {
                UsrSrcLineStr[UsrSrcLineNo] = start;
                UsrSrcLineLen[UsrSrcLineNo] = count;
                UsrSrcLineTag[UsrSrcLineNo] = tag;
                ++UsrSrcLineNo;
                start = p + 1;
                if (UsrSrcLineNo == kSrcMaxLines) return UsrSrcLineNo;
            } else {
                // An empty line belongs to no entry line: it goes.
                std::memmove(p, p + 1, static_cast<size_t>(EJS_SrcBuffer + UsrSrcUsesiz - (p + 1)));
                --UsrSrcUsesiz;
                count = 0;
                tag = 0;
                continue;
            }
            count = 0;
            tag = 0;
        }
        ++p;
    }
    return UsrSrcLineNo;
}

// Where a new line after the last one starts.
char* endOfLines() {
    if (UsrSrcLineNo == 0) return EJS_SrcBuffer;
    // With an unindexed tail this is the first byte of the tail, not the NUL, so a new line lands
    // in front of the tail.
    return UsrSrcLineStr[UsrSrcLineNo - 1] + UsrSrcLineLen[UsrSrcLineNo - 1];
}

// Resizes line i by delta; everything behind it (an unindexed tail and the NUL included)
// moves along.
int adjust_buffer(int i, int delta) {
    if (delta > 0 && UsrSrcUsesiz + delta > UsrSrcBufsiz) return -1002;
    if (delta < 0 && UsrSrcLineLen[i] + delta < 0) return -1001;
    char* end = UsrSrcLineStr[i] + UsrSrcLineLen[i];
    const size_t rest = static_cast<size_t>(EJS_SrcBuffer + UsrSrcUsesiz - end);
    std::memmove(end + delta, end, rest);
    // The lines behind moved as one piece, so their starts shift by the same delta: growing a
    // 4-byte line to 6 bytes moves each by 2.
    for (int j = i + 1; j < UsrSrcLineNo; ++j) UsrSrcLineStr[j] += delta;
    UsrSrcLineLen[i] += delta;
    UsrSrcUsesiz += delta;
    return 0;
}

// Takes the line without its line feed. One of more than 1023 bytes is refused before the
// dictionary is opened, and a dictionary that cannot be opened for writing gives -1. The closing
// setup has no influence on the result.
int checksrc(const char* line) {
    if (std::strlen(line) > static_cast<size_t>(kLineMax)) return -4007;
    if (gDicEJReg.setup(false) < 0) return -1;
    const int rc = DICEJ_checksrc(line);
    gDicEJReg.setup(true);
    return rc;
}

// Output of reform, overwritten by each call that gets a line. A caller that will reach another
// reform has to copy the text out first, as addline does.
char gWork[16400];

int reform(const char* line) {
    if (!line) return -1001;
    return DICEJ_reform(line, gWork);
}

}  // namespace

DicEJReg::~DicEJReg() {
    if (started_) DICEJ_end();
}

// A repeated successful call gives its extra start back at once, so the single DICEJ_end in the
// destructor is enough. Positive results become 0.
int DicEJReg::init(const std::string& folder) {
    const int rc = DICEJ_init(folder.c_str(), ".");
    if (rc >= 0 && !started_) {
        started_ = true;
    } else if (rc >= 0) {
        DICEJ_end();  // the count stays one for this holder
    }
    return rc < 0 ? rc : 0;
}

// Finds out by opening and closing the dictionary, and answers 1 or -1. While scopes_ is above 0
// the answer is kept per mode, with 0 meaning not yet asked; otherwise each call opens the
// dictionary again.
int DicEJReg::setup(bool readOnly) {
    int& kept = probed_[readOnly ? 1 : 0];
    if (scopes_ > 0 && kept != 0) return kept;
    Opened o(path_, readOnly ? 2 : 1);
    const int rc = o.dic && o.dic->geterror() == 0 ? 1 : -1;
    if (scopes_ > 0) kept = rc;
    return rc;
}

// On entry size is the room in buffer, on return the fetched length, with a negative one turned
// into 0. The writable flag separates a dictionary that did not open from a fetch that failed,
// which the return code alone cannot do.
int DicEJReg::getForWriting(const char* headword, unsigned long* size, char* buffer, bool* writable) {
    Opened o(path_, 1);
    *writable = o.dic && o.dic->geterror() == 0;
    if (!*writable) {
        *size = 0;
        return -1;
    }
    // Opened for writing, it opens for reading as well.
    if (scopes_ > 0) probed_[0] = probed_[1] = 1;
    int n = static_cast<int>(*size);
    const int rc = DICEJ_getrec(o.dic, headword, &n, buffer);
    *size = static_cast<unsigned long>(n < 0 ? 0 : n);
    return rc;
}

int DicEJReg::get(const char* headword, unsigned long* size, char* buffer) {
    Opened o(path_, 2);
    int n = static_cast<int>(*size);
    const int rc = DICEJ_getrec(o.dic, headword, &n, buffer);
    *size = static_cast<unsigned long>(n < 0 ? 0 : n);
    return rc;
}

int DicEJReg::put(const char* headword, const char* text, long* count) {
    Opened o(path_, 1);
    return DICEJ_putword(o.dic, headword, text, count);
}

int DicEJReg::del(const char* headword) {
    Opened o(path_, 1);
    return DICEJ_delword(o.dic, headword);
}

int EJS_srcmng_init(char*) { return 0; }
int EJS_srcmng_end() { return 0; }

int EJS_srcmng_clear() {
    UsrSrcLineNo = 0;
    EJS_SrcBuffer[0] = '\0';
    UsrSrcUsesiz = 1;
    return 0;
}

int EJS_srcmng_lineno() { return UsrSrcLineNo; }

// A text whose NUL would not fit is refused with the old text and index untouched. Otherwise the
// result is the number of indexed lines or the negative code of set_buffer.
int EJS_srcmng_setbuf(const char* text) {
    if (!text) return -1002;
    const size_t n = std::strlen(text);
    if (n + 1 > static_cast<size_t>(UsrSrcBufsiz)) return -1002;
    std::memcpy(EJS_SrcBuffer, text, n + 1);
    return set_buffer();
}

int EJS_srcmng_get(const char* headword) {
    // Read aside first: a dictionary that does not open for writing leaves the buffer as it
    // was; a fetch that fails leaves no line of the previous entry behind.
    static char fetched[kSrcBufferSize];
    fetched[0] = '\0';
    unsigned long size = static_cast<unsigned long>(UsrSrcBufsiz);
    bool writable = false;
    const int rc = gDicEJReg.getForWriting(headword, &size, fetched, &writable);
    if (!writable) return -1;
    EJS_srcmng_clear();
    if (rc < 0) return rc;
    fetched[sizeof fetched - 1] = '\0';
    std::memcpy(EJS_SrcBuffer, fetched, std::strlen(fetched) + 1);
    const int lines = set_buffer();
    if (lines < 0) {
        // Some lines may have been indexed before set_buffer gave up, so the partial index goes as
        // well.
        EJS_srcmng_clear();
        return lines;
    }
    return lines;
}

int EJS_srcmng_put(const char* headword) {
    if (gDicEJReg.setup(false) < 0) return -1;
    // No line left: the headword has no entry any more (the store keeps no empty one).
    if (UsrSrcLineNo == 0) {
        const int rc = gDicEJReg.del(headword);
        // Deleting an entry answers -4016 without harm here: saving an empty text then still
        // counts as success. EJS_srcmng_del passes that code on.
        return rc == -4016 ? 0 : rc;
    }
    long count = 1;
    // The buffer is stored whole, including a tail that the line index does not cover.
    const int rc = gDicEJReg.put(headword, EJS_SrcBuffer, &count);
    gDicEJReg.setup(true);
    return rc > 0 ? 0 : rc;
}

int EJS_srcmng_del(const char* headword) {
    if (gDicEJReg.setup(false) < 0) return -1;
    const int rc = gDicEJReg.del(headword);
    gDicEJReg.setup(true);
    return rc;
}

// Copies line i with its line feed. An ordinary line must fit together with a NUL, else -1002 and
// dst is untouched; a tagged line is cut to size - 1 bytes and reported with -4007, so dst is
// filled despite the negative result.
int EJS_srcmng_getsrc(int i, char* dst, int size) {
    if (i < 0 || i >= UsrSrcLineNo || !dst || size <= 0) return -1001;
    if (UsrSrcLineTag[i]) {
        const int n = std::min(size - 1, UsrSrcLineLen[i]);
        std::memcpy(dst, UsrSrcLineStr[i], static_cast<size_t>(n));
        dst[n] = '\0';
        dst[size - 1] = '\0';
        return -4007;
    }
    if (UsrSrcLineLen[i] + 1 > size) return -1002;
    std::memcpy(dst, UsrSrcLineStr[i], static_cast<size_t>(UsrSrcLineLen[i]));
    dst[UsrSrcLineLen[i]] = '\0';
    return 0;
}

int EJS_srcmng_displine(int i, char* dst, int size) {
    if (i < 0 || i >= UsrSrcLineNo) return -1001;
    if (UsrSrcLineTag[i]) return -4007;
    char work[1025];
    // The longest line that checksrc lets in has 1023 bytes, 1024 with its line feed; the NUL
    // makes up the 1025 of work.
    const int n = std::min(UsrSrcLineLen[i], 1024);
    std::memcpy(work, UsrSrcLineStr[i], static_cast<size_t>(n));
    work[n] = '\0';
    // Showing a line only reads: another program writing the dictionary does not hide it.
    if (gDicEJReg.setup(true) < 0) return -1;
    int capacity = size;
    const int rc = DICEJ_dispsrc(work, &capacity, dst);
    gDicEJReg.setup(true);
    return rc;
}

// Compares without the line feed and answers 1 at the first match, not the line's index. A tagged
// line met before a match ends the search with -4007.
int EJS_srcmng_sameline(const char* line) {
    static char buf[kSrcBufferSize];
    for (int i = 0; i < UsrSrcLineNo; ++i) {
        const int rc = EJS_srcmng_getsrc(i, buf, sizeof buf);
        if (rc < 0) return rc;
        const size_t n = std::strlen(buf);
        if (n > 0) buf[n - 1] = '\0';
        if (DICEJ_srccmp(buf, line) == 0) return 1;
    }
    return 0;
}

// Reform, check, index test and room test come before the first byte is changed, so a failure
// leaves the entry as it was.
int EJS_srcmng_updateline(int i, const char* line) {
    int rc = reform(line);
    if (rc < 0) return rc;
    rc = checksrc(gWork);
    if (rc < 0) return rc;
    if (i < 0 || i >= UsrSrcLineNo) return -1001;
    // The extra byte is the line feed, which later takes the place of the NUL copied along with
    // the text.
    const int n = static_cast<int>(std::strlen(gWork)) + 1;
    rc = adjust_buffer(i, n - UsrSrcLineLen[i]);
    if (rc < 0) return rc;
    std::memcpy(UsrSrcLineStr[i], gWork, static_cast<size_t>(n));
    UsrSrcLineStr[i][n - 1] = '\n';
    return 0;
}

int EJS_srcmng_addline(const char* line) {
    int rc = reform(line);
    if (rc < 0) return rc;
    rc = checksrc(gWork);
    if (rc < 0) return rc;
    if (UsrSrcLineNo >= kSrcMaxLines) return -1002;
    // The copy is needed because updateline runs reform again, which writes to gWork while reading
    // its argument.
    const std::string reformed = gWork;
    // The new line starts out empty and updateline grows it from length 0. If that fails no bytes
    // have moved, so lowering the line count is enough to undo it.
    UsrSrcLineStr[UsrSrcLineNo] = endOfLines();
    UsrSrcLineLen[UsrSrcLineNo] = 0;
    UsrSrcLineTag[UsrSrcLineNo] = 0;
    ++UsrSrcLineNo;
    rc = EJS_srcmng_updateline(UsrSrcLineNo - 1, reformed.c_str());
    if (rc < 0) --UsrSrcLineNo;
    return rc < 0 ? rc : 0;
}

int EJS_srcmng_insline(int i, const char* line) {
    int rc = reform(line);
    if (rc < 0) return rc;
    // An index at or past the end means append; addline gets the original text and reforms it
    // itself.
    if (i >= UsrSrcLineNo) return EJS_srcmng_addline(line);
    if (i < 0) return -1001;
    const std::string reformed = gWork;
    rc = checksrc(reformed.c_str());
    if (rc < 0) return rc;
    if (UsrSrcLineNo >= kSrcMaxLines) return -1002;
    const int n = static_cast<int>(reformed.size()) + 1;
    if (UsrSrcUsesiz + n > UsrSrcBufsiz) return -1002;
    char* at = UsrSrcLineStr[i];
    std::memmove(at + n, at, static_cast<size_t>(EJS_SrcBuffer + UsrSrcUsesiz - at));
    // Runs from the top down so that each entry is copied before it is overwritten. The starts
    // also move by n, the size of the gap just opened.
    for (int j = UsrSrcLineNo; j > i; --j) {
        UsrSrcLineStr[j] = UsrSrcLineStr[j - 1] + n;
        UsrSrcLineLen[j] = UsrSrcLineLen[j - 1];
        UsrSrcLineTag[j] = UsrSrcLineTag[j - 1];
    }
    std::memcpy(at, reformed.c_str(), static_cast<size_t>(n));
    at[n - 1] = '\n';
    UsrSrcLineLen[i] = n;
    UsrSrcLineTag[i] = 0;
    ++UsrSrcLineNo;
    UsrSrcUsesiz += n;
    return 0;
}

int EJS_srcmng_delline(int i) {
    if (i < 0 || i >= UsrSrcLineNo) return -1001;
    // Shrinks the line to nothing and pulls the later starts back; the loop then closes the gap in
    // the arrays. The delta equals the line's own length, so the call cannot fail.
    adjust_buffer(i, -UsrSrcLineLen[i]);
    for (int j = i; j + 1 < UsrSrcLineNo; ++j) {
        UsrSrcLineStr[j] = UsrSrcLineStr[j + 1];
        UsrSrcLineLen[j] = UsrSrcLineLen[j + 1];
        UsrSrcLineTag[j] = UsrSrcLineTag[j + 1];
    }
    --UsrSrcLineNo;
    return 0;
}
