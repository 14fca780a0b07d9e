/*
 * Runs the shared find and replace panel and passes its commands to the editor in front. A search
 * string lives in three places: the text field, findString_, which the searches use, and the find
 * pasteboard, which is the system's where the platform has one and a private buffer elsewhere.
 * Search commands first copy the field into findString_ through setFindString(), then call the
 * editor returned by editor() and report failure with a beep and the status line. The editor is
 * looked up afresh for each command, so the panel keeps no pointer to a window that may close.
 */
#include "wb/editor/trfindctlr.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include "wb/editor/tueditview.h"
#include "wb/editor/tupaircon.h"
#include "wb/string_tables.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

namespace wb::editor {

namespace {

// A static inside a function is built at first use, which avoids depending on the initialisation
// order of globals. editorProvider() does the same.
QString& ownFindBuffer() {
    static QString buffer;
    return buffer;
}

std::function<TUPairCon*()>& editorProvider() {
    static std::function<TUPairCon*()> provider;
    return provider;
}

QPointer<TRFindCtlr> sShared;

}  // namespace

QString TRFindPasteboardString() {
    QClipboard* clip = QGuiApplication::clipboard();
    // Qt supports a find buffer on macOS; on other platforms the string is shared within this
    // process alone.
    if (clip && clip->supportsFindBuffer()) return clip->text(QClipboard::FindBuffer);
    return ownFindBuffer();
}

void TRSetFindPasteboardString(const QString& string) {
    QClipboard* clip = QGuiApplication::clipboard();
    if (clip && clip->supportsFindBuffer()) clip->setText(string, QClipboard::FindBuffer);
    else ownFindBuffer() = string;
}

TRFindCtlr& TRFindCtlr::sharedInstance() {
    if (!sShared) sShared = new TRFindCtlr();
    return *sShared;
}

// Reads the field, not findString_, so text typed but not yet searched for is included. The call
// creates the panel if there is none.
QString TRFindCtlr::currentFindString() { return sharedInstance().findField_->text(); }

void TRFindCtlr::setEditorProvider(std::function<TUPairCon*()> provider) {
    editorProvider() = std::move(provider);
}

TRFindCtlr::TRFindCtlr() : QWidget(nullptr, Qt::Tool) {
    setObjectName(QStringLiteral("Find"));
    setWindowTitle(QObject::tr("Find"));
    auto* grid = new QGridLayout(this);
    findField_ = new QLineEdit(this);
    replaceField_ = new QLineEdit(this);
    grid->addWidget(new QLabel(QObject::tr("Find:"), this), 0, 0);
    grid->addWidget(findField_, 0, 1);
    grid->addWidget(new QLabel(QObject::tr("Replace with:"), this), 1, 0);
    grid->addWidget(replaceField_, 1, 1);
    ignoreCase_ = new QCheckBox(QObject::tr("Ignore case"), this);
    ignoreCase_->setChecked(true);
    grid->addWidget(ignoreCase_, 2, 1);
    // The ids given to the buttons are what replaceAll() reads back through checkedId().
    scope_ = new QButtonGroup(this);
    auto* all = new QRadioButton(QObject::tr("Entire document"), this);
    auto* sel = new QRadioButton(QObject::tr("Selection"), this);
    scope_->addButton(all, kScopeWholeDocument);
    scope_->addButton(sel, kScopeSelection);
    all->setChecked(true);
    auto* scopeRow = new QHBoxLayout;
    scopeRow->addWidget(all);
    scopeRow->addWidget(sel);
    grid->addLayout(scopeRow, 3, 1);
    auto* buttons = new QHBoxLayout;
    replaceAllButton_ = new QPushButton(QObject::tr("Replace All"), this);
    replaceButton_ = new QPushButton(QObject::tr("Replace"), this);
    replaceAndFindButton_ = new QPushButton(QObject::tr("Replace && Find"), this);
    auto* previous = new QPushButton(QObject::tr("Previous"), this);
    findNextButton_ = new QPushButton(QObject::tr("Next"), this);
    findNextButton_->setDefault(true);
    for (QPushButton* b : {replaceAllButton_, replaceButton_, replaceAndFindButton_, previous, findNextButton_}) {
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 4, 0, 1, 2);
    status_ = new QLabel(this);
    grid->addWidget(status_, 5, 0, 1, 2);
    connect(findNextButton_, &QPushButton::clicked, this, [this] { findNext(); });
    connect(previous, &QPushButton::clicked, this, [this] { findPrevious(); });
    connect(replaceButton_, &QPushButton::clicked, this, [this] { replace(); });
    connect(replaceAndFindButton_, &QPushButton::clicked, this, [this] { replaceAndFind(); });
    connect(replaceAllButton_, &QPushButton::clicked, this, [this] { replaceAll(); });
    connect(findField_, &QLineEdit::returnPressed, this, [this] { findNextAndOrderFindPanelOut(); });
    // The string another program put into the find buffer is taken when we become active.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Runs before the panel is shown again, so it reappears with the new string already in its
        // field.
        if (state == Qt::ApplicationActive) loadFindStringFromPasteboard();
        // A floating panel: hidden while the application is inactive.
        if (state != Qt::ApplicationActive && isVisible()) {
            hide();
            // The flag marks a panel hidden by this handler. One that the user closed earlier was
            // not visible here, gets no flag, and so stays closed when the application becomes
            // active again.
            setProperty("hiddenWhileInactive", true);
        } else if (state == Qt::ApplicationActive && property("hiddenWhileInactive").toBool()) {
            setProperty("hiddenWhileInactive", false);
            show();
        }
    });
    // Needs findField_, which setFindString() fills, so it comes after the widgets are built.
    loadFindStringFromPasteboard();
    // The object name is the key under which event() stores the frame; changing it would lose the
    // saved position.
    const QByteArray frame = wb::UserDefaults::standard().windowFrame(objectName());
    if (!frame.isEmpty()) restoreGeometry(frame);
}

