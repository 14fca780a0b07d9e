/*
 * Builds and drives a pane with two tables, one for translation words with their dictionaries and
 * one for hinshi names. A request for a word number waits on a zero-length timer, which then asks
 * the engine for both lists; the list setters turn the entries into rows, reload the tables and
 * set the Learn and Discharge controls. Double clicks and button presses leave as notifications,
 * so the pane itself applies no choice. Shades over the tables carry a message and are faded by a
 * second timer. The EJ edition uses show-all and both shades; JE shades the translation words
 * alone.
 */
#include "wb/editor/tuyakugoview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "wb/edition.h"
#include "wb/editor/trmessageviews.h"
#include "wb/editor/tuwordlistcon.h"
#include "wb/string_tables.h"
#include "wb/trpreference.h"

namespace wb::editor {

namespace {
// Alpha changes once per tick: fading in from 0 to 0.5 by 0.05 takes about ten ticks, or 100 ms,
// and fading out by 0.1 about five ticks, or 50 ms.
constexpr int kFadeIntervalMs = 10;
constexpr float kFadeInStep = 0.05f;
constexpr float kFadeInTop = 0.5f;
constexpr float kFadeOutStep = 0.1f;
// Compared with the first two characters of a list entry. A match marks a learned entry, which is
// what enables Discharge.
const QString kLearnedId = QStringLiteral("02");

QString mainString(const char* key) {
    return wb::localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
}

// A table that never takes the keyboard focus from the editor.
QTableWidget* makeTable(QWidget* parent, int columns) {
    auto* t = new QTableWidget(0, columns, parent);
    t->setFocusPolicy(Qt::NoFocus);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The overlay lies over the table and follows its size.
ShadeMessageView* makeShade(QTableWidget* table) {
    auto* shade = new ShadeMessageView(table);
    // The shade is a child of the table, so rect(), in the table's own coordinates, covers it.
    // shadeMessageViewOn() takes the size again before showing.
    shade->setGeometry(table->rect());
    // With the attribute off, the shade receives the mouse events over its area instead of letting
    // them fall through to the table.
    shade->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    shade->hide();
    return shade;
}
}  // namespace

// Creates all widgets before the empty lists are set at the end, because the list setters touch
// the tables, the check boxes and the buttons. An invalid frame leaves the view's geometry alone.
TUYakugoViewAgent::TUYakugoViewAgent(QWidget* parent, TRPreference* docPref, const QRect& frame)
    : docPref_(docPref) {
    view_ = new TUYakugoView(parent);
    view_->setMinimumHeight(int(TUYakugoView::minHeight()));
    if (frame.isValid()) view_->setGeometry(frame);
    auto* box = new QVBoxLayout(view_);
    box->setContentsMargins(4, 4, 4, 4);
    label_ = new QLabel(mainString(isEJ() ? "EJ Yakugo:" : "JE Yakugo:"), view_);
    box->addWidget(label_);
    auto* grid = new QGridLayout;
    yakugoTable_ = makeTable(view_, 2);
    yakugoTable_->setHorizontalHeaderLabels({mainString("YakugoWord"), mainString("YakugoDic")});
    hinshiTable_ = makeTable(view_, 1);
    hinshiTable_->setHorizontalHeaderLabels({mainString("Hinshi")});
    // Spans two columns so that this table's Learn and Discharge fit side by side below it; the
    // hinshi controls are stacked in the third column.
    grid->addWidget(yakugoTable_, 0, 0, 1, 2);
    grid->addWidget(hinshiTable_, 0, 2);
    yakugoLearn_ = new QCheckBox(mainString("Learn"), view_);
    yakugoDischarge_ = new QPushButton(mainString("Discharge"), view_);
    hinshiLearn_ = new QCheckBox(mainString("Learn"), view_);
    hinshiDischarge_ = new QPushButton(mainString("Discharge"), view_);
    showAll_ = new QCheckBox(mainString("ShowAll"), view_);
    grid->addWidget(yakugoLearn_, 1, 0);
    grid->addWidget(yakugoDischarge_, 1, 1);
    grid->addWidget(hinshiLearn_, 2, 2);
    grid->addWidget(hinshiDischarge_, 1, 2);
    grid->addWidget(showAll_, 2, 0);
    box->addLayout(grid, 1);
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(yakugoLearn_), static_cast<QAbstractButton*>(hinshiLearn_),
          static_cast<QAbstractButton*>(yakugoDischarge_),
          static_cast<QAbstractButton*>(hinshiDischarge_), static_cast<QAbstractButton*>(showAll_)})
        b->setFocusPolicy(Qt::NoFocus);
    // The JE edition has no show-all state.
    if (!isEJ()) showAll_->hide();
    yakugoShade_ = makeShade(yakugoTable_);
    hinshiShade_ = makeShade(hinshiTable_);

