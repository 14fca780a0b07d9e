// WorkbenchJE's real objects (the program runWorkbench makes) with what main_je.cpp installs:
// the dictionary tool's menu item is enabled and opens the tool over the edition's
// dictionaries.

#include <algorithm>
#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QTableView>
#include <QTreeView>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "wb/alert.h"
#include "wb/apptest/private_runtime_folder.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/tuappdelegate.h"
#include "wb/app/workbench_program.h"
#include "wb/dictionary/dicreg_qt.h"
#include "wb/dictionary/egdic_controller.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/dictionary/trdicsearch.h"
#include "wb/dictionary/trdicfeatlist.h"
#include "wb/dictionary/trlexbench.h"
#include "wb/dictionary/trselectuserdic.h"
#include "wb/edition.h"
#include "wb/edition_je/install_engine.h"
#include "wb/edition_je/install_registration.h"
#include "wb/editor/tumenus.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairwin.h"
#include "wb/je/trdicmain_je.h"
#include "wb/je/trdicmain_je_window.h"
#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/trdicmanager.h"
#include "wb/webaids/webaids_services.h"
#include "wb/trpreference.h"
#include "wb/trworkspace.h"
#include "wb/user_defaults.h"
#include "wb/tudocument.h"

namespace wb {
namespace {

// The program's launch starts the built translation server: it serves a runtime folder of this
// test program's own and ends with the program's tests.
[[maybe_unused]] ::testing::Environment* const kOwnRuntimeFolder =
    ::testing::AddGlobalTestEnvironment(new wb::apptest::PrivateRuntimeFolderEnvironment);

QApplication& app() {
    static int argc = 1;
    static char name[] = "edition_je_registration_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

QAction* findItem(QMenuBar& bar, const char* selector) {
    std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
        for (QAction* a : actions) {
            if (a->menu()) {
                emit a->menu()->aboutToShow();
                if (QAction* found = find(a->menu()->actions())) return found;
            } else if (editor::TUMenuItemSelector(*a) == QLatin1String(selector)) {
                return a;
            }
        }
        return nullptr;
    };
    return find(bar.actions());
}

// Runs script once a modal window of the class is up (inside its modal loop).
template <typename Window>
void whenShown(std::function<void(Window&)> script) {
    auto* timer = new QTimer(&app());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, script] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        script(*window);
    });
    timer->start();
}

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The dialog in its detailed layout, switched by its button as a user does.
void showDetailed(je::TRDicMainJEWindow& dialog) {
    if (!dialog.detailPart()->isVisible()) dialog.layoutButton()->click();
    settle();
}

// The program with what main_je.cpp installs, and one open document.
class WorkbenchJE : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        app();
        Edition::set(EditionKind::JE);
        setAlertPresenter([this](const Alert& alert) {
            alerts << alert.message;
            informative << alert.informativeText;
            return 0;  // the first button: OK
        });
        installJeEngine();
        installJeRegistration();
        program = std::make_unique<WorkbenchProgram>();
        program->finishLaunching();
        const QString text = home.filePath(QStringLiteral("dog.txt"));
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("犬がいます。\n");
        file.close();
        QString error;
        document = program->documents().openDocumentWithContentsOfFile(text, true, &error);
        ASSERT_TRUE(document) << error.toStdString();
        QCoreApplication::processEvents();
        TUDocument::documentWindowDidBecomeMain(document);
    }
    void TearDown() override {
        if (document) document->updateChangeCount(DocumentBase::ChangeType::Cleared);
        program.reset();
        setAlertPresenter({});
    }

    // The style names a writable user dictionary, made by the engine.
    void makeWritableDictionary() {
        TRDicManager* dictionaries = TRDicManager::currentDicManager();
        ASSERT_TRUE(dictionaries);
        ASSERT_TRUE(dictionaries->makeDefaultUserDic());
        const QString section = dictionaries->sectionDictionary();
        int n = 0;
        while (dictionaries->pref()->currentObjectForSection(section, TRPreference::numberedEntry(QStringLiteral("TRDic"), n)).isDict())
            ++n;
        const QString path = dictionaries->defaultUserDic();
        dictionaries->pref()->setObject(PlistDict{{TRDicKeyPath, path},
                                                  {TRDicKeyKind, 2},
                                                  {TRDicKeyName, QFileInfo(path).completeBaseName()},
                                                  {TRDicKeyColor, QStringLiteral("0x00000000")},
                                                  {TRDicKeyUse, true}},
                                        section, TRPreference::numberedEntry(QStringLiteral("TRDic"), n));
        ASSERT_EQ(dictionaries->setDictName(), 0);
        ASSERT_FALSE(dictionaries->writeUserDicDesc().isEmpty());
    }
    // The registration of the word, as the word menu's notification opens it.
    static void openRegistration(const QString& word) {
        TUAppDelegate::sharedDelegate()->showRegisterWindow(
            {{QStringLiteral("TRWord"), word}, {QStringLiteral("TRHinshi"), 0}});
    }

    // Runs script in the dictionary tool opened by the document's menu item, then closes it.
    void inTool(const std::function<void(TRLexbenchWindowController&)>& script) {
        auto& con = static_cast<editor::TUPairCon&>(*document->pairCon());
        QAction* item = findItem(*con.pairWin()->menuBar(), "showLexbench:");
        ASSERT_TRUE(item);
        bool ran = false;
        whenShown<TRLexbenchWindowController>([&](TRLexbenchWindowController& tool) {
            ran = true;
            script(tool);
            tool.closeWindow();
        });
        item->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 60000));
    }
    // A word registered through the tool's registration sheet; the dialog's title.
    static QString registerInSheet(TRLexbenchWindowController& tool, const QString& word, const QString& translation) {
        QString title;
        whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
            title = dialog.windowTitle();
            dialog.translationField()->setFocus();
            QTest::keyClicks(dialog.translationField(), translation);
            settle();
            dialog.registerButton()->click();
            settle();
            dialog.reject();
        });
        tool.openDicRegWindowWithWord(word, 0);
        return title;
    }
    // The Browser's records of the named dictionary: headword, part of speech, translation.
    static std::vector<QStringList> records(const TRLexbenchWindowController& tool, const QString& name) {
        std::vector<QStringList> r;
        for (const auto& d : tool.userDicInfo())
            if (QFileInfo(d.path).fileName() == name)
                for (const auto& rec : d.records) r.push_back({rec.midashi, rec.hinshi, rec.yakugo});
        return r;
    }
    // Shows the named dictionary in the Browser.
    static bool browse(TRLexbenchWindowController& tool, const QString& name) {
        const int at = tool.dicNamePopup()->findText(name, Qt::MatchContains);
        if (at < 0) return false;
        tool.dicNamePopup()->setCurrentIndex(at);
        tool.changeUserDic();
        return true;
    }

    QTemporaryDir home;
    QStringList alerts, informative;
    std::unique_ptr<WorkbenchProgram> program;
    TUDocument* document = nullptr;
};

