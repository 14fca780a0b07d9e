// The lock commands (protecting pairs from being retranslated) and the jump to a row number,
// with its sheet and the short flash of the target cell.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "wb/editor/tujump.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/string_tables.h"
#include "wb/tudocument.h"

namespace wb::editor {

// Changes the lock type of the selected pairs and jumps to a pair by its number. The lock commands
// take their rows from the view, set type 0, 1 or 2 and report the change to the document. For a
// jump, doJump opens a sheet, TUJumpCodeFromText reads its field, jumpToNumber limits the number
// and picks the column, and jumpFlashing moves there. A JumpFlash object then swallows the
// window's input for a moment and restores the editor. While that object is found by its name,
// further jumps are refused.
int TUJumpCodeFromText(const QString& text) {
    QString digits = text;
    for (QChar& c : digits) {
        // Full-width digits count as plain ones: U+FF13 becomes '3'.
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) c = QChar(u'0' + (c.unicode() - 0xFF10));
    }
    if (digits.isEmpty()) return -1;
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return -1;  // anything but digits: no jump
        // The limit is tested by division before multiplying, so the sum cannot overflow. "12"
        // runs 0, 1, 12. Once the limit is reached, further digits keep it there, but a later
        // character that is no digit still gives -1.
        const int d = c.unicode() - u'0';
        // A number beyond the integer range saturates: it only means "the last pair".
        value = value > (kTUJumpCodeMax - d) / 10 ? kTUJumpCodeMax : value * 10 + d;
    }
    return value;
}

namespace {

constexpr int kFlashMs = 250;
// isJumpFlashing searches the window's children for this name, so the name itself is the "flash
// running" state.
const char kFlashName[] = "TUJumpFlash";
const char kJumpPanelName[] = "jumpPanel";

// Holds back the window's input while a jumped-to cell flashes; ends the flash after 0.25 s
// and deletes itself.
class JumpFlash : public QObject {
public:
    JumpFlash(QWidget* window, TUPairView* view, const TUGrid& grid, const wb::TextRange& range)
        : QObject(window), view_(view), grid_(grid), range_(range) {
        setObjectName(QLatin1String(kFlashName));
        // The editor is hidden and the single cell selected before the repaint. repaint() draws at
        // once instead of queueing, so the flash is visible before its time starts to run.
        view_->hideEditor();
        view_->setPairSelection(TUMakeGRect(grid.x, grid.y, 1, 1));
        view_->setNeedDrawGridFlushWhenJump(true);
        view_->viewport()->repaint();
        // A filter on the application sees the events of every window, so eventFilter has to pick
        // out those of its own.
        qApp->installEventFilter(this);
        QTimer::singleShot(kFlashMs, this, [this] { finish(); });
    }
    ~JumpFlash() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
                // Only widgets of the flashing window lose their input. Other windows, and watched
                // objects that are no widgets, get their events as usual.
                if (auto* w = qobject_cast<QWidget*>(watched);
                    w && w->window() == qobject_cast<QWidget*>(parent())) {
                    return true;
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    void finish() {
        // The view may have been destroyed during the flash. If not, the editor is shown again
        // before its text selection is put back.
        if (view_) {
            view_->resetPairSelection();
            view_->setNeedDrawGridFlushWhenJump(false);
            view_->showEditor();
            view_->setSelectedRange(range_);
            view_->viewport()->repaint();
        }
        deleteLater();
        // deleteLater takes effect only back in the event loop. Dropping the name makes
        // isJumpFlashing false at once, so the next jump need not wait for that.
        setObjectName(QString());
    }

    QPointer<TUPairView> view_;
    TUGrid grid_;
    wb::TextRange range_;
};

}  // namespace

// ---- Locks ----

void TUPairCon::lockUnlock(bool lock, const wb::TextRange& rows) {
    clearMessage();
    bool changed = false;
    for (qsizetype r = rows.location; r < rows.location + rows.length; ++r) {
        TUPair* pair = getPair(int(r));
        if (!pair) continue;
        // Pairs already in the wanted state are skipped, so a command that alters nothing leaves
        // the document unmodified.
        if (lock && !pair->isLock()) {
            pair->setLockWithType(1);
        } else if (!lock && (pair->isLock() || pair->isEnglishTrnsLock())) {
            pair->setLockWithType(0);
        } else {
            continue;
        }
        // Counted once per command, however many rows change.
        if (!changed) document_->updateChangeCount(wb::DocumentBase::ChangeType::Done);
        changed = true;
    }
}

void TUPairCon::doLock() {
    if (TUPairView* view = gridView()) lockUnlock(true, view->getSelectedSent());
    display();
}

void TUPairCon::doUnlock() {
    if (TUPairView* view = gridView()) lockUnlock(false, view->getSelectedSent());
    display();
}

void TUPairCon::doLockUnlock() {
    TUPairView* view = gridView();
    if (!view) return;
    const wb::TextRange rows = view->getSelectedSent();
    const TUPair* first = pairAtRow(int(rows.location));
    // The first row decides for the whole selection: if it is unlocked, all the rows get locked,
    // even where some already were.
    if (rows.length > 0 && first) lockUnlock(!first->isLock(), rows);
    view->resetPairSelection();
    display();
}

void TUPairCon::doNextLock() {
    TUPairView* view = gridView();
    if (!view) return;
    const wb::TextRange rows = view->getSelectedSent();
    if (TUPair* pair = rows.length > 0 ? getPair(int(rows.location)) : nullptr) {
        // Steps only the first selected row through none, 1, 2 and back to none. The English lock
        // is tested first, so type 2 goes to 0 whatever isLock() says of it.
        if (pair->isEnglishTrnsLock()) pair->setLockWithType(0);
        else if (pair->isLock()) pair->setLockWithType(2);
        else pair->setLockWithType(1);
        // A changed lock is a change of the document: without this, closing would lose it
        // without asking.
        document_->updateChangeCount(wb::DocumentBase::ChangeType::Done);
    }
    view->resetPairSelection();
    display();
}

void TUPairCon::doEnglishTrnsLock() {
    clearMessage();
    TUPairView* view = gridView();
    if (!view) return;
    const wb::TextRange rows = view->getSelectedSent();
    bool changed = false;
    for (qsizetype r = rows.location; r < rows.location + rows.length; ++r) {
        TUPair* pair = getPair(int(r));
        if (!pair || pair->isEnglishTrnsLock()) continue;
        pair->setLockWithType(2);
        changed = true;
    }
    if (changed) document_->updateChangeCount(wb::DocumentBase::ChangeType::Done);
    display();
}

void TUPairCon::pairViewDoCommandBySelector(TUPairView&, const QString& selector) {
    if (selector == QLatin1String("doLockUnlock:")) doLockUnlock();
    else if (selector == QLatin1String("doNextLock:")) doNextLock();
    else if (selector == QLatin1String("doLock:")) doLock();
    else if (selector == QLatin1String("doUnlock:")) doUnlock();
    else if (selector == QLatin1String("doEnglishTrnsLock:")) doEnglishTrnsLock();
    else if (selector == QLatin1String("setBookmarkOnDraggSelect:")) setBookmarkOnDraggSelect();
    // Translation driver: a drag in the number column translates the rows it selected.
    else if (selector == QLatin1String("doTranslate:")) doTranslate(0);
    else if (selector == QLatin1String("stopTranslate:")) stopTranslate();
    // window and toolbar: any other command goes along the responder chain
    else windowPart_->pairViewDoCommandBySelector(selector);
}

// ---- Jump ----

QDialog* TUPairCon::jumpPanel() const {
    // The open sheet is kept in no member. It is found by name and deletes itself on closing,
    // after which doJump may open a new one.
    return window_ ? window_->findChild<QDialog*>(QLatin1String(kJumpPanelName)) : nullptr;
}

bool TUPairCon::isJumpFlashing() const {
    return window_ && window_->findChild<QObject*>(QLatin1String(kFlashName)) != nullptr;
}

void TUPairCon::doJump() {
    if (!window_ || jumpPanel()) return;
    clearMessage();
    // A window-modal sheet; its OK runs the jump after it closed, so no nested event loop.
    auto* panel = new QDialog(window_);
    panel->setObjectName(QLatin1String(kJumpPanelName));
    panel->setWindowModality(Qt::WindowModal);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    auto* box = new QVBoxLayout(panel);
    box->addWidget(new QLabel(wb::localizedString(QStringLiteral("Message"), QStringLiteral("JumpPanelLabel")), panel));
    auto* field = new QLineEdit(panel);
    field->setObjectName(QStringLiteral("jumpSnoField"));
    box->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, panel);
    box->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, panel, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, panel, &QDialog::reject);
    QObject::connect(panel, &QDialog::finished, panel, [this, field](int result) {
        const int code = result == QDialog::Accepted ? TUJumpCodeFromText(field->text()) : -1;
        // Cancel, an empty field and text with other characters all arrive as -1, and "0" as 0.
        // None of them jumps.
        if (code >= 1) jumpToNumber(code);
    });
    panel->open();
}

