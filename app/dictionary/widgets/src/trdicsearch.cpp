/*
 * Runs the small dictionary lookup window. A word comes from the field, from setWord or from the
 * history list; RefButton trims it, records it in the history and has SearchFromDictionary send it
 * as Shift-JIS to a CDicSerch and show the answer. Two things are remembered between events: the
 * last accepted field text, used to undo an edit that is too long, and the selection in the
 * result, which is hidden while the window is inactive. The Register and Dictionaries buttons only
 * post notifications. The frame is saved on moves and on closing, and setFrameFromReference reads
 * it back.
 */
#include "wb/dictionary/trdicsearch.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>
#include <memory>

#include "wb/alert.h"
#include "wb/dictionary/cdicserch.h"
#include "wb/edition.h"
#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/user_defaults.h"

namespace {

const QString kFrameKey = QStringLiteral("DicRefWindowFrame");
// Counted in Shift-JIS bytes, not characters: a kanji takes two bytes, so fifty of them reach the
// limit.
constexpr int kWordLimit = 100;

QString dicSearch(const char* key) {
    return wb::localizedString(QStringLiteral("DicSearch"), QString::fromLatin1(key));
}

// The static lives inside the function so that it is constructed at its first use, even if
// setManagerProvider is called early. Until then the function object is empty, which
// SearchFromDictionary tests.
std::function<TRDocumentTranManager*()>& managerProvider() {
    static std::function<TRDocumentTranManager*()> p;
    return p;
}

void alert(const char* key) {
    wb::Alert a;
    a.message = dicSearch(key);
    a.buttons = {QStringLiteral("OK")};
    wb::showAlert(a);
}

qsizetype sjisLength(const QString& text) { return wb::tmwindow::String2SJIS(text).size(); }

}  // namespace

TRResultTextView::TRResultTextView(QWidget* parent) : QTextEdit(parent) { setReadOnly(true); }

void TRResultTextView::focusOutEvent(QFocusEvent* event) {
    // The window keeps the selection itself while another window is active.
    if (event->reason() != Qt::ActiveWindowFocusReason) {
        // Putting the cursor at 0 without an anchor drops the selection and leaves the text alone.
        QTextCursor c = textCursor();
        c.setPosition(0);
        setTextCursor(c);
    }
    QTextEdit::focusOutEvent(event);
}

void TRSearchTextField::PasteString() {
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    // The pasted text is cleaned of tabs and line breaks first, since the field holds a single
    // line.
    insert(TRDicSearchController::TabAndReturn(text));
}

bool TRSearchTextField::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Tab is caught here and not in keyPressEvent, because QWidget::event uses it to move the
        // focus. Answering true ends the key's handling, so the focus stays in the field.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return true;
    }
    return QLineEdit::event(e);
}

void TRSearchTextField::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->ignore();  // the window's default button
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        PasteString();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TRHistoryPopUp::showPopup() {
    // The callback may add items, so it has to run before the base class opens the list.
    if (aboutToPopUp) aboutToPopUp();
    QComboBox::showPopup();
}

TRDicSearchController& TRDicSearchController::sharedInstanse() {
    // Created at the first call, which needs a running QApplication, and not deleted here, so no
    // widget is destroyed during static destruction after the application object has gone.
    static auto* controller = new TRDicSearchController;
    return *controller;
}

void TRDicSearchController::setManagerProvider(std::function<TRDocumentTranManager*()> provider) {
    managerProvider() = std::move(provider);
}

TRDicSearchController::TRDicSearchController() {
    setObjectName(QStringLiteral("DicSearch"));
    setWindowFlag(Qt::Tool);
    QDialog::setWindowTitle(dicSearch("DicRefference"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    searchTextField_ = new TRSearchTextField(this);
    ref_ = new QPushButton(dicSearch("Look up"), this);
    ref_->setDefault(true);
    top->addWidget(searchTextField_, 1);
    top->addWidget(ref_);
    layout->addLayout(top);
    headwordPopupButton_ = new TRHistoryPopUp(this);
    // Disabled also means that the history has no word yet: RefButton and headwordPopupButton test
    // this state, clear the list and enable it with the first word.
    headwordPopupButton_->setEnabled(false);
    // The window's width does not follow the longest word looked up (up to 100 bytes).
    headwordPopupButton_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    headwordPopupButton_->setMinimumContentsLength(16);
    layout->addWidget(headwordPopupButton_);
    resultTextView_ = new TRResultTextView(this);
    layout->addWidget(resultTextView_, 1);
    auto* bottom = new QHBoxLayout;
    reg_ = new QPushButton(dicSearch("Register"), this);
    dic_ = new QPushButton(dicSearch("Dictionaries"), this);
    // Keeps Return with the Look up button even when one of these two has the focus.
    for (QPushButton* b : {reg_, dic_}) b->setAutoDefault(false);
    bottom->addWidget(reg_);
    bottom->addStretch(1);
    bottom->addWidget(dic_);
    layout->addLayout(bottom);
    resize(420, 360);

    connect(ref_, &QPushButton::clicked, this, [this] { RefButton(); });
    connect(reg_, &QPushButton::clicked, this, [this] { RegButton(); });
    connect(dic_, &QPushButton::clicked, this, [this] { DicButton(); });
    connect(headwordPopupButton_, &QComboBox::activated, this, [this](int i) { headwordPopupMenuSelected(i); });
    headwordPopupButton_->aboutToPopUp = [this] { headwordPopupButton(); };
    // Only this window's own field is guarded.
    connect(searchTextField_, &QLineEdit::textEdited, this, [this] { textDidChange(); });
    // The application's signal is used, so the field needs no focus handler of its own. The text
    // at the moment it gains the focus becomes the one to go back to.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == searchTextField_) textDidBeginEditing();
    });
}