TEST_F(WorkbenchJE, TheDictionaryToolListsTheEditionsDictionaries) {
    ASSERT_TRUE(dynamic_cast<EGDicControllerJE*>(sharedEGDicController()));
    auto& con = static_cast<editor::TUPairCon&>(*document->pairCon());
    QAction* item = findItem(*con.pairWin()->menuBar(), "showLexbench:");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());

    // Two user dictionaries of this edition and files that are none.
    const QString folder = TRWorkspaceJE::sharedWorkspace().userFolderPath();
    ASSERT_TRUE(QDir().mkpath(folder));
    // The program's own default user dictionary may already be there.
    QStringList expected{QStringLiteral("Alpha"), QStringLiteral("zeta")};
    for (const QString& path : sharedEGDicController()->dicNameArrayInDirectory(folder))
        expected << QFileInfo(path).fileName();
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EGDic dic;
    for (const char* name : {"zeta.jdc", "Alpha.jdc"}) {
        ASSERT_TRUE(sharedEGDicController()->open(QDir(folder).filePath(QString::fromLatin1(name)), 0, &dic));
        sharedEGDicController()->close(&dic);
    }
    QFile::rename(QDir(folder).filePath(QStringLiteral("Alpha.jdc")), QDir(folder).filePath(QStringLiteral("Alpha.JDC")));
    for (const char* name : {"other.udc", "notes.txt"}) {
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList listed;
    for (const QString& path : sharedEGDicController()->dicNameArrayInDirectory(folder))
        listed << QFileInfo(path).fileName();
    EXPECT_EQ(listed, expected);
    TRLexbenchWindowController* shown = nullptr;
    QStringList browsed;
    int convertType = -1;
    inTool([&](TRLexbenchWindowController& tool) {
        shown = &tool;
        for (const auto& dic : tool.userDicInfo()) browsed << QFileInfo(dic.path).fileName();
        convertType = tool.convertTypePopup()->currentIndex();
    });
    EXPECT_EQ(shown, TRLexbenchWindowController::sharedWindowController());
    // The Browser reads this edition's user folder; the converter starts on this edition's
    // source (item 1, ".dic" to the other edition's).
    EXPECT_EQ(browsed, listed);
    EXPECT_EQ(convertType, 1);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join('\n').toStdString();
}


