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
    void forceStopCurrentTask() override {
        if (log) log->append(QStringLiteral("forceStopCurrentTask"));
    }
};
class RecordingRodevuraPane : public wb::webaids::TURodevuraViewController {
public:
    bool autoTranslation = false;
    QStringList* log = nullptr;
    bool isAutoTranslation() const override { return autoTranslation; }
    void handleMouseMoved(const QPoint&) override {
        if (log) log->append(QStringLiteral("handleMouseMoved"));
    }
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
