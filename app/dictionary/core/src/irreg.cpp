/*
 * Looks up irregular forms in two files: a key index that gives the byte range of a record, and a
 * record file with tab-separated forms. InitGetIrregForm must run first, because it stores the two
 * paths; each search then opens both files and closes them again. Paths and open handles are
 * shared by all calls, so lookups must not overlap.
 */
#include "wb/dictionary/irreg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "wb/dictionary/veskdb.h"

namespace {

CIrregKeyData gData;
char gDbName[256];
char gRecName[256];
FILE* gRecords = nullptr;

int openDB() {
    if (gData.open(gDbName, "r") != 0) return -2000;
    gRecords = std::fopen(gRecName, "rb");
    if (!gRecords) {
        gData.close();
        return -2000;
    }
    return 1;
}

// The record file is closed even when closing the index fails.
int closeDB() {
    int rc = 1;
    if (gData.close() != 0) rc = -2001;
    if (gRecords && std::fclose(gRecords) != 0) rc = -2001;
    gRecords = nullptr;
    return rc;
}

int seekDB(const std::string& key, char* dst, int room) {
    const int found = gData.seek(key.c_str());
    if (found <= 0) return found;
    uint32_t size = 0, offset = 0;
    if (gData.getrecordinfo(&size, &offset) != 1) return -2002;
    // The stored size counts the line end, which is dropped, while a tab and a zero byte are
    // added: "went\tgone\n" has size 10 and needs 11 bytes.
    if (static_cast<long>(size) + 1 > room) return -1002;
    if (size == 0 || std::fseek(gRecords, static_cast<long>(offset), SEEK_SET) != 0) return -2003;
    std::string line(size, '\0');
    if (std::fread(line.data(), 1, size, gRecords) != size) return -2003;
    line.pop_back();  // the line end
    const size_t cut = line.find('\0');
    if (cut != std::string::npos) line.resize(cut);
    std::memcpy(dst, line.data(), line.size());
    // This tab ends the last form, so the number of tabs equals the number of strings.
    dst[line.size()] = '\t';
    dst[line.size() + 1] = '\0';
    return 1;
}

}  // namespace

// Checks that both files can be opened and returns 1 if so. The paths stay stored even when that
// fails.
int InitGetIrregForm(const char* keyFile, const char* recordFile) {
    if (!keyFile || !recordFile || std::strlen(keyFile) > 255 || std::strlen(recordFile) > 255) return -1002;
    std::strcpy(gDbName, keyFile);
    std::strcpy(gRecName, recordFile);
    if (openDB() != 1) return -2000;
    return closeDB();
}

// Returns the number of zero-terminated strings left in buffer. With withWord, go and V search for
// the key "Vgo", build "go\twent\tgone\t" and return 3. Read the buffer only when the result is at
// least 1.
int GetIrregForm(const char* word, char pos, char* buffer, int size, bool withWord) {
    if (!word || !buffer || size <= 0) return -1002;
    const size_t length = std::strlen(word);
    if (length >= 33) {
        // Not looked up; copied when it fits.
        if (length + 1 > static_cast<size_t>(size)) return -1002;
        std::memcpy(buffer, word, length + 1);
        return 1;
    }
    if (openDB() != 1) return -2000;
    char letter;
    switch (pos) {
    case 'A': case 'a': letter = 'A'; break;
    case 'D': case 'd': letter = 'D'; break;
    case 'N': case 'n': letter = 'N'; break;
    case 'V': case 'v': letter = 'V'; break;
    default: return closeDB() == 1 ? -1 : -2001;
    }
    const std::string key = std::string(1, letter) + word;
    char* dst = buffer;
    int room = size;
    if (withWord) {
        if (static_cast<int>(length) + 2 > size) {
            closeDB();
            return -1002;
        }
        std::memcpy(buffer, word, length);
        buffer[length] = '\t';
        dst = buffer + length + 1;
        room = size - static_cast<int>(length) - 1;
    }
    const int found = seekDB(key, dst, room);
    if (found < 1) {
        const int closed = closeDB();
        return closed == 1 ? found : -2001;
    }
    int tabs = 0;
    for (char* p = buffer; *p; ++p)
        if (*p == '\t') {
            *p = '\0';
            ++tabs;
        }
    return closeDB() == 1 ? tabs : -2001;
}
