/*
 * Moves a document from one edit mode to another and plays a crossfade over the pair grid while it
 * does. changeEditMode drives it: editing and background passes stop, pictures of the old view are
 * taken, TUChangeDocumentEditMode converts areas and locks, editing restarts, and the stored
 * pictures fade into the new view. The order matters, because the conversion asks the document for
 * the mode being left, and the transition needs one picture from before the change and one from
 * after it. Application-side effects go through one shared hooks object.
 */
#include "wb/editor/tupaircon_editmode.h"
#include "wb/editor/tupaircon_window.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "wb/editor/trheaderview.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tupairwin.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tugrid.h"

namespace wb::editor {

// Both ends count: 2 to 6 are European and 7 to 9 Asian, so a mode falls in at most one of the two
// groups.
bool TUIsEuropeanEditMode(int mode) { return mode >= 2 && mode <= 6; }
bool TUIsAsianEditMode(int mode) { return mode >= 7 && mode <= 9; }
bool TUIsEditMode(int mode) {
    return mode == kTUEditModeNormal || mode == kTUEditModeVerify || TUIsEuropeanEditMode(mode) ||
           TUIsAsianEditMode(mode);
}

namespace {
// Not owned: whoever installs the hooks keeps them alive until they are replaced or set back to
// null.
TUEditModeHooks* installedHooks = nullptr;

bool isEuropean(const TUDocument& d) { return d.useMultiLang() && d.useMultiLangEuro(); }
bool isAsian(const TUDocument& d) { return d.useMultiLang() && d.useMultiLangAsia(); }

// Lock types: 0 none, 1 lock, 2 English-translation lock.
void toNormal(TUDocument& d, const QString& deleteType, wb::EditionKind edition) {
    // Read before the area deletions, so the lock step at the end judges the mode being left
    // whatever those deletions change.
    const bool wasEuropean = isEuropean(d);
    if (isAsian(d)) {
        if (edition == wb::EditionKind::EJ) {
            d.deleteAllEditArea();
        } else {
            d.deleteAllTranslateArea();
        }
    }
    // With a head edit area, the delete type decides whether just that area goes or the whole edit
    // area; a tail area has no such choice.
    if (d.useHeadEditArea()) {
        if (deleteType == QLatin1String(kTUDeleteEuroOnry)) {
            d.deleteAllHeadEditArea();
        } else {
            d.deleteAllEditArea();
        }
    } else if (d.useTailEditArea()) {
        d.deleteAllTailEditArea();
    }
    if (edition == wb::EditionKind::EJ) {
        d.convertAllLock(2, 0);
    } else if (wasEuropean) {
        // The order keeps the type 2 locks: pairs locked 1, 2, 0 become 0, 2, 0 and then 0, 1, 0.
        // The other way round, the converted 2s would be cleared along with the old 1s.
        d.convertAllLock(1, 0);
        d.convertAllLock(2, 1);
    }
}

// Takes no edition, unlike toNormal: verify mode converts alike in each. The tail edit area is
// removed whatever mode is being left.
void toVerify(TUDocument& d) {
    if (isAsian(d)) {
        d.convertAllLock(1, 0);
        d.deleteAllTranslateArea();
    } else if (isEuropean(d)) {
        d.convertAllLock(1, 0);
        d.convertAllLock(2, 1);
    }
    d.deleteAllTailEditArea();
}
}  // namespace

void TUSetEditModeHooks(TUEditModeHooks* hooks) { installedHooks = hooks; }

// Falls back to a default-constructed object when nothing is installed, so callers can use the
// reference without a null check.
TUEditModeHooks& TUEditModeHooksInstance() {
    static TUEditModeHooks none;
    return installedHooks ? *installedHooks : none;
}

// Converts the data for the target mode and then switches the document to it. A mode number
// outside the known ones leaves the document untouched. It neither stops editing nor clears the
// undo history; changeEditMode does that around the call.
void TUChangeDocumentEditMode(TUDocument& d, int mode, const QString& deleteType,
                              wb::EditionKind edition, TUEditModeHooks& hooks) {
    if (!TUIsEditMode(mode)) return;
    const bool ej = edition == wb::EditionKind::EJ;
    if (mode == kTUEditModeNormal) {
        toNormal(d, deleteType, edition);
    } else if (mode == kTUEditModeVerify) {
        toVerify(d);
    } else if (TUIsAsianEditMode(mode)) {
        hooks.closeTransMemWindow();
        if (ej) {
            d.deleteAllEditArea();
        } else {
            d.convertAllLock(1, 0);
            d.deleteAllTranslateArea();
        }
    } else if (ej) {
        d.deleteAllEditArea();
    } else {
        if (isAsian(d)) d.deleteAllTranslateArea();
        // Coming from another European mode, type 1 locks are dropped and type 2 ones stay. From
        // elsewhere a 1 becomes a 2, which toNormal later turns back into a 1, so such a lock
        // survives the round trip.
        d.convertAllLock(1, isEuropean(d) ? 0 : 2);
        d.deleteAllTailEditArea();
    }
    // Last, because the branches above read the document's language flags to learn which mode it
    // is leaving.
    d.applyEditMode(mode);
}

int TUEditColumnAfterModeChange(int mode, wb::EditionKind edition) {
    return edition == wb::EditionKind::EJ && TUIsEuropeanEditMode(mode) ? kTUColumnHeadEdit
                                                                        : kTUColumnOriginal;
}

// ---- Page transition ----

namespace {
// Shows the crossfade over its parent and takes every input event meanwhile.
class CrossfadeOverlay : public QWidget {
public:
    CrossfadeOverlay(QWidget* parent, QImage before, QImage after)
        : QWidget(parent), before_(std::move(before)), after_(std::move(after)) {
        setGeometry(parent->rect());
        setFocusPolicy(Qt::StrongFocus);
        // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void setProgress(double t) {
        t_ = t;
        update();
    }

protected:
    // Draws the old picture at 1 - t and the new one over it at t. At t = 0.5 opaque pictures mix
    // as half new, a quarter old and a quarter white, so the middle of the fade is slightly
    // lighter; at 0 and 1 a single picture shows.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setOpacity(1.0 - t_);
        p.drawImage(QPoint(0, 0), before_);
        p.setOpacity(t_);
        p.drawImage(QPoint(0, 0), after_);
    }
    bool event(QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            // Accepting this keeps Qt from running a matching shortcut; the key then arrives as an
            // ordinary key press, which is taken here too.
            case QEvent::ShortcutOverride:
                e->accept();
                return true;
            default:
                return QWidget::event(e);
        }
    }

private:
    QImage before_;
    QImage after_;
    double t_ = 0;
};

