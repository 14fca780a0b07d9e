/*
 * Builds and runs the pane that shows a sentence with ruby over its words, along with controls for
 * text sizes, ruby colour, layout and automatic translation. A timer compares the current pair's
 * original with the last one sent and hands a changed text to the controller, whose callbacks
 * rebuild the result view and show or hide the progress bar. Buttons and notifications reach the
 * same controller without that comparison. Settings are read from the preferences at construction
 * and written back when their control changes. The widgets may be deleted before this object, so
 * the timer and callback paths test content_ first.
 */
#include "wb/webaids/aids/turodevuraviewcontroller.h"

#include "tr_pair_access.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QSlider>
#include <QVBoxLayout>

#include "wb/edition.h"
#include "wb/editor/trworkspace.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tuwordchoice.h"
#include "wb/string_tables.h"
#include "wb/trapppreference.h"
#include "wb/trdicmanager.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tupair.h"
#include "wb/webaids/aids/trrodevuracontroller.h"
#include "wb/webaids/aids/trrodevuratextview.h"

namespace wb::webaids::aids {

namespace {

constexpr int kObservingInterval = 100;
constexpr int kColorCount = 7;
constexpr int kColorMenuFontSize = 11;

QString tableText(const char* key) {
    return wb::localizedString(QStringLiteral("TRRodevura"), QLatin1String(key));
}

TRAppPreference& appPref() { return TUDocumentContext::instance().appPref(); }
QString section() { return QStringLiteral("TRRodevura"); }
bool isEJ() { return wb::Edition::current() == wb::EditionKind::EJ; }

struct RubyColor {
    QColor color;
    const char* titleKey;
};

// An index outside 0 to 6 gives black without a title. The preferences store the position in this
// table, so changing the order would change the meaning of a saved colour.
const RubyColor& rubyColor(int index) {
    static const RubyColor colors[kColorCount] = {
        {QColor(0, 0, 0), "RodevuraColorBlack"},       {QColor(255, 0, 0), "RodevuraColorRed"},
        {QColor(0, 0, 255), "RodevuraColorBlue"},      {QColor(0, 160, 0), "RodevuraColorGreen"},
        {QColor(128, 0, 128), "RodevuraColorPurple"},  {QColor(153, 102, 51), "RodevuraColorBrawn"},
        {QColor(128, 128, 128), "RodevuraColorGray"}};
    static const RubyColor none{QColor(0, 0, 0), nullptr};
    return index >= 0 && index < kColorCount ? colors[index] : none;
}

// The family of the installed font that writes Japanese, for the colour menu.
QString japaneseFamily() {
    // The named families are tried in this order, then the first installed family that supports
    // Japanese, and last the application's own font.
    for (const QString& family : {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
                                  QStringLiteral("IPAexGothic")})
        if (QFontDatabase::hasFamily(family)) return family;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) return family;
    return QApplication::font().family();
}

QPixmap colorSwatch(const QColor& color) {
    QPixmap swatch(12, 12);
    swatch.fill(color);
    return swatch;
}

// A size of zero or less keeps the size the font already has, and a missing font falls back to the
// application's.
QFont sized(std::optional<QFont> font, int points) {
    QFont f = font.value_or(QApplication::font());
    if (points > 0) f.setPointSize(points);
    return f;
}

QSlider* sizeSlider(int low, int high, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(low, high);
    slider->setFixedWidth(90);
    return slider;
}

}  // namespace

// ---- TRRodevuraRubyColorButtonCell ----

TRRodevuraRubyColorButtonCell::TRRodevuraRubyColorButtonCell(QWidget* parent)
    : QPushButton(parent) {
    setObjectName(QStringLiteral("TRRodevuraRubyColorButtonCell"));
    setText(tableText("RodevuraColorBlockMark"));
    setMinimumWidth(36);
    connect(this, &QPushButton::clicked, this, [this] {
        QMenu& menu = rubyColorMenu();
        // The menu is built once and its items are checked independently of each other, so the
        // marks are set afresh before each showing. Otherwise a colour chosen earlier could stay
        // ticked beside the current one.
        for (QAction* item : menu.actions()) item->setChecked(item->data().toInt() == selected_);
        menu.popup(mapToGlobal(QPoint(0, height())));
    });
}

