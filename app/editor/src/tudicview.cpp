/*
 * Runs a dictionary pane: a lookup tab, a tab listing the dictionaries in use and, when an outside
 * reference controller can be set up, a third tab that drives it. Keywords come from the combo
 * box, from callers or from a zero-delay timer, and go to the outside reference if its tab is in
 * front, otherwise through a Shift-JIS search whose text fills the result view. The constructor
 * builds every widget before it asks for the controller, and code that touches the third tab
 * checks for its absence. Requests to other panels leave as notifications. Brief messages fade in
 * and out over the pane, driven by two timers and a phase.
 */
#include "wb/editor/tudicview.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "wb/dictionary/cdicserch.h"
#include "wb/edition.h"
#include "wb/editor/trmessageviews.h"
#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/trpreference.h"
#include "wb/webaids/webaids_services.h"

namespace wb::editor {

namespace {
constexpr int kTickMs = 10;
constexpr float kInStep = 0.05f;
constexpr float kInTop = 0.5f;
constexpr float kOutStep = 0.01f;
constexpr int kHoldMs = 1500;
// Must equal the position at which the constructor adds the outside reference's tab; the tab
// checks and the removal below rely on it.
constexpr int kMorvTab = 2;

// "MorvSpeech": a loudspeaker with two sound waves.
QIcon morvSpeechIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(60, 60, 60);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(QPolygonF({QPointF(5, 12), QPointF(11, 12), QPointF(18, 5), QPointF(18, 27),
                                   QPointF(11, 20), QPointF(5, 20)}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    // QPainter counts angles in sixteenths of a degree, anticlockwise from three o'clock: each
    // wave starts at -60 degrees and spans 120, so it bulges to the right, away from the horn.
    painter.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
    painter.drawArc(QRectF(13, 6, 14, 20), -60 * 16, 120 * 16);
    return QIcon(pixmap);
}

QString mainString(const char* key) {
    return wb::localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
}
}  // namespace

// Gives a string table key, not display text; syncWithDocPref translates it. Kinds without a case,
// such as 0 and 5, fall to NONEDIC.
QString TUDicKindKey(int kind) {
    switch (kind) {
        case 1:
            return QStringLiteral("SYSDIC");
        case 2:
            return QStringLiteral("WUSERDIC");
        case 3:
            return QStringLiteral("RUSERDIC");
        case 4:
            return QStringLiteral("OPTDIC");
        case 6:
            return QStringLiteral("OLDUSERDIC");
        case 7:
            return QStringLiteral("CUSERDIC");
        default:
            return QStringLiteral("NONEDIC");
    }
}

// The default maker builds a new search object for each lookup; searchFromDicWithString goes
// through it rather than calling CDicSerch::make itself.
TUDicViewAgent::TUDicViewAgent(QWidget* parent, TRPreference* docPref, const QRect& frame)
    : docPref_(docPref), searchMaker_([] { return CDicSerch::make(nullptr); }) {
    view_ = new TUDicView(parent);
    view_->setMinimumHeight(int(TUDicView::minHeight()));
    // An invalid rectangle, such as a default-made QRect, leaves the geometry to the parent or its
    // layout.
    if (frame.isValid()) view_->setGeometry(frame);
    auto* box = new QVBoxLayout(view_);
    box->setContentsMargins(4, 4, 4, 4);
    label_ = new QLabel(mainString(isEJ() ? "EJ Dictionary:" : "JE Dictionary:"), view_);
    box->addWidget(label_);
    tabs_ = new QTabWidget(view_);
    box->addWidget(tabs_, 1);

    // Tab 0: keyword and result.
    auto* lookup = new QWidget;
    auto* lbox = new QVBoxLayout(lookup);
    combo_ = new QComboBox(lookup);
    combo_->setEditable(true);
    // Qt must not add typed text to the list by itself: registKeywordToComboBoxMenu keeps the
    // list, without duplicates.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    lbox->addWidget(combo_);
    result_ = new QTextEdit(lookup);
    result_->setReadOnly(true);
    // No wrapping: long result lines scroll sideways.
    result_->setLineWrapMode(QTextEdit::NoWrap);
    result_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont font = result_->font();
    font.setPointSizeF(11);
    result_->setFont(font);
    lbox->addWidget(result_, 1);
    tabs_->addTab(lookup, mainString("DicLookup"));

    // Tab 1: the dictionaries and the panel buttons.
    auto* dics = new QWidget;
    auto* dbox = new QVBoxLayout(dics);
    table_ = new QTableWidget(0, 4, dics);
    table_->setHorizontalHeaderLabels({mainString("DicName"), mainString("DicKind"),
                                       mainString("DicLocation"), mainString("DicColor")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    dbox->addWidget(table_, 1);
    auto* buttons = new QHBoxLayout;
    regist_ = new QPushButton(mainString("DicRegist"), dics);
    pref_ = new QPushButton(mainString("DicPref"), dics);
    list_ = new QPushButton(mainString("DicList"), dics);
    buttons->addWidget(regist_);
    buttons->addWidget(pref_);
    buttons->addWidget(list_);
    dbox->addLayout(buttons);
    tabs_->addTab(dics, mainString("DicList"));

    // Tab 2: the outside dictionary application's reference.
    auto* morvTab = new QWidget;
    morvTab_ = morvTab;
    auto* mbox = new QVBoxLayout(morvTab);
    morvDicCombo_ = new QComboBox(morvTab);
    morvSearchField_ = new QLineEdit(morvTab);
    auto* controls = new QHBoxLayout;
    // The object name matters as much as the text: updateMorvUI finds the buttons by it, as no
    // member holds them.
    auto morvTool = [morvTab, controls](const char* name, const QString& text) {
        auto* button = new QToolButton(morvTab);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        controls->addWidget(button);
        return button;
    };
    QToolButton* historyBack = morvTool("MorvHistoryBack", QStringLiteral("\u25C0"));
    QToolButton* historyForward = morvTool("MorvHistoryForward", QStringLiteral("\u25B6"));
    controls->addSpacing(8);
    QToolButton* previousWord = morvTool("MorvPrevWord", QStringLiteral("\u25B2"));
    QToolButton* nextWord = morvTool("MorvNextWord", QStringLiteral("\u25BC"));
    QToolButton* speech = morvTool("MorvSpeech", QString());
    speech->setIcon(morvSpeechIcon());
    controls->addStretch(1);
    morvHeader_ = new QLabel(morvTab);
    auto* webView = new QWidget(morvTab);
    mbox->addWidget(morvDicCombo_);
    mbox->addWidget(morvSearchField_);
    mbox->addLayout(controls);
    mbox->addWidget(morvHeader_);
    mbox->addWidget(webView, 1);
    connect(historyBack, &QToolButton::clicked, this, [this] { traceMorvHistory(true); });
    connect(historyForward, &QToolButton::clicked, this, [this] { traceMorvHistory(false); });
    connect(previousWord, &QToolButton::clicked, this, [this] { searchMorvNext(true); });
    connect(nextWord, &QToolButton::clicked, this, [this] { searchMorvNext(false); });
    connect(speech, &QToolButton::clicked, this, [this] { playSoundMorvCurKeyword(); });
    tabs_->addTab(morvTab, mainString("MorvDic"));

    // A child of the view but in no layout, so it can lie over the tabs; showAsyncShadeMessage has
    // to size it by hand.
    shade_ = new ShadeMessageView(view_);
    shade_->hide();

    // Return searches and also records the keyword in the list; choosing a list entry only
    // searches, as it is recorded already.
    connect(combo_->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { searchFromDictionary(); });
    connect(combo_, &QComboBox::activated, this, [this](int) { searchFromDicWithCurKeyword(); });
    connect(regist_, &QPushButton::clicked, this, [this] { openDicRegistPanel(); });
    connect(pref_, &QPushButton::clicked, this, [this] { openDicPrefPanel(); });
    // The list button shows the dictionaries of the preferences as well.
    connect(list_, &QPushButton::clicked, this, [this] { openDicPrefPanel(); });
    // A single shot of 0 ms fires once control is back in the event loop, so several requests made
    // before that end in one search, for the last keyword.
    searchTimer_.setSingleShot(true);
    searchTimer_.setInterval(0);
    connect(&searchTimer_, &QTimer::timeout, this,
            [this] { setSearchKeyword(pendingKeyword_, true); });
    shadeTimer_.setInterval(kTickMs);
    connect(&shadeTimer_, &QTimer::timeout, this, [this] { shadeTick(); });
    shadeHold_.setSingleShot(true);
    shadeHold_.setInterval(kHoldMs);
    // The end of the hold starts the fade out, on the same tick timer that ran the fade in. A
    // message hidden in the meantime is not brought back.
    connect(&shadeHold_, &QTimer::timeout, this, [this] {
        if (!shade_->isActive()) return;
        shadePhase_ = ShadePhase::Out;
        shadeTimer_.start();
    });
    updateButtonDicPanel(true);

    // The controller gets the empty widget made above as its place to show pages, so this has to
    // follow the building of the tab.
    morv_ = wb::webaids::TRWebAndAidsServices::instance().makeMorvDicRefContorller(webView);
    if (morv_ && morv_->setup()) {
        morvDicCombo_->addItems(morv_->dicNames());
        connect(morvSearchField_, &QLineEdit::returnPressed, this,
                [this] { searchMorvCurKeyword(); });
        // Pages can change without a click on these buttons, so the button states and the header
        // also follow the controller's notification for this web view.
        morvPageChanged_ = wb::NotificationCenter::defaultCenter().observe(
            QString::fromLatin1(wb::webaids::kTRMorvDicRefPageChangeNotification), webView,
            [this](const wb::Notification&) { updateMorvUI(); });
        updateMorvUI();
    } else {
        // No outside dictionary application: its tab goes for good.
        tabs_->removeTab(kMorvTab);
        delete morvTab;
        morvTab_ = nullptr;
        morvSearchField_ = nullptr;
        morvDicCombo_ = nullptr;
        morvHeader_ = nullptr;
        morv_.reset();
    }
    if (tabs_->count() > 0) tabs_->setCurrentIndex(0);
}

TUDicViewAgent::~TUDicViewAgent() = default;

bool TUDicViewAgent::isEJ() const { return wb::Edition::current() == wb::EditionKind::EJ; }

// Without the outside reference only tabs 0 and 1 remain, so this is false and keywords go to the
// built-in search.
bool TUDicViewAgent::isMorvPaneActive() const {
    return tabs_->count() > kMorvTab && tabs_->currentIndex() == kMorvTab;
}

int TUDicViewAgent::tabCount() const { return tabs_->count(); }

// An index without a tab is ignored, so asking for tab 2 when the outside reference is absent
// leaves the current tab in front.
void TUDicViewAgent::selectTab(int index) {
    if (index < 0 || index > kMorvTab || index >= tabs_->count()) return;
    tabs_->setCurrentIndex(index);
}

void TUDicViewAgent::referKeyword(const QString& keyword) {
    // The lookup tab has to come forward first: setSearchKeyword picks its target by the current
    // tab and would otherwise send the word to the outside reference.
    selectTab(0);
    setSearchKeyword(keyword, true);
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTUDicViewForceOpenNotification), this);
}

// Fills the field of whichever search is in front; with search false the word is only put there
// and the shown result stays.
void TUDicViewAgent::setSearchKeyword(const QString& keyword, bool search) {
    if (isMorvPaneActive() && morvSearchField_) {
        morvSearchField_->setText(keyword);
        if (search) searchMorvCurKeyword();
        return;
    }
    combo_->setEditText(keyword);
    if (search) searchFromDicWithCurKeyword();
}

void TUDicViewAgent::searchKeywordAsync(const QString& keyword) {
    // Only the latest keyword is kept. Which tab receives it is decided when the timer fires, not
    // here.
    pendingKeyword_ = keyword;
    searchTimer_.start();
}

// Looks the word up synchronously: Init prepares the buffer, DicSerch writes its answer into the
// same buffer, and the Shift-JIS text found there is converted for the result view. The buffer
// must therefore outlive both calls and the conversion. Without a search object nothing changes.
void TUDicViewAgent::searchFromDicWithString(const QString& keyword) {
    const auto buffer = std::make_unique<char[]>(CDicSerch::kBufferSize);
    std::unique_ptr<CDicSerch> search = searchMaker_ ? searchMaker_() : nullptr;
    if (!search) return;
    search->Init(buffer.get());
    // The returned C string belongs to this method and is released with free, not delete.
    char* word = createSJISStringFromNSString(keyword);
    // A keyword without a Shift-JIS form leaves the result as it was.
    if (!word) return;
    search->DicSerch(buffer.get(), word);
    std::free(word);
    QString text = sjis2unicode(TUDicResultText(buffer.get(), CDicSerch::kBufferSize));
    // An empty answer is shown as a localized message, so that an earlier word's result does not
    // stay on screen.
    if (text.isEmpty())
        text = wb::localizedString(QStringLiteral("DicSearch"), QStringLiteral("No word"));
    setSearchResultString(text);
}

void TUDicViewAgent::searchFromDicWithCurKeyword() {
    searchFromDicWithString(combo_->currentText());
}

void TUDicViewAgent::setSearchResultString(const QString& text) {
    result_->setPlainText(text);
    // The result's paragraphs sit closer than the default.
    QTextCursor c(result_->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setBottomMargin(-3);
    c.mergeBlockFormat(f);
}

QString TUDicViewAgent::searchResultString() const { return result_->toPlainText(); }

void TUDicViewAgent::searchFromDictionary() {
    searchFromDicWithCurKeyword();
    registKeywordToComboBoxMenu();
}

// Adds a keyword once, after the older ones. The comparison is case-sensitive, so "Run" and "run"
// become two entries.
void TUDicViewAgent::registKeywordToComboBoxMenu() {
    const QString keyword = combo_->currentText();
    if (keyword.isEmpty() || keywords_.contains(keyword)) return;
    keywords_.append(keyword);
    // Rebuilding the list moves the combo's current index; blocking its signals keeps that from
    // reaching listeners. clear also empties the edit field, which is why the keyword was copied
    // first and is put back at the end.
    const QSignalBlocker block(combo_);
    combo_->clear();
    combo_->addItems(keywords_);
    combo_->setEditText(keyword);
}

// Rebuilds the list and the table from the document's preferences; it has to be called again when
// they change. Without preferences both end up empty.
void TUDicViewAgent::syncWithDocPref() {
    dicInfos_.clear();
    if (docPref_) {
        const QString section =
            isEJ() ? QStringLiteral("TRDictionaryEJ") : QStringLiteral("TRDictionaryJE");
        const QString kindTable =
            isEJ() ? QStringLiteral("PageLexiconEJ") : QStringLiteral("PageLexiconJE");
        // Keys are numbered from TRDic00 with at least two digits: k = 3 gives TRDic03, k = 12
        // gives TRDic12. The first key that holds no dictionary ends the loop, so with 00, 01 and
        // 03 present, 03 is not read.
        for (int k = 0;; ++k) {
            const wb::PlistValue v = docPref_->currentObjectForSection(
                section, QStringLiteral("TRDic%1").arg(k, 2, 10, QLatin1Char('0')));
            if (!v.isDict()) break;
            const wb::PlistDict d = v.toDict();
            // An entry that is switched off is passed over but does not end the numbering, unlike
            // a missing one.
            if (!d.value(QStringLiteral("TRUse")).toBool()) continue;
            TUDicInfo info;
            info.name = d.value(QStringLiteral("TRName")).toString();
            QString kind = wb::localizedString(
                kindTable, TUDicKindKey(int(d.value(QStringLiteral("TRKind")).toInt())));
            info.kind = kind.isEmpty() ? QStringLiteral("NONEDIC") : kind;
            info.location = d.value(QStringLiteral("TRPath")).toString();
            // A dictionary whose file is not on disk is left out of the table, though its
            // preference entry stays as it is.
            if (info.location.isEmpty() || !QFileInfo::exists(info.location)) continue;
            info.color = TRPreference::colorWithObject(d.value(QStringLiteral("TRColor")));
            dicInfos_.append(info);
        }
    }
    const QString mark = mainString("BlackSquareMark");
    // Rows match dicInfos_ by index. Shrinking the count drops surplus rows, and setItem below
    // takes ownership of each new item and deletes the one it replaces.
    table_->setRowCount(int(dicInfos_.size()));
    for (int r = 0; r < dicInfos_.size(); ++r) {
        const TUDicInfo& info = dicInfos_[r];
        const QStringList cells = {info.name, info.kind, info.location, mark};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setToolTip(info.location);
            // The last column holds the same square mark in every row; only its text colour tells
            // the dictionaries apart.
            if (c == 3) item->setForeground(info.color);
            table_->setItem(r, c, item);
        }
    }
}

// Only posts a request, with the combo's current text as the word, even when that is empty; an
// observer has to open the panel.
void TUDicViewAgent::openDicRegistPanel() {
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTRDicRegNotification), this,
        {{QString::fromLatin1(kTRDicRegWordKey), combo_->currentText()},
         {QString::fromLatin1(kTRDicRegHinshiKey), 0}});
}