// Holds back pointer input to every widget of one window while a transition plays (keys go
// to the focused overlay, which takes them).
class WindowInputBlocker : public QObject {
public:
    WindowInputBlocker(QWidget* window, QObject* parent) : QObject(parent), window_(window) {
        // A filter on the application sees events for widgets anywhere, so eventFilter has to
        // narrow them down to the one window.
        qApp->installEventFilter(this);
    }
    ~WindowInputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::ContextMenu: {
                auto* w = qobject_cast<QWidget*>(watched);
                // Dialogs and popups are windows of their own, so their widgets keep getting
                // input. Once the window is destroyed the guarded pointer is null and nothing is
                // held back.
                return w && window_ && w->window() == window_;
            }
            default:
                return false;
        }
    }

private:
    QPointer<QWidget> window_;
};

QImage grabOf(QWidget* w) {
    if (!w) return {};
    return w->grab().toImage();
}
}  // namespace

TUCrossfadeTransition::~TUCrossfadeTransition() {
    if (animation_) animation_->stop();
}

bool TUCrossfadeTransition::isEnabled() {
    const TRAppPreference* pref = TUDocumentContext::instance().appPreference;
    // Without a preference object the transition counts as switched off.
    return pref && pref->boolForSection(QStringLiteral("TRAppearance"), QStringLiteral("TRUseFlipmotion"));
}

void TUCrossfadeTransition::clearStartPictures() {
    pageStart_ = QImage();
    headerStart_ = QImage();
}

void TUCrossfadeTransition::captureCurrentView(QWidget* page, QWidget* header) {
    // Cleared before the check, so pictures from an earlier capture cannot play after the
    // preference is turned off.
    clearStartPictures();
    if (!isEnabled()) return;
    pageStart_ = grabOf(page);
    headerStart_ = grabOf(header);
}

