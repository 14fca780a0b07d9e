// The page worker over the real page reader, with translation managers that record, throw or
// hold the page back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "web/doc_pages.h"
#include "wb/plugin_loader.h"
#include "wb/sjis_convert.h"
#include "wb/segmenter/fendrel.h"
#include "wb/segmenter/fendrel_plugin.h"
#include "wb/webaids/web/trwebsearchtrancontroller.h"

namespace {

using namespace wb::webaids::web;

const std::string kDtdDir = WB_DTD_DIR;
const std::string kAbbrevDir = WB_ABBREV_DIR;

// Passed to the worker as its parser set-up. The joined paths are temporaries that live until the
// end of each call, so the pointers are good during that call and no longer.
void setUpParser(TRSgmlIntfProtocol& intf) {
    const std::string log = QDir::temp().filePath(QStringLiteral("wb-webtran-test-parse.err")).toStdString();
    intf.SetExtraFiles((kAbbrevDir + "/non_end_abbrev.tbl").c_str(),
                       (kAbbrevDir + "/gen_abbrev.tbl").c_str(), log.c_str(),
                       (kDtdDir + "/qx_html.dtd").c_str());
    intf.SetFilterFiles((kDtdDir + "/corvel.tbl").c_str(), nullptr,
                        (kDtdDir + "/htmlignr.tbl").c_str());
}

// Upper-cases each sentence; optionally throws, or holds the first sentence (or the one
// numbered holdAt) until the worker is stopped or the test releases it.
class Translator : public TRCorvelTranslator {
public:
    // Plain bools will do for throwing and holdFirst because the tests set them before a page is
    // started; holdAt and released are atomic because the translating thread reads them while the
    // test thread may change them.
    bool throwing = false;
    bool holdFirst = false;
    // Matches no call at -1, since calls are numbered from 0.
    std::atomic<int> holdAt{-1};
    std::atomic<bool> released{false};
    // Asked by a held sentence whether to go on, so it has to be set before any sentence can be
    // held.
    TRWebSearchTranController* worker = nullptr;
    std::mutex mutex;
    std::condition_variable entered;
    // Guarded by mutex. It stays true once set, so a test that holds a second time has to clear it
    // first.
    bool hasEntered = false;
    // Counts over the translator's whole life and is not put back for a new page. That is why
    // holdFirst holds one sentence in all, and why the present count is the number of the next
    // sentence to come.
    std::atomic<int> calls{0};

    int tmTranslateOrigText(const char*, char*, char*, TRPhrase*, TRPhrase*, uint16_t*) override {
        return -1;
    }
    // Runs on the worker's side while the test thread sits in waitEntered or in an event loop. A
    // held sentence spins until the worker's continue flag drops or released is set, and is then
    // translated like the others; ending the run is left to the worker.
    int translateSimple(const char* orig, const char*, int, char* tran, TRPhrase* op,
                        TRPhrase* tp) override {
        // Thrown before the count, so a throwing run leaves calls at 0.
        if (throwing) throw std::runtime_error("engine gone");
        const int call = calls++;
        if ((call == 0 && holdFirst) || call == holdAt) {
            {
                // The lock ends with this block, before the notify and the spin. If it were kept
                // during the spin, waitEntered could not get the mutex back and the test would
                // hang.
                std::lock_guard lock(mutex);
                hasEntered = true;
            }
            entered.notify_all();
            while (worker->isContinue() && !released) std::this_thread::yield();
        }
        // Bounded by kTRTextSize, so a longer sentence is cut to kTRTextSize - 1 bytes and still
        // ends in a zero.
        std::snprintf(tran, kTRTextSize, "%s", orig);
        // Goes through unsigned char because toupper is undefined for negative values, which bytes
        // from 0x80 up are where char is signed.
        for (char* p = tran; *p; ++p) *p = char(std::toupper(static_cast<unsigned char>(*p)));
        *tp = *op;
        return 0;
    }
    // Returns at once if a sentence is already held, as the flag is tested before sleeping. There
    // is no time limit: with neither holdFirst nor holdAt set to a coming call it waits for ever.
    void waitEntered() {
        std::unique_lock lock(mutex);
        entered.wait(lock, [this] { return hasEntered; });
    }
};

// Whether only the owner may read and write the file (0600) or the folder (0700).
bool ownerOnly(const QString& path, bool folder) {
    // Qt also reports ReadUser and its like, for the current user; they are in neither mask and so
    // do not disturb the answer.
    const QFile::Permissions groupAndOthers = QFile::ReadGroup | QFile::WriteGroup |
                                              QFile::ExeGroup | QFile::ReadOther |
                                              QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner |
                                     (folder ? QFile::ExeOwner : QFile::Permissions());
    const QFile::Permissions p = QFileInfo(path).permissions();
    // Needs both halves: no bit for group or others, and all the owner bits asked for. 0644 fails
    // the first half by its read bits; a folder with 0500 passes the first and fails the second
    // for want of write.
    return !(p & groupAndOthers) && (p & owner) == owner;
}

// Stands in for the search controller: it writes down the order in which the worker calls it and
// switches the worker's continue flag on and off as a run begins and ends. The tests compare
// events as a whole list, so a call too many or out of order fails them.
class Owner : public TRWebSearchControllerProtocol {
public:
    // May be null, which the "no document" case uses to make a run fail.
    std::shared_ptr<TRCorvelTranslator> manager;
    TRWebSearchTranController* worker = nullptr;
    QStringList events;
    QStringList pages;  // the shown pages' contents
    // Total of ended runs since the fixture was made; waitDid polls it.
    int did = 0;
    QString folderDuringRun;
    QList<double> progress;
    QList<int> progressAfter;  // how many events each progress call came after

