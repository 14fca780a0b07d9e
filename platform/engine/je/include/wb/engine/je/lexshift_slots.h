#pragma once
// The one owner of Lexshift's process-wide dictionary slots (twelve: ten user, two system) in
// this program: the JE engine, the registration buffer and the dictionary objects open, read
// and write their dictionaries through it, one thread at a time under its lock.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct UdRecord;

namespace wb::engine::je {

class LexshiftSlots {
public:
    static LexshiftSlots& shared();

    // Held around every use of a slot and of the records read from it.
    std::recursive_mutex& mutex() { return mutex_; }

    // The slot of a dictionary (path without ".jdc"), opening it when needed; -1 when it
    // cannot be opened or no slot of its kind is free. System dictionaries take slots 10 and 11.
    int open(const std::string& base);
    // The slot a dictionary is open in, or -1.
    int find(const std::string& base);
    // Closes a slot this owner opened.
    void close(int slot);

    struct Entry {
        std::string pos;                        // part-of-speech code ("N", "V", "A", "D", ...)
        std::string type;                       // conjugation type ("UL", "A1", ...); "" none
        std::string frame;                      // case frame ("1/が 2/を"); "" none
        std::vector<std::string> translations;  // UTF-8, the dictionary's order
    };
    // The entries a slot holds for a headword (UTF-8), as the dictionary gives them.
    std::vector<Entry> read(int slot, const std::string& headword);
    // The headwords (UTF-8, dictionary forms) of a slot with a translation word equal to word
    // (ASCII letters compared without case), in the slot's record order, each once. Reads
    // every record of the slot.
    std::vector<std::string> headwordsTranslatedAs(int slot, const std::string& word);
    // Every headword (UTF-8, dictionary forms) of a slot, in its record order, each once.
    std::vector<std::string> headwords(int slot);

private:
    std::vector<std::string> rebuiltHeadwords(int slot, const std::string& word);


    std::recursive_mutex mutex_;
    std::vector<std::pair<std::string, int>> open_;  // base, slot
    // What read() decodes into, kept between look-ups.
    static constexpr std::size_t kDecodedSize = 64000;
    struct RecordFree {
        void operator()(UdRecord* record) const;
    };
    std::unique_ptr<UdRecord, RecordFree> record_;
    std::vector<char> decoded_;
};

// A user dictionary's slot for one operation (path without ".jdc"): the slot it is open in,
// or opened for the operation and closed after it, so that no user keeps one of the ten
// slots between calls. With create, a user dictionary is made where nothing exists. Held
// under the owner's lock.
class SlotUse {
public:
    SlotUse(const std::string& base, bool create);
    ~SlotUse();
    SlotUse(const SlotUse&) = delete;
    SlotUse& operator=(const SlotUse&) = delete;
    int slot() const { return slot_; }

private:
    int slot_ = -1;
    bool owned_ = false;
};

}  // namespace wb::engine::je
