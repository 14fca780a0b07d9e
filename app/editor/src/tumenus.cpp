#include "wb/editor/tumenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>

namespace wb::editor {

QList<TUMenuSpec> TUDocumentMenuSpecs() {
    auto tr = [](const char* text) { return QObject::tr(text); };
    return {
        {tr("&File"), 13,
         {
             {tr("&New"), QStringLiteral("newDocument:"), 1, QKeySequence::New},
             {QString(), QString(), 0, {}},
             {tr("&Close"), QStringLiteral("performClose:"), 9, QKeySequence::Close},
             {tr("&Save"), QStringLiteral("saveDocument:"), 10, QKeySequence::Save},
             {tr("Save &As..."), QStringLiteral("saveDocumentAs:"), 11, QKeySequence::SaveAs},
             // Printing
             {QString(), QString(), 0, {}},
             {tr("&Print Side-by-Side Translated Text..."), QStringLiteral("printDocument:"), 20,
              QKeySequence::Print},
             {tr("Print Translated Text..."), QStringLiteral("doPrintTranslate:"), 21, {}},
             {tr("Print Original Text..."), QStringLiteral("doPrintOriginal:"), 22, {}},
             {tr("Print English Translated Text..."), QStringLiteral("doPrintEnglishTranslate:"), 23, {}},
             {tr("Print Verified Translated Text..."), QStringLiteral("doPrintVerifyTranslate:"), 24, {}},
         }},
        {tr("&Edit"), 2,
         {
             {tr("&Undo"), QStringLiteral("undo:"), 99, QKeySequence::Undo},
             {tr("&Redo"), QStringLiteral("redo:"), 100, QKeySequence::Redo},
             {QString(), QString(), 0, {}},
             {tr("Cu&t"), QStringLiteral("cut:"), 101, QKeySequence::Cut},
             {tr("&Copy"), QStringLiteral("copy:"), 102, QKeySequence::Copy},
             {tr("&Paste"), QStringLiteral("paste:"), 103, QKeySequence::Paste},
             {tr("&Delete"), QStringLiteral("delete:"), 104, {}},
             {tr("Select &All"), QStringLiteral("selectAll:"), 105, QKeySequence::SelectAll},
             {QString(), QString(), 0, {}},
             {tr("Check &Spelling"), QStringLiteral("checkSpelling:"), 106,
              QKeySequence(Qt::CTRL | Qt::Key_Semicolon)},
             {tr("Start Speaking"), QStringLiteral("startSpeaking:"), 107, {}},
             {tr("Stop Speaking"), QStringLiteral("stopSpeaking:"), 108, {}},
             // Guess panel.
             {tr("Show Spelling..."), QStringLiteral("showGuessPanel:"), 109, {}},
         }},
        {tr("&Phrase"), 4,
         {
             {tr("Do Not Translate"), QStringLiteral("setPhrase:"), 100, {}},
             {tr("Phrase Kind 2"), QStringLiteral("setPhrase:"), 101, {}},
             {tr("Phrase Kind 3"), QStringLiteral("setPhrase:"), 102, {}},
             {tr("Phrase Kind 4"), QStringLiteral("setPhrase:"), 103, {}},
             {tr("Phrase Kind 5"), QStringLiteral("setPhrase:"), 104, {}},
             {tr("Phrase Kind 6"), QStringLiteral("setPhrase:"), 105, {}},
             {tr("Phrase Kind 7"), QStringLiteral("setPhrase:"), 106, {}},
             {tr("Phrase Kind 8"), QStringLiteral("setPhrase:"), 107, {}},
             {QString(), QString(), 0, {}},
             {tr("Remove Phrase"), QStringLiteral("resetPhrase:"), 110, {}},
         }},
    };
}

void TUValidateMenus(QMenuBar& bar, const TUMenuResponder& responder) {
    for (QAction* menuAction : bar.actions()) {
        QMenu* menu = menuAction->menu();
        if (!menu) continue;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            // The application's own items are validated by the application.
            if (a->property("wbApplicationItem").toBool()) continue;
            a->setEnabled(responder.validateMenuItem(a->data().toString(), a->property("tag").toInt()));
            responder.decorateMenuItem(*a);
        }
    }
}

void TUBuildMenus(QMenuBar& bar, const QList<TUMenuSpec>& specs, TUMenuResponder& responder) {
    for (const TUMenuSpec& spec : specs) {
        QMenu* menu = bar.addMenu(spec.title);
        menu->menuAction()->setProperty("tag", spec.tag);
        for (const TUMenuItemSpec& item : spec.items) {
            if (item.selector.isEmpty()) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(item.title);
            a->setData(item.selector);
            a->setProperty("tag", item.tag);
            if (!item.shortcut.isEmpty()) a->setShortcut(item.shortcut);
            // Keys reach the action wherever the focus is in the window (the editor too).
            a->setShortcutContext(Qt::WindowShortcut);
            const QString selector = item.selector;
            const int tag = item.tag;
            QObject::connect(a, &QAction::triggered, &bar, [&bar, &responder, selector, tag] {
                if (responder.validateMenuItem(selector, tag)) responder.performMenuItem(selector, tag);
                TUValidateMenus(bar, responder);
            });
        }
        QObject::connect(menu, &QMenu::aboutToShow, &bar,
                         [&bar, &responder] { TUValidateMenus(bar, responder); });
    }
    TUInstallApplicationMenus(bar);
    TUValidateMenus(bar, responder);
}

QAction* TUMenuItemWithTag(QMenuBar& bar, int menuTag, int itemTag) {
    for (QAction* menuAction : bar.actions()) {
        if (menuAction->property("tag").toInt() != menuTag || !menuAction->menu()) continue;
        for (QAction* a : menuAction->menu()->actions())
            if (!a->isSeparator() && a->property("tag").toInt() == itemTag) return a;
    }
    return nullptr;
}

// ---- Application shell: the application's menus in every window ----

namespace {
std::function<void(QMenuBar&)>& applicationMenuInstaller() {
    static std::function<void(QMenuBar&)> installer;
    return installer;
}
}  // namespace

void TUSetApplicationMenuInstaller(std::function<void(QMenuBar&)> installer) {
    applicationMenuInstaller() = std::move(installer);
}

void TUInstallApplicationMenus(QMenuBar& bar) {
    if (applicationMenuInstaller()) applicationMenuInstaller()(bar);
}

}  // namespace wb::editor
