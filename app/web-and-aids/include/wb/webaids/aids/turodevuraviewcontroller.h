#pragma once
// The reading-aid pane of the work space under the pair editor: follows the editor's current
// pair (every 0.1 s while the pane is shown and automatic translation is on) and hands its
// original to the window's reading aid (TRRodevuraController); shows the result as word
// blocks (TRRodevuraTextView) with the translation below; offers translate, apply, automatic
// translation, block layout, the original and ruby sizes and the ruby colour, kept in the
// application preferences (section "TRRodevura").
//
//   TURodevuraViewController pane(pairCon);    // the work space makes it through the services
//   pane.startObservingTimer();                // the window's first showing
//   pane.rodevuraObservingTask();              // what each 0.1 s tick does
//
// Thread safety: main thread only.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "wb/attributed_text.h"
#include "wb/notification_center.h"
#include "wb/webaids/webaids_services.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSlider;
class TUPair;

namespace wb::editor {
class TUPairCon;
}

namespace wb::webaids::aids {

class TRRodevuraController;
class TRRodevuraTextView;

inline constexpr char kTURodevuraForceUpdateYakugoListNotification[] =
    "TURodevuraForceUpdateYakugoListNotification";
// Posted by the ruby-colour button, itself as sender, when a colour is chosen.
inline constexpr char kTRRodevuraRubyColorChangeNotification[] =
    "TRRodevuraRubyColorChangeNotification";

// The ruby-colour button: its mark in the chosen colour, a small triangle, and a pop-up of the
// seven colours.
class TRRodevuraRubyColorButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit TRRodevuraRubyColorButtonCell(QWidget* parent = nullptr);

    // The seven colours (0 black ... 6 gray); any other index: black and an empty title.
    static QColor rubyColorAtIndex(int index);
    static QString rubyColorTitleAtIndex(int index);

    int selectedIndex() const { return selected_; }
    QColor selectedColor() const { return rubyColorAtIndex(selected_); }
    // Stores the index and shows the mark in its colour.
    void setSelectedIndex(int index);
    // The colour menu, made once (item tag = colour index; the selected one checked).
    QMenu& rubyColorMenu();
    // A colour chosen from the menu: stored, and the change posted.
    void changeColor(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int selected_ = 0;
    QMenu* menu_ = nullptr;
};

class TURodevuraViewController : public QObject, public wb::webaids::TURodevuraViewController {
public:
    explicit TURodevuraViewController(wb::editor::TUPairCon& con);
    ~TURodevuraViewController() override;

    QWidget* contentView() override { return content_; }
    TRRodevuraTextView* resultTextView() const { return result_; }
    QProgressBar* spinIndicator() const { return spin_; }
    QLineEdit* translatedTextField() const { return translated_; }
    QCheckBox* autoTranslateCheckBox() const { return auto_; }
    QCheckBox* blockLayoutCheckBox() const { return blockLayout_; }
    QPushButton* translateButton() const { return translate_; }
    QPushButton* applyButton() const { return apply_; }
    TRRodevuraRubyColorButtonCell* rubyColorButton() const { return color_; }
    QSlider* orgSizeSlider() const { return orgSize_; }
    QSlider* rubySizeSlider() const { return rubySize_; }
    QLabel* label() const { return label_; }
    QTimer& observingTimer() { return timer_; }

    // (Re)starts the 0.1 s observing timer; forceStopCurrentTask stops it.
    void startObservingTimer() override;
    void forceStopCurrentTask() override;
    // One tick: with automatic translation on and this pane shown, a changed original of the
    // current pair goes to the reading aid as an unforced request.
    void rodevuraObservingTask();

    // The current pair's original as a forced request (nothing without a pair).
    void forceTranslate();
    void forceUpdateYakugoList();
    // An empty original as a forced request: the result empties.
    void forceClear();
    // The reading aid's translation into the current pair (while the window and work space are
    // shown); true when written.
    bool applyToDocument();

    bool isAutoTranslation() const override;
    bool isBlockLayout() const;
    QFont currentOrgFont() const;
    QFont currentRubyFont() const;
    QColor currentRubyColor() const;
    const wb::AttributedText& currentOriginal() const { return current_; }

    // A mouse position in the pair window: hover over the result's blocks.
    void handleMouseMoved(const QPoint& windowPoint) override;
    // The reading aid's result laid out again as blocks, and its translation shown.
    void updateResultTextView();

    // The controls' actions: each writes its preference entry.
    void toggleAutoTranslate();
    void toggleBlockLayout();
    void orgSizeChanged();
    void rubySizeChanged();
    void rubyColorChanged();

private:
    TRRodevuraController* aid() const;
    void connectAid();
    void showSpinAnimation(bool on);

    wb::editor::TUPairCon& con_;
    QPointer<QWidget> content_;
    TRRodevuraTextView* result_ = nullptr;
    QProgressBar* spin_ = nullptr;
    QCheckBox* auto_ = nullptr;
    QCheckBox* blockLayout_ = nullptr;
    QPushButton* translate_ = nullptr;
    QPushButton* apply_ = nullptr;
    TRRodevuraRubyColorButtonCell* color_ = nullptr;
    QSlider* orgSize_ = nullptr;
    QSlider* rubySize_ = nullptr;
    QLineEdit* translated_ = nullptr;
    QLabel* label_ = nullptr;
    QTimer timer_;
    wb::AttributedText current_;
    QPointer<QObject> connectedAid_;
    wb::ObserverToken forceTranslateObserver_;
    wb::ObserverToken forceUpdateObserver_;
    wb::ObserverToken colorObserver_;
};

}  // namespace wb::webaids::aids
