#pragma once
// Edit modes of a document: normal, a European or Asian extra language beside the English
// side, and verify. TUPairCon::changeEditMode switches them; the rules of what a change
// discards live here without widgets, the panes a change touches are reached through
// TUEditModeHooks (do nothing until the work space, tool strip, dictionary pane and
// translation-memory window exist), and the page transition is a TUPageTransition.
//
// Thread safety: main thread only.

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "wb/edition.h"

class TUDocument;
class QVariantAnimation;

namespace wb::editor {

class TUPairCon;
class TUPairView;

// Mode numbers: 0 normal, 2-6 French, German, Spanish, Portuguese, Italian, 7-9 Korean,
// Chinese, Chinese (Hong Kong), 11 verify. 1 and 10 are not modes.
inline constexpr int kTUEditModeNormal = 0;
inline constexpr int kTUEditModeVerify = 11;
bool TUIsEditMode(int mode);
bool TUIsEuropeanEditMode(int mode);
bool TUIsAsianEditMode(int mode);

// The option of a change to normal mode from a mode with the head area.
inline constexpr char kTUDeleteTypeKey[] = "DeleteType";
inline constexpr char kTUDeleteAll[] = "Delete All";
inline constexpr char kTUDeleteEuroOnry[] = "Delete Euro Onry";

// Where the preference of new documents keeps the last chosen mode.
inline constexpr char kTUEditModeSection[] = "TRSystem";
inline constexpr char kTUEditModeEntry[] = "TRNewDocumentEditMode";

// What the panes of other parts do on a mode change. The work-space and dictionary-pane
// defaults act on the window's own panes; the others do nothing.
class TUEditModeHooks {
public:
    virtual ~TUEditModeHooks() = default;
    virtual void closeTransMemWindow() {}
    virtual bool isShowWorkSpace(TUPairCon& con);
    virtual void toggleShowHideWorkSpace(TUPairCon& con);
    // The tool strip's style items and bookmark pull-down, the dictionary pane's button.
    virtual void setEnabledStyleItems(TUPairCon&, bool) {}
    virtual void updateBookmarkPopupPulldown(TUPairCon&, bool) {}
    virtual void updateButtonDicPanel(TUPairCon& con, bool enabled);
};
// Process-wide; null restores the do-nothing hooks. The caller keeps ownership.
void TUSetEditModeHooks(TUEditModeHooks* hooks);
TUEditModeHooks& TUEditModeHooksInstance();

// The document's part of a change to `mode` (ends no editing, lays nothing out): what is
// discarded, the lock conversions and the flags, by edition. `deleteType` is the option's
// "DeleteType" (read only when leaving a mode with the head area for normal mode).
void TUChangeDocumentEditMode(TUDocument& document, int mode, const QString& deleteType,
                              wb::EditionKind edition, TUEditModeHooks& hooks);
// The column editing starts in (row 0) after a change to `mode`.
int TUEditColumnAfterModeChange(int mode, wb::EditionKind edition);

// The picture change around a mode change: "before" pictures, then a play to the new state.
class TUPageTransition {
public:
    virtual ~TUPageTransition() = default;
    virtual void captureCurrentView(QWidget* page, QWidget* header) = 0;
    // Plays from the captured pictures to what `page` and `header` show now; `view`'s
    // in-place editor is hidden meanwhile. Returns at once (no nested event loop).
    virtual void doFlipmotion(QWidget* page, QWidget* header, TUPairView* view) = 0;
};

// A crossfade of grabs over the page and the header, for a fixed time, input blocked by the
// overlays meanwhile. Nothing at all unless "TRAppearance" / "TRUseFlipmotion" is set in the
// application preferences (read at each change).
class TUCrossfadeTransition : public TUPageTransition {
public:
    static constexpr int kDefaultDurationMs = 600;
    ~TUCrossfadeTransition() override;

    void captureCurrentView(QWidget* page, QWidget* header) override;
    void doFlipmotion(QWidget* page, QWidget* header, TUPairView* view) override;

    static bool isEnabled();
    bool isPlaying() const { return !animation_.isNull(); }
    bool hasStartPictures() const { return !pageStart_.isNull() || !headerStart_.isNull(); }
    void setDurationMs(int ms) { durationMs_ = ms; }

private:
    void clearStartPictures();

    QImage pageStart_;
    QImage headerStart_;
    int durationMs_ = kDefaultDurationMs;
    QPointer<QVariantAnimation> animation_;
};

}  // namespace wb::editor
