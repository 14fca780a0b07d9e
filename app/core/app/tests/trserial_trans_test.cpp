// Batch translation: the list, the outputs of each kind, stopping, failed writes, files that
// must not be overwritten, pruning, the output kind in all four places, validation and drags.

#include "wb/app/trserial_trans.h"

#include <signal.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "../../document/tests/document_fixture.h"
#include "wb/app/trdocument_controller.h"
#include "wb/string_tables.h"
#include "wb/trprogress.h"
#include "wb/trsentence.h"
#include "wb/tudocument_file.h"
#include "wb/tudocument_read.h"

namespace {

// Sets up a batch with its own controller and a temporary folder for each test. The helpers write
// source files, hook into the fake engine and run the batch to its end.
class SerialTransTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        controller_ = std::make_unique<TRDocumentController>();
        batch_ = std::make_unique<TRSerialTrans>(*controller_);
        batch_->setDelayScale(0);
    }
    void TearDown() override {
        // The batch was built on a reference to the controller, so it has to be destroyed before
        // it.
        batch_.reset();
        controller_.reset();
        TUOpenChoices::shared() = TUOpenChoices();
        DocumentTest::TearDown();
    }
    QString file(const QString& name, const QByteArray& bytes = "The cat sat. The dog ran.\n") {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Gives empty bytes when the file cannot be opened, so a missing output fails the content
    // checks instead of crashing them.
    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Calls `hook` before each pair's translation (the fake engine translates as usual).
    void beforeEachPair(std::function<void(const QString& orig)> hook) {
        // Call this before run(), since the translator is installed as a manager is set up. The
        // hook is copied into the lambdas, but whatever it captures by reference has to live until
        // the run is over.
        managers().setUpTranManager = [hook](wb::apptest::FakeTranManager& m) {
            m.translator = [hook](TRSentence& s, int, bool) {
                // The hook comes first, so what it does happens while the pair is still being
                // translated.
                hook(s.origString());
                s.setTranString(s.origString() + QStringLiteral("-tr"));
                s.setTranStatus(0x100);
                // Zero reports success; a nonzero result counts as a failed pair.
                return 0;
            };
        };
    }
    // Runs until the run ends; `during` is called between event passes.
    void run(const std::function<void()>& during = {}) {
        // Takes the status text at the moment the run reports its end, so the tests do not depend
        // on what it says later.
        QMetaObject::Connection c =
            QObject::connect(batch_.get(), &TRSerialTrans::runFinished,
                             [this] { finalMessage_ = batch_->statusMessage(); });
        batch_->translateAll();
        QElapsedTimer clock;
        clock.start();
        // Pumps events in short passes until the run ends. After 20 seconds it gives up, so a
        // stuck run fails instead of hanging the tests.
        while (batch_->isRunning() && clock.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (during) during();
        }
        // Some tests call run() several times on one batch, and without this the handlers would
        // pile up.
        QObject::disconnect(c);
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_FALSE(batch_->isRunning());
    }
    QString finalMessage_;
    TRSerialTrans& batch() { return *batch_; }
    QTemporaryDir dir_;
    std::unique_ptr<TRDocumentController> controller_;
    std::unique_ptr<TRSerialTrans> batch_;
};

TEST_F(SerialTransTest, ListAndDrags) {
    const QString a = file(QStringLiteral("a.txt"));
    EXPECT_TRUE(batch().addFilePath(a));
    EXPECT_FALSE(batch().addFilePath(a));
    // Of the three dropped files only b.txt is taken: c.png is no text and a.txt is already
    // listed. One accepted file is enough for the drop to succeed, and the list then holds two.
    EXPECT_TRUE(batch().acceptDroppedFiles(
        {file(QStringLiteral("b.txt")), file(QStringLiteral("c.png"), "\x89PNG\r\n"), a}));
    ASSERT_EQ(batch().files().size(), 2);

    const QByteArray drag = batch().dragDataForRows({0, 1});
    const auto records = TRSerialTrans::recordsFromDragData(drag);
    ASSERT_TRUE(records);
    EXPECT_EQ(records->size(), 2);
    EXPECT_EQ(records->front().source, a);
    // Each sample breaks at a later stage: no data, no property list, a dictionary where an array
    // belongs, an array of strings instead of dictionaries, and a well-formed record whose status
    // 99 is out of range.
    for (const QByteArray& bad :
         {QByteArray(), QByteArray("junk"), QByteArray("<plist version=\"1.0\"><dict/></plist>"),
          QByteArray("<plist version=\"1.0\"><array><string>x</string></array></plist>"),
          QByteArray("<plist version=\"1.0\"><array><dict><key>TRSourceFilePath</key><string>x"
                     "</string><key>TRStatus</key><integer>99</integer></dict></array></plist>")})
        EXPECT_FALSE(TRSerialTrans::recordsFromDragData(bad)) << bad.constData();
}