// The newest word comes first, as words are inserted at index 0.
QStringList TRDicSearchController::history() const {
    QStringList out;
    for (int i = 0; i < headwordPopupButton_->count(); ++i) out << headwordPopupButton_->itemText(i);
    return out;
}

// Resets the contents and does not show anything; setWord calls it once, before its first word,
// and shows the window itself.
void TRDicSearchController::showWindow() {
    resultTextView_->setPlainText(dicSearch("Dont set yet"));
    searchTextField_->clear();
    beforeString.clear();
    prepared_ = true;
}

void TRDicSearchController::setWindowTitle(const QString&) { QDialog::setWindowTitle(dicSearch("DicRefference")); }

// Fills the field, searches and brings the window to the front. An overlong word is announced but
// not refused: it is cut by setStringLength and looked up. An empty word clears the field and
// shows the window without a search.
void TRDicSearchController::setWord(const QString& word, int) {
    if (!prepared_) showWindow();
    if (sjisLength(word) > kWordLimit) {
        alert(wb::Edition::current() == wb::EditionKind::JE ? "Reference WarningJE" : "Reference WarningEJ");
    }
    const QString w = DeleteSpace(word);
    if (!w.isEmpty()) {
        searchTextField_->setText(setStringLength(w));
    } else {
        searchTextField_->selectAll();
        searchTextField_->clear();
    }
    beforeString = searchTextField_->text();
    if (!w.isEmpty()) RefButton();
    show();
    raise();
    activateWindow();
}

// An empty word is left out of the history but is still passed to the search. A repeated word is
// entered again, as nothing compares it with the list. Afterwards the field holds the trimmed
// word, selected, so that typing replaces it.
void TRDicSearchController::RefButton() {
    const QString w = DeleteSpace(searchTextField_->text());
    if (!w.isEmpty()) {
        if (headwordPopupButton_->isEnabled()) {
            headwordPopupButton_->insertItem(0, w);
        } else {
            headwordPopupButton_->clear();
            headwordPopupButton_->addItem(w);
            headwordPopupButton_->setEnabled(true);
        }
        headwordPopupButton_->setCurrentIndex(0);
    }
    SearchFromDictionary(w);
    resultTextView_->verticalScrollBar()->setValue(0);
    searchTextField_->setText(w);
    beforeString = w;
    if (!w.isEmpty()) searchTextField_->selectAll();
}

void TRDicSearchController::SearchFromDictionary(const QString& word) {
    // With no provider set, the search is made with a null manager.
    std::unique_ptr<CDicSerch> search = CDicSerch::make(managerProvider() ? managerProvider()() : nullptr);
    auto buffer = std::make_unique<char[]>(CDicSerch::kBufferSize);
    // The same buffer is initialised first, then filled by DicSerch and read by TUDicResultText,
    // so it must live until the text has been taken.
    search->Init(buffer.get());
    const QByteArray sjis = wb::tmwindow::String2SJIS(word);
    search->DicSerch(buffer.get(), sjis.constData());
    // The result is Shift-JIS, as the editor's pane reads it.
    const QByteArray text = TUDicResultText(buffer.get(), CDicSerch::kBufferSize);
    resultTextView_->setPlainText(sjis2unicode(text.constData(), text.size()));
}

// Sends the field's text as it stands, without the trimming that a lookup does.
void TRDicSearchController::RegButton() {
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTRDicRegNotification), this,
        {{QString::fromLatin1(kTRDicRegWordKey), searchTextField_->text()},
         {QString::fromLatin1(kTRDicRegHinshiKey), 0}});
}

void TRDicSearchController::DicButton() {
    wb::NotificationCenter::defaultCenter().post(
        QStringLiteral("TROpenPrePanefNotification"), this,
        {{QStringLiteral("TRPaneLabel"), wb::Edition::current() == wb::EditionKind::JE
                                             ? QStringLiteral("PageLexiconJE")
                                             : QStringLiteral("PageLexiconEJ")}});
}

// Choosing an old word only puts it in the field; no search runs and the earlier result stays. The
// remembered selection is dropped too, or the next activation would bring it back.
void TRDicSearchController::headwordPopupMenuSelected(int index) {
    searchTextField_->setText(headwordPopupButton_->itemText(index));
    beforeString = searchTextField_->text();
    QTextCursor c = resultTextView_->textCursor();
    c.setPosition(0);
    resultTextView_->setTextCursor(c);
    selectionStart_ = selectionLength_ = 0;
}

