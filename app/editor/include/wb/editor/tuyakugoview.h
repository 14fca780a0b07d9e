#pragma once
// The translation-word pane of the side drawer: for the word under the caret, the translation
// words the engine offers (with the dictionary each comes from) and its parts of speech. A
// double click, the discharge buttons and the show-all box post notifications (sender: the
// agent) that the pair controller handles; the controller fills the lists.
//
//   TUYakugoViewAgent agent(parentWidget, &docPref);
//   agent.setEngine(&engine);                       // canLearn and the asynchronous lists
//   agent.setYakugoList(QStringList{"02word", "05other"});
//
// The overlay message covers the lists while words cannot be matched in the edited area.
//
// Thread safety: main thread only.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "wb/notification_center.h"
#include "wb/plist.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TRPreference;
class TRSentence;

namespace wb::editor {

class ShadeMessageView;

inline constexpr char kTUYakugoViewSelectedYakugoNotification[] =
    "TUYakugoViewSelectedYakugoNotification";
inline constexpr char kTUYakugoViewSelectedHinshiNotification[] =
    "TUYakugoViewSelectedHinshiNotification";
inline constexpr char kTUYakugoViewYakugoLearnDischargeNotification[] =
    "TUYakugoViewYakugoLearnDischargeNotification";
inline constexpr char kTUYakugoViewHinshiLearnDischargeNotification[] =
    "TUYakugoViewHinshiLearnDischargeNotification";
inline constexpr char kTUYakugoViewToggleYakugoShowAllNotification[] =
    "TUYakugoViewToggleYakugoShowAllNotification";
inline constexpr char kTUYakugoViewShadeOnNotification[] = "TUYakugoViewShadeOnNotification";
inline constexpr char kTUYakugoViewShadeOffNotification[] = "TUYakugoViewShadeOffNotification";
inline constexpr char kTUYakugoViewSelectedYakugoIndexKey[] = "TUYakugoViewSelectedYakugoIndexKey";
inline constexpr char kTUYakugoViewYakugoLearnFlagKey[] = "TUYakugoViewYakugoLearnFlagKey";
inline constexpr char kTUYakugoViewIsYakugoShowAllKey[] = "TUYakugoViewIsYakugoShowAllKey";
inline constexpr char kTUYakugoViewSelectedHinshiIndexKey[] = "TUYakugoViewSelectedHinshiIndexKey";
inline constexpr char kTUYakugoViewHinshiLearnFlagKey[] = "TUYakugoViewHinshiLearnFlagKey";

// The per-word calls on the engine's current sentence that the side panes and their handlers
// make (the document's translation manager). Codes: 0 done, negative an engine error.
class TUSidePaneWordEngine {
public:
    virtual ~TUSidePaneWordEngine() = default;
    virtual QStringList yakugoListOfWordNum(int wordNum, bool showAll) = 0;
    virtual QStringList hinshiListOfWordNum(int wordNum) = 0;
    virtual bool canLearn() = 0;
    virtual int setLearn(bool learn) = 0;
    virtual int setWordOfWordNum(int wordNum, int yakuNum) = 0;
    virtual int setHinshiOfWordNum(int wordNum, int hinshiNum) = 0;
    virtual int delLearn(const QString& word) = 0;
    virtual int getSentenceAfterTranslate(TRSentence& sentence) = 0;
};

// The pane's view; the drawer's split never makes it lower than minHeight.
class TUYakugoView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    static constexpr double minHeight() { return 130.0; }
};

class TUYakugoViewAgent : public QObject {
    Q_OBJECT
public:
    // The view is made at `frame` inside `parent` (which may be null); docPref is not owned and
    // may be null (every style entry then reads as absent).
    TUYakugoViewAgent(QWidget* parent, TRPreference* docPref, const QRect& frame = {});
    ~TUYakugoViewAgent() override;

    TUYakugoView* view() const { return view_; }
    // Not owned; may be null (nothing can be learned, the asynchronous lists stay empty).
    void setEngine(TUSidePaneWordEngine* engine) { engine_ = engine; }
    // The name of the edited area for the overlay text ("Verified Translation" or the language).
    void setAreaName(std::function<QString()> areaName) { areaName_ = std::move(areaName); }

    // The translation-word learn box from the style's "TRLearn".
    void syncWithDocPref();
    // The lists of the word, read from the engine on a 0-s timer.
    void setupListAsync(int wordNum, bool showAll);
    void setupListAsyncWithCurShowAllState(int wordNum);
    // nullopt: no word (nothing learned).
    void setYakugoList(const std::optional<QStringList>& list);
    void setHinshiList(const std::optional<QStringList>& list);
    bool isYakugoShowAllState() const;
    void setYakugoShowAllState(bool on);
    int countYakugo() const { return int(yakugo_.size()); }
    int countHinshi() const { return int(hinshi_.size()); }
    // Detaches the tables from the lists (before the agent goes).
    void clearDataSource();
    bool isDataSourceCleared() const { return cleared_; }

    // The overlays (only while the view's window is visible).
    void shadeMessageViewOn();
    void shadeMessageViewOff();

    // What the user does (also reached by tests).
    void yakugoDoubleClicked(int row);
    void hinshiDoubleClicked(int row);
    void yakugoLearnDischarge();
    void hinshiLearnDischarge();
    void toggleYakugoShowAll();

    // The shown rows: {"YakugoWord", "YakugoDic"} (no "YakugoDic" when no name is known).
    const QList<wb::PlistDict>& yakugoArray() const { return yakugo_; }
    const QStringList& hinshiArray() const { return hinshi_; }
    QLabel* label() const { return label_; }
    QCheckBox* yakugoLearnCheckBox() const { return yakugoLearn_; }
    QCheckBox* hinshiLearnCheckBox() const { return hinshiLearn_; }
    QPushButton* yakugoDischargeButton() const { return yakugoDischarge_; }
    QPushButton* hinshiDischargeButton() const { return hinshiDischarge_; }
    QCheckBox* showAllCheckBox() const { return showAll_; }
    ShadeMessageView* yakugoShadeView() const { return yakugoShade_; }
    ShadeMessageView* hinshiShadeView() const { return hinshiShade_; }
    QTableWidget* yakugoTable() const { return yakugoTable_; }
    QTableWidget* hinshiTable() const { return hinshiTable_; }

private:
    bool isEJ() const;
    QString dicSection() const;
    bool learnPref() const;
    QString dictionaryName(const QString& id) const;
    void reloadYakugoTable();
    void reloadHinshiTable();
    void fadeTick(bool in);
    bool windowVisible() const;

    QPointer<TUYakugoView> view_;
    TRPreference* docPref_;
    TUSidePaneWordEngine* engine_ = nullptr;
    std::function<QString()> areaName_;
    QLabel* label_ = nullptr;
    QTableWidget* yakugoTable_ = nullptr;
    QTableWidget* hinshiTable_ = nullptr;
    QCheckBox* yakugoLearn_ = nullptr;
    QCheckBox* hinshiLearn_ = nullptr;
    QPushButton* yakugoDischarge_ = nullptr;
    QPushButton* hinshiDischarge_ = nullptr;
    QCheckBox* showAll_ = nullptr;
    ShadeMessageView* yakugoShade_ = nullptr;
    ShadeMessageView* hinshiShade_ = nullptr;
    QList<wb::PlistDict> yakugo_;
    QStringList hinshi_;
    bool cleared_ = false;
    QTimer listTimer_;
    int pendingWordNum_ = 0;
    bool pendingShowAll_ = false;
    QTimer fadeTimer_;
    bool fadingIn_ = false;
};

}  // namespace wb::editor
