// Shows one of the dictionary windows until SIGTERM, for a screenshot under a real X server
// (tools/screenshot): "simple" (the registration dialog on a verb with its lines), "detailed"
// (its line of two objects, the first with a feature, in the detailed layout), "raw" (a
// selected line edited raw), "lexbench", "register", "export" and "converter" (the tool's
// panes), "result" (its result panel with the log), "featlist" (the feature list), "reference"
// (the reference window with a Japanese result of a scripted look-up).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>

#include "wb/apptest/demo_shell.h"
#include "wb/dicej/egdic.h"
#include "wb/dictionary/cdicserch.h"
#include "wb/dictionary/trdicfeatlist.h"
#include "wb/dictionary/trdicmain.h"
#include "wb/dictionary/trdicmain_window.h"
#include "wb/dictionary/trdicsearch.h"
#include "wb/dictionary/trlexbench.h"
#include "wb/sjis_convert.h"
#include "wb/textconv.h"
#include "wb/trworkspace.h"
#include "wb/user_defaults.h"

namespace {

// Converts UTF-8 literals to Shift JIS for the dictionary calls. One trailing NUL is dropped if
// the conversion left it, since it would otherwise count in the string's size.
std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// Takes a base path without extension; the tool's panes below append .udc to it. The second
// handle, opened with 1, takes the words, and it is closed before any window opens the dictionary.
void makeDictionary(const std::string& base) {
    DICEJ_close(DICEJ_open(base.c_str(), 0));
    IEGDic* d = DICEJ_open(base.c_str(), 1);
    // One call stores three lines for "run", split by newlines. Their order matters: the timer in
    // main picks them by table row, 0 for 走る and 2 for the line with the objects {を} and {に}.
    DICEJ_putword(d, "run", S("run(v,*):走る (R)\nrun(v,*):経営する (S)\nrun(v,9900,ran,run):走らせる::[ON<HUMAN>]{を}[QN]{に}\n").c_str(),
                  nullptr);
    DICEJ_putword(d, "cat", S("cat(n,*):猫\n").c_str(), nullptr);
    DICEJ_putword(d, "blorp", S("blorp(n,*):ブロープ\n").c_str(), nullptr);
    DICEJ_close(d);
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    // Must come before the first look-up of a data path, so that the demo writes into the
    // temporary folder and not among the user's own dictionaries.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    wb::apptest::endOnSigterm(app, wb::apptest::OnSigterm::Exit);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("simple");

    const QString folder = TRWorkspaceEJ::sharedWorkspace().userFolderPath();
    QDir().mkpath(folder);
    const std::string base = QDir(folder).filePath(QStringLiteral("user")).toStdString();
    makeDictionary(base);

    if (what == QLatin1String("reference")) {
        class Scripted : public CDicSerch {
        public:
            // Answers whatever word it gets with the word itself and two fixed 【動】 lines, in Shift
            // JIS.
            int DicSerch(char* buffer, const char* word) override {
                const QByteArray text = unicode2sjis(QString::fromLatin1(word) + QString::fromUtf8("\n【動】走る、駆ける\n【動】経営する"));
                std::strncpy(buffer, text.constData(), kBufferSize - 1);
                return 0;
            }
        };
        // Set before the controller is first fetched, so that the look-up started by setWord() can
        // go to Scripted.
        CDicSerch::setMaker([](TRDocumentTranManager*) { return std::make_unique<Scripted>(); });
        TRDicSearchController& reference = TRDicSearchController::sharedInstanse();
        reference.showWindow();
        reference.move(40, 40);
        reference.setWord(QStringLiteral("run"), 0);
        return app.exec();
    }
    if (what == QLatin1String("featlist")) {
        // The zero delay holds the dialog back until app.exec() is running the event loop.
        QTimer::singleShot(0, [] {
            TRDicFeatList& list = TRDicFeatList::sharedInstanse();
            list.window()->move(40, 40);
            list.showDialog();
        });
        return app.exec();
    }
    // These modes share one window. "lexbench" matches none of the branches below and shows the
    // window as it opens; "result" only adds the timer.
    const QStringList tool = {QStringLiteral("lexbench"), QStringLiteral("register"), QStringLiteral("export"),
                              QStringLiteral("converter"), QStringLiteral("result")};
    if (tool.contains(what)) {
        TRDicMainWindow::install();
        TRLexbenchWindowController* window = TRLexbenchWindowController::sharedWindowController();
        if (!window) return 1;
        window->refreshBrowser();
        const QString udc = QString::fromStdString(base) + QStringLiteral(".udc");
        if (what == QLatin1String("register")) {
            QStringList sources;
            for (const char* name : {"nouns.tsv", "verbs.opt", "places.csv"}) {
                sources << home.filePath(QString::fromLatin1(name));
                // Goes out of scope at the end of each pass, which closes the file, so the text is
                // on disk before addInputFiles() gets the paths.
                QFile f(sources.last());
                if (f.open(QIODevice::WriteOnly)) f.write("cat\tneko\n");
            }
            window->changeToolbarSelection(QStringLiteral("LexbenchRegister"));
            window->addInputFiles(sources);
            window->setOutputDicPathForRegister(udc);
        } else if (what == QLatin1String("export")) {
            window->changeToolbarSelection(QStringLiteral("LexbenchSrcExport"));
            window->setInputDicPathForSrcExport(udc);
        } else if (what == QLatin1String("converter")) {
            const QString source = home.filePath(QStringLiteral("words.opt"));
            QFile f(source);
            if (f.open(QIODevice::WriteOnly)) f.write("cat(n,*):neko\n");
            window->changeToolbarSelection(QStringLiteral("LexbenchConverter"));
            window->setInputSrcPathForConvert(source);
        }
        window->move(40, 40);
        window->show();
        if (what == QLatin1String("result")) {
            // The counts and log are fixed sample text; nothing is registered here. With window as
            // context, the timer is dropped if the window is destroyed first.
            QTimer::singleShot(200, window, [window] {
                window->toggleResultLog();
                window->openResultAlert(QStringLiteral("Registration ended"), QStringLiteral("2 of 3 lines were registered."),
                                        QStringLiteral("nouns.tsv: line 2: -1003 cat neko\nnouns.tsv: 2 lines registered\n"));
            });
        }
        return app.exec();
    }

    TRDicMainWindow::install();
    // Ignores the name it is given and returns the base path, so the dialog works on the
    // dictionary filled above.
    TRDicMain::setWritablePathProvider([base](const QString&) { return QString::fromStdString(base); });
    // True for anything but "simple", so an unknown argument falls through to here and gets the
    // same setting as "detailed".
    wb::UserDefaults::standard().setObject(QStringLiteral("TRShousai"), wb::PlistValue(what != QLatin1String("simple")));
    TRDicMain& dialog = TRDicMain::sharedInstanse();
    dialog.setWindowTitle(QStringLiteral("Register a Word (English to Japanese)"));
    dialog.setUserDicName(QStringLiteral("User dictionary"));
    dialog.setWord(QStringLiteral("run"), 1);
    // The cast is unchecked and relies on install() having made TRDicMainWindow the dialog's view.
    auto* window = static_cast<TRDicMainWindow*>(dialog.view());
    // Queued before showWindow(), because main returns right after that call and starts no event
    // loop of its own on this path.
    QTimer::singleShot(200, window, [window, what] {
        window->translationField()->setText(QString::fromUtf8("駆ける"));
        if (what == QLatin1String("detailed")) {
            window->lineTable()->selectRow(2);
            TRDicMain::sharedInstanse().runQueued();
        }
        if (what == QLatin1String("raw")) {
            window->lineTable()->selectRow(0);
            // Runs the work queued so far before the source text is replaced; left for later, it
            // could act on the edited field.
            TRDicMain::sharedInstanse().runQueued();
            window->sourceField()->setText(QString::fromUtf8("run(v,*):走る (R):P"));
            TRDicMain::sharedInstanse().OnUpdateDicSrc();
        }
        TRDicMain::sharedInstanse().postChanged();
    });
    window->move(40, 40);
    dialog.showWindow(nullptr);
    return 0;
}