    connect(yakugoTable_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { yakugoDoubleClicked(row); });
    connect(hinshiTable_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { hinshiDoubleClicked(row); });
    connect(yakugoDischarge_, &QPushButton::clicked, this, [this] { yakugoLearnDischarge(); });
    connect(hinshiDischarge_, &QPushButton::clicked, this, [this] { hinshiLearnDischarge(); });
    // Qt emits clicked for a user's click but not for setChecked(), so setYakugoShowAllState()
    // posts no notification.
    connect(showAll_, &QCheckBox::clicked, this, [this] { toggleYakugoShowAll(); });

    // Starting a running timer restarts it, so several requests made before control returns to the
    // event loop end in one load, with the last word number.
    listTimer_.setSingleShot(true);
    listTimer_.setInterval(0);
    connect(&listTimer_, &QTimer::timeout, this, [this] {
        // Without an engine the tables keep what they show.
        if (!engine_) return;
        setYakugoList(engine_->yakugoListOfWordNum(pendingWordNum_, pendingShowAll_));
        setHinshiList(engine_->hinshiListOfWordNum(pendingWordNum_));
    });
    fadeTimer_.setInterval(kFadeIntervalMs);
    // The direction is read at each tick, so changing fadingIn_ turns a running fade round without
    // restarting the timer.
    connect(&fadeTimer_, &QTimer::timeout, this, [this] { fadeTick(fadingIn_); });

    setYakugoList(std::nullopt);
    setHinshiList(std::nullopt);
    yakugoDischarge_->setEnabled(false);
    hinshiDischarge_->setEnabled(false);
}

TUYakugoViewAgent::~TUYakugoViewAgent() = default;

bool TUYakugoViewAgent::isEJ() const { return wb::Edition::current() == wb::EditionKind::EJ; }

QString TUYakugoViewAgent::dicSection() const {
    return isEJ() ? QStringLiteral("TRDictionaryEJ") : QStringLiteral("TRDictionaryJE");
}

// Without document preferences learning counts as off.
bool TUYakugoViewAgent::learnPref() const {
    return docPref_ && docPref_->boolForSection(dicSection(), QStringLiteral("TRLearn"));
}

// Reads the section again at each call, so a changed preference shows in the next list. The result
// is empty for an unknown id or without preferences.
QString TUYakugoViewAgent::dictionaryName(const QString& id) const {
    if (!docPref_) return {};
    return TUWordListDictionaryNames(docPref_->objectForSection(dicSection()).toDict()).value(id);
}

void TUYakugoViewAgent::syncWithDocPref() { yakugoLearn_->setChecked(learnPref()); }

void TUYakugoViewAgent::setupListAsync(int wordNum, bool showAll) {
    pendingWordNum_ = wordNum;
    // JE drops the show-all request here, whatever the caller passes.
    pendingShowAll_ = isEJ() && showAll;
    listTimer_.start();
}

void TUYakugoViewAgent::setupListAsyncWithCurShowAllState(int wordNum) {
    setupListAsync(wordNum, isYakugoShowAllState());
}