TEST_F(SerialTransTest, OutputsOfEachKind) {
    struct Case {
        int tag;
        bool document;
        bool text;
    };
    // The tag picks the outputs: 717 the translation document, 727 the text, 737 both.
    for (const Case c : {Case{717, true, false}, Case{727, false, true}, Case{737, true, true}}) {
        SCOPED_TRACE(c.tag);
        // A new folder for each case, so files left by the previous one cannot satisfy the checks.
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("a.txt"));
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("The cat sat. The dog ran.\n");
        f.close();
        // Drops the row of the previous case. On the first pass the list is empty, so removing a
        // row that does not exist has to be harmless.
        batch().removeRows({0});
        ASSERT_TRUE(batch().addFilePath(source));
        batch().setGenerateFileTypeByTag(c.tag);
        run();
        EXPECT_EQ(finalMessage_,
                  wb::localizedString(QStringLiteral("Localizable"),
                                      QStringLiteral("Serial Translating was finished.")));
        const TRSerialTransRecord& r = batch().files().front();
        EXPECT_EQ(r.status, kTRSTFinished) << r.message.toStdString();
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QStringLiteral("a.etf"))), c.document);
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QStringLiteral("a(Tran).txt"))), c.text);
        // The record has a document path only if a document was asked for.
        EXPECT_EQ(r.translateFilePath.isEmpty(), !c.document);
        EXPECT_TRUE(controller_->documents().empty());  // closed once, after both outputs
        if (c.text) {
            EXPECT_TRUE(read(dir.filePath(QStringLiteral("a(Tran).txt"))).contains("-tr"));
        }
        if (c.document) {
            TUDocument& back = newDocument();
            ASSERT_TRUE(loadTranslationFileData(back, read(dir.filePath(QStringLiteral("a.etf")))));
            // Two sentences in the source give two pairs in the document that was read back.
            EXPECT_EQ(back.pairsOfGrid().size(), 2);
        }
    }
}

TEST_F(SerialTransTest, StopInTheSecondOfThree) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        batch().addFilePath(file(QLatin1String(name), QByteArray(name) + " one. Two. Three.\n"));
    // The file name opens the text of each source, so the hook can tell from the sentence which
    // file is being translated.
    beforeEachPair([this](const QString& orig) {
        if (orig.startsWith(QLatin1String("b.txt"))) batch().stopTranslate();
    });
    run();
    // The stop leaves three different states: a.txt was already done, b.txt was interrupted and
    // counts as failed without any output, and c.txt was never started.
    EXPECT_EQ(batch().files()[0].status, kTRSTFinished);
    EXPECT_EQ(batch().files()[1].status, kTRSTFailed);
    EXPECT_EQ(batch().files()[2].status, kTRSTWaiting);
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("b.etf"))));
    EXPECT_EQ(finalMessage_,
              wb::localizedString(QStringLiteral("Localizable"),
                                  QStringLiteral("Serial Translating was stopped.")));
}

TEST_F(SerialTransTest, FailedWriteMarksTheFileWithItsReason) {
    batch().addFilePath(file(QStringLiteral("a.txt")));
    // RLIMIT_FSIZE caps how large a file this process may write. Going past it raises SIGXFSZ,
    // which ends the process by default; with the signal ignored, the write just fails with an
    // error.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto handler = signal(SIGXFSZ, SIG_IGN);
    // The disk fills up once the file is open.
    beforeEachPair([old](const QString&) {
        struct rlimit tiny = old;
        // Only the soft limit is lowered to 16 bytes. The hard limit stays, so the old value can
        // be set again afterwards.
        tiny.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tiny);
    });
    run();
    // Restored before the checks, because the limit covers the whole process and would hit any
    // later file writes too.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, handler);
    EXPECT_EQ(batch().files()[0].status, kTRSTFailed);
    EXPECT_FALSE(batch().files()[0].message.isEmpty());
    EXPECT_TRUE(batch().files()[0].translateFilePath.isEmpty());
    // In a batch the reason goes into the record, and no alert may hold up the run.
    EXPECT_TRUE(alerts().shown().isEmpty());
}

