/*
 * Stands in for the engine and the user behind the registration dialog. FakeDialog passes the
 * given DicBuffer to TRDicMainJE and overrides its message and conjugation calls, so a test
 * scripts the answers beforehand and inspects the recorded messages afterwards. MemoryDicBuffer
 * keeps whole source lines per headword. Its state carries over between calls: GetSelectedSource
 * remembers the fetched line, and a replacing Register or a DeleteOne then acts on that line.
 */
#pragma once
// A registration dialog without window for the tests: messages recorded and answered from a
// script, the English forms of a few words, and a dictionary kept in memory that records a
// call made without the engine lock.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "wb/dicje/compile.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/je/dicreg_main.h"

namespace wb::je::test {

struct Message {
    int kind, table, number;
    std::string text;
    // The text is left out of the comparison, so a test that cares about the wording or the error
    // code must check text itself.
    bool operator==(const Message& o) const {
        return kind == o.kind && table == o.table && number == o.number;
    }
};

class MemoryDicBuffer : public DicBuffer {
public:
    std::map<std::string, std::vector<std::string>> rows;  // headword -> whole lines
    std::string fetchedHead;
    int fetchedRow = 0;
    // Returns the number of lines, 0 for an unknown headword, or -2 when the text and its closing
    // NUL do not fit. Lines "a" and "bc" give "a\nbc\n", 5 characters, so size must be at least 6.
    int Search(const std::string& headword, char* out, int size) override {
        const auto it = rows.find(headword);
        if (it == rows.end() || it->second.empty()) return 0;
        std::string text;
        for (const auto& r : it->second) text += r + "\n";
        if (static_cast<int>(text.size()) >= size) return -2;
        std::copy(text.begin(), text.end(), out);
        out[text.size()] = '\0';
        return static_cast<int>(it->second.size());
    }
    // Rows count from 1. The selection is stored only on success, so a failed fetch leaves the
    // earlier one in force.
    bool GetSelectedSource(const std::string& headword, int row, Source& source) override {
        const auto it = rows.find(headword);
        if (it == rows.end() || row < 1 || row > static_cast<int>(it->second.size())) return false;
        char h[2048], p[2048], t[2048];
        if (vornje_check_regsrc(it->second[static_cast<size_t>(row - 1)].c_str(), h, 2048, p, 2048, t, 2048) < 0)
            return false;
        source = {h, p, t};
        fetchedHead = headword;
        fetchedRow = row;
        return true;
    }
    Error failWith{-2, 0, 0, {}};  // a kind other than -2: Register fails with this record
    int Register(const std::string& headword, int, int, const std::string& pattern, const std::string& translation,
                 int position, bool newLine, Error& error) override {
        // Recorded before the scripted failure, so refused registrations show up here too.
        passed.push_back(translation);
        if (failWith.kind != -2) {
            error = failWith;
            return -1;
        }
        const std::string line = lastBlock + " " + pattern + " " + translation;
        auto& list = rows[headword];
        if (!newLine) {
            // Replacing needs an earlier GetSelectedSource for the same headword; otherwise
            // nothing is written.
            if (fetchedHead != headword || fetchedRow < 1) return -1;
            list[static_cast<size_t>(fetchedRow - 1)] = line;
        } else if (position < 0) {
            // A negative position puts the line first, any other value puts it last.
            list.insert(list.begin(), line);
        } else {
            list.push_back(line);
        }
        registered.push_back(line);
        return 0;
    }
    int DeleteOne(const std::string& headword, Error&) override {
        if (fetchedHead != headword || fetchedRow < 1) return -1;
        auto& list = rows[headword];
        list.erase(list.begin() + (fetchedRow - 1));
        // Row 0 means nothing is selected, so a second delete fails until another line is fetched.
        fetchedRow = 0;
        return 0;
    }
    int DeleteAll(const std::string& headword) override {
        rows.erase(headword);
        return 0;
    }
    // Register puts this in front of each line but nothing in this class sets it, so a test fills
    // it in first.
    std::string lastBlock;  // the headword block the dialog showed (the engine builds its own)
    std::vector<std::string> registered;
    std::vector<std::string> passed;  // translation fragments as the dialog passed them
};

class FakeDialog : public TRDicMainJE {
public:
    explicit FakeDialog(DicBuffer* buffer) : TRDicMainJE(buffer) {}
    std::vector<Message> messages;
    std::deque<int> answers;  // for questions; 1 (OK) when none is left
    std::map<std::string, std::vector<std::string>> forms = {
        {"go", {"go", "went", "gone", "goes", "going"}},
        {"run", {"run", "ran", "run", "runs", "running"}},
        {"child", {"child", "children"}},
        {"big", {"big", "bigger", "biggest"}},
        {"quickly", {"quickly", "more quickly", "most quickly"}},
    };
    int conjError = 0;
    std::string rawConjList;  // when set: the answer as it stands

    std::function<void()> onMessage;  // run inside a message, as an event loop would
    int DialogMessagef(int kind, int table, int number, const std::string& text) override {
        messages.push_back({kind, table, number, text});
        // Runs after the message is recorded and before an answer is taken, so the callback can
        // still queue the answer to this very question.
        if (onMessage) onMessage();
        if (kind == 2 || kind == 3) {
            if (answers.empty()) return 1;
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return 0;
    }
    void SrvErrMessage(int code, int kind, int table, int number) override {
        messages.push_back({kind, table, number, std::to_string(code)});
    }
    // On entry size is the room in result, on return the bytes used; the result is the number of
    // forms, each ended by a NUL. "child" gives "child" and "children", 6 + 9 = 15 bytes, and
    // returns 2. A word not in forms comes back as its own single form.
    int GetConjList(const char*, const char* word, unsigned* size, char* result) override {
        if (conjError) return conjError;
        if (!rawConjList.empty()) {
            if (rawConjList.size() > *size) return -1;
            std::copy(rawConjList.begin(), rawConjList.end(), result);
            *size = static_cast<unsigned>(rawConjList.size());
            // The count is fixed at 3 whatever the raw bytes hold, so a test can pair it with a
            // list that does not match.
            return 3;
        }
        const auto it = forms.find(word);
        std::vector<std::string> list = it == forms.end() ? std::vector<std::string>{word} : it->second;
        std::string out;
        for (const auto& s : list) out += s + '\0';
        if (out.size() > *size) return -1;
        std::copy(out.begin(), out.end(), result);
        *size = static_cast<unsigned>(out.size());
        return static_cast<int>(list.size());
    }
};

}  // namespace wb::je::test