// The tool's registration sheet opens the edition's dialog on the Browser's dictionary; the
// word goes into that dictionary and the Browser shows it afterwards.
TEST_F(WorkbenchJE, TheToolsRegistrationSheetWritesTheBrowsersDictionary) {
    makeWritableDictionary();
    const QString folder = TRWorkspaceJE::sharedWorkspace().userFolderPath();
    ASSERT_TRUE(QDir().mkpath(folder));
    EGDic dic;
    ASSERT_TRUE(sharedEGDicController()->open(QDir(folder).filePath(QStringLiteral("tooldic.jdc")), 0, &dic));
    sharedEGDicController()->close(&dic);
    QString title;
    std::vector<QStringList> after;
    inTool([&](TRLexbenchWindowController& tool) {
        if (!browse(tool, QStringLiteral("tooldic"))) return;
        title = registerInSheet(tool, QStringLiteral("猫"), QStringLiteral("kitty"));
        after = records(tool, QStringLiteral("tooldic"));
    });
    EXPECT_EQ(title, localizedString(QStringLiteral("DicReg"), QStringLiteral("JE Dictionary registration")));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].first(), QStringLiteral("猫"));
    EXPECT_TRUE(after[0].last().contains(QStringLiteral("kitty"))) << after[0].join('|').toStdString();
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join('\n').toStdString();
}

// The tool's jobs on this edition's dictionaries: a dictionary exported as "dic", "tsv" and
// "csv" and registered back with Replace holds the same records; the selection sheet gives a
// ".jdc" path; a dictionary that cannot be opened is reported.
TEST_F(WorkbenchJE, TheToolsJobsExportAndRegisterBackTheEditionsDictionaries) {
    makeWritableDictionary();
    const QString folder = TRWorkspaceJE::sharedWorkspace().userFolderPath();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("tooldic.jdc"));
    EGDic dic;
    ASSERT_TRUE(sharedEGDicController()->open(target, 0, &dic));
    sharedEGDicController()->close(&dic);
    const QString out = home.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));

    using Records = std::vector<QStringList>;
    Records before;
    std::vector<Records> after;
    std::vector<std::size_t> added;
    QStringList results;
    QString chosen;
    bool openRefused = false;
    inTool([&](TRLexbenchWindowController& toolWindow) {
        auto* tool = &toolWindow;
        if (!browse(toolWindow, QStringLiteral("tooldic"))) return;
        registerInSheet(toolWindow, QStringLiteral("猫"), QStringLiteral("kitty"));
        registerInSheet(toolWindow, QStringLiteral("犬"), QStringLiteral("hound"));
        before = records(toolWindow, QStringLiteral("tooldic"));
        // The selection sheet of the Register pane.
        TRSelectUserDicWinController* sheet = tool->selectUserDicWindowController();
        QTimer::singleShot(0, sheet, [sheet] { sheet->okButton()->click(); });
        tool->specfyOutputUserDic();
        chosen = tool->outputDicPathForRegister();
        for (int method = 0; method < 3; ++method) {
            const QString file = QDir(out).filePath(QStringLiteral("words.") + QString::fromLatin1(
                                                                                  (const char*[]){"dic", "tsv", "csv"}[method]));
            tool->setInputDicPathForSrcExport(target);
            tool->srcExportMethodMatrix()->button(method)->setChecked(true);
            if (!tool->exportSourceTo(file)) break;
            if (!QTest::qWaitFor([&] { return !tool->isJobRunning(); }, 20000)) break;
            while (!tool->inputDics().isEmpty()) {
                tool->inputDicTableView()->selectRow(0);
                tool->removeInputDic();
            }
            // A word the export does not hold: Replace must take it away.
            registerInSheet(toolWindow, QStringLiteral("鳥"), QStringLiteral("bird"));
            added.push_back(records(toolWindow, QStringLiteral("tooldic")).size());
            tool->addInputFiles({file});
            tool->setOutputDicPathForRegister(target);
            tool->outputDicMethodMatrix()->button(1)->setChecked(true);  // Replace
            bool closed = false;
            std::function<void()> poll = [&] {
                if (!tool->resultAlertPanel()->isVisible()) {
                    QTimer::singleShot(5, tool->resultAlertPanel(), poll);
                    return;
                }
                results << tool->resultAlertMessage()->text();
                tool->closeResultAlert();
                closed = true;
            };
            QTimer::singleShot(0, tool->resultAlertPanel(), poll);
            if (!tool->execRegister()) break;
            if (!QTest::qWaitFor([&] { return closed && !tool->isJobRunning(); }, 20000)) break;
            after.push_back(records(toolWindow, QStringLiteral("tooldic")));
        }
        // A dictionary that is not there cannot be exported.
        informative.clear();
        tool->setInputDicPathForSrcExport(QDir(folder).filePath(QStringLiteral("missing.jdc")));
        tool->srcExportMethodMatrix()->button(0)->setChecked(true);
        openRefused = !tool->exportSourceTo(QDir(out).filePath(QStringLiteral("missing.dic"))) &&
                      informative.contains(localizedString(QStringLiteral("Lexbench"),
                                                           QStringLiteral("Open Dictionary Error Message")));
    });
    EXPECT_EQ(before.size(), 2u);
    EXPECT_TRUE(chosen.endsWith(QStringLiteral("jdc"))) << chosen.toStdString();
    ASSERT_EQ(after.size(), 3u);
    for (std::size_t n : added) EXPECT_EQ(n, before.size() + 1);
    const QString notReplaced = localizedString(QStringLiteral("Lexbench"), QStringLiteral("Register Not Replaced Message"))
                                    .section(QLatin1Char('%'), 0, 0);
    ASSERT_EQ(results.size(), 3);
    for (const QString& r : results) EXPECT_FALSE(r.contains(notReplaced)) << r.toStdString();
    for (const Records& r : after) EXPECT_EQ(r, before);
    EXPECT_TRUE(openRefused);
}