void TUDicViewAgent::openDicPrefPanel() {
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTROpenPrePanefNotification), this,
        {{QString::fromLatin1(kTRPaneLabelKey),
          isEJ() ? QStringLiteral("PageLexiconEJ") : QStringLiteral("PageLexiconJE")}});
}

void TUDicViewAgent::updateButtonDicPanel(bool enabled) {
    regist_->setEnabled(enabled);
    pref_->setEnabled(enabled);
    list_->setEnabled(enabled);
}

// Returns at once; the timers carry the message through fade in, hold and fade out. When one is
// already showing, only its text and size change: the running phase goes on and the hold time does
// not start afresh.
void TUDicViewAgent::showAsyncShadeMessage(const QString& text) {
    shade_->setMessage(text);
    shade_->setGeometry(view_->rect());
    shade_->update();
    if (shade_->isActive() || !shade_->isHidden()) return;
    // Alpha is set to zero before show, so the message does not flash at an earlier strength.
    shade_->setAlpha(0);
    shade_->show();
    shade_->raise();
    shade_->setActive(true);
    shadePhase_ = ShadePhase::In;
    shadeTimer_.start();
}

// One step of the running fade. In the hold phase this timer is stopped, and shadeHold_ starts it
// again for the fade out.
void TUDicViewAgent::shadeTick() {
    if (!shade_->isActive()) {
        shadeTimer_.stop();
        return;
    }
    if (shadePhase_ == ShadePhase::In) {
        // The clamp makes the last step land exactly on the top value, so the comparison below is
        // met despite float rounding.
        shade_->setAlpha(std::min(kInTop, shade_->alpha() + kInStep));
        if (shade_->alpha() >= kInTop) {
            shadeTimer_.stop();
            shadePhase_ = ShadePhase::Hold;
            shadeHold_.start();
        }
    } else if (shadePhase_ == ShadePhase::Out) {
        shade_->setAlpha(std::max(0.0f, shade_->alpha() - kOutStep));
        if (shade_->alpha() <= 0) {
            shadeTimer_.stop();
            shade_->hide();
            // Clearing the active flag, together with hiding, lets the next showAsyncShadeMessage
            // start a new fade.
            shade_->setActive(false);
        }
    }
}

