#pragma once
// Recording fakes of the web and reading-aid interfaces (wb/webaids/webaids_services.h) and of
// the dictionary pane's look-up (wb/dictionary/cdicserch.h). Header only: a test that uses them
// links wb_webaids or wb_dicsearch itself.

#include <QStringList>
#include <cstring>
#include <functional>
#include <memory>

#include "wb/dictionary/cdicserch.h"
#include "wb/webaids/webaids_services.h"

namespace wb::apptest {

// A work-space pane that records what it is asked and answers isAutoTranslation as set.
class RecordingWorkSpacePane : public wb::webaids::TRAnotherInterpretController {
public:
    bool autoTranslation = false;
    QStringList* log = nullptr;
    bool isAutoTranslation() const override { return autoTranslation; }
    void startObservingTimer() override {
        if (log) log->append(QStringLiteral("another.startObservingTimer"));
    }
    void forceStopCurrentTask() override {
        if (log) log->append(QStringLiteral("forceStopCurrentTask"));
    }
};
class RecordingRodevuraPane : public wb::webaids::TURodevuraViewController {
public:
    bool autoTranslation = false;
    QStringList* log = nullptr;
    bool isAutoTranslation() const override { return autoTranslation; }
    void startObservingTimer() override {
        if (log) log->append(QStringLiteral("rodevuraPane.startObservingTimer"));
    }
    void handleMouseMoved(const QPoint&) override {
        if (log) log->append(QStringLiteral("handleMouseMoved"));
    }
};

// The window's reading-aid controller: records its timer starts and stops (the log is shared:
// a window may outlive the services that made it).
class RecordingRodevuraController : public wb::webaids::TRRodevuraController {
public:
    explicit RecordingRodevuraController(std::shared_ptr<QStringList> log) : log_(std::move(log)) {}
    void startObservingTimer() override { log_->append(QStringLiteral("rodevura.startObservingTimer")); }
    void forceStopCurrentTask() override { log_->append(QStringLiteral("rodevura.forceStopCurrentTask")); }

private:
    std::shared_ptr<QStringList> log_;
};

// The window's web search: keeps what it is told and records searches ("web.search ENGINE
// KEYWORD") and finds ("web.find TEXT").
class RecordingWebSearchController : public wb::webaids::TRWebSearchController {
public:
    explicit RecordingWebSearchController(std::shared_ptr<QStringList> log) : log_(std::move(log)) {}
    bool isShowOnEditor() const override { return shown_; }
    void showOnEditor(bool show) override { shown_ = show; }
    int indexOfSearchEngine() const override { return engine_; }
    void setSearchEngineIndex(int index) override { engine_ = index; }
    void setSearchKeyword(const QString& keyword) override { keyword_ = keyword; }
    void showSearchResult() override {
        shown_ = true;
        log_->append(QStringLiteral("web.search %1 %2").arg(engine_).arg(keyword_));
    }
    QString selectedString() const override { return QStringLiteral("web selection"); }
    bool searchFor(const QString& text, bool, bool) override {
        log_->append(QStringLiteral("web.find ") + text);
        return true;
    }
    void forceStopCurrentTask() override { log_->append(QStringLiteral("web.forceStopCurrentTask")); }

private:
    std::shared_ptr<QStringList> log_;
    bool shown_ = false;
    int engine_ = 0;
    QString keyword_;
};

// An outside dictionary reference whose setup answers `connected`; records searches.
class RecordingMorvDicRef : public wb::webaids::TRMorvDicRefContorller {
public:
    explicit RecordingMorvDicRef(bool connected, QStringList* log)
        : connected_(connected), log_(log) {}
    bool setup() override { return connected_; }
    QStringList dicNames() const override { return {QStringLiteral("AutoSelect")}; }
    void searchKeyword(const QString& word) override {
        if (log_) log_->append(QStringLiteral("morv.search ") + word);
    }

private:
    bool connected_;
    QStringList* log_;
};

// Services that make the recording objects above; the last panes made stay reachable.
class RecordingWebAndAidsServices : public wb::webaids::TRWebAndAidsServices {
public:
    QStringList log;
    bool morvConnected = false;
    bool rodevuraAuto = false;
    bool anotherAuto = false;
    bool webSearch = false;
    // What the windows' reading-aid and web-search controllers were asked, and how many were made.
    std::shared_ptr<QStringList> controllerLog = std::make_shared<QStringList>();
    int rodevuraControllersMade = 0;
    int webSearchControllersMade = 0;

    bool providesWebSearch() const override { return webSearch; }
    std::unique_ptr<wb::webaids::TRRodevuraController> makeRodevuraController(TUPairCon&) override {
        ++rodevuraControllersMade;
        return std::make_unique<RecordingRodevuraController>(controllerLog);
    }
    std::unique_ptr<wb::webaids::TRWebSearchController> makeWebSearchController(TUPairCon&) override {
        ++webSearchControllersMade;
        return std::make_unique<RecordingWebSearchController>(controllerLog);
    }

    std::unique_ptr<wb::webaids::TURodevuraViewController> makeRodevuraViewController(
        TUPairCon&) override {
        auto pane = std::make_unique<RecordingRodevuraPane>();
        pane->autoTranslation = rodevuraAuto;
        pane->log = &log;
        return pane;
    }
    std::unique_ptr<wb::webaids::TRAnotherInterpretController> makeAnotherInterpretController(
        TUPairCon&) override {
        auto pane = std::make_unique<RecordingWorkSpacePane>();
        pane->autoTranslation = anotherAuto;
        pane->log = &log;
        return pane;
    }
    std::unique_ptr<wb::webaids::TRMorvDicRefContorller> makeMorvDicRefContorller(
        QWidget*) override {
        return std::make_unique<RecordingMorvDicRef>(morvConnected, &log);
    }
};

// A registration sheet that records what it shows; it ends at once with `result`, or, with
// endAtOnce NO, stays open until finish().
class RecordingDicRegSheet : public wb::webaids::TRDicRegSheet {
public:
    bool endAtOnce = true;
    int result = 0;
    QStringList shown;  // "title|dicName|word|hinshi" per sheet
    void showRegistrationSheet(const QString& title, const QString& dicName, const QString& word,
                               int hinshi, QWidget*, End end) override {
        shown.append(QStringList{title, dicName, word, QString::number(hinshi)}.join(u'|'));
        pending_ = std::move(end);
        if (endAtOnce) finish(result);
    }
    bool isOpen() const { return bool(pending_); }
    void finish(int code) {
        End end = std::move(pending_);
        pending_ = nullptr;
        if (end) end(code);
    }

private:
    End pending_;
};

// A look-up that records the words asked and fills the buffer through `answer` (by default it
// leaves it empty: nothing found).
class RecordingDicSerch : public CDicSerch {
public:
    QStringList* words = nullptr;
    std::function<void(char* buffer)> answer;
    int DicSerch(char* buffer, const char* word) override {
        if (words) words->append(QString::fromLatin1(word));
        if (answer) answer(buffer);
        return 0;
    }
};

}  // namespace wb::apptest