void TUCrossfadeTransition::doFlipmotion(QWidget* page, QWidget* header, TUPairView* view) {
    // Only both pictures play; anything else is dropped.
    const bool both = !pageStart_.isNull() && !headerStart_.isNull() && page && header;
    // Taken out and cleared before any early return, so one capture plays at most once.
    QImage pageStart = pageStart_;
    QImage headerStart = headerStart_;
    clearStartPictures();
    if (!both || !isEnabled()) return;
    // A second change ends the first one's play (jumping to its end finishes it).
    if (animation_) animation_->setCurrentTime(animation_->totalDuration());

    // grabOf runs before the overlay's constructor, so the end picture does not contain the
    // overlay that will show it.
    auto* pageOverlay = new CrossfadeOverlay(page, pageStart, grabOf(page));
    auto* headerOverlay = new CrossfadeOverlay(header, headerStart, grabOf(header));
    QPointer<TUPairView> guardView = view;
    // Hidden after the end picture is taken; the finished handler shows it again.
    if (view) view->hideEditor();
    pageOverlay->show();
    pageOverlay->raise();
    headerOverlay->show();
    headerOverlay->raise();
    pageOverlay->setFocus();

    // Blocker and animation are children of the page overlay, so deleting that overlay at the end
    // also lifts the input block.
    new WindowInputBlocker(page->window(), pageOverlay);
    auto* animation = new QVariantAnimation(pageOverlay);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(durationMs_);
    // The header overlay belongs to another parent and may go first, hence the guard. The page
    // overlay needs none: it is the context object of both connections, which end with it.
    QPointer<CrossfadeOverlay> guardHeader = headerOverlay;
    QObject::connect(animation, &QVariantAnimation::valueChanged, pageOverlay,
                     [pageOverlay, guardHeader](const QVariant& v) {
                         pageOverlay->setProgress(v.toDouble());
                         if (guardHeader) guardHeader->setProgress(v.toDouble());
                     });
    QObject::connect(animation, &QVariantAnimation::finished, pageOverlay,
                     [pageOverlay, guardHeader, guardView] {
                         if (guardHeader) guardHeader->deleteLater();
                         pageOverlay->deleteLater();
                         if (guardView) guardView->showEditor();
                     });
    animation_ = animation;
    animation->start();
}

// ---- The controller's change ----

void TUPairCon::captureCurrentView() {
    // With no window or no transition the mode still changes, just without a fade.
    if (!window_ || !transition_) return;
    transition_->captureCurrentView(gridView() ? gridView()->parentWidget() : nullptr,
                                    window_->headerView());
}

void TUPairCon::doFlipmotion() {
    if (!window_ || !transition_) return;
    transition_->doFlipmotion(gridView() ? gridView()->parentWidget() : nullptr,
                              window_->headerView(), gridView());
}

// Takes ownership. Null is allowed and turns the fade off, since both callers above test for it.
void TUPairCon::setPageTransition(std::unique_ptr<TUPageTransition> transition) {
    transition_ = std::move(transition);
}

void TUPairCon::changeEditMode(int mode, const std::optional<wb::PlistDict>& option) {
    if (!TUIsEditMode(mode)) return;
    const wb::EditionKind edition = wb::Edition::current();
    TUEditModeHooks& hooks = TUEditModeHooksInstance();
    TUDocument& d = *document_;
    wb::editor::TUPairView* view = gridView();

    // Editing and the asynchronous passes stop before the conversion, which may remove the area
    // being edited or change pairs they are working through.
    if (view) view->endEditing();
    if (d.nowAsyncDisplayPairs()) d.forceStopDisplayPairsAsync();
    if (d.nowAsyncUpdatePairsTextColor()) d.forceStopUpdatePairsTextColorAsync();
    captureCurrentView();

    // Matters just for a change to normal mode while a head edit area is in use; the other paths
    // ignore it.
    const QString deleteType =
        option ? option->value(QLatin1String(kTUDeleteTypeKey)).toString() : QString();
    TUChangeDocumentEditMode(d, mode, deleteType, edition, hooks);
    // The change itself cannot be undone, and the history before it names pairs, areas and
    // locks the change replaced: undoing it would bring back a document of the old mode.
    d.undoManager().clear();

    // The document is already in the new mode here, so this asks about the mode entered, not the
    // one left.
    if (isAsian(d) && hooks.isShowWorkSpace(*this)) hooks.toggleShowHideWorkSpace(*this);

    d.syncIgnorePairs();
    widthWasChanged(true);
    if (view) {
        view->setEmptySelection();
        view->startEditing(TUMakeGrid(TUEditColumnAfterModeChange(mode, edition), 0), nullptr);
    }
    prepareHeaderView();
    if (window_) window_->headerView()->setEditMode(mode);
    // Follows the grid and header updates because it grabs the end picture at once.
    doFlipmotion();

    updateFileMenu();
    d.updateChangeCount(wb::DocumentBase::ChangeType::Done);
    // Stores the new mode's name, read from the document after the switch, in the preferences.
    if (TRAppPreference* pref = TUDocumentContext::instance().appPreference) {
        pref->setObject(wb::PlistValue(d.editModeString()), QLatin1String(kTUEditModeSection),
                        QLatin1String(kTUEditModeEntry));
    }

    clearMessage();
    display();
    if (view) view->updateShadingPaneIfNeed();

    // Style items, bookmark menu and dictionary buttons are turned off in Asian modes and on in
    // the others.
    const bool enabled = !isAsian(d);
    hooks.setEnabledStyleItems(*this, enabled);
    hooks.updateBookmarkPopupPulldown(*this, enabled);
    hooks.updateButtonDicPanel(*this, enabled);
    // window and toolbar: the tool strip's style and bookmark items, the toolbar's items
    windowPart_->editModeDidChange();
}

}  // namespace wb::editor