// The registration opens the edition's dialog on the word; what it registers is used by the
// next translation, and deleting it brings the old translation back.
TEST_F(WorkbenchJE, AWordRegisteredInTheDialogIsUsedByTheNextTranslation) {
    makeWritableDictionary();
    const auto translation = [&] {
        CurrentDocumentSaver current(document);
        EXPECT_EQ(document->translateAll(), 0);
        return document->pair(0)->tranString();
    };
    ASSERT_EQ(translation(), QStringLiteral("There is a dog."));

    QString title, headword, conjFirst;
    int conjCount = 0;
    unsigned conjSize = 0;
    bool ran = false;
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        ran = true;
        title = dialog.windowTitle();
        headword = dialog.headwordField()->text();
        EXPECT_EQ(dialog.hinshiPopup()->currentIndex(), 0);
        // The English forms come from the engine of the document's translation manager.
        char forms[je::TInflectsViewJE::kConjListSize] = {};
        unsigned size = sizeof forms;
        conjCount = dialog.model().GetConjList("V", "go", &size, forms);
        conjFirst = QString::fromLatin1(forms);
        conjSize = size;
        dialog.translationField()->setFocus();
        QTest::keyClicks(dialog.translationField(), QStringLiteral("hound"));
        settle();
        dialog.registerButton()->click();
        settle();
        EXPECT_EQ(dialog.lineList()->count(), 1);
        dialog.reject();
    });
    openRegistration(QStringLiteral("犬"));
    ASSERT_TRUE(ran);
    EXPECT_EQ(title, localizedString(QStringLiteral("DicReg"), QStringLiteral("JE Dictionary registration")));
    EXPECT_EQ(headword, QStringLiteral("犬"));
    EXPECT_GE(conjCount, 1);
    EXPECT_EQ(conjFirst, QStringLiteral("go"));
    EXPECT_GE(conjSize, 3u);
    EXPECT_EQ(translation(), QStringLiteral("There is a hound."));

    ran = false;
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        ran = true;
        EXPECT_EQ(dialog.lineList()->count(), 1);
        dialog.deleteHeadwordButton()->click();
        settle();
        dialog.reject();
    });
    openRegistration(QStringLiteral("犬"));
    ASSERT_TRUE(ran);
    EXPECT_EQ(translation(), QStringLiteral("There is a dog."));
}

// Words of each part of speech registered in the dialog are used by the next translation of
// a sentence holding them. The dialog opens on the part of speech the headword's ending
// suggests; the user may choose another.
TEST_F(WorkbenchJE, WordsOfEachPartOfSpeechAreUsedByTheNextTranslation) {
    const struct {
        const char* headword;
        const char* translation;
        int estimated;  // the slot the dialog estimates from the ending
        int slot;       // the slot registered in, chosen in the pop-up
        const char* sentence;
        const char* before;
        const char* after;
    } cases[] = {
        {"猫", "kitty", 1, 1, "猫がいます。", "There is a cat.", "There is a kitty."},
        {"泳ぐ", "paddle", 2, 2, "犬が泳ぐ。", "A dog swims.", "A dog paddles."},
        {"大きい", "huge", 3, 3, "犬は大きい。", "The dog is big.", "The dog is huge."},
        {"すぐ", "promptly", 2, 4, "犬がすぐ来る。", "A dog comes soon.", "A dog comes promptly."},
    };
    const QString text = home.filePath(QStringLiteral("words.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const auto& c : cases) file.write((QString::fromUtf8(c.sentence) + QLatin1Char('\n')).toUtf8());
    file.close();
    QString error;
    TUDocument* words = program->documents().openDocumentWithContentsOfFile(text, true, &error);
    ASSERT_TRUE(words) << error.toStdString();
    QCoreApplication::processEvents();
    TUDocument::documentWindowDidBecomeMain(words);
    makeWritableDictionary();
    const auto translations = [&] {
        CurrentDocumentSaver current(words);
        EXPECT_EQ(words->translateAll(), 0);
        QStringList out;
        for (size_t i = 0; i < std::size(cases); ++i) out << words->pair(static_cast<int>(i))->tranString();
        return out;
    };
    const QStringList before = translations();
    std::vector<int> estimated;
    for (const auto& c : cases) {
        whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
            estimated.push_back(dialog.hinshiPopup()->currentIndex() + 1);
            if (c.slot != estimated.back()) emit dialog.hinshiPopup()->activated(c.slot - 1);
            settle();
            QTest::keyClicks(dialog.translationField(), QString::fromUtf8(c.translation));
            settle();
            dialog.registerButton()->click();
            settle();
            dialog.reject();
        });
        openRegistration(QString::fromUtf8(c.headword));
    }
    const QStringList after = translations();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].headword);
        EXPECT_EQ(before[static_cast<int>(i)], QString::fromUtf8(cases[i].before));
        EXPECT_EQ(after[static_cast<int>(i)], QString::fromUtf8(cases[i].after));
        EXPECT_EQ(estimated[i], cases[i].estimated);
    }
    words->updateChangeCount(DocumentBase::ChangeType::Cleared);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join('\n').toStdString();
}