    std::shared_ptr<TRCorvelTranslator> tranManager() override { return manager; }
    void willTranslation() override {
        events << QStringLiteral("will");
        // A held sentence goes on only while this flag is set, so without this call the holds in
        // Translator would let go at once.
        worker->setContinue(true);
    }
    void didTranslation() override {
        events << QStringLiteral("did");
        worker->setContinue(false);
        ++did;
    }
    void updateTranProgress(double percent) override {
        // Progress is kept out of events so that the expected lists stay exact; its place among
        // them is noted as a count instead.
        progress << percent;
        progressAfter << int(events.size());
    }
    // The file is read and its permissions checked at the moment it is shown, so later comparisons
    // use a copy and do not depend on what becomes of the file.
    void showTranslatedPage(const QString& path) override {
        events << QStringLiteral("show");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(ownerOnly(path, false)) << path.toStdString();
        // Latin-1 maps each byte to one character, so no byte is lost whatever the page's
        // encoding, and toLatin1 gives the same bytes back.
        pages << QString::fromLatin1(file.readAll());
        folderDuringRun = QFileInfo(path).absolutePath();
    }
    void translationFailed(const QString&) override { events << QStringLiteral("failed"); }
};

// Members are destroyed in reverse order, so the worker goes first, while the owner and the
// translator it works with still exist.
struct Fixture {
    std::shared_ptr<Translator> translator = std::make_shared<Translator>();
    Owner owner;
    std::unique_ptr<TRWebSearchTranController> worker;
    Fixture() {
        worker = std::make_unique<TRWebSearchTranController>(owner, TRWebSearchTranController::ParserFactory{},
                                                             setUpParser);
        // The owner and the translator point back at the worker, so these links are made after it
        // exists and before any page is started.
        owner.manager = translator;
        owner.worker = worker.get();
        translator->worker = worker.get();
        // Without this translateHTMLData starts nothing, as NotAvailableDoesNothing shows.
        worker->setAvailable(true);
    }
    // A displayType of 0 keeps the original sentences beside their translation, 1 puts the
    // translation in their place.
    void translate(const QByteArray& page, int displayType = 0) {
        TRWebTranSettings settings;
        settings.displayType = displayType;
        worker->translateHTMLData(page, QStringLiteral("http://127.0.0.1/a page.html"), {},
                                  settings);
    }
    // The count is a total, not one per page: after a second page ask for 2. qWaitFor runs the
    // event loop while it polls, which lets the worker's queued calls reach the owner, and the
    // worker must also be idle, so that the next page starts from rest. Gives up after 60 seconds.
    bool waitDid(int count) {
        return QTest::qWaitFor([&] { return owner.did >= count && !worker->isRunning(); }, 60000);
    }
};

// "Hello" stands in it once, so replacing that word gives a page whose translation can be told
// from the first.
const QByteArray kPage =
    "<html><head><title>Page</title></head><body><p>Hello there. Good bye.</p></body></html>\n";

TEST(TRWebSearchTranControllerTest, BilingualAndReplacingPages) {
    // A fresh fixture for each type, so that events and pages hold one run alone.
    for (int displayType : {0, 1}) {
        Fixture f;
        f.translate(kPage, displayType);
        ASSERT_TRUE(f.waitDid(1));
        EXPECT_EQ(f.owner.events, QStringList({"will", "show", "did"})) << displayType;
        ASSERT_EQ(f.owner.pages.size(), 1);
        const QString page = f.owner.pages[0];
        EXPECT_TRUE(page.contains(QStringLiteral("HELLO THERE."))) << page.toStdString();
        // The translator upper-cases all it is given, so the mixed-case sentence can come only
        // from a kept original.
        EXPECT_EQ(page.contains(QStringLiteral("Hello there.")), displayType == 0)
            << page.toStdString();
        EXPECT_TRUE(ownerOnly(f.owner.folderDuringRun, true));
        // Taken before the reset, since the path cannot be asked of a worker that is gone.
        const QString folder = f.worker->folderPath();
        EXPECT_TRUE(QFileInfo::exists(folder));
        f.worker.reset();
        EXPECT_FALSE(QFileInfo::exists(folder)) << "the worker's folder stays";
    }
}

TEST(TRWebSearchTranControllerTest, EveryEndIsAnnounced) {
    struct Case {
        const char* name;
        bool throwing;
        bool noManager;
        QStringList events;
    };
    // Both cases fail before a page can be shown, and "did" still follows "failed"; a controller
    // that waits for "did" to put its buttons back depends on that.
    const Case cases[] = {
        {"a throwing translator", true, false, {"will", "failed", "did"}},
        {"no document", false, true, {"will", "failed", "did"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.translator->throwing = c.throwing;
        // Empties the owner's pointer alone; the fixture still holds the translator.
        if (c.noManager) f.owner.manager.reset();
        f.translate(kPage);
        ASSERT_TRUE(f.waitDid(1)) << c.name;
        EXPECT_EQ(f.owner.events, c.events) << c.name;
    }
}

TEST(TRWebSearchTranControllerTest, StopDuringARunShowsNothing) {
    Fixture f;
    f.translator->holdFirst = true;
    f.translate(kPage);
    // Stopping only when a sentence is held puts the stop in the middle of the run, not before its
    // start or after its end.
    f.translator->waitEntered();
    f.worker->setContinue(false);  // the stop button
    ASSERT_TRUE(f.waitDid(1));
    // A stop is neither a page nor a failure, so there is no "show" and no "failed", but the end
    // is still told.
    EXPECT_EQ(f.owner.events, QStringList({"will", "did"}));
}

TEST(TRWebSearchTranControllerTest, ANewPageDuringARunEndsTheFirst) {
    Fixture f;
    f.translator->holdFirst = true;
    f.translate(kPage);
    // The first page is held at call 0. The count has then moved past 0, so holdFirst does not
    // catch the second page and it runs to its end.
    f.translator->waitEntered();
    // Works on a copy, as replace changes the array in place.
    f.translate(QByteArray(kPage).replace("Hello", "Second"));
    ASSERT_TRUE(f.waitDid(2));
    // The first run's "did" comes before the second's "will". The other way round, the late "did"
    // would clear the continue flag of the run just begun.
    EXPECT_EQ(f.owner.events, QStringList({"will", "did", "will", "show", "did"}));
    ASSERT_EQ(f.owner.pages.size(), 1);
    EXPECT_TRUE(f.owner.pages[0].contains(QStringLiteral("SECOND THERE.")));
}

// The worker keeps one folder for its pages; the translation shown stays whole while the next
// page is being written.
TEST(TRWebSearchTranControllerTest, TheShownPageStaysWholeWhileTheNextIsTranslated) {
    Fixture f;
    f.translate(kPage);
    ASSERT_TRUE(f.waitDid(1));
    const QString folder = f.worker->folderPath();
    for (const char* next : {"Second", "Third"}) {
        // A copy of what the page held when it was shown, to set against the files on disk.
        const QString shown = f.owner.pages.last();
        {
            std::lock_guard lock(f.translator->mutex);
            // Left true by the last round, it would let waitEntered return before the new page has
            // reached the translator.
            f.translator->hasEntered = false;
        }
        f.translator->released = false;
        // The worker is idle here, so the count is the number of the next call. If the pages so
        // far took calls 0 to 2, the count is 3 and the next page's first sentence, call 3, is
        // held.
        f.translator->holdAt = f.translator->calls.load();
        const int did = f.owner.did;
        f.translate(QByteArray(kPage).replace("Hello", next));
        f.translator->waitEntered();
        // The page shown last, read again (a reload) while the next one is being written.
        const QStringList files = QDir(folder).entryList({QStringLiteral("translated*")}, QDir::Files);
        bool shownStillThere = false;
        // Compares contents and not names, so the test does not depend on which of the translated
        // files the worker wrote last.
        for (const QString& name : files) {
            QFile file(QDir(folder).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            shownStillThere = shownStillThere || QString::fromLatin1(file.readAll()) == shown;
        }
        EXPECT_TRUE(shownStillThere) << next;
        // Lets the held sentence go with the continue flag still set, so this run ends with a page
        // and not as a stopped one.
        f.translator->released = true;
        ASSERT_TRUE(f.waitDid(did + 1)) << next;
        EXPECT_TRUE(f.owner.pages.last().contains(QString::fromLatin1(next).toUpper())) << next;
        EXPECT_EQ(f.worker->folderPath(), folder) << next;
        EXPECT_TRUE(ownerOnly(folder, true)) << next;
    }
}

// While the main thread is busy, a long page's progress waits as one call that reads the
// newest percentage, not as one call per step.
TEST(TRWebSearchTranControllerTest, ProgressWaitsAsOneCallWithTheNewest) {
    QByteArray page = "<html><head><title>Page</title></head><body>\n";
    // A hundred paragraphs give the progress many steps, which would show up as many calls if each
    // were queued by itself.
    for (int i = 0; i < 100; ++i) page += "<p>Sentence number " + QByteArray::number(i) + ".</p>\n";
    page += "</body></html>\n";
    Fixture f;
    f.translate(page);
    // The translation is written when the page ends, after its last progress step; the main
    // thread runs no events meanwhile.
    const QDir folder(f.worker->folderPath());
    // Asks for a size above 0 because a file can exist before anything has been written to it.
    auto written = [&] {
        const QFileInfoList files = folder.entryInfoList({QStringLiteral("translated*")}, QDir::Files);
        return std::any_of(files.begin(), files.end(), [](const QFileInfo& file) { return file.size() > 0; });
    };
    // Sleeps instead of using qWaitFor, which would run events and deliver the progress early.
    // 6000 turns of 10 ms make a limit of 60 seconds.
    for (int i = 0; i < 6000 && !written(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(written());
    // The first event loop since the page was started; the progress call that has been waiting is
    // delivered here.
    ASSERT_TRUE(f.waitDid(1));
    ASSERT_EQ(f.owner.progress.size(), 1) << ::testing::PrintToString(f.owner.progress);
    // Above 90 shows that the call read the newest percentage when it ran, not the one that was
    // current when it was queued.
    EXPECT_GT(f.owner.progress[0], 90.0);
}

// A short page's progress is its end alone: 100 %, once, before the page is shown; two pages
// in a row each tell theirs.
TEST(TRWebSearchTranControllerTest, AShortPageTellsItsEndOnceWithTheEnd) {
    Fixture f;
    for (int page = 1; page <= 2; ++page) {
        f.translate(kPage);
        ASSERT_TRUE(f.waitDid(page));
        // The list is never cleared, so it should hold as many entries of 100 as there were pages:
        // one after the first, two after the second.
        EXPECT_EQ(f.owner.progress, QList<double>(page, 100.0)) << page;
    }
    EXPECT_EQ(f.owner.events, QStringList({"will", "show", "did", "will", "show", "did"}));
    // The first progress comes when events holds "will" alone, so 1. The second comes after
    // "will", "show", "did" and "will", so 4.
    EXPECT_EQ(f.owner.progressAfter, QList<int>({1, 4})) << "after will, before show";
}

TEST(TRWebSearchTranControllerTest, ForceStopMidRunWaitsAndTellsNothing) {
    Fixture f;
    f.translator->holdFirst = true;
    f.translate(kPage);
    f.translator->waitEntered();
    // Unlike setContinue(false), this ends the run without a "did" to the owner.
    f.worker->forceStop();
    EXPECT_FALSE(f.worker->isContinue());
    // Delivers whatever is still queued for the main thread, so a call left behind by the stopped
    // run would show up in events.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.owner.events, QStringList({"will"}));
    f.worker.reset();  // no hang, nothing more told
    EXPECT_EQ(f.owner.events, QStringList({"will"}));
}

TEST(TRWebSearchTranControllerTest, NotAvailableDoesNothing) {
    Fixture f;
    f.worker->setAvailable(false);
    f.translate(kPage);
    // Checked straight after the call, with no wait: the page is turned away before a run begins.
    EXPECT_FALSE(f.worker->isRunning());
    EXPECT_TRUE(f.owner.events.isEmpty());
}

}  // namespace

namespace {

// What the engine is given, sentence by sentence.
class RecordingTranslator : public Translator {
public:
    // Guards sent while the worker is adding to it. The test reads the list without the lock, but
    // only after waitDid has seen the worker idle.
    std::mutex sentMutex;
    std::vector<std::string> sent;
    int translateSimple(const char* orig, const char* pttn, int hint, char* tran, TRPhrase* op,
                        TRPhrase* tp) override {
        {
            // Covers the adding alone, because the base method may hold a sentence for a long
            // time.
            std::lock_guard lock(sentMutex);
            sent.emplace_back(orig);
        }
        return Translator::translateSimple(orig, pttn, hint, tran, op, tp);
    }
};

TEST(TRWebSearchTranControllerTest, PageShapesOnTheRealReader) {
    struct Case {
        const char* name;
        QByteArray page;
        QString url;
        std::vector<std::string> sent;  // all must reach the engine
        const char* startsWith;         // the translated page's start, when checked
    } cases[] = {
        {"script end tag with a blank",
         "<html><head><title>T</title><script>var a;</script ></head><body><p>First one. Second one.</p></body></html>",
         QStringLiteral("http://127.0.0.1/"), {"First one.", "Second one."}, nullptr},
        {"style end tag with a blank",
         "<html><head><title>T</title><style>p {}</style ></head><body><p>First one. Second one.</p></body></html>",
         QStringLiteral("http://127.0.0.1/"), {"First one.", "Second one."}, nullptr},
        {"bilingual page keeps its DOCTYPE first",
         "<!DOCTYPE html><html><body><p>Hi there.</p></body></html>", QString(), {"Hi there."},
         "<!DOCTYPE"},
    };
    for (const Case& c : cases) {
        Fixture f;
        auto recording = std::make_shared<RecordingTranslator>();
        // The fixture linked its own translator only, so this one needs its own pointer to the
        // worker.
        recording->worker = f.worker.get();
        f.owner.manager = recording;
        TRWebTranSettings settings;
        f.worker->translateHTMLData(c.page, c.url, {}, settings);
        ASSERT_TRUE(f.waitDid(1)) << c.name;
        ASSERT_EQ(f.owner.pages.size(), 1) << c.name;
        // Looks for presence, not order or number, so other text sent from the page, such as its
        // title, does no harm. A script or style element whose end tag is missed would swallow the
        // body, and these sentences would be absent.
        for (const std::string& s : c.sent)
            EXPECT_NE(std::find(recording->sent.begin(), recording->sent.end(), s), recording->sent.end())
                << c.name << ": " << s << " not sent; " << ::testing::PrintToString(recording->sent);
        if (c.startsWith)
            EXPECT_TRUE(f.owner.pages[0].startsWith(QLatin1String(c.startsWith), Qt::CaseInsensitive)) << c.name << ": "
                                                                                 << f.owner.pages[0].toStdString();
    }
}

}  // namespace

namespace {

// Twenty pages come back with Japanese for their English and their tags kept; bilingual pages
// keep the English too.
TEST(TRWebSearchTranControllerTest, DocumentationPagesOnTheRealEngine) {
    const std::vector<QString> pages = TRDocPages(20);
    ASSERT_EQ(pages.size(), 20u) << "the documentation packages are missing";
    // Declared outside the loop so that it outlives both fixtures, whose translators are built on
    // it.
    wb::engine::TRTranEngineEJ engine;
    ASSERT_EQ(engine.TS_init(WB_ENGINE_HOME), 0);
    for (int displayType : {1, 0}) {
        Fixture f;
        f.owner.manager = std::make_shared<TREngineCorvelTranslator>(engine);
        // Follows the owner's running total, as one fixture serves all twenty pages.
        int done = 0;
        for (const QString& path : pages) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray original = file.readAll();
            // Emptied for each page, so that the size check and pages[0] speak of this page alone.
            f.owner.pages.clear();
            TRWebTranSettings settings;
            settings.displayType = displayType;
            f.worker->translateHTMLData(original, QStringLiteral("http://127.0.0.1/doc.html"), {}, settings);
            ASSERT_TRUE(f.waitDid(++done)) << path.toStdString();
            ASSERT_EQ(f.owner.pages.size(), 1) << path.toStdString();
            // Undoes the owner's fromLatin1 and gives the file's bytes as they were.
            const QByteArray sjis = f.owner.pages[0].toLatin1();
            // A failed decoding becomes an empty string, which the next check reports.
            const QString page = QString::fromStdU16String(wb::text::decodeCp932(sjis.toStdString()).value_or(u""));
            ASSERT_FALSE(page.isEmpty()) << path.toStdString() << ": not Shift-JIS";
            bool kana = false;
            // From the first hiragana to the last of the main katakana letters. One such letter is
            // enough; kanji alone would not count.
            for (QChar c : page) kana = kana || (c.unicode() >= 0x3041 && c.unicode() <= 0x30FA);
            EXPECT_TRUE(kana) << path.toStdString() << ": no Japanese";
            // Tags kept: the paragraph and link starts of the page are there (the engine may
            // merge a phrase's tag into a neighbour's now and then, so nearly all).
            for (const char* tag : {"<a ", "<p>"}) {
                const auto count = [tag](const QString& text) {
                    return text.count(QLatin1String(tag), Qt::CaseInsensitive);
                };
                const qsizetype before = count(QString::fromUtf8(original));
                // Whole-number form of "at least 95 percent". Of 40 tags 38 must remain, since
                // 3800 reaches 3800 and 37 would give 3700; below 20 tags none may be lost, and a
                // page without the tag passes.
                EXPECT_GE(count(page) * 100, before * 95) << path.toStdString() << " " << tag;
            }
            // Bilingual pages keep the English title.
            const QRegularExpression title(QStringLiteral("<title>([A-Za-z][^<]*)</title>"),
                                           QRegularExpression::CaseInsensitiveOption);
            // Empty when the title is missing, does not start with a letter or has a tag inside,
            // and the title is then not checked.
            const QString englishTitle = title.match(QString::fromUtf8(original)).captured(1).trimmed();
            if (displayType == 0 && !englishTitle.isEmpty())
                EXPECT_TRUE(page.contains(englishTitle)) << path.toStdString();
        }
    }
}

}  // namespace

namespace {

// The overlay's and the palette's workers translating at the same time, each with its own
// parser: each page comes back as it does alone.
TEST(TRWebSearchTranControllerTest, TwoWorkersAtOnceGiveWhatEachGivesAlone) {
    const std::vector<QString> paths = TRDocPages(4);
    ASSERT_EQ(paths.size(), 4u) << "the documentation packages are missing";
    std::vector<QByteArray> pages;
    for (const QString& path : paths) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        pages.push_back(file.readAll());
    }
    QStringList alone;
    {
        // This fixture is gone at the end of the block, so the pages used for comparison come from
        // a worker with no other beside it.
        Fixture f;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            f.translate(pages[i]);
            ASSERT_TRUE(f.waitDid(int(i) + 1));
        }
        alone = f.owner.pages;
    }
    ASSERT_EQ(alone.size(), qsizetype(pages.size()));
    Fixture even, odd;
    // Both start before either waits.
    even.translate(pages[0]);
    odd.translate(pages[1]);
    // One event loop serves both workers, so a single wait has to ask for both ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return even.owner.did == 1 && odd.owner.did == 1; }, 60000));
    even.translate(pages[2]);
    odd.translate(pages[3]);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return even.owner.did == 2 && odd.owner.did == 2 && !even.worker->isRunning() && !odd.worker->isRunning(); },
        60000));
    ASSERT_EQ(even.owner.pages.size(), 2);
    ASSERT_EQ(odd.owner.pages.size(), 2);
    // The even fixture had pages 0 and 2 and the odd one 1 and 3, hence the crossed indexes. Text
    // that leaked from one parser into the other would break the equality.
    EXPECT_EQ(even.owner.pages[0], alone[0]);
    EXPECT_EQ(odd.owner.pages[0], alone[1]);
    EXPECT_EQ(even.owner.pages[1], alone[2]);
    EXPECT_EQ(odd.owner.pages[1], alone[3]);
    // With a shared folder one worker could write over the page the other is showing.
    EXPECT_NE(even.worker->folderPath(), odd.worker->folderPath());
}

}  // namespace