TEST_F(SerialTransTest, SourcesAndForeignFilesAreNeverOverwritten) {
    // An .etf source, and a text whose translation document name is taken by another file.
    TUDocument& doc = newDocument();
    load(doc, makePairs(2));
    // Translating own.etf would produce own.etf again, so the source's own name is the one that is
    // taken.
    const QString etf = dir_.filePath(QStringLiteral("own.etf"));
    ASSERT_TRUE(writeTranslationFile(doc, etf));
    const QByteArray etfBefore = read(etf);
    const QString foreign = file(QStringLiteral("b.etf"), "someone else's file");
    batch().addFilePath(etf);
    batch().addFilePath(file(QStringLiteral("b.txt")));
    run();
    // Both files must keep their bytes, and the outputs move to the next free name: "own 2.etf"
    // and "b 2.etf".
    EXPECT_EQ(read(etf), etfBefore);
    EXPECT_EQ(read(foreign), QByteArray("someone else's file"));
    EXPECT_EQ(batch().files()[0].status, kTRSTFinished) << batch().files()[0].message.toStdString();
    EXPECT_EQ(QFileInfo(batch().files()[0].translateFilePath).fileName(),
              QStringLiteral("own 2.etf"));
    EXPECT_EQ(QFileInfo(batch().files()[1].translateFilePath).fileName(),
              QStringLiteral("b 2.etf"));
}

TEST_F(SerialTransTest, TwoSourcesOfOneNameGetOutputsOfTheirOwn) {
    // a.txt and a.doc (rich text inside) both want a.etf and a(Tran).txt.
    batch().addFilePath(file(QStringLiteral("a.txt"), "The cat sat.\n"));
    batch().addFilePath(file(QStringLiteral("a.doc"), "{\\rtf1\\ansi The dog ran.\\par}"));
    batch().setGenerateFileTypeByTag(737);
    run();
    const auto& files = batch().files();
    ASSERT_EQ(files.size(), 2);
    const struct {
        QString document, text;
        QByteArray sentence;
    } expected[] = {{QStringLiteral("a.etf"), QStringLiteral("a(Tran).txt"), "The cat sat."},
                    {QStringLiteral("a 2.etf"), QStringLiteral("a(Tran) 2.txt"), "The dog ran."}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(files[i].status, kTRSTFinished) << files[i].message.toStdString();
        EXPECT_EQ(QFileInfo(files[i].translateFilePath).fileName(), expected[i].document);
        EXPECT_EQ(QFileInfo(files[i].translateTextFilePath).fileName(), expected[i].text);
        // The names alone could be right with the contents swapped. The translated sentence ties
        // each output to its own source.
        EXPECT_TRUE(read(files[i].translateTextFilePath).contains(expected[i].sentence + "-tr"));
        TUDocument& back = newDocument();
        ASSERT_TRUE(loadTranslationFileData(back, read(files[i].translateFilePath)));
        ASSERT_EQ(back.pairsOfGrid().size(), 1);
        EXPECT_EQ(back.pairsOfGrid().front()->origString().trimmed(),
                  QString::fromLatin1(expected[i].sentence));
    }
}

// A file already in the list is recognised under another spelling of its path: with a "." step,
// with a ".." step, or through a symbolic link.
TEST_F(SerialTransTest, OneFileUnderTwoNamesIsListedOnce) {
    const QString a = file(QStringLiteral("a.txt"));
    const QString link = dir_.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(a, link));
    EXPECT_TRUE(batch().addFilePath(a));
    for (const QString& same : {dir_.path() + QStringLiteral("/./a.txt"),
                                dir_.path() + QStringLiteral("/sub/../a.txt"), link})
        EXPECT_FALSE(batch().addFilePath(same)) << same.toStdString();
    EXPECT_EQ(batch().files().size(), 1);
}