// The registration sheet the program's panels ask for opens this edition's dialog on the
// word; the panel's end runs once, when the dialog is closed.
TEST_F(WorkbenchJE, ThePanelsRegistrationSheetOpensTheEditionsDialog) {
    makeWritableDictionary();
    int ends = 0;
    QString headword;
    bool ran = false;
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        ran = true;
        headword = dialog.headwordField()->text();
        EXPECT_EQ(ends, 0);
        dialog.reject();
    });
    webaids::TRDicRegSheet::instance().showRegistrationSheet(
        localizedString(QStringLiteral("DicReg"), QStringLiteral("JE Dictionary registration")), QStringLiteral("user"),
        QStringLiteral("犬"), 0, nullptr, [&](int) { ++ends; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends > 0; }, 60000));
    settle();
    EXPECT_TRUE(ran);
    EXPECT_EQ(headword, QStringLiteral("犬"));
    EXPECT_EQ(ends, 1);
}

// The idle pass after each change: the buttons follow the headword, the translation and the
// selected line, the conjugation type follows the part of speech, and the line as generated,
// its headword block and both fragments are kept for the reset button.
TEST_F(WorkbenchJE, TheIdlePassEnablesTheControlsAndBacksUpTheLine) {
    makeWritableDictionary();
    // Look-up, register, part of speech, conjugation type, delete headword, delete line, replace.
    using State = std::vector<bool>;
    const struct {
        const char* step;
        State want;
    } steps[] = {
        {"looked up", {false, false, true, true, false, false, false}},
        {"translated", {false, true, true, true, false, false, false}},
        {"registered", {false, false, true, true, true, false, false}},
        {"line selected", {false, true, true, true, true, true, true}},
        {"headword changed", {true, false, false, false, false, false, false}},
    };
    std::vector<State> seen;
    std::string source, backupSource, reg1, backupReg1, reg2, backupReg2, backupBlock;
    bool ran = false;
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        ran = true;
        const auto record = [&] {
            settle();
            seen.push_back({dialog.lookUpButton()->isEnabled(), dialog.registerButton()->isEnabled(),
                            dialog.hinshiPopup()->isEnabled(), dialog.katsuyoPopup()->isEnabled(),
                            dialog.deleteHeadwordButton()->isEnabled(), dialog.deleteLineButton()->isEnabled(),
                            dialog.replaceButton()->isEnabled()});
        };
        record();
        QTest::keyClicks(dialog.translationField(), QStringLiteral("go"));
        record();
        const je::TRDicMainJE& model = dialog.model();
        source = StdStringWithNSString(dialog.sourceField()->text());
        reg1 = StdStringWithNSString(dialog.patternField()->text());
        reg2 = StdStringWithNSString(dialog.translationFragmentField()->text());
        backupSource = model.fBackupSrc;
        backupReg1 = model.fBackupReg1Text;
        backupReg2 = model.fBackupReg2Text;
        backupBlock = model.fBackupMidashiBlock;
        dialog.registerButton()->click();
        record();
        dialog.lineList()->setCurrentRow(0);
        record();
        QTest::keyClicks(dialog.headwordField(), QStringLiteral("x"));
        record();
        dialog.reject();
    });
    openRegistration(QStringLiteral("行く"));
    ASSERT_TRUE(ran);
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], steps[i].want) << steps[i].step;
    EXPECT_EQ(source, je::sj("*行く/V/K1/ +1が =1 go/V/"));
    EXPECT_EQ(backupSource, source);
    EXPECT_EQ(backupReg1, reg1);
    EXPECT_EQ(backupReg2, reg2);
    EXPECT_EQ(reg2, " =1 go/V/");
    EXPECT_EQ(backupBlock, je::sj("*行く/V/K1/"));
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join('\n').toStdString();
}