QColor TRRodevuraRubyColorButtonCell::rubyColorAtIndex(int index) {
    return rubyColor(index).color;
}

QString TRRodevuraRubyColorButtonCell::rubyColorTitleAtIndex(int index) {
    const char* key = rubyColor(index).titleKey;
    return key ? tableText(key) : QString();
}

// Posts no notification, so the pane can restore a saved colour without setting off a rebuild and
// a write to the preferences. A choice by the user goes through changeColor() instead.
void TRRodevuraRubyColorButtonCell::setSelectedIndex(int index) {
    selected_ = index;
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, rubyColorAtIndex(index));
    setPalette(p);
    setToolTip(rubyColorTitleAtIndex(index));
    update();
}

QMenu& TRRodevuraRubyColorButtonCell::rubyColorMenu() {
    if (menu_) return *menu_;
    // The button is the menu's parent and deletes it; later calls return the same menu.
    menu_ = new QMenu(this);
    menu_->setFont(QFont(japaneseFamily(), kColorMenuFontSize));
    for (int i = 0; i < kColorCount; ++i) {
        // A menu item's text has one colour: the coloured mark is the item's icon.
        QAction* item =
            menu_->addAction(QIcon(colorSwatch(rubyColorAtIndex(i))), rubyColorTitleAtIndex(i));
        item->setCheckable(true);
        item->setData(i);
        connect(item, &QAction::triggered, this, [this, i] { changeColor(i); });
    }
    menu_->adjustSize();
    return *menu_;
}

void TRRodevuraRubyColorButtonCell::changeColor(int index) {
    // The index is stored before the notification goes out, because the observer reads the new
    // colour and index back from this button.
    setSelectedIndex(index);
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTRRodevuraRubyColorChangeNotification), this);
}

void TRRodevuraRubyColorButtonCell::paintEvent(QPaintEvent* event) {
    // The button paints itself first, or it would cover the triangle.
    QPushButton::paintEvent(event);
    // The pop-up's triangle in the lower right corner.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = QRectF(rect()).adjusted(2.0, 1.0, -2.0, -1.0);
    QPainterPath triangle;
    // The triangle points down. On a button 36 wide and 24 high its tip is at (31, 23) and its
    // upper edge runs from x 28 to 34 at y 18.
    triangle.moveTo(r.right() - 3, r.bottom());
    triangle.lineTo(r.right() - 6, r.bottom() - 5);
    triangle.lineTo(r.right(), r.bottom() - 5);
    triangle.closeSubpath();
    painter.fillPath(triangle, QColor::fromRgbF(0.2f, 0.2f, 0.2f, 1.0f));
}

// ---- TURodevuraViewController ----