// Runs just before the list opens and puts the field's text at the top, so a word typed but not
// looked up can be chosen again later.
void TRDicSearchController::headwordPopupButton() {
    const QString text = searchTextField_->text();
    if (text.isEmpty()) return;
    if (!headwordPopupButton_->isEnabled()) {
        headwordPopupButton_->clear();
        headwordPopupButton_->setEnabled(true);
    }
    headwordPopupButton_->insertItem(0, text);
    headwordPopupButton_->setCurrentIndex(0);
}

void TRDicSearchController::textDidBeginEditing() { beforeString = searchTextField_->text(); }

void TRDicSearchController::textDidChange() {
    if (sjisLength(searchTextField_->text()) > kWordLimit) {
        // The whole edit is undone, not cut: a paste that brings the text to 120 bytes leaves the
        // field as it was before. setText does not emit textEdited, so this does not call itself.
        searchTextField_->setText(beforeString);
        alert("Length Warning");
        return;
    }
    beforeString = searchTextField_->text();
}

void TRDicSearchController::saveFrame() {
    // The position and size without the window frame, the same measure that setGeometry takes. The
    // text looks like {{10, 20}, {420, 360}} and must keep matching the pattern in
    // setFrameFromReference.
    const QRect g = geometry();
    wb::UserDefaults& defaults = wb::UserDefaults::standard();
    defaults.setObject(kFrameKey,
                       QStringLiteral("{{%1, %2}, {%3, %4}}").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
    defaults.synchronize();
}

void TRDicSearchController::setFrameFromReference() {
    framePlaced_ = true;
    // Positions may be negative, as on a screen left of the primary one; sizes may not. A missing
    // or malformed text does not match, and the window is centred.
    static const QRegularExpression frame(
        QStringLiteral(R"(^\{\{(-?\d+), (-?\d+)\}, \{(\d+), (\d+)\}\}$)"));
    const QRegularExpressionMatch m = frame.match(wb::UserDefaults::standard().string(kFrameKey));
    if (m.hasMatch()) {
        const QRect r(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        // A frame on no screen now (a display gone) is not used.
        for (QScreen* screen : QGuiApplication::screens()) {
            // Partial overlap with one screen is enough; an empty rectangle is refused.
            if (r.width() > 0 && r.height() > 0 && screen->availableGeometry().intersects(r)) {
                setGeometry(r);
                return;
            }
        }
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The window with its frame in the middle of the screen.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

QString TRDicSearchController::setStringLength(const QString& text) {
    return wb::tmwindow::SetStringLength(text, kWordLimit);
}

// The helper answers Shift-JIS bytes, so the text is decoded again for the caller.
QString TRDicSearchController::TabAndReturn(const QString& text) {
    const QByteArray sjis = wb::tmwindow::TabReturnToSpace(text);
    return sjis2unicode(sjis.constData(), sjis.size());
}

// Trims both ends and leaves the spaces inside. For two spaces, "take off" and one space, from
// stops at 2 and to at 10, and mid(2, 8) gives "take off". A text of blanks alone ends with from
// equal to to and gives an empty string.
QString TRDicSearchController::DeleteSpace(const QString& text) {
    if (text.isEmpty()) return text;
    const QString spaced = TabAndReturn(text);
    // White space of the C library's class only: an ideographic space stays.
    const auto blank = [](QChar c) { return c == u' ' || (c.unicode() >= 0x09 && c.unicode() <= 0x0D); };
    qsizetype from = 0, to = spaced.size();
    while (from < to && blank(spaced.at(from))) ++from;
    while (to > from && blank(spaced.at(to - 1))) --to;
    return spaced.mid(from, to - from);
}

void TRDicSearchController::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Moves made while the window is still hidden, such as its first placement, are not stored.
    if (isVisible()) saveFrame();
}

void TRDicSearchController::closeEvent(QCloseEvent* event) {
    saveFrame();
    QDialog::closeEvent(event);
}

void TRDicSearchController::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        // The selection kept while the window was not active comes back.
        QTextCursor c = resultTextView_->textCursor();
        // The first call sets the anchor and the second extends from it. A selection from 5 to 9
        // was kept as start 5 and length 4, so it is selected again from 5 to 9; a length of 0
        // only places the cursor.
        c.setPosition(selectionStart_);
        c.setPosition(selectionStart_ + selectionLength_, QTextCursor::KeepAnchor);
        resultTextView_->setTextCursor(c);
    } else {
        // The selection is recorded before the cursor is moved, since the move is what hides it.
        const QTextCursor c = resultTextView_->textCursor();
        selectionStart_ = c.hasSelection() ? c.selectionStart() : 0;
        selectionLength_ = c.hasSelection() ? c.selectionEnd() - c.selectionStart() : 0;
        QTextCursor cleared = c;
        cleared.setPosition(0);
        resultTextView_->setTextCursor(cleared);
    }
}
