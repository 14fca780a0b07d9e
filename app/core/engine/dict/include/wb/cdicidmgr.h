#pragma once
// CDicIDMgr: the dictionary-ID list of one document. It gives each dictionary (named by its path
// without extension) a number from 10 to 999, stable while the document is open, by which the
// engine's word data names the dictionary a word came from. ID 1 is the system dictionary and
// ID 2 the learning dictionary; neither is stored in the list.
//
// The list is a buffer of names back to back, each NUL-terminated: the n-th name (from 0) has
// ID firstID + n; an empty name is a free slot. Names are 1 to 1,023 bytes and are compared
// with the ASCII letters A-Z folded to a-z (no other byte is folded, so "[" and "{", and the
// bytes of two-byte Shift-JIS characters, stay distinct). The buffer starts at 4,096 bytes and
// grows as needed, never past 32,767 bytes (its 16-bit capacity).
//
// Saved form (persistent format: do not change): the first ID as a 16-bit big-endian value,
// then the names with their NULs.
//
// Result codes: -1 no list, -2 list full or ID out of range, -3 bad name (or a bad saved
// block), -4 no memory (or growth past 32,767 bytes).
//
// Two decisions of this list:
// - set_dicid_with_name of a name that already stands in the list at another ID leaves the
//   list as it is and returns the name's existing ID: one name never holds two IDs.
// - A name that would take the buffer past 32,767 bytes is refused with -4 and the list is left
//   unchanged.
//
// Thread safety: none; one document's dictionary manager owns its list on the main thread.

#include <cstddef>
#include <cstdint>
#include <memory>

inline constexpr int kDicIDSystem = 1;
inline constexpr int kDicIDLearning = 2;
inline constexpr int kDicIDFirst = 10;
inline constexpr int kDicIDLimit = 1000;           // first ID past the list
inline constexpr int kDicIDNameMax = 1023;         // longest name, in bytes
inline constexpr int kDicIDBufferStep = 4096;      // initial size and growth step
inline constexpr int kDicIDBufferMax = 32767;      // 16-bit capacity

class CDicIDMgr {
public:
    // An empty list with a 4,096-byte buffer, first ID 10.
    CDicIDMgr();
    virtual ~CDicIDMgr();
    CDicIDMgr(const CDicIDMgr&) = delete;
    CDicIDMgr& operator=(const CDicIDMgr&) = delete;

    // Loads a saved block (untrusted). With at least 3 bytes: the first ID from the first two
    // (big-endian, 10 to 999), the names from the rest (an unterminated last name is
    // terminated; every name is at most 1,023 bytes; no name may get an ID past 999). Fewer
    // bytes (or none): an empty list with first ID 10. Returns 0; -3 for a bad block and -4
    // when it does not fit 32,767 bytes (both leave an empty list); -1 when no buffer can be
    // made.
    virtual int load_dicid_list(const unsigned char* bytes, std::size_t length);
    // Writes the saved form into buffer: the bytes needed (names + 2), -2 when size is
    // smaller, -1 without a list. With a null buffer only the size needed is returned.
    virtual int save_dicid_list(unsigned char* buffer, std::size_t size) const;
    // Empties the list (first ID 10).
    virtual void clear_dicid_list();
    // Frees the buffer: 0, or -1 when there was none. Every later call answers -1 until
    // load_dicid_list makes a new one.
    virtual int free_dicid_list();
    // The name's ID, adding it to the first free slot (or after the last name) when it is not
    // in the list. -3 for an empty name or one of 1,024 bytes or more; -2 when the list is full.
    virtual int get_dicid_by_name(const char* name);
    // The name at an ID: 1 when the ID has a slot (the NUL-terminated name is copied into
    // nameOut when it is shorter than size; an empty name for a free slot), -2 when the ID lies
    // outside the list or above 999, -1 without a list.
    virtual int get_dicid_by_name(int dicID, char* nameOut, std::size_t size) const;
    // Enters a name at a given ID (free slots are added up to it when the list ends before).
    // Returns the ID, or the name's existing ID when the list holds it already (see above), or
    // when the slot is taken by another name, the ID with nothing changed. ID 1 returns 1 and
    // stores nothing; -3 for a bad name, -2 for an ID outside 10..999.
    virtual int set_dicid_with_name(int dicID, const char* name);

    int firstID() const { return firstID_; }
    // The buffer's size in bytes (0 without a list).
    int capacity() const { return capacity_; }

    // Two characters for an ID: the ID / 36 and the ID % 36, each "0"-"9" or "A"-"Z". 0, or -1
    // (and two spaces) when the ID does not fit (below 0 or above 1,295).
    static int GetDictIDString(char out[2], int dicID);
    // The ID of two characters, or -1 when one is not "0"-"9" or "A"-"Z" (or out is null).
    static int GetDictIDNum(const char* two);

private:
    // Makes room for `extra` more bytes; false when it would pass 32,767 bytes.
    bool reserve(std::size_t extra);
    // Inserts name (with its NUL) at byte offset `at`, replacing the empty slot there when
    // replaceFree is true (its NUL is reused).
    bool insertAt(std::size_t at, const char* name, std::size_t nameLength, bool replaceFree);
    // Appends `count` free slots then the name.
    bool appendSlots(int freeSlots, const char* name, std::size_t nameLength);
    void reset();

    std::unique_ptr<char[]> buffer_;
    int capacity_ = 0;
    int used_ = 0;
    int16_t firstID_ = kDicIDFirst;
};