// The layout button shows the detailed part (the detail views, the fragments and the source
// line) and hides it again, keeping the choice in "TRShousai". In the detailed layout the
// source line is edited directly: the views are off until the reset button brings the
// generated line back, and a changed headword part is refused with the text kept.
TEST_F(WorkbenchJE, TheLayoutButtonShowsTheSourceLineForDirectEditing) {
    makeWritableDictionary();
    // The detailed part shown, its views enabled, the source line usable, the translation
    // enabled, the reset button enabled, "TRShousai".
    using Look = std::vector<bool>;
    std::vector<Look> seen;
    QString generated, typed, afterReset, afterRefusal, simpleTitle;
    QList<bool> registerWithoutTranslation;
    bool ran = false;
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        ran = true;
        const auto record = [&] {
            settle();
            seen.push_back({dialog.detailPart()->isVisible(), dialog.detailPage(2)->isEnabled(),
                            dialog.sourceField()->isVisible() && dialog.sourceField()->isEnabled(),
                            dialog.translationField()->isEnabled(),
                            dialog.resetButton()->isEnabled(),
                            UserDefaults::standard().boolean(QStringLiteral("TRShousai"))});
        };
        if (dialog.detailPart()->isVisible()) dialog.layoutButton()->click();
        QTest::keyClicks(dialog.translationField(), QStringLiteral("go"));
        record();  // simple
        dialog.layoutButton()->click();
        simpleTitle = dialog.layoutButton()->text();
        record();  // detailed
        generated = dialog.sourceField()->text();
        dialog.sourceField()->end(false);
        QTest::keyClicks(dialog.sourceField(), QStringLiteral(" 2"));
        typed = dialog.sourceField()->text();
        record();  // edited directly
        dialog.resetButton()->click();
        afterReset = dialog.sourceField()->text();
        record();  // reset
        alerts.clear();
        dialog.sourceField()->home(false);
        QTest::keyClicks(dialog.sourceField(), QStringLiteral("z"));
        afterRefusal = dialog.sourceField()->text();
        dialog.resetButton()->click();
        // Without a translation a line typed directly can still be registered.
        dialog.translationField()->clear();
        emit dialog.translationField()->textEdited(QString());
        settle();
        registerWithoutTranslation << dialog.registerButton()->isEnabled();
        QTest::keyClicks(dialog.sourceField(), QStringLiteral(" "));
        registerWithoutTranslation << dialog.registerButton()->isEnabled();
        dialog.resetButton()->click();
        dialog.layoutButton()->click();
        record();  // simple again
        dialog.reject();
    });
    openRegistration(QStringLiteral("行く"));
    ASSERT_TRUE(ran);
    const std::vector<Look> want{
        {false, false, false, true, true, false},
        {true, true, true, true, true, true},
        {true, false, true, false, true, true},
        {true, true, true, true, true, true},
        {false, false, false, true, true, false},
    };
    EXPECT_EQ(seen, want);
    EXPECT_EQ(simpleTitle, localizedString(QStringLiteral("DicReg"), QStringLiteral("Simple registation")));
    EXPECT_EQ(generated, QStringLiteral("*行く/V/K1/ +1が =1 go/V/"));
    EXPECT_EQ(typed, generated + QStringLiteral(" 2"));
    EXPECT_EQ(afterReset, generated);
    EXPECT_EQ(afterRefusal, generated);
    EXPECT_EQ(registerWithoutTranslation, (QList<bool>{false, true}));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(StdStringWithNSString(alerts[0]), wb::dictionary::messageFormat(20502, 21));
}

// The tool's registration sheet: while it is up the document's engine looks words up in the
// system dictionary alone ("\tS01"), so a word of the user dictionary is not used; the
// document's list and its writable dictionary come back when it ends.
TEST_F(WorkbenchJE, TheToolsRegistrationSheetTranslatesWithTheSystemDictionaryAlone) {
    makeWritableDictionary();
    const auto translation = [&] {
        CurrentDocumentSaver current(document);
        EXPECT_EQ(document->translateAll(), 0);
        return document->pair(0)->tranString();
    };
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        QTest::keyClicks(dialog.translationField(), QStringLiteral("hound"));
        settle();
        dialog.registerButton()->click();
        settle();
        dialog.reject();
    });
    openRegistration(QStringLiteral("犬"));
    ASSERT_EQ(translation(), QStringLiteral("There is a hound."));
    QString during;
    inTool([&](TRLexbenchWindowController& tool) {
        whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
            during = translation();
            dialog.reject();
        });
        tool.openDicRegWindowWithWord(QStringLiteral("猫"), 0);
    });
    EXPECT_EQ(during, QStringLiteral("There is a dog."));
    EXPECT_EQ(translation(), QStringLiteral("There is a hound."));
    // The dialog is bound to the document's dictionary again: deleting the word there brings
    // the old translation back.
    int rows = 0;
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        rows = dialog.lineList()->count();
        dialog.deleteHeadwordButton()->click();
        settle();
        dialog.reject();
    });
    openRegistration(QStringLiteral("犬"));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(translation(), QStringLiteral("There is a dog."));
}