TURodevuraViewController::TURodevuraViewController(wb::editor::TUPairCon& con) : con_(con) {
    // The content is made without a parent. Whoever places it in a window may delete it first, and
    // otherwise the destructor does.
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("TURodevuraView"));
    auto* box = new QVBoxLayout(content_);
    box->setContentsMargins(6, 4, 6, 4);
    box->setSpacing(4);

    auto* controls = new QHBoxLayout;
    label_ = new QLabel(tableText(isEJ() ? "EJ Rodevura:" : "JE Rodevura:"), content_);
    auto_ = new QCheckBox(tableText("Auto Translate"), content_);
    blockLayout_ = new QCheckBox(tableText("Block Layout"), content_);
    orgSize_ = sizeSlider(9, 36, content_);
    rubySize_ = sizeSlider(7, 24, content_);
    color_ = new TRRodevuraRubyColorButtonCell(content_);
    spin_ = new QProgressBar(content_);
    // An equal minimum and maximum make the bar show endless activity, since the progress of a
    // translation is not known.
    spin_->setRange(0, 0);
    spin_->setFixedWidth(60);
    spin_->setTextVisible(false);
    spin_->hide();
    translate_ = new QPushButton(tableText("Translate"), content_);
    apply_ = new QPushButton(tableText("Apply"), content_);
    controls->addWidget(label_);
    controls->addWidget(auto_);
    controls->addWidget(blockLayout_);
    controls->addWidget(new QLabel(tableText("Original Size"), content_));
    controls->addWidget(orgSize_);
    controls->addWidget(new QLabel(tableText("Ruby Size"), content_));
    controls->addWidget(rubySize_);
    controls->addWidget(color_);
    controls->addStretch(1);
    controls->addWidget(spin_);
    controls->addWidget(translate_);
    controls->addWidget(apply_);
    box->addLayout(controls);

    auto* frame = new QFrame(content_);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* frameBox = new QVBoxLayout(frame);
    frameBox->setContentsMargins(0, 0, 0, 0);
    result_ = new TRRodevuraTextView(frame);
    frameBox->addWidget(result_);
    box->addWidget(frame, 1);
    // The plain translation is shown here for reading only; the Apply button is what writes it to
    // the document.
    translated_ = new QLineEdit(content_);
    translated_->setReadOnly(true);
    box->addWidget(translated_);

    // The controls as the user left them.
    TRAppPreference& pref = appPref();
    // These values are set before the signals are connected, so restoring them neither rebuilds
    // the view nor writes the preferences again. A slider also limits what it is given: a saved
    // original size of 50 becomes 36.
    color_->setSelectedIndex(pref.intForSection(section(), QStringLiteral("TRRubyColorIndex")));
    orgSize_->setValue(pref.intForSection(section(), QStringLiteral("TROrgTextSize")));
    rubySize_->setValue(pref.intForSection(section(), QStringLiteral("TRRubyTextSize")));
    auto_->setChecked(pref.boolForSection(section(), QStringLiteral("TRAutoTranslate")));
    blockLayout_->setChecked(pref.boolForSection(section(), QStringLiteral("TRBlockLayout")));

    // The clicked signal reports the user's clicks and not a change made by code through
    // setChecked().
    QObject::connect(auto_, &QCheckBox::clicked, this, [this] { toggleAutoTranslate(); });
    QObject::connect(blockLayout_, &QCheckBox::clicked, this, [this] { toggleBlockLayout(); });
    QObject::connect(orgSize_, &QSlider::valueChanged, this, [this] { orgSizeChanged(); });
    QObject::connect(rubySize_, &QSlider::valueChanged, this, [this] { rubySizeChanged(); });
    QObject::connect(translate_, &QPushButton::clicked, this, [this] { forceTranslate(); });
    QObject::connect(apply_, &QPushButton::clicked, this, [this] { applyToDocument(); });

    auto& center = wb::NotificationCenter::defaultCenter();
    // The sender is passed as a bare address, and a base class part may lie at a different address
    // from the whole object. The cast settles which of the two is meant.
    const void* sender = static_cast<::TUPairCon*>(&con_);
    forceTranslateObserver_ =
        center.observe(QString::fromLatin1(wb::webaids::kTURodevuraForceTranslateNotification),
                       sender, [this](const wb::Notification&) { forceTranslate(); });
    forceUpdateObserver_ =
        center.observe(QString::fromLatin1(kTURodevuraForceUpdateYakugoListNotification), sender,
                       [this](const wb::Notification&) { forceUpdateYakugoList(); });
    // Listening for this pane's own button keeps a colour change in another pane from being taken
    // for one here.
    colorObserver_ = center.observe(QString::fromLatin1(kTRRodevuraRubyColorChangeNotification),
                                    color_, [this](const wb::Notification&) { rubyColorChanged(); });

    timer_.setInterval(kObservingInterval);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { rodevuraObservingTask(); });
    // Comes last because the callbacks it installs use the widgets created above.
    connectAid();
}

TURodevuraViewController::~TURodevuraViewController() {
    // The observers and the timer go first, so that none of them calls into the pane while it is
    // being taken down.
    forceTranslateObserver_.reset();
    forceUpdateObserver_.reset();
    colorObserver_.reset();
    timer_.stop();
    // The reading aid may outlive the pane: it calls back no more.
    if (auto* aid = static_cast<TRRodevuraController*>(connectedAid_.data())) {
        aid->setResultChanged({});
        aid->setShowSpin({});
    }
    // The pointer is already null if the window has deleted the widget, and deleting null does
    // nothing.
    delete content_.data();
}

// Gives null when the pair controller holds a reading aid of another type, so the callers test the
// result.
TRRodevuraController* TURodevuraViewController::aid() const {
    return dynamic_cast<TRRodevuraController*>(&con_.rodevuraController());
}

