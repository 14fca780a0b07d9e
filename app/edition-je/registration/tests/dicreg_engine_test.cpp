// The dialog over the engine's user-dictionary buffer and a temporary writable dictionary.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "fake_dialog.h"
#include "wb/engine_session.h"
#include "wb/edition.h"
#include "wb/je/dicreg_engine.h"
#include "wb/engine/je/tran_engine_je.h"
#include "wb/string_tables.h"

namespace fs = std::filesystem;
using namespace wb::je;
using namespace wb::je::test;
using wb::dictionary::setTextEdition;
using wb::dictionary::TextEdition;

namespace {

// Records a call made without the engine lock, then passes it on.
class CheckingDicBuffer : public DicBuffer {
public:
    // The counter belongs to the caller and must outlive this buffer, which keeps just a pointer
    // to it.
    explicit CheckingDicBuffer(std::unique_ptr<DicBuffer> inner, std::atomic<int>* unlocked)
        : fInner(std::move(inner)), fUnlocked(unlocked) {}
    int Search(const std::string& h, char* out, int size) override {
        check();
        return fInner->Search(h, out, size);
    }
    bool GetSelectedSource(const std::string& h, int row, Source& s) override {
        check();
        return fInner->GetSelectedSource(h, row, s);
    }
    int Register(const std::string& h, int p, int c, const std::string& a, const std::string& b, int pos, bool n,
                 Error& e) override {
        check();
        return fInner->Register(h, p, c, a, b, pos, n, e);
    }
    int DeleteOne(const std::string& h, Error& e) override {
        check();
        return fInner->DeleteOne(h, e);
    }
    int DeleteAll(const std::string& h) override {
        check();
        return fInner->DeleteAll(h);
    }

private:
    // Runs before each call is passed on. It counts the call, and counts it again in fUnlocked if
    // the calling thread does not hold the engine lock at that moment.
    void check() {
        ++calls;
        if (!wb::engineAccessHeldByCurrentThread()) ++*fUnlocked;
    }
    std::unique_ptr<DicBuffer> fInner;
    std::atomic<int>* fUnlocked;

public:
    // A plain int is enough: the buffer is called from the test's own thread, while the worker
    // thread below goes to the engine directly.
    int calls = 0;
};

class DicRegJeEngine : public ::testing::Test {
protected:
    void SetUp() override {
        setTextEdition(TextEdition::JE);
        // The process id keeps test processes running side by side out of each other's folder;
        // removing the folder first clears what an earlier run with the same id may have left.
        dir = fs::temp_directory_path() / ("je-dicreg-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // gDicBuf is shared by the whole process, so each test binds it anew to its own empty
        // folder.
        initEngineDicBuffer(std::string(WB_ENGINE_HOME_JE) + "/sys/", (dir / "user").string());
        auto checking = std::make_unique<CheckingDicBuffer>(makeRawEngineDicBuffer(), &unlocked);
        // The plain pointer is taken before ownership moves into buffer, and is good for as long
        // as buffer lives.
        checker = checking.get();
        // The checker sits below the lock layer. It sees a call after the session was taken, and
        // sees nothing of a call the lock layer refuses.
        buffer = std::make_unique<LockedDicBuffer>(std::move(checking));
        d = std::make_unique<FakeDialog>(buffer.get());
    }
    void TearDown() override {
        setTextEdition(TextEdition::EJ);
        fs::remove_all(dir);
    }
    // Registers a word the way a user would. The translation is set before the slot is shown,
    // because showing a slot fills in the English forms from it; set changes the controls last,
    // just before GetSetting builds the fragments that OnDictWrite(1) writes as a new line. The
    // result is 1 when the line was written.
    int registerWord(const std::string& head, int slot, const std::string& eword,
                     const std::function<void(FakeDialog&)>& set = nullptr) {
        d->midashi = head;
        d->OnSanshou();
        d->yakugo = eword;
        d->selectSlot(slot);
        if (set) set(*d);
        d->GetSetting();
        return d->OnDictWrite(1);
    }

    fs::path dir;
    // Members go in reverse order: the dialog, then the buffer it points to, then this counter the
    // buffer's checker points to.
    std::atomic<int> unlocked{0};
    CheckingDicBuffer* checker = nullptr;
    std::unique_ptr<DicBuffer> buffer;
    std::unique_ptr<FakeDialog> d;
};

// A round trip per slot: the line is written, looked up and selected, and the views must then
// build the same two fragments from what the dictionary returned.
TEST_F(DicRegJeEngine, EachSlotRegistersListsAndShowsItsLine) {
    const struct {
        const char* name;
        std::string head;
        int slot;
        std::string eword;
        std::function<void(FakeDialog&)> set;
    } words[] = {
        {"noun", sj("机"), 1, "desk", nullptr},
        {"verb with ga ni wo", sj("与える"), 2, "give", [](FakeDialog& f) { f.verb().selectPattern(3); }},
        {"adjective", sj("大きい"), 3, "big", nullptr},
        {"adverb", sj("すぐ"), 4, "soon", nullptr},
        {"particle", sj("への"), 5, "toward", nullptr},
    };
    for (const auto& w : words) {
        SCOPED_TRACE(w.name);
        d->messages.clear();
        ASSERT_EQ(registerWord(w.head, w.slot, w.eword, w.set), 1);
        // Kept before the look-up, because selecting the row replaces reg1 and reg2 with what was
        // read.
        const std::string pattern = d->reg1, translation = d->reg2;
        d->OnSanshou();
        ASSERT_EQ(d->lines.size(), 1u);
        EXPECT_TRUE(d->linesEnabled);
        d->selectLine(1);
        // This flag would be set if the views could not show the line; the line itself is printed
        // to tell which one.
        EXPECT_FALSE(d->fEditSrcNow) << d->source;
        EXPECT_EQ(d->fCurSubView, w.slot);
        EXPECT_EQ(d->yakugo, w.eword);
        EXPECT_EQ(d->reg1, pattern);
        EXPECT_EQ(d->reg2, translation);
    }
    // Replace, delete a line, delete the headword.
    d->midashi = sj("机");
    // A headword typed into the field does nothing by itself: the look-up fills the rows that
    // selectLine picks from.
    d->OnSanshou();
    d->selectLine(1);
    d->yakugo = "table";
    d->GetSetting();
    // Mode 2 replaces the selected line, where mode 1 adds one.
    EXPECT_EQ(d->OnDictWrite(2), 1);
    d->OnSanshou();
    ASSERT_EQ(d->lines.size(), 1u);
    EXPECT_NE(d->lines[0].find("table"), std::string::npos);
    d->selectLine(1);
    // Mode 3 deletes the selected line and mode 4 the headword. Mode 4 still answers 1 here,
    // although the headword's last line is already gone.
    EXPECT_EQ(d->OnSakujoMode(3), 1);
    d->OnSanshou();
    EXPECT_FALSE(d->linesEnabled);
    EXPECT_EQ(d->OnSakujoMode(4), 1);
    // Without this, the zero below would also hold if no call had ever reached the buffer.
    EXPECT_GT(checker->calls, 0);
    EXPECT_EQ(unlocked.load(), 0);
}

// A worker that keeps taking the engine lock while the dialog writes: every buffer call is
// made under the lock, and neither side stalls.
TEST_F(DicRegJeEngine, BufferCallsHoldTheEngineLockBesideAWorker) {
    // The worker translates on the real engine, each translation in one session, as the
    // program's translations do.
    wb::engine::je::TRTranEngineJE engine;
    ASSERT_EQ(engine.TS_init(WB_ENGINE_HOME_JE), 0);
    std::atomic<bool> stop{false};
    std::atomic<int> sessions{0}, failed{0};
    std::thread worker([&] {
        const std::string sentence = sj("猫がいます。");
        while (!stop) {
            // The session ends with each turn of the loop, so the dialog's thread can get the lock
            // between two translations.
            wb::EngineSession session(&engine);
            TRText out{};
            uint32_t length = sizeof out;
            if (session.send([&](TRTranSrv& e) {
                    return e.TS_translateSimple(0, 0, sentence.c_str(), "", &length, out, nullptr, nullptr);
                }) < 0)
                ++failed;
            ++sessions;
        }
    });
    // A message shown during a registration holds no session: the worker goes on meanwhile.
    int messagesWithoutLock = 0, workerRanDuringMessage = 0;
    // Runs on the dialog's thread while a message is up. A second thread then asks for the lock:
    // if the dialog held it during the message, that thread could not get it and the wait would
    // run out, leaving the count short.
    d->onMessage = [&] {
        if (!wb::engineAccessHeldByCurrentThread()) ++messagesWithoutLock;
        auto other = std::async(std::launch::async, [] {
            wb::EngineSession session(nullptr);
            return session.holds();
        });
        if (other.wait_for(std::chrono::seconds(60)) == std::future_status::ready && other.get())
            ++workerRanDuringMessage;
    };
    // Each round deletes its line at the end, so row 1 is again the right row in the next. Two
    // questions a round, one for the replace and one for the deletion, make 10 in five rounds; the
    // registration asks none.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(registerWord(sj("猫"), 1, "cat" + std::to_string(i)), 1);
        d->OnSanshou();
        d->selectLine(1);
        d->yakugo = "kitten";
        d->GetSetting();
        EXPECT_EQ(d->OnDictWrite(2), 1);
        d->OnSanshou();
        d->selectLine(1);
        EXPECT_EQ(d->OnSakujoMode(3), 1);
    }
    // The handler refers to locals of this test, and d outlives the test body.
    d->onMessage = nullptr;
    // Each replace and each line deletion asked first.
    EXPECT_EQ(messagesWithoutLock, 10);
    EXPECT_EQ(workerRanDuringMessage, 10);
    EXPECT_EQ(failed.load(), 0);
    stop = true;
    // The counters are final once the worker has ended, so sessions is read after the join.
    worker.join();
    EXPECT_GT(sessions.load(), 0);
    EXPECT_EQ(unlocked.load(), 0);
    // From inside a session the buffer is not reached at all.
    const int calls = checker->calls;
    {
        // This thread now holds the lock, so the sessions LockedDicBuffer tries to open inside it
        // do not hold, and both calls answer -1.
        wb::EngineSession outer(nullptr);
        char out[64];
        EXPECT_EQ(buffer->Search(sj("猫"), out, sizeof out), -1);
        EXPECT_EQ(buffer->DeleteAll(sj("猫")), -1);
    }
    // An unchanged count shows that the refusal came from the lock layer and not from the buffer
    // below.
    EXPECT_EQ(checker->calls, calls);
}

}  // namespace

namespace {

// The part-of-speech pop-up's names are the edition's own, one per slot in slot order.
TEST(DicRegJeStrings, HinshiArrayNamesTheSlots) {
    wb::Edition::set(wb::EditionKind::JE);
    const QStringList names = wb::localizedString(QStringLiteral("Product"), QStringLiteral("Hinshi Array"))
                                  .split(QLatin1Char(','));
    // The edition is set for the whole process. It is put back before the first assertion, so a
    // failure here does not leave JE behind for later tests.
    wb::Edition::set(wb::EditionKind::EJ);
    ASSERT_EQ(names.size(), static_cast<int>(jePosTbl().size()));
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(sj(names[i].toStdString().c_str()), jePosTbl()[static_cast<size_t>(i)].label) << i;
    // The same key now gives the EJ edition's seven names, one more than the JE slots.
    EXPECT_EQ(wb::localizedString(QStringLiteral("Product"), QStringLiteral("Hinshi Array")).split(QLatin1Char(',')).size(), 7);
}

}  // namespace
