#pragma once
// The dictionary pane of the side drawer: a keyword field with the keywords searched, the
// look-up result of the user dictionaries and the system dictionary (CDicSerch), the table of
// the dictionaries the document uses, and buttons that open the registration dialog and the
// document's dictionary preferences. The outside dictionary application's tab exists only when
// its reference connects (never on Linux: the tab is removed at creation).
//
//   TUDicViewAgent agent(parentWidget, &docPref);
//   agent.setSearchMaker([&] { return CDicSerch::make(&manager); });
//   agent.referKeyword("word");      // tab 0, look-up, then TUDicViewForceOpenNotification
//
// Thread safety: main thread only.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "wb/notification_center.h"

class CDicSerch;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QToolButton;
class TRPreference;

namespace wb::webaids {
class TRMorvDicRefContorller;
}

namespace wb::editor {

class ShadeMessageView;

inline constexpr char kTUDicViewForceOpenNotification[] = "TUDicViewForceOpenNotification";
inline constexpr char kTUDicViewForceHideShadeMessageNotification[] =
    "TUDicViewForceHideShadeMessageNotification";
// Asks the application to open a preference pane of the current document; the pane's label
// ("PageLexiconEJ", ...) under kTRPaneLabelKey.
inline constexpr char kTROpenPrePanefNotification[] = "TROpenPrePanefNotification";
inline constexpr char kTRPaneLabelKey[] = "TRPaneLabel";

class TUDicView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    static constexpr double minHeight() { return 130.0; }
};

// One row of the dictionary table.
struct TUDicInfo {
    QString name;      // "DicName"
    QString kind;      // "DicKind", localized
    QString location;  // "DicLocation", the file's path
    QColor color;      // "DicColor": the mark's colour
};

// The localized name key of a style entry's "TRKind".
QString TUDicKindKey(int kind);

class TUDicViewAgent : public QObject {
    Q_OBJECT
public:
    TUDicViewAgent(QWidget* parent, TRPreference* docPref, const QRect& frame = {});
    ~TUDicViewAgent() override;

    TUDicView* view() const { return view_; }
    QComboBox* comboBox() const { return combo_; }
    // The look-up object of each search (default: CDicSerch::make without a manager).
    void setSearchMaker(std::function<std::unique_ptr<CDicSerch>()> maker) {
        searchMaker_ = std::move(maker);
    }

    bool isMorvPaneActive() const;
    int tabCount() const;
    // 0, 1 or 2 (when present); anything else does nothing.
    void selectTab(int index);
    void referKeyword(const QString& keyword);
    void setSearchKeyword(const QString& keyword, bool search);
    // setSearchKeyword(keyword, YES) from a 0-s timer.
    void searchKeywordAsync(const QString& keyword);
    void searchFromDicWithString(const QString& keyword);
    void searchFromDicWithCurKeyword();
    void setSearchResultString(const QString& text);
    QString searchResultString() const;
    // The keyword field's action: look the keyword up, then remember it.
    void searchFromDictionary();
    void registKeywordToComboBoxMenu();
    const QStringList& userSearchedKeywords() const { return keywords_; }

    // The dictionary table from the style.
    void syncWithDocPref();
    const QList<TUDicInfo>& dicInfos() const { return dicInfos_; }
    QTableWidget* dictionaryTable() const { return table_; }

    void openDicRegistPanel();
    void openDicPrefPanel();
    void updateButtonDicPanel(bool enabled);
    QPushButton* registButton() const { return regist_; }
    QPushButton* prefButton() const { return pref_; }
    QPushButton* listButton() const { return list_; }

    // Passing messages over the pane.
    void showAsyncShadeMessage(const QString& text);
    void forceHideShadeMessage();
    ShadeMessageView* shadeView() const { return shade_; }

    // The outside dictionary's tab (when its server is there): history, neighbouring entries,
    // sound and header follow the page shown.
    void traceMorvHistory(bool back);
    void searchMorvNext(bool previous);
    void playSoundMorvCurKeyword();
    void updateMorvUI();
    // "MorvHistoryBack", "MorvHistoryForward", "MorvPrevWord", "MorvNextWord", "MorvSpeech";
    // null without the tab.
    QToolButton* morvButton(const QString& name) const;
    QLabel* morvHeader() const { return morvHeader_; }
    QLineEdit* morvSearchField() const { return morvSearchField_; }
    wb::webaids::TRMorvDicRefContorller* morvController() const { return morv_.get(); }

private:
    bool isEJ() const;
    void shadeTick();
    void searchMorvCurKeyword();

    QPointer<TUDicView> view_;
    TRPreference* docPref_;
    std::function<std::unique_ptr<CDicSerch>()> searchMaker_;
    QLabel* label_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QComboBox* combo_ = nullptr;
    QTextEdit* result_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* regist_ = nullptr;
    QPushButton* pref_ = nullptr;
    QPushButton* list_ = nullptr;
    QLineEdit* morvSearchField_ = nullptr;
    QComboBox* morvDicCombo_ = nullptr;
    QLabel* morvHeader_ = nullptr;
    QWidget* morvTab_ = nullptr;
    std::unique_ptr<wb::webaids::TRMorvDicRefContorller> morv_;
    wb::ObserverToken morvPageChanged_;
    ShadeMessageView* shade_ = nullptr;
    QStringList keywords_;
    QList<TUDicInfo> dicInfos_;
    QTimer searchTimer_;
    QString pendingKeyword_;
    enum class ShadePhase { In, Hold, Out };
    ShadePhase shadePhase_ = ShadePhase::In;
    QTimer shadeTimer_;
    QTimer shadeHold_;
};

}  // namespace wb::editor