// The reference window in this edition: its Dictionary button opens the edition's lexicon
// pane, and a word over 100 bytes is warned about with the edition's text.
// The English forms the dialog offers come from the document's engine: irregular verbs and
// plurals, comparatives, and a verb's other word kept after each form.
TEST_F(WorkbenchJE, TheDialogsEnglishFormsAreTheEnginesDefaults) {
    makeWritableDictionary();
    const struct {
        int view;  // slot - 1
        std::string translation;
        std::vector<std::string> fields;
    } cases[] = {
        {1, "go", {"went", "gone", "goes", "going"}},
        {1, "take off", {"took off", "taken off", "takes off", "taking off"}},
        {1, "study", {"studied", "studied", "studies", "studying"}},
        {0, "child", {"children"}},
        {0, "box", {"boxes"}},
        {2, "big", {"bigger", "biggest"}},
    };
    bool ran = false;
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        ran = true;
        const std::string shown = dialog.model().yakugo;
        for (const auto& c : cases) {
            dialog.model().SetYakugo(c.translation);
            je::TInflectsViewJE* view = dialog.model().InflectsView(c.view);
            ASSERT_TRUE(view);
            EXPECT_TRUE(view->SetDefault()) << c.translation;
            std::vector<std::string> fields;
            for (int i = 0; i < view->fieldCount(); ++i) fields.push_back(view->field(i));
            EXPECT_EQ(fields, c.fields) << c.translation;
        }
        // The one dialog of the program is left as its window shows it.
        dialog.model().SetYakugo(shown);
        for (int view = 0; view < 3; ++view) dialog.model().InflectsView(view)->SetDefault();
        dialog.reject();
    });
    openRegistration(QStringLiteral("行く"));
    ASSERT_TRUE(ran);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join('\n').toStdString();
}

// The dialog opens where it was last closed, from the frame the settings keep.
TEST_F(WorkbenchJE, TheDialogKeepsItsFrame) {
    makeWritableDictionary();
    QPoint placed, reopened;
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        dialog.move(dialog.pos() + QPoint(37, 23));
        placed = dialog.pos();
        dialog.reject();
    });
    openRegistration(QStringLiteral("犬"));
    EXPECT_FALSE(UserDefaults::standard().windowFrame(QStringLiteral("DicRegWindow")).isEmpty());
    // As in a new run of the program, where the window starts anywhere.
    je::TRDicMain::shared()->window()->move(0, 0);
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        reopened = dialog.pos();
        dialog.reject();
    });
    openRegistration(QStringLiteral("犬"));
    EXPECT_EQ(reopened, placed);
}

TEST_F(WorkbenchJE, TheReferenceWindowUsesTheEditionsPaneAndWarning) {
    TRDicSearchController& reference = TRDicSearchController::sharedInstanse();
    QString pane;
    auto token = NotificationCenter::defaultCenter().observe(
        QStringLiteral("TROpenPrePanefNotification"), nullptr,
        [&](const Notification& n) { pane = n.userInfo.value(QStringLiteral("TRPaneLabel")).toString(); });
    reference.DicButton();
    EXPECT_EQ(pane, QStringLiteral("PageLexiconJE"));
    alerts.clear();
    reference.setWord(QString(101, u'w'), 0);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0], localizedString(QStringLiteral("DicSearch"), QStringLiteral("Reference WarningJE")));
    alerts.clear();
    reference.setWord(QString(100, u'w'), 0);
    EXPECT_TRUE(alerts.isEmpty());
    reference.close();
}

// The dialog in every slot: the slot's detail controls shown, the line built with the slot's
// part of speech, the controls carrying the tags the views rely on.
TEST_F(WorkbenchJE, TheRegistrationDialogShowsEverySlot) {
    makeWritableDictionary();
    QStringList lines;
    std::vector<bool> shown;
    QList<int> tags;
    QString featureLine, afterDelete;
    int featureRows = 0;
    bool ran = false;
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        ran = true;
        showDetailed(dialog);
        QTest::keyClicks(dialog.translationField(), QStringLiteral("go"));
        settle();
        for (int slot = 1; slot <= 6; ++slot) {
            emit dialog.hinshiPopup()->activated(slot - 1);
            settle();
            shown.push_back(dialog.detailPage(slot)->isVisible());
            lines << dialog.sourceField()->text();
        }
        for (QCheckBox* box : dialog.detailPage(1)->findChildren<QCheckBox*>())
            if (box->property("tag").isValid()) tags << box->property("tag").toInt();
        // A feature of the line is listed; deleting it takes it out of the line.
        emit dialog.hinshiPopup()->activated(0);
        dialog.model().noun().fImisoseiVw.OnAddFeat(je::sj("魚"));
        dialog.model().GetSetting();
        dialog.refresh();
        featureLine = dialog.sourceField()->text();
        QListWidget* list = dialog.featureList(dialog.model().noun().fImisoseiVw);
        featureRows = list ? list->count() : -1;
        if (list) list->setCurrentRow(0);
        const auto buttons = dialog.detailPage(1)->findChildren<QPushButton*>();
        for (QPushButton* b : buttons)
            if (b->isEnabled() && b->text() == QStringLiteral("削除")) b->click();
        settle();
        afterDelete = dialog.sourceField()->text();
        dialog.reject();
    });
    openRegistration(QStringLiteral("行く"));
    ASSERT_TRUE(ran);
    EXPECT_EQ(shown, std::vector<bool>(6, true));
    const char* codes[] = {"/N/", "/V/K1/", "/A/", "/D/", "/JSKAK/", "/JSTAI/"};
    ASSERT_EQ(lines.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("*行く") + QLatin1String(codes[i]))) << lines[i].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" =1 go/V/"))) << lines[1].toStdString();
    EXPECT_EQ(tags, (QList<int>{1010, 1011, 1012, 1013}));
    EXPECT_EQ(featureRows, 1);
    EXPECT_TRUE(featureLine.contains(QStringLiteral(" +$/FIS/"))) << featureLine.toStdString();
    EXPECT_FALSE(afterDelete.contains(QStringLiteral("FIS"))) << afterDelete.toStdString();
}

