// WorkbenchJE's real objects (the program runWorkbench makes, with the edition's engine and its
// own services installed as main() installs them) on the real Japanese-to-English engine: a
// Shift-JIS text opens, translates into English with dictionary attributes, a subject option
// reaches its pair, the document keeps all of it through a "jtf" file, and the dictionary pane
// looks words up through the engine's dictionary browse.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "wb/alert.h"
#include "wb/apptest/private_runtime_folder.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/workbench_program.h"
#include "wb/dictionary/cdicserch.h"
#include "wb/edition.h"
#include "wb/edition_je/cdicserch_je.h"
#include "wb/edition_je/install_edition.h"
#include "wb/edition_je/install_engine.h"
#include "wb/editor/tudicview.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairpainter.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tusidepanel.h"
#include "wb/webaids/verify/trjeverifytransexecutor.h"
#include "wb/string_tables.h"
#include "transmem/manager/exchange.h"
#include "transmem/manager/oxu.h"
#include "transmem/manager/tm_mgr.h"
#include "wb/textconv.h"
#include "wb/tmwindow/transmem_window_controller.h"
#include "wb/transmem_controller.h"
#include "wb/tudocument.h"
#include "wb/tdecoder.h"
#include "wb/tudocument_file.h"
#include "wb/tugrid.h"

namespace wb {
namespace {

// The program's launch starts the built translation server: it serves a runtime folder of this
// test program's own and ends with the program's tests.
[[maybe_unused]] ::testing::Environment* const kOwnRuntimeFolder =
    ::testing::AddGlobalTestEnvironment(new wb::apptest::PrivateRuntimeFolderEnvironment);

QApplication& app() {
    static int argc = 1;
    static char name[] = "edition_je_e2e_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

const QStringList kSentences = {
    QStringLiteral("私は本を読みます。"),
    QStringLiteral("彼は学校に行きます。"),
    QStringLiteral("本を読みます。"),
};

bool isEnglish(const QString& text) {
    bool letter = false;
    for (QChar c : text) {
        if (c.unicode() > 0x7F) return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

struct PairState {
    QString orig, tran;
    uint16_t hint;
    QList<TRTranAttribute> attributes;
    bool operator==(const PairState&) const = default;
};

std::vector<PairState> statesOf(TUDocument& document) {
    std::vector<PairState> out;
    for (const auto& p : document.pairsOfGrid())
        out.push_back({p->origString(), p->tranString(), p->hint(), p->sentence().tranAttributes()});
    return out;
}

// The engine's analysis data: two bytes, then a count and the table's 16-bit words as
// variable-length numbers, then the texts and the restore part (`rest`).
struct Analysis {
    QByteArray head;
    std::vector<int> words;
    QByteArray rest;
};

Analysis parseAnalysis(const QByteArray& data) {
    Analysis a;
    a.head = data.left(2);
    qsizetype at = 2;
    auto next = [&]() {
        const auto byte = [&] { return at < data.size() ? int(uint8_t(data[at++])) : 0; };
        const int b = byte();
        if (b == 0xFF) return -1;
        if (b < 0x80) return b;
        if (b < 0xC0) return (b & 0x3F) << 8 | byte();
        int value = b & 0x1F;
        for (int i = 0, n = b < 0xE0 ? 2 : 3; i < n; ++i) value = value << 8 | byte();
        return value;
    };
    const int count = next();
    for (int i = 0; i < count; ++i) a.words.push_back(next());
    a.rest = data.mid(at);
    return a;
}

QByteArray writeAnalysis(const Analysis& a, int count) {
    QByteArray out = a.head;
    const auto put = [&out](int v) {
        if (v < 0) out.append(char(0xFF));
        else if (v < 0x80) out.append(char(v));
        else if (v < 0x4000) out.append(char(0x80 | v >> 8)).append(char(v & 0xFF));
        else out.append(char(0xC0 | v >> 16)).append(char(v >> 8 & 0xFF)).append(char(v & 0xFF));
    };
    put(count);
    for (int i = 0; i < count && i < int(a.words.size()); ++i) put(a.words[std::size_t(i)]);
    return out + a.rest;
}

class WorkbenchJEEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        Edition::set(EditionKind::JE);
        setAlertPresenter([this](const Alert& alert) {
            alerts_ << alert.message + u'|' + alert.informativeText;
            return 0;
        });
        installJeEngine();
        WorkbenchProgram::setEditionInstaller(installJeEdition);
        program_ = std::make_unique<WorkbenchProgram>();
        program_->finishLaunching();
    }
    void TearDown() override {
        for (TUDocument* d : opened_) d->updateChangeCount(DocumentBase::ChangeType::Cleared);
        TUDocument::setCurrentDocument(nullptr);
        program_.reset();
        WorkbenchProgram::setEditionInstaller({});
        CDicSerch::setMaker({});
        setAlertPresenter({});
        EXPECT_TRUE(alerts_.isEmpty()) << alerts_.join('\n').toStdString();
    }

    TUDocument* open(const QString& path) {
        QString error;
        TUDocument* document = program_->documents().openDocumentWithContentsOfFile(path, true, &error);
        EXPECT_TRUE(document) << error.toStdString();
        if (document) opened_.push_back(document);
        QCoreApplication::processEvents();
        return document;
    }

    // A Shift-JIS text of the sentences, one paragraph each.
    QString writeText(const QString& name) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& s : kSentences) {
            const QByteArray bytes = unicode2sjis(s);
            file.write(bytes.constData());
            file.write("\n\n");
        }
        return path;
    }