// Each entry is a two-character id followed by the word: "02abc" gives the word "abc" with the
// learned name and enables Discharge. No list differs from an empty one: without a list Learn is
// disabled but still shows the preference, while an empty list can enable it.
void TUYakugoViewAgent::setYakugoList(const std::optional<QStringList>& list) {
    yakugo_.clear();
    bool learned = false;
    if (list) {
        for (const QString& entry : *list) {
            const QString id = entry.left(2);
            wb::PlistDict row;
            row.insert(QStringLiteral("YakugoWord"), entry.mid(2));
            QString name;
            if (id == kLearnedId) {
                name = wb::localizedString(QStringLiteral("DictName"), QStringLiteral("learn"));
                learned = true;
            } else {
                name = dictionaryName(id);
            }
            // A row without a name has no dictionary key, and its second column is then blank.
            if (!name.isEmpty()) row.insert(QStringLiteral("YakugoDic"), name);
            yakugo_.append(row);
        }
    }
    reloadYakugoTable();
    yakugoLearn_->setEnabled(false);
    yakugoLearn_->setChecked(false);
    yakugoDischarge_->setEnabled(false);
    if (list) {
        // Show-all is read from the check box, not from the pending request. While it is on, Learn
        // stays disabled and unchecked.
        if (engine_ && engine_->canLearn() && !isYakugoShowAllState()) {
            yakugoLearn_->setEnabled(true);
            yakugoLearn_->setChecked(learnPref());
        }
        yakugoDischarge_->setEnabled(learned);
    } else {
        yakugoLearn_->setChecked(learnPref());
    }
}

// Learned entries are marked by a suffix on the name, as this table has no dictionary column.
// Unlike the translation words, Learn starts unchecked here whatever the preference says.
void TUYakugoViewAgent::setHinshiList(const std::optional<QStringList>& list) {
    hinshi_.clear();
    bool learned = false;
    if (list) {
        for (const QString& entry : *list) {
            QString name = entry.mid(2);
            if (entry.left(2) == kLearnedId) {
                name += mainString("<-[Learn]");
                learned = true;
            }
            hinshi_.append(name);
        }
    }
    reloadHinshiTable();
    hinshiLearn_->setChecked(false);
    hinshiLearn_->setEnabled(false);
    hinshiDischarge_->setEnabled(false);
    if (list) {
        if (engine_ && engine_->canLearn()) hinshiLearn_->setEnabled(true);
        hinshiDischarge_->setEnabled(learned);
    }
}

void TUYakugoViewAgent::reloadYakugoTable() {
    // Once the table is detached the row data may still change, but the table is not refilled.
    if (cleared_) return;
    yakugoTable_->setRowCount(int(yakugo_.size()));
    for (int r = 0; r < yakugo_.size(); ++r) {
        // The table owns its items and deletes the one it replaces, so reloading over old rows
        // leaks nothing.
        yakugoTable_->setItem(
            r, 0, new QTableWidgetItem(yakugo_[r].value(QStringLiteral("YakugoWord")).toString()));
        yakugoTable_->setItem(
            r, 1, new QTableWidgetItem(yakugo_[r].value(QStringLiteral("YakugoDic")).toString()));
    }
    if (!yakugo_.isEmpty()) yakugoTable_->selectRow(0);
}

void TUYakugoViewAgent::reloadHinshiTable() {
    // The JE edition detaches only the translation-word table.
    if (cleared_ && isEJ()) return;
    hinshiTable_->setRowCount(int(hinshi_.size()));
    for (int r = 0; r < hinshi_.size(); ++r)
        hinshiTable_->setItem(r, 0, new QTableWidgetItem(hinshi_[r]));
    if (!hinshi_.isEmpty()) hinshiTable_->selectRow(0);
}

bool TUYakugoViewAgent::isYakugoShowAllState() const { return isEJ() && showAll_->isChecked(); }

void TUYakugoViewAgent::setYakugoShowAllState(bool on) {
    if (!isEJ()) return;
    showAll_->setChecked(on);
    // Learn is unavailable while all candidates are shown.
    yakugoLearn_->setEnabled(!on);
}

void TUYakugoViewAgent::clearDataSource() {
    // Set before the view is tested, so a load still waiting on the timer cannot refill a detached
    // table.
    cleared_ = true;
    if (!view_) return;
    yakugoTable_->setRowCount(0);
    if (isEJ()) hinshiTable_->setRowCount(0);
}

// Asks about the window around the pane, so a pane hidden inside a visible window still passes.
bool TUYakugoViewAgent::windowVisible() const {
    return view_ && view_->window() && view_->window()->isVisible();
}