// The verb view shows the case slots of its pattern in their order; the exchange buttons swap
// two of them in the view and in the line.
TEST_F(WorkbenchJE, TheVerbViewShowsThePatternsCaseSlotsInOrder) {
    makeWritableDictionary();
    QList<QStringList> shown;
    QStringList patterns;
    bool ran = false;
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        ran = true;
        showDetailed(dialog);
        QTest::keyClicks(dialog.translationField(), QStringLiteral("give"));
        settle();
        QWidget* page = dialog.detailPage(2);
        const auto record = [&] {
            settle();
            QStringList labels;
            // The first label names the pattern pop-up; the others are the locations.
            const auto all = page->findChildren<QLabel*>();
            for (qsizetype i = 1; i < all.size(); ++i)
                if (all[i]->isVisible()) labels << all[i]->text();
            shown << labels;
            patterns << dialog.patternField()->text();
        };
        record();
        auto* pattern = page->findChild<QComboBox*>();
        ASSERT_TRUE(pattern);
        pattern->setCurrentIndex(2);
        emit pattern->activated(2);
        record();
        for (QPushButton* b : page->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("2⇔3")) b->click();
        record();
        dialog.reject();
    });
    openRegistration(QStringLiteral("与える"));
    ASSERT_TRUE(ran);
    EXPECT_EQ(shown, (QList<QStringList>{{QStringLiteral("が")},
                                          {QStringLiteral("が"), QStringLiteral("に"), QStringLiteral("を")},
                                          {QStringLiteral("が"), QStringLiteral("を"), QStringLiteral("に")}}));
    EXPECT_EQ(patterns, (QStringList{QStringLiteral(" +1が"), QStringLiteral(" +1が 2に 3を"),
                                     QStringLiteral(" +1が 2を 3に")}));
}

// The add button of a feature list runs the program's feature window: a chosen feature goes
// into the list and the line; a cancel changes nothing; five features disable the button.
TEST_F(WorkbenchJE, TheFeatureWindowAddsAFeatureToTheNoun) {
    makeWritableDictionary();
    struct Step {
        const char* feature;  // null: cancelled
        int rows;
    } const steps[] = {{"人間", 1}, {nullptr, 1}, {"乗り物", 2}, {"時刻", 3}, {"動物", 4}, {"魚", 5}};
    std::vector<int> rows;
    std::vector<bool> addEnabled;
    QString line;
    bool ran = false;
    whenShown<je::TRDicMainJEWindow>([&](je::TRDicMainJEWindow& dialog) {
        ran = true;
        showDetailed(dialog);
        emit dialog.hinshiPopup()->activated(0);
        settle();
        je::TNounPropertyView& view = dialog.model().noun().fImisoseiVw;
        QPushButton* add = dialog.featureAddButton(view);
        ASSERT_TRUE(add);
        TRDicFeatList& features = TRDicFeatList::sharedInstanse();
        for (const Step& step : steps) {
            QTimer::singleShot(0, features.window(), [&] {
                QTreeView* outline = features.outlineView();
                auto* buttons = features.window()->findChild<QDialogButtonBox*>();
                if (!step.feature) {
                    buttons->button(QDialogButtonBox::Cancel)->click();
                    return;
                }
                const auto found = outline->model()->match(outline->model()->index(0, 0), Qt::DisplayRole,
                                                           QString::fromUtf8(step.feature), 1,
                                                           Qt::MatchExactly | Qt::MatchRecursive);
                if (!found.isEmpty()) outline->setCurrentIndex(found.first());
                buttons->button(QDialogButtonBox::Ok)->click();
            });
            add->click();
            settle();
            rows.push_back(dialog.featureList(view)->count());
            addEnabled.push_back(add->isEnabled());
        }
        line = dialog.sourceField()->text();
        dialog.reject();
    });
    openRegistration(QStringLiteral("犬"));
    ASSERT_TRUE(ran);
    std::vector<int> wantRows;
    for (const Step& step : steps) wantRows.push_back(step.rows);
    EXPECT_EQ(rows, wantRows);
    EXPECT_EQ(addEnabled, (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_TRUE(line.contains(QStringLiteral("/FIS/"))) << line.toStdString();
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join('\n').toStdString();
}

}  // namespace
}  // namespace wb