// Both timers have to stop: a hold left running could fire into a later message and start its fade
// out too soon.
void TUDicViewAgent::forceHideShadeMessage() {
    shadeTimer_.stop();
    shadeHold_.stop();
    shade_->setAlpha(0);
    shade_->hide();
    shade_->setActive(false);
}

void TUDicViewAgent::traceMorvHistory(bool back) {
    if (!morv_) return;
    if (back)
        morv_->goBackHistory();
    else
        morv_->goForwardHistory();
    // Refreshed at once, since a step through the history can change which directions are still
    // open.
    updateMorvUI();
}

// The flag means backwards: true goes to the previous word, as in canSearchNext.
void TUDicViewAgent::searchMorvNext(bool previous) {
    if (!morv_) return;
    morv_->goNextWord(previous);
    updateMorvUI();
}

void TUDicViewAgent::playSoundMorvCurKeyword() {
    if (morv_) morv_->playSound();
}

QToolButton* TUDicViewAgent::morvButton(const QString& name) const {
    return morvTab_ ? morvTab_->findChild<QToolButton*>(name) : nullptr;
}

// Sets each button by what the controller can do at the moment. The names must match those given
// in the constructor, as the found buttons are used directly.
void TUDicViewAgent::updateMorvUI() {
    if (!morv_ || !morvTab_) return;
    morvButton(QStringLiteral("MorvHistoryBack"))->setEnabled(morv_->canGoBackHistory());
    morvButton(QStringLiteral("MorvHistoryForward"))->setEnabled(morv_->canGoForwardHistory());
    morvButton(QStringLiteral("MorvPrevWord"))->setEnabled(morv_->canSearchNext(true));
    morvButton(QStringLiteral("MorvNextWord"))->setEnabled(morv_->canSearchNext(false));
    morvButton(QStringLiteral("MorvSpeech"))->setEnabled(morv_->canPlaySound());
    morvHeader_->setText(morv_->curHeaderText());
}

void TUDicViewAgent::searchMorvCurKeyword() {
    // An empty field starts no search, so the page shown stays.
    if (!morv_ || !morvSearchField_ || morvSearchField_->text().isEmpty()) return;
    // The dictionary is set before every search, because changing the combo box alone tells the
    // controller nothing. Its index follows the order of dicNames, from which the box was filled.
    morv_->setDictAtIndex(morvDicCombo_->currentIndex());
    morv_->searchKeyword(morvSearchField_->text());
}

}  // namespace wb::editor