TEST_F(SerialTransTest, PruningAndOutputKindEverywhere) {
    const QString a = file(QStringLiteral("a.txt"));
    const QString b = file(QStringLiteral("b.txt"));
    batch().addFilePath(a);
    batch().addFilePath(b);
    run();
    ASSERT_FALSE(batch().files()[1].translateFilePath.isEmpty());
    // Two different losses: a.txt loses its source, so its row goes; b.txt loses only its output,
    // so its row stays and just the output path is cleared.
    QFile::remove(a);
    QFile::remove(batch().files()[1].translateFilePath);
    // Pruning happens when the window becomes the main one, so the test calls that handler
    // directly.
    batch().windowDidBecomeMain();
    ASSERT_EQ(batch().files().size(), 1);
    EXPECT_EQ(batch().files()[0].source, b);
    EXPECT_TRUE(batch().files()[0].translateFilePath.isEmpty());

    QMenu mainSubmenu;
    // Each action carries its tag as data, which is how the check mark finds its entry.
    for (int tag : {717, 727, 737}) mainSubmenu.addAction(QString::number(tag))->setData(tag);
    batch().setMainMenuOutputSubmenu(&mainSubmenu);
    batch().setGenerateFileTypeByTag(727);
    // Returns the tag of the checked entry, or 0 if none is checked, which matches no output kind.
    auto checkedTag = [](QMenu* menu) {
        int tag = 0;
        for (QAction* action : menu->actions())
            if (action->isChecked()) tag = action->data().toInt();
        return tag;
    };
    QMenu* contextOutput = nullptr;
    // The context menu's entry with the data 707 holds the submenu of output kinds.
    for (QAction* action : batch().contextMenu()->actions())
        if (action->data().toInt() == 707) contextOutput = action->menu();
    ASSERT_NE(contextOutput, nullptr);
    // One call to setGenerateFileTypeByTag has to reach all four places: the popup, the context
    // menu, the toolbar menu and the main menu's submenu.
    EXPECT_EQ(batch().generateFileTypePopup()->currentData().toInt(), 727);
    EXPECT_EQ(checkedTag(contextOutput), 727);
    EXPECT_EQ(checkedTag(batch().toolbarOutputMenu()), 727);
    EXPECT_EQ(checkedTag(&mainSubmenu), 727);
}

TEST_F(SerialTransTest, Validation) {
    // With an empty list there is nothing to translate, so 705 and the Translate button are off
    // while Add stays on.
    EXPECT_FALSE(batch().validateMenuItem(705));
    EXPECT_FALSE(batch().validateToolbarItem(QStringLiteral("TRST_Translate")));
    EXPECT_TRUE(batch().validateToolbarItem(QStringLiteral("TRST_Add")));
    batch().addFilePath(file(QStringLiteral("a.txt")));
    batch().showWindow();  // the table's model
    // One listed file is enough for 705, whereas 704 and 706 also need a selected row, as the
    // checks before and after selectRow show.
    EXPECT_TRUE(batch().validateMenuItem(705));
    EXPECT_FALSE(batch().validateMenuItem(704));  // nothing selected
    EXPECT_FALSE(batch().validateMenuItem(706));
    // Stop makes sense only during a run, and none has started yet.
    EXPECT_FALSE(batch().validateToolbarItem(QStringLiteral("TRST_Stop")));
    EXPECT_TRUE(batch().window()->isVisible());
    batch().tableView()->selectRow(0);
    EXPECT_TRUE(batch().validateMenuItem(704));
    EXPECT_TRUE(batch().validateMenuItem(706));

    // A batch never reuses the untouched untitled document.
    TUDocument* untitled = controller_->makeUntitledDocument();
    run();
    EXPECT_TRUE(untitled->pairs().isEmpty());
    EXPECT_TRUE(untitled->fileName().isEmpty());
}

TEST_F(SerialTransTest, NoPruningWhileARunIsGoing) {
    const QString a = file(QStringLiteral("a.txt"));
    const QString b = file(QStringLiteral("b.txt"));
    batch().addFilePath(a);
    batch().addFilePath(b);
    // -1 means that pruning has not been tried yet, so the hook acts on the first pair only.
    qsizetype sizeAfterPruning = -1;
    beforeEachPair([&](const QString&) {
        if (sizeAfterPruning >= 0) return;
        // Both sources vanish while the first one is being translated.
        QFile::remove(a);
        QFile::remove(b);
        // The window comes to the front in the middle of the run. Both sources are gone, yet both
        // rows must stay, because the run is still working through the list.
        batch().windowDidBecomeMain();
        sizeAfterPruning = batch().files().size();
    });
    run();
    EXPECT_EQ(sizeAfterPruning, 2);
    ASSERT_EQ(batch().files().size(), 2);
    // a.txt was already loaded into its document when its source vanished, so it can still finish.
    EXPECT_EQ(batch().files()[0].status, kTRSTFinished) << batch().files()[0].message.toStdString();
    EXPECT_EQ(batch().files()[1].status, kTRSTFailed);  // its source is gone
    batch().windowDidBecomeMain();  // after the run, the list is pruned
    EXPECT_TRUE(batch().files().isEmpty());
}