// May be called repeatedly: an aid that is already connected is left alone. The callbacks hold
// this pane's address, which is why the destructor has to clear them.
void TURodevuraViewController::connectAid() {
    TRRodevuraController* controller = aid();
    if (!controller || connectedAid_ == controller) return;
    connectedAid_ = controller;
    controller->setResultChanged([this] { updateResultTextView(); });
    controller->setShowSpin([this](bool on) { showSpinAnimation(on); });
    // The dictionary manager is looked up on each call and not kept. When there is none, the empty
    // name makes the menu show the candidate word alone.
    result_->setDicNameLookup([this](const QString& id) {
        TRDicManager* dictionaries = TREngineDicManager(con_.document());
        if (!dictionaries) return QString();
        return dictionaries->dicName(
            isEJ() ? QStringLiteral("TRDictionaryEJ") : QStringLiteral("TRDictionaryJE"), id);
    });
}

void TURodevuraViewController::startObservingTimer() {
    // Tries the connection again, in case no suitable aid was there when the pane was built.
    connectAid();
    timer_.start();
}

// Stops only the watching for changed text; a translation already handed to the controller goes
// on.
void TURodevuraViewController::forceStopCurrentTask() { timer_.stop(); }

void TURodevuraViewController::rodevuraObservingTask() {
    // Automatic translation works only while the pane is shown and active and the box is ticked.
    // Changes made at other times are noticed on the first tick after these conditions hold again.
    if (!content_ || !TRIsPaneShownActive(con_, this) || !isAutoTranslation()) return;
    TUPair* pair = TRCurrentPair(con_);
    TRRodevuraController* controller = aid();
    if (!pair || !controller) return;
    // The word-correspondence underlines are marks of the editor, not a change of the text.
    wb::AttributedText original = pair->originalString();
    // The attribute is taken off a local copy, so the pair in the editor keeps its underlines.
    original.removeAttribute(QString::fromLatin1(wb::editor::kTUUnderlineAttributeName),
                             {0, original.length()});
    if (original == current_) return;
    // Remembered when sent and not when translated, so a text that fails is not sent again every
    // 100 ms. The Translate button can still repeat it.
    current_ = original;
    // Unforced, so the translation begins on the controller's own slower timer and not at once.
    controller->execTranslation(current_, false);
}

// Works with automatic translation off and for a text that has not changed. The forced request
// asks the controller to start without waiting for its timer.
void TURodevuraViewController::forceTranslate() {
    if (!content_) return;
    TUPair* pair = TRCurrentPair(con_);
    TRRodevuraController* controller = aid();
    if (!pair || !controller) return;
    current_ = pair->originalString();
    controller->execTranslation(current_, true);
}

void TURodevuraViewController::forceUpdateYakugoList() {
    if (TRRodevuraController* controller = aid()) controller->forceUpdateYakugoList();
}

// Clears by way of the controller: an empty original yields a result without a pair, and the view
// empties when that result is collected. Since current_ is now empty too, automatic translation
// will send the pair's text again on a later tick.
void TURodevuraViewController::forceClear() {
    current_ = wb::AttributedText();
    if (TRRodevuraController* controller = aid()) controller->execTranslation(current_, true);
}

bool TURodevuraViewController::applyToDocument() {
    auto* workSpace = con_.workSpaceViewController();
    TRRodevuraController* controller = aid();
    if (!content_ || !con_.isWindowVisible() || !workSpace || !workSpace->isShowWorkSpace() || !controller)
        return false;
    // Filled in by the lookup of the current pair, then used to show the same place once the text
    // has been applied.
    TUGrid grid = TUNilGrid;
    TUPair* pair = TRCurrentPair(con_, &grid);
    if (!pair || !controller->applyToPairOnEditor(pair)) return false;
    TRShowAppliedPair(con_, grid);
    return true;
}

bool TURodevuraViewController::isAutoTranslation() const {
    // The check box belongs to the content widget, so content_ has to be tested before it is used.
    return content_ && auto_->isChecked();
}

bool TURodevuraViewController::isBlockLayout() const { return content_ && blockLayout_->isChecked(); }

// The user's font for originals supplies the typeface and the slider supplies the size, so this
// pane's size does not depend on the editor's.
QFont TURodevuraViewController::currentOrgFont() const {
    return sized(TUPair::origFont(), orgSize_->value());
}