void TUYakugoViewAgent::shadeMessageViewOn() {
    if (!windowVisible()) return;
    const QString format = wb::localizedString(
        QStringLiteral("Message"),
        QStringLiteral("We can not correspond words of translation in %@ area."));
    // An area name callback that is not set leaves the placeholder's place empty.
    const QString text =
        QString(format).replace(QStringLiteral("%@"), areaName_ ? areaName_() : QString());
    const bool both = isEJ();
    yakugoShade_->setMessage(text);
    if (both) hinshiShade_->setMessage(text);
    yakugoLearn_->setEnabled(false);
    hinshiLearn_->setEnabled(false);
    yakugoShade_->setGeometry(yakugoTable_->rect());
    hinshiShade_->setGeometry(hinshiTable_->rect());
    // The first shade's state stands for both, since they are shown and hidden together in EJ and
    // the second stays hidden in JE.
    if (yakugoShade_->isHidden()) {
        // Alpha is zeroed before show() so the shade does not flash at its former strength.
        yakugoShade_->setAlpha(0);
        yakugoShade_->show();
        yakugoShade_->raise();
        if (both) {
            hinshiShade_->setAlpha(0);
            hinshiShade_->show();
            hinshiShade_->raise();
        }
        fadingIn_ = true;
        fadeTimer_.start();
    } else if (fadeTimer_.isActive() && !fadingIn_) {
        // A show while fading out turns the fade round; no second fade-in starts.
        fadingIn_ = true;
    }
    yakugoShade_->update();
    hinshiShade_->update();
}

// Fades out from the current alpha, so a half-finished fade-in turns back from where it is. The
// shades are hidden by the last tick, not here.
void TUYakugoViewAgent::shadeMessageViewOff() {
    if (!windowVisible() || yakugoShade_->isHidden()) return;
    fadingIn_ = false;
    fadeTimer_.start();
    yakugoShade_->update();
    hinshiShade_->update();
    syncWithDocPref();
}

// The first shade's alpha drives both. Clamping makes the end value exact, so the stop tests hold
// despite float rounding: 0.48 going in becomes 0.5 and stops, 0.05 going out becomes 0 and hides
// the shades.
void TUYakugoViewAgent::fadeTick(bool in) {
    const bool both = isEJ();
    if (in) {
        const float a = std::min(kFadeInTop, yakugoShade_->alpha() + kFadeInStep);
        yakugoShade_->setAlpha(a);
        if (both) hinshiShade_->setAlpha(a);
        if (a >= kFadeInTop) fadeTimer_.stop();
    } else {
        const float a = std::max(0.0f, yakugoShade_->alpha() - kFadeOutStep);
        yakugoShade_->setAlpha(a);
        if (both) hinshiShade_->setAlpha(a);
        if (a <= 0) {
            fadeTimer_.stop();
            yakugoShade_->hide();
            hinshiShade_->hide();
        }
    }
}

// The row equals the entry's position in the list last set, which lets an observer find the same
// candidate. The check box states travel along as they were at the click.
void TUYakugoViewAgent::yakugoDoubleClicked(int row) {
    if (row < 0 || row >= yakugo_.size()) return;
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTUYakugoViewSelectedYakugoNotification), this,
        {{QString::fromLatin1(kTUYakugoViewSelectedYakugoIndexKey), row},
         {QString::fromLatin1(kTUYakugoViewYakugoLearnFlagKey), yakugoLearn_->isChecked()},
         {QString::fromLatin1(kTUYakugoViewIsYakugoShowAllKey), isYakugoShowAllState()}});
}

void TUYakugoViewAgent::hinshiDoubleClicked(int row) {
    if (row < 0 || row >= hinshi_.size()) return;
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTUYakugoViewSelectedHinshiNotification), this,
        {{QString::fromLatin1(kTUYakugoViewSelectedHinshiIndexKey), row},
         {QString::fromLatin1(kTUYakugoViewHinshiLearnFlagKey), hinshiLearn_->isChecked()}});
}

// Carries no row, and the pane's own rows stay as they are until a new list is set.
void TUYakugoViewAgent::yakugoLearnDischarge() {
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTUYakugoViewYakugoLearnDischargeNotification), this);
}

void TUYakugoViewAgent::hinshiLearnDischarge() {
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTUYakugoViewHinshiLearnDischargeNotification), this);
}

// On a click Qt has already flipped the box, so an observer that asks isYakugoShowAllState() gets
// the new state.
void TUYakugoViewAgent::toggleYakugoShowAll() {
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTUYakugoViewToggleYakugoShowAllNotification), this);
    yakugoLearn_->setEnabled(!isYakugoShowAllState());
}

}  // namespace wb::editor
