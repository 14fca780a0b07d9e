#pragma once
// TUServiceProvider: translates a text handed over by another program (the Services request)
// on the windowless ghost document, one pair per tick of a zero-interval timer, and delivers
// the translation (clipboard as plain text and the clipboard panel in the program).
//
// A new request cancels a running one and starts 0.03 s later; the newest request wins. A
// request answers once: the translation, or an error text (no string, a text that cannot be
// loaded, a pair that fails, replaced by a newer request). Nothing here ends the program.
//
// Timers and the place the result goes are injected (QTimer and the clipboard panel in the
// program; tests drive fakes).
//
// Thread safety: main thread only.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "wb/edition.h"

class TUDocument;

namespace wb {

// The provider's timers.
class TUServiceTimers {
public:
    using Id = int;
    virtual ~TUServiceTimers() = default;
    // Calls `fire` after `intervalMs` (every `intervalMs` when repeating); the id stops it.
    virtual Id start(int intervalMs, bool repeating, std::function<void()> fire) = 0;
    virtual void stop(Id id) = 0;
};
// QTimer on the main event loop.
std::unique_ptr<TUServiceTimers> TUMakeQtServiceTimers();

// Where a finished translation goes.
class TUServiceOutput {
public:
    virtual ~TUServiceOutput() = default;
    // The translation and the provider's edit mode; `display`: show it (the panel).
    virtual void deliver(const QString& translation, int editMode, bool display) = 0;
};

// The direction line of the clipboard panel: "Translation Mode:%@-%@" with the localized
// source and target languages (English for modes -1 and 0, French .. Italian for 2 .. 6, with
// Japanese; Japanese first in the Japanese-to-English edition); empty for other modes.
QString TRServiceDirectionLine(int editMode, EditionKind edition);

class TUServiceProvider {
public:
    // The request's answer: ok with the translation, or not with the error text.
    using Reply = std::function<void(bool ok, const QString& answer)>;
    // Loads the text into the (emptied) document; false when it cannot be loaded.
    using Loader = std::function<bool(TUDocument&, const QString&)>;
    // The delay of a request that replaced a running one.
    static constexpr int kReprepareDelayMs = 30;

    // `loader` defaults to the document's text loading (sentence division).
    TUServiceProvider(TUServiceTimers& timers, TUServiceOutput& output, Loader loader = {});
    ~TUServiceProvider();
    TUServiceProvider(const TUServiceProvider&) = delete;
    TUServiceProvider& operator=(const TUServiceProvider&) = delete;

    // The tag of the editor's command that translates from the selected pair to the end.
    static constexpr int tag() { return 309; }

    // The Services message: `pasteboardString` is the offered string (nullopt: none). Answers
    // the error text for a request without a string (also through `reply`), else nullopt and
    // starts the translation with the display flag set.
    std::optional<QString> onTranslateAndDisplay(const std::optional<QString>& pasteboardString,
                                                 Reply reply = {});
    // Starts translating `text` (after 0.03 s when a translation is running or waiting).
    void prepareTranslation(const QString& text, Reply reply = {});
    // One tick of the running translation.
    void translationTask();

    bool isRunning() const { return timer_.has_value(); }
    bool isWaiting() const { return reprepareTimer_.has_value(); }
    int editMode() const { return editMode_; }
    // The pair being translated and the number of pairs of the running request.
    qsizetype indexOfPairs() const { return indexOfPairs_; }
    qsizetype numOfPairs() const { return numOfPairs_; }

private:
    void start(const QString& text, Reply reply);
    void finish(bool ok, const QString& answer);
    void cancelRunning();

    TUServiceTimers& timers_;
    TUServiceOutput& output_;
    Loader loader_;
    std::optional<TUServiceTimers::Id> timer_;
    std::optional<TUServiceTimers::Id> reprepareTimer_;
    QString pendingText_;
    Reply pendingReply_;
    Reply reply_;
    qsizetype numOfPairs_ = 0;
    qsizetype indexOfPairs_ = 0;
    bool displayResult_ = false;
    int editMode_ = -1;
};

}  // namespace wb