TEST_F(SerialTransTest, FailedPairsAreCountedInTheFilesMessage) {
    struct Case {
        int failing;  // pairs whose translation fails, of three
        const char* message;
    };
    for (const Case c : {Case{0, ""}, Case{1, "1 pair"}, Case{3, "3 pair"}}) {
        SCOPED_TRACE(c.failing);
        // Clears the row of the previous case, since a.txt would otherwise be refused as already
        // listed.
        batch().removeRows({0});
        batch().addFilePath(file(QStringLiteral("a.txt"), "One. Two. Three.\n"));
        int calls = 0;
        // Replaces the translator for each case, so the new count and limit apply to the documents
        // opened by the next run.
        managers().setUpTranManager = [&calls, c](wb::apptest::FakeTranManager& m) {
            m.translator = [&calls, c](TRSentence& s, int, bool) {
                s.setTranString(s.origString() + QStringLiteral("-tr"));
                s.setTranStatus(0x100);
                // The first c.failing calls report an error. With 1 failing, the calls numbered 0,
                // 1 and 2 return 1, 0 and 0, so the message starts with "1 pair".
                return calls++ < c.failing ? 1 : 0;
            };
        };
        run();
        const TRSerialTransRecord& r = batch().files().front();
        EXPECT_EQ(r.status, kTRSTFinished);  // the loop keeps going
        EXPECT_EQ(calls, 3);
        // Every string starts with an empty one, so the case without failures has to check for an
        // empty message instead.
        if (c.failing == 0)
            EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
        else
            EXPECT_TRUE(r.message.startsWith(QLatin1String(c.message))) << r.message.toStdString();
        // Removes the output, so the next case finds the name free again.
        QFile::remove(r.translateFilePath);
    }
}

TEST_F(SerialTransTest, ADocumentClosedDuringTheRunFailsOnlyItsFile) {
    batch().addFilePath(file(QStringLiteral("a.txt"), "One. Two. Three.\n"));
    batch().addFilePath(file(QStringLiteral("b.txt")));
    bool closing = false;
    beforeEachPair([&](const QString& orig) {
        // Acts once, on the first sentence of a.txt; the sentences of b.txt must not trigger
        // another close.
        if (closing || !orig.startsWith(QLatin1String("One"))) return;
        closing = true;
        // The user closes the window of the running document: after this pair, before the next.
        QTimer::singleShot(0, batch_.get(), [this] {
            // This runs from the event loop, after the translator has returned. Closing inside the
            // hook would take the document away while its pair is still being translated.
            ASSERT_EQ(controller_->documents().size(), 1u);
            controller_->closeDocumentWithoutReview(controller_->documents().front().get());
        });
    });
    run();
    ASSERT_TRUE(closing);
    // The closed document costs only its own file: a.txt fails with a reason and without an output
    // path, and the run goes on to b.txt.
    EXPECT_EQ(batch().files()[0].status, kTRSTFailed);
    EXPECT_FALSE(batch().files()[0].message.isEmpty());
    EXPECT_TRUE(batch().files()[0].translateFilePath.isEmpty());
    EXPECT_EQ(batch().files()[1].status, kTRSTFinished) << batch().files()[1].message.toStdString();
    EXPECT_TRUE(controller_->documents().empty());
}

TEST_F(SerialTransTest, NoStepRunsInsideAnotherOperationsModalSession) {
    batch().addFilePath(file(QStringLiteral("a.txt"), "One. Two. Three.\n"));
    QWidget progressWindow;
    int pairs = 0;
    // Stays at -1 if the timer never fires, so the check for 1 cannot pass by accident.
    int pairsWhileTheSessionRan = -1;
    beforeEachPair([&](const QString&) {
        // Only the first pair opens the session; the others are just counted.
        if (++pairs != 1) return;
        // A load elsewhere opens the modal session; its event passes must not advance the run.
        TRModalSession::sharedModalSession().beginWithWindow(&progressWindow);
        // 200 ms leave room for many event passes in run(), in any of which a step could wrongly
        // go ahead.
        QTimer::singleShot(200, [&] {
            // The count is taken just before the session ends: it must still be 1, the pair that
            // opened the session.
            pairsWhileTheSessionRan = pairs;
            TRModalSession::sharedModalSession().end();
        });
    });
    run();
    EXPECT_FALSE(TRModalSession::sharedModalSession().isRunning());
    EXPECT_EQ(pairsWhileTheSessionRan, 1);
    // The remaining two pairs follow once the session is over, so the run was held back and not
    // cut short.
    EXPECT_EQ(pairs, 3);
    EXPECT_EQ(batch().files()[0].status, kTRSTFinished) << batch().files()[0].message.toStdString();
}

}  // namespace