    // Closes the document and opens the file it was saved to as a new one (opening a file of
    // an open document would only bring that document forward).
    TUDocument* reopen(TUDocument* document, const QString& path) {
        opened_.erase(std::find(opened_.begin(), opened_.end(), document));
        document->updateChangeCount(DocumentBase::ChangeType::Cleared);
        program_->documents().closeDocumentWithoutReview(document);
        TUDocument* again = open(path);
        EXPECT_NE(again, document);
        return again;
    }

    static editor::TUPairCon& con(TUDocument& document) {
        return static_cast<editor::TUPairCon&>(*document.pairCon());
    }

    static void waitForRun(editor::TUPairCon& c) {
        (void)QTest::qWaitFor([&] { return !c.isLoop(); }, 20000);
        QTest::qWait(50);
    }

    QTemporaryDir dir_;
    QStringList alerts_;
    std::unique_ptr<WorkbenchProgram> program_;
    std::vector<TUDocument*> opened_;
};

TEST_F(WorkbenchJEEndToEnd, AShiftJisTextTranslatesIntoEnglishAndKeepsItThroughAJtfFile) {
    TUDocument* document = open(writeText(QStringLiteral("notes.txt")));
    ASSERT_TRUE(document);
    // Not a CurrentDocumentSaver: the document is closed before the test ends.
    TUDocument::setCurrentDocument(document);
    ASSERT_EQ(document->numOfPairs(), kSentences.size());
    for (int i = 0; i < kSentences.size(); ++i)
        EXPECT_EQ(document->pair(i)->origString(), kSentences[i]) << "read as Shift-JIS";

    ASSERT_EQ(document->translateAll(), 0);
    int systemWords = 0;
    for (const auto& p : document->pairsOfGrid()) {
        const QString tran = p->tranString();
        EXPECT_TRUE(isEnglish(tran)) << p->origString().toStdString() << " -> " << tran.toStdString();
        for (const TRTranAttribute& a : p->sentence().tranAttributes()) {
            ASSERT_LE(a.range.location + a.range.length, tran.size()) << tran.toStdString();
            const QString word = tran.mid(a.range.location, a.range.length);
            if (a.dicID == 1 && isEnglish(word)) ++systemWords;
        }
    }
    EXPECT_GT(systemWords, 0) << "English words of the system dictionary (ID 1)";

    // Translate > Options > "you" (tag 3) on the last pair: kind 48, its tool tip and label.
    editor::TUPairCon& c = con(*document);
    const int last = document->numOfPairs() - 1;
    c.gridView()->startEditing(TUMakeGrid(kTUColumnOriginal, last));
    ASSERT_TRUE(c.validateMenuItem(QStringLiteral("doTranslate:"), 3));
    ASSERT_TRUE(c.performMenuItem(QStringLiteral("doTranslate:"), 3));
    waitForRun(c);
    const TUPair& you = *document->pair(last);
    EXPECT_EQ(you.hint(), 48);
    EXPECT_EQ(you.tranString(), QStringLiteral("You read a book."));
    EXPECT_EQ(editor::TUToolTipKey(you.hint()), QStringLiteral("Option Add Subject you"));
    EXPECT_TRUE(localizedString(QStringLiteral("Localizable"), editor::TUToolTipKey(you.hint()))
                    .contains(QStringLiteral("you")));
    EXPECT_FALSE(editor::TUTranKindLabelKey(you.hint()).isEmpty());

    // Saved as "jtf" and opened again: texts, kinds and attributes as they were.
    const std::vector<PairState> before = statesOf(*document);
    const QString saved = dir_.filePath(QStringLiteral("notes.jtf"));
    QString error;
    ASSERT_TRUE(writeTranslationFile(*document, saved, &error)) << error.toStdString();
    TUDocument* reopened = reopen(document, saved);
    ASSERT_TRUE(reopened);
    TUDocument::setCurrentDocument(reopened);
    EXPECT_EQ(statesOf(*reopened), before);
}

// Analysis data damaged in a saved document (a stale or corrupted record) colours nothing when
// the document is opened again, and the attribute step reports it.
TEST_F(WorkbenchJEEndToEnd, DamagedAnalysisDataInAReopenedDocumentGivesNoAttributes) {
    TUDocument* document = open(writeText(QStringLiteral("damaged.txt")));
    ASSERT_TRUE(document);
    // Not a CurrentDocumentSaver: the document is closed before the test ends.
    TUDocument::setCurrentDocument(document);
    ASSERT_EQ(document->translateAll(), 0);
    enum class Damage { CountBelowFour, RangePastTheTranslation, OffsetOutsideTheTable };
    const struct {
        Damage damage;
        int code;
    } cases[] = {
        {Damage::CountBelowFour, -1},
        {Damage::RangePastTheTranslation, -1},
        // Records that lie outside the decoded table are refused before anything is read.
        {Damage::OffsetOutsideTheTable, kTDErrInconsistent},
    };
    ASSERT_EQ(document->numOfPairs(), std::size(cases));
    for (int i = 0; i < document->numOfPairs(); ++i) {
        TRSentence& sentence = document->pair(i)->sentence();
        ASSERT_FALSE(sentence.tranAttributes().isEmpty()) << "pair " << i << " has colours to lose";
        Analysis a = parseAnalysis(sentence.infoData());
        ASSERT_GE(a.words.size(), 7u);
        int count = int(a.words.size());
        switch (cases[i].damage) {
        case Damage::CountBelowFour:
            count = 3;
            break;
        case Damage::RangePastTheTranslation: {
            // A coloured word's first translation range starts beyond the translation's bytes.
            bool moved = false;
            for (int r = 0; r < a.words[0] && !moved; ++r) {
                const std::size_t record = std::size_t(a.words[2] / 2 + 7 * r);
                ASSERT_LT(record + 6, a.words.size());
                if (a.words[record + 2] == 0 || a.words[record + 5] >= 0x8000) continue;
                const std::size_t range = std::size_t(a.words[3] / 2) +
                                          std::size_t(a.words[record] + a.words[record + 1]) * 2;
                ASSERT_LT(range, a.words.size());
                a.words[range] = 4000;
                moved = true;
            }
            ASSERT_TRUE(moved);
            break;
        }
        case Damage::OffsetOutsideTheTable:
            a.words[2] = 0x3FF0;
            break;
        }
        const QByteArray damaged = writeAnalysis(a, count);
        sentence.setInfoData(damaged, uint32_t(damaged.size()));
    }
    const QString saved = dir_.filePath(QStringLiteral("damaged.jtf"));
    QString error;
    ASSERT_TRUE(writeTranslationFile(*document, saved, &error)) << error.toStdString();
    TUDocument* reopened = reopen(document, saved);
    ASSERT_TRUE(reopened);
    TUDocument::setCurrentDocument(reopened);
    for (int i = 0; i < reopened->numOfPairs(); ++i) {
        SCOPED_TRACE(i);
        TUPair& pair = *reopened->pair(i);
        EXPECT_TRUE(isEnglish(pair.tranString())) << "the translation itself is kept";
        EXPECT_TRUE(pair.sentence().tranAttributes().isEmpty());
        EXPECT_EQ(reopened->tranManager()->setTranAttributeWithSentence(pair.sentence()), cases[i].code);
        EXPECT_TRUE(pair.sentence().tranAttributes().isEmpty());
    }
}

TEST_F(WorkbenchJEEndToEnd, TheDictionaryPaneLooksWordsUpThroughTheEngine) {
    TUDocument* document = open(writeText(QStringLiteral("words.txt")));
    ASSERT_TRUE(document);
    CurrentDocumentSaver current(document);
    auto search = CDicSerch::make(document->tranManager());
    ASSERT_TRUE(dynamic_cast<CDicSerchJE*>(search.get())) << "the edition's look-up is installed";
    std::vector<char> buffer(CDicSerch::kBufferSize);
    search->Init(buffer.data());
    const QByteArray book = unicode2sjis(QStringLiteral("\u3000本\u3000"));
    EXPECT_EQ(search->DicSerch(buffer.data(), book.constData()), 0);
    const QString entries = sjis2unicode(TUDicResultText(buffer.data(), buffer.size()));
    EXPECT_TRUE(entries.contains(QStringLiteral("book"))) << entries.toStdString();
    search->Init(buffer.data());
    const QByteArray unknown = unicode2sjis(QStringLiteral("ぬぬぬぬ"));
    EXPECT_EQ(search->DicSerch(buffer.data(), unknown.constData()), 1);

    // The side pane shows the same entries.
    editor::TUPairCon& c = con(*document);
    ASSERT_TRUE(c.sidePanel());
    editor::TUDicViewAgent* pane = c.sidePanel()->dicViewAgent();
    ASSERT_TRUE(pane);
    pane->searchFromDicWithString(QStringLiteral("本"));
    EXPECT_TRUE(pane->searchResultString().contains(QStringLiteral("book")))
        << pane->searchResultString().toStdString();
}

// The program's memory manager imports translated documents of this edition's direction only:
// a partner file written for English to Japanese (header byte 5 = 1) is refused.
TEST_F(WorkbenchJEEndToEnd, TheMemoryImportsOnlyJapaneseToEnglishTranslatedDocuments) {
    auto shared = TransMemController::sharedTransMemController();
    auto* controller = dynamic_cast<tmwindow::TransMemWindowController*>(shared.get());
    ASSERT_TRUE(controller);
    tmwindow::TMSearchSetup& setup = controller->setup();
    auto held = setup.lock();
    NTMMgr& manager = setup.manager();
    const QByteArray base = QFile::encodeName(dir_.filePath(QStringLiteral("user")));
    const char* paths[] = {base.constData()};
    ASSERT_EQ(manager.CreateDB(base.constData(), nullptr), 0);
    ASSERT_EQ(manager.SetSearchDB(paths, 1), 1);
    ASSERT_EQ(manager.SetRegistDB(0), 0);
    setup.forgetApplied();
    for (const int direction : {1, 2}) {
        const QByteArray file = QFile::encodeName(dir_.filePath(QStringLiteral("doc%1.oxu").arg(direction)));
        oxu_handle* h = oxu_new();
        oxu_set_direction(h, direction);
        ASSERT_EQ(oxu_create(h, file.constData()), 1);
        const unsigned char info[4] = {};
        const QByteArray japanese = unicode2sjis(QStringLiteral("本を読みます。"));
        ASSERT_EQ(oxu_write_sentence(h, 0, japanese.constData(), "I read a book.", info, nullptr, 0,
                                     nullptr, 0),
                  1);
        ASSERT_EQ(oxu_write_close(h), 1);
        oxu_release(h);
        NFileReader reader;
        ASSERT_EQ(reader.SetSrcFile(file.constData(), "doc", 4, "", "", 0, 1), 0);
        NFileReader* readers[] = {&reader};
        const char* names[] = {"doc"};
        EXPECT_EQ(manager.Import(readers, 1, nullptr, 1, names), direction == 2 ? 0 : -1)
            << "header byte 5 = " << direction;
    }
    manager.CloseAll();
}

// The verify road as the program has it: the executor loads the verify bundle, which reaches the
// English-to-Japanese translation server; the English translation comes back as Japanese in the
// tail edit.
TEST_F(WorkbenchJEEndToEnd, VerifyModeBackTranslatesTheEnglishIntoTheTailEdit) {
    TUDocument* document = open(writeText(QStringLiteral("verify.txt")));
    ASSERT_TRUE(document);
    CurrentDocumentSaver current(document);
    document->applyEditMode(11);
    ASSERT_TRUE(document->useTailEditArea());
    const int code = document->translate(0, 0);
    webaids::verify::TRJEVerifyTransExecutor::quitEJServerIfNeed();
    ASSERT_EQ(code, 0);
    const TUPair& pair = *document->pair(0);
    EXPECT_TRUE(isEnglish(pair.tranString())) << pair.tranString().toStdString();
    const QString back = pair.stringTailEdit();
    EXPECT_TRUE(back.contains(QStringLiteral("本"))) << back.toStdString();
}

}  // namespace
}  // namespace wb