QFont TURodevuraViewController::currentRubyFont() const {
    return sized(TUPair::tranFont(), rubySize_->value());
}

QColor TURodevuraViewController::currentRubyColor() const { return color_->selectedColor(); }

void TURodevuraViewController::handleMouseMoved(const QPoint& windowPoint) {
    auto* workSpace = con_.workSpaceViewController();
    if (!content_ || !workSpace || !workSpace->isShowWorkSpace()) return;
    // The point arrives in window coordinates, while the text view tests cells in those of its
    // viewport.
    result_->handleMouseMoved(result_->viewport()->mapFrom(result_->window(), windowPoint));
}

void TURodevuraViewController::updateResultTextView() {
    // The window's widgets may be gone before the window's reading aid.
    if (!content_) return;
    TRRodevuraController* controller = aid();
    const TUPair* work = controller ? controller->workPair() : nullptr;
    const QColor textColor = result_->palette().color(QPalette::Text);
    const TRRodevuraStyledText space{QStringLiteral(" "), currentOrgFont(), textColor};
    const QList<TRRodevuraBlock> blocks = controller ? controller->blocks() : QList<TRRodevuraBlock>();
    // Without blocks the kept original is shown as plain text, or nothing at all when there is no
    // result yet.
    if (blocks.isEmpty()) {
        result_->setResultText({work ? work->origString() : QString(), currentOrgFont(), textColor});
    } else {
        const QString tilde = tableText("Tilde");
        std::vector<TRRodevuraResultBlock> cells;
        for (const TRRodevuraBlock& block : blocks) {
            // Each update makes new cells, so hover state and the last choice are not carried
            // over. This is also why an open menu has to hold on to its own cell.
            auto cell = std::make_shared<TURodevuraTextAttachmentCell>(
                TRRodevuraStyledText{block.original, currentOrgFont(), textColor},
                TRRodevuraStyledText{block.rubyParts.join(tilde), currentRubyFont(),
                                     currentRubyColor()},
                isBlockLayout());
            cell->setWordNumber(block.wordNumber);
            cell->setYakugoArray(block.yakugo);
            // The cell reports the user's choice directly to the controller, and the new result
            // comes back through this same method.
            cell->setDelegate(controller);
            cells.push_back({cell, block.spaceAfter});
        }
        result_->setResultBlocks(cells, space);
    }
    const QString translation = controller ? controller->workTranslation() : QString();
    translated_->setText(translation);
    // Setting the text leaves the cursor at the end, which would scroll a long translation to its
    // last words. The tooltip below holds the whole text.
    translated_->setCursorPosition(0);
    translated_->setToolTip(translation);
}

void TURodevuraViewController::showSpinAnimation(bool on) {
    if (content_) spin_->setVisible(on);
}

void TURodevuraViewController::toggleAutoTranslate() {
    appPref().setBool(isAutoTranslation(), section(), QStringLiteral("TRAutoTranslate"));
    // Ticking the box translates the current pair straight away, even if its text has not changed
    // since it was last sent.
    if (isAutoTranslation()) forceTranslate();
}

void TURodevuraViewController::toggleBlockLayout() {
    // Only the layout changes, so the kept result is drawn again without asking the engine.
    updateResultTextView();
    appPref().setBool(isBlockLayout(), section(), QStringLiteral("TRBlockLayout"));
}

// Runs for each value the slider passes while it is dragged, so the view follows the movement and
// the last value is the one that stays saved.
void TURodevuraViewController::orgSizeChanged() {
    updateResultTextView();
    appPref().setInt(orgSize_->value(), section(), QStringLiteral("TROrgTextSize"));
}

void TURodevuraViewController::rubySizeChanged() {
    updateResultTextView();
    appPref().setInt(rubySize_->value(), section(), QStringLiteral("TRRubyTextSize"));
}

// Reached through the button's notification, after the new colour is in place, so the rebuilt
// cells already use it.
void TURodevuraViewController::rubyColorChanged() {
    updateResultTextView();
    appPref().setInt(color_->selectedIndex(), section(), QStringLiteral("TRRubyColorIndex"));
}

}  // namespace wb::webaids::aids