bool TRFindCtlr::event(QEvent* e) {
    // Kept when the panel goes (closed or ordered out), not at every move: the preferences file
    // is written at quit.
    if (e->type() == QEvent::Hide) wb::UserDefaults::standard().setWindowFrame(objectName(), saveGeometry());
    if (e->type() == QEvent::WindowActivate) {
        // The replace controls serve the editor's cells (no web search is shown over them).
        const bool canReplace = editor() != nullptr;
        for (QWidget* w : std::initializer_list<QWidget*>{replaceField_, replaceButton_, replaceAndFindButton_,
                                                          replaceAllButton_}) {
            w->setEnabled(canReplace);
        }
    }
    return QWidget::event(e);
}

TUPairCon* TRFindCtlr::editor() const {
    // An installed provider decides alone: if it returns null there is no fallback to the document
    // context.
    if (editorProvider()) return editorProvider()();
    // The front document (the one explicitly made current, else the last activated window's).
    const TUDocumentContext& c = TUDocumentContext::instance();
    TUDocument* doc = c.currentDocument ? c.currentDocument
                                        : (c.openDocuments.isEmpty() ? nullptr : c.openDocuments.front());
    if (!doc || !doc->pairCon() || !doc->pairCon()->isWindowVisible()) return nullptr;
    return dynamic_cast<TUPairCon*>(doc->pairCon());
}

void TRFindCtlr::setStatus(const QString& key, int count) {
    const QString text = wb::localizedString(QStringLiteral("Error"), key);
    status_->setText(count >= 0 ? text.arg(count) : text);
}

void TRFindCtlr::setFindString(const QString& string, bool writeToPasteboard) {
    // An unchanged string leaves the field and the pasteboard untouched. With findString_ "a" and
    // "b" typed but not searched for, loading "a" from the pasteboard keeps the "b".
    if (string == findString_) return;
    findString_ = string;
    findField_->setText(string);
    findField_->selectAll();
    // Must follow the assignment to findString_, which is the value written out.
    if (writeToPasteboard) loadFindStringToPasteboard();
}

void TRFindCtlr::loadFindStringFromPasteboard() {
    const QString s = TRFindPasteboardString();
    // An empty buffer keeps the current string. Passing false avoids writing back what was just
    // read.
    if (!s.isEmpty()) setFindString(s, false);
}

void TRFindCtlr::loadFindStringToPasteboard() { TRSetFindPasteboardString(findString_); }

void TRFindCtlr::showWindow() {
    loadFindStringFromPasteboard();
    show();
    raise();
}

// Unlike showWindow() alone, this also takes the keyboard focus to the panel, with the old string
// selected so that typing replaces it.
void TRFindCtlr::orderFrontFindPanel() {
    findField_->selectAll();
    showWindow();
    activateWindow();
}

bool TRFindCtlr::find(bool forward) {
    TUPairCon* con = editor();
    // The editor's second argument asks for a backward search, hence the negation. Having no
    // editor counts as a failed search and gets the same beep and message.
    lastFindWasSuccessful_ = con && con->findString(findString_, !forward, ignoreCase_->isChecked());
    if (lastFindWasSuccessful_) {
        status_->clear();
    } else {
        QApplication::beep();
        setStatus(QStringLiteral("Not found"));
    }
    return lastFindWasSuccessful_;
}

void TRFindCtlr::findNext() {
    setFindString(findField_->text());
    find(true);
}

void TRFindCtlr::findPrevious() {
    setFindString(findField_->text());
    find(false);
}

void TRFindCtlr::findNextAndOrderFindPanelOut() {
    findNext();
    // Success gives the screen back to the document, and hiding also saves the frame through
    // event(). After a failure the panel stays, with the text selected for retyping.
    if (lastFindWasSuccessful_) hide();
    else findField_->selectAll();
}

void TRFindCtlr::loadFindText() {
    TUPairCon* con = editor();
    TUEditView* view = con && con->gridView() ? con->gridView()->editor() : nullptr;
    if (!view) return;
    const QString selected = view->textCursor().selectedText();
    // Without a selection the previous search string is kept.
    if (selected.isEmpty()) return;
    setFindString(selected);
}

void TRFindCtlr::replace() {
    status_->clear();
    TUPairCon* con = editor();
    TUEditView* view = con && con->gridView() ? con->gridView()->editor() : nullptr;
    if (!view || view->isReadOnly()) {
        QApplication::beep();
        return;
    }
    // Typed into the cell: the typing rules and the cell's undo apply.
    view->textCursor().insertText(replaceField_->text());
}

void TRFindCtlr::replaceAndFind() {
    // Replaces before searching, since the search moves the selection that is to be replaced.
    // findNext() also sets the final status, after replace() has cleared it.
    replace();
    findNext();
}

void TRFindCtlr::replaceAll() {
    TUPairCon* con = editor();
    setFindString(findField_->text());
    // checkedId() is -1 when no scope button is checked; that counts as the whole document.
    const bool whole = scope_->checkedId() == kScopeWholeDocument || scope_->checkedId() == -1;
    const int n = con ? con->replaceAll(findString_, replaceField_->text(), ignoreCase_->isChecked(), whole) : 0;
    if (n == 0) {
        QApplication::beep();
        setStatus(QStringLiteral("Not found"));
    } else {
        setStatus(QStringLiteral("%d replaced"), n);
    }
}

}  // namespace wb::editor