void TUPairCon::jumpFlashing(const TUGrid& grid) {
    TUPairView* view = gridView();
    if (!view || isJumpFlashing()) return;
    jumpTo(grid, 0, false);
    // Flashes only if the jump really ended in the wanted row, and at the cell the editor is in
    // now. The text selection is read here, before the constructor hides the editor, so that
    // finish() can restore it.
    if (view->editGrid().y == grid.y && window_) {
        new JumpFlash(window_, view, view->editGrid(), view->selectedRange());
    }
}

void TUPairCon::jumpToNumber(int n) {
    TUPairView* view = gridView();
    if (!view || n < 1 || isJumpFlashing()) return;
    const int column = view->editGrid().x;
    // During the incremental display only the pairs laid out so far can be reached.
    const int count = document_->numOfDisplayedPairs();
    if (count < 1) return;
    // With 120 pairs displayed, 500 becomes 120: the jump goes to row 119, as rows count from 0,
    // and the message names 120.
    n = std::min(n, count);
    int x = column;
    // The jump keeps the edited column. With no cell edited, or a column before the head column,
    // it takes the head column if that is in use, otherwise the original.
    if (x == kTUNilGridValue || x < kTUColumnHeadEdit) {
        x = useHeadEditArea() ? kTUColumnHeadEdit : kTUColumnOriginal;
    }
    jumpFlashing(TUMakeGrid(x, n - 1));
    message(wb::localizedString(QStringLiteral("Message"), QStringLiteral("JumpTo")).arg(n));
}

}  // namespace wb::editor
