#pragma once
// What the pair editor uses of web search, the reading aids, the another-interpretation pane,
// the batch panels and the outside dictionary application: small interfaces that the web and
// reading-aid module implements. Until it does, TRWebAndAidsServices hands out stand-ins that
// do nothing and show nothing (empty pane views, no automatic runs, no outside dictionary).
//
//   TRWebAndAidsServices::install(&myServices);   // at start-up; null restores the stand-ins
//   auto pane = TRWebAndAidsServices::instance().makeRodevuraViewController(pairCon);
//
// Thread safety: main thread only.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class TUPairCon;

namespace wb::webaids {

// Posted with the pair controller as sender: the panes compute again at once.
inline constexpr char kTURodevuraForceTranslateNotification[] =
    "TURodevuraForceTranslateNotification";
inline constexpr char kTRAnotherInterpretForceExecuteNotification[] =
    "TRAnotherInterpretForceExecuteNotification";
// Posted by the outside dictionary reference with its web view as sender when a page is shown.
inline constexpr char kTRMorvDicRefPageChangeNotification[] = "TRMorvDicRefPageChangeNotification";

// The reading-aid controller of one editor window.
class TRRodevuraController {
public:
    virtual ~TRRodevuraController() = default;
    // From the window's first showing on: follows the edited sentence.
    virtual void startObservingTimer() {}
    virtual void forceStopCurrentTask() {}
};

// The web-search controller of one editor window.
class TRWebSearchController {
public:
    virtual ~TRWebSearchController() = default;
    virtual bool isShowOnEditor() const { return false; }
    virtual void showOnEditor(bool) {}
    virtual int indexOfSearchEngine() const { return 0; }
    virtual void setSearchEngineIndex(int) {}
    virtual void setSearchKeyword(const QString&) {}
    virtual void showSearchResult() {}
    virtual QString selectedString() const { return {}; }
    virtual bool searchFor(const QString&, bool /*forward*/, bool /*caseSensitive*/) {
        return false;
    }
    virtual bool nowTranslating() const { return false; }
    // Closing: stops a running page translation.
    virtual void forceStopCurrentTask() {}
};

// A pane of the work space (reading aids, another interpretation). The view belongs to the
// pane; the work space lays it out.
class TUWorkSpacePane {
public:
    virtual ~TUWorkSpacePane() = default;
    // Null: the pane shows nothing.
    virtual QWidget* contentView() { return nullptr; }
    virtual bool isAutoTranslation() const { return false; }
    // From the window's first showing on: follows the edited sentence.
    virtual void startObservingTimer() {}
    virtual void forceStopCurrentTask() {}
};

// The reading-aid pane (TURodevuraViewController).
class TURodevuraViewController : public TUWorkSpacePane {
public:
    // Mouse movements over the editor while the work space is visible (window coordinates).
    virtual void handleMouseMoved(const QPoint&) {}
};

// The another-interpretation pane (TRAnotherInterpretController).
class TRAnotherInterpretController : public TUWorkSpacePane {};

// The batch phrase-marking panel and the unknown-word batch search (one each per process).
class TRBatchPhraseWindowController {
public:
    virtual ~TRBatchPhraseWindowController() = default;
    virtual void openPanelWithPairCon(TUPairCon&) {}
};
class TRUnknownBatchSearchController {
public:
    virtual ~TRUnknownBatchSearchController() = default;
    virtual void openPanelWithPairCon(TUPairCon&) {}
};

// The word registration sheet in one call: shown on `parent` with the window title, the user
// dictionary's name and the word with its part of speech; `end` gets the sheet's result once,
// when it ends. The stand-in ends at once with 0.
class TRDicRegSheet {
public:
    using End = std::function<void(int returnCode)>;
    virtual ~TRDicRegSheet() = default;
    virtual void showRegistrationSheet(const QString& /*title*/, const QString& /*dicName*/,
                                       const QString& /*word*/, int /*hinshi*/,
                                       QWidget* /*parent*/, End end) {
        if (end) end(0);
    }

    // The installed sheet; the stand-in when none is installed.
    static TRDicRegSheet& instance();
    // Not owned; null restores the stand-in.
    static void install(TRDicRegSheet* sheet);
};

// The outside dictionary application's reference over a web view. The stand-in's setup
// answers NO: the application does not exist on this system.
class TRMorvDicRefContorller {
public:
    virtual ~TRMorvDicRefContorller() = default;
    // YES when the outside dictionary server is connected.
    virtual bool setup() { return false; }
    virtual QStringList dicNames() const { return {}; }
    virtual void setDictAtIndex(int) {}
    virtual void searchKeyword(const QString&) {}
    virtual void goBackHistory() {}
    virtual void goForwardHistory() {}
    virtual bool canGoBackHistory() const { return false; }
    virtual bool canGoForwardHistory() const { return false; }
    virtual void goNextWord(bool /*previous*/) {}
    virtual bool canSearchNext(bool /*previous*/) const { return false; }
    virtual void playSound() {}
    virtual bool canPlaySound() const { return false; }
    virtual QString curHeaderText() const { return {}; }
};

// Makes the objects above. The base class makes the do-nothing stand-ins.
class TRWebAndAidsServices {
public:
    virtual ~TRWebAndAidsServices() = default;

    // The installed services; the stand-ins when none is installed.
    static TRWebAndAidsServices& instance();
    // Not owned; null restores the stand-ins.
    static void install(TRWebAndAidsServices* services);

    // Whether the web search over the editor exists (else its commands are disabled).
    virtual bool providesWebSearch() const { return false; }
    virtual std::unique_ptr<TRRodevuraController> makeRodevuraController(TUPairCon&);
    virtual std::unique_ptr<TRWebSearchController> makeWebSearchController(TUPairCon&);
    virtual std::unique_ptr<TURodevuraViewController> makeRodevuraViewController(TUPairCon&);
    virtual std::unique_ptr<TRAnotherInterpretController> makeAnotherInterpretController(
        TUPairCon&);
    virtual TRBatchPhraseWindowController& batchPhraseWindowController();
    virtual TRUnknownBatchSearchController& unknownBatchSearchController();
    // webView: the pane's view for the pages (may be null).
    virtual std::unique_ptr<TRMorvDicRefContorller> makeMorvDicRefContorller(QWidget* webView);
};

}  // namespace wb::webaids
