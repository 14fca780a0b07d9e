/*
 * Runs a modal panel that scans a document's pairs for unknown words, lists each distinct word
 * once with the places where it occurs, and lets the user jump to a place or register the word.
 * openPanelWithPairCon binds the panel to a document. extractAction starts a timer whose ticks
 * call extractTask, one pair at a time, until finishExtract ends the run. Row n of the list widget
 * stands for records_[n], so the two must change together. reset drops the binding and the
 * results.
 */
#include "wb/webaids/unknown/trunknownbatchsearchcontroller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "wb/document_engine_adapters.h"
#include "wb/edition.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairview.h"
#include "wb/string_tables.h"
#include "wb/trdicmanager.h"
#include "wb/tudocument.h"

namespace wb::webaids::unknown {

namespace {

QString localized(const char* key) {
    return wb::localizedString(QStringLiteral("Localizable"), QLatin1String(key));
}

QString dictionarySection() {
    return wb::Edition::current() == wb::EditionKind::EJ ? QStringLiteral("TRDictionaryEJ")
                                                         : QStringLiteral("TRDictionaryJE");
}

// Null when the document's manager is not the engine adapter, so callers have to test the result
// before using it.
TRDicManager* engineDicManager(TUDocument& document) {
    auto* adapter = dynamic_cast<TRDicManagerDocumentAdapter*>(document.dicManager());
    return adapter ? &adapter->manager() : nullptr;
}

// Each function copes with a missing engine manager: the reads give an empty string and the write
// does nothing.
TRUnknownBatchDictionaryAccess engineAccess() {
    TRUnknownBatchDictionaryAccess access;
    access.writableUserDictName = [](TUDocument& document, const QString& section) {
        TRDicManager* manager = engineDicManager(document);
        // A section without a writable path yields an empty name, which openPanelWithPairCon takes
        // to mean that words cannot be registered.
        if (!manager || manager->pathForWritableUserDict(section).isEmpty()) return QString();
        return manager->nameForWritableUserDict(section);
    };
    access.dictList = [](TUDocument& document) {
        TRDicManager* manager = engineDicManager(document);
        return manager ? manager->restoredDictName() : QString();
    };
    access.setDictList = [](TUDocument& document, const QString& list) {
        if (TRDicManager* manager = engineDicManager(document)) manager->setDictName(list);
    };
    return access;
}

// Built on first use and returned by reference, so that setDictionaryAccess can replace it in
// place for later calls.
TRUnknownBatchDictionaryAccess& dictionaryAccess() {
    static TRUnknownBatchDictionaryAccess access = engineAccess();
    return access;
}

}  // namespace

// writableUserDictName alone decides: when it is empty the engine's access comes back. The other
// two functions are called without a test, so a replacement has to fill in all three.
void TRUnknownBatchSearchController::setDictionaryAccess(TRUnknownBatchDictionaryAccess access) {
    dictionaryAccess() = access.writableUserDictName ? std::move(access) : engineAccess();
}

TRUnknownBatchSearchController::TRUnknownBatchSearchController()
    : window_(std::make_unique<QDialog>()) {
    QDialog& w = *window_;
    w.setObjectName(QStringLiteral("TRUnknownBatchSearchPanel"));
    w.setWindowTitle(QObject::tr("Unknown Words"));
    w.setWindowModality(Qt::ApplicationModal);
    // The widgets are children of the dialog, which deletes them; the members only point at them.
    docTitleText_ = new QLabel(&w);
    extractButton_ = new QPushButton(localized("Detection"), &w);
    jumpButton_ = new QPushButton(QObject::tr("Jump"), &w);
    dicRegButton_ = new QPushButton(QObject::tr("Register..."), &w);
    closeButton_ = new QPushButton(QObject::tr("Close"), &w);
    recordCountText_ = new QLabel(&w);
    progressIndicator_ = new QProgressBar(&w);
    unknownTableView_ = new QListWidget(&w);
    processText_ = new QLabel(&w);
    messageText_ = new QLabel(&w);
    messageText_->setWordWrap(true);
    messageText_->setText(QObject::tr(
        "The document has no writable user dictionary: words cannot be registered."));

    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(docTitleText_);
    auto* top = new QHBoxLayout;
    top->addWidget(extractButton_);
    top->addWidget(recordCountText_, 1);
    layout->addLayout(top);
    layout->addWidget(unknownTableView_, 1);
    auto* progress = new QHBoxLayout;
    progress->addWidget(progressIndicator_, 1);
    progress->addWidget(processText_);
    layout->addLayout(progress);
    layout->addWidget(messageText_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(jumpButton_);
    buttons->addWidget(dicRegButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);

    QObject::connect(extractButton_, &QPushButton::clicked, &w, [this] { extractAction(); });
    QObject::connect(jumpButton_, &QPushButton::clicked, &w, [this] { jumpAction(); });
    QObject::connect(dicRegButton_, &QPushButton::clicked, &w, [this] { dicRegAction(); });
    QObject::connect(closeButton_, &QPushButton::clicked, &w, [this] { closeAction(); });
    // A double click does not depend on the Register button being enabled, so dicRegAction repeats
    // the conditions itself.
    QObject::connect(unknownTableView_, &QListWidget::itemDoubleClicked, &w,
                     [this] { dicRegAction(); });
    QObject::connect(unknownTableView_, &QListWidget::currentRowChanged, &w,
                     [this] { updateButtonState(); });
    // Closing the window (its close box, Escape) resets the panel, stopping an extraction.
    QObject::connect(&w, &QDialog::finished, &w, [this] { reset(); });
    // One pair per tick, with the event loop running in between so that Stop and the progress bar
    // respond. 50 pairs take at least about 5 seconds.
    timer_.setInterval(100);
    QObject::connect(&timer_, &QTimer::timeout, &w, [this] { extractTask(); });
    // Has to come last, since reset touches widgets created above.
    reset();
}

TRUnknownBatchSearchController::~TRUnknownBatchSearchController() = default;

TRUnknownBatchSearchController& TRUnknownBatchSearchController::sharedWinController() {
    static TRUnknownBatchSearchController* shared = new TRUnknownBatchSearchController;
    return *shared;
}

// The guard follows the window of the pair controller and turns null when that window is
// destroyed, while pairCon_ would keep its old address. Code that uses the controller should
// therefore ask here rather than read pairCon_.
editor::TUPairCon* TRUnknownBatchSearchController::pairCon() const {
    return pairConGuard_ ? pairCon_ : nullptr;
}

qsizetype TRUnknownBatchSearchController::pairCount() const {
    editor::TUPairCon* con = pairCon();
    return con ? con->document().pairsOfGrid().size() : 0;
}

// The records are cleared before reloadTable, which fills the list from them, and the button state
// is worked out last from the emptied list.
void TRUnknownBatchSearchController::reset() {
    nowSearching_ = false;
    records_.clear();
    recordRows_.clear();
    pairCon_ = nullptr;
    pairConGuard_ = nullptr;
    indexOfPair_ = 0;
    search_ = nullptr;
    lastJumpWord_.clear();
    lastJumpIndex_ = 0;
    reloadTable();
    curDicNames_.reset();
    timer_.stop();
    progressIndicator_->hide();
    processText_->hide();
    extractButton_->setText(localized("Detection"));
    updateRecordCountText();
    updateButtonState();
}

// reset comes first because it clears pairCon_ and its guard; binding before it would be undone.
void TRUnknownBatchSearchController::openPanelWithPairCon(TUPairCon& con) {
    reset();
    pairCon_ = dynamic_cast<editor::TUPairCon*>(&con);
    pairConGuard_ = pairCon_ ? pairCon_->window() : nullptr;
    auto* editorWindow = qobject_cast<QWidget*>(pairConGuard_.data());
    docTitleText_->setText(editorWindow ? editorWindow->windowTitle() : QString());
    // Decided once per opening and kept in the flag that updateButtonState and dicRegAction read.
    // An unbound panel counts as having no writable dictionary.
    isSetupWritableUserDic_ =
        pairCon_ && !dictionaryAccess()
                         .writableUserDictName(pairCon_->document(), dictionarySection())
                         .isEmpty();
    messageText_->setVisible(!isSetupWritableUserDic_);
    updateRecordCountText();
    updateButtonState();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

// Hiding a QDialog does not emit finished, so the reset connected to that signal has to be called
// directly here.
void TRUnknownBatchSearchController::closeAction() {
    window_->hide();
    reset();
}

// The same button starts and stops: the flag is flipped first, and its new value tells which was
// asked.
void TRUnknownBatchSearchController::extractAction() {
    nowSearching_ = !nowSearching_;
    // Stopping is seen by the next step, which finishes.
    if (!nowSearching_) return;
    extractButton_->setText(localized("Stop"));
    records_.clear();
    recordRows_.clear();
    reloadTable();
    updateRecordCountText();
    updateButtonState();
    indexOfPair_ = 0;
    // One search for the whole extraction; none without a translation manager.
    search_ = pairCon() ? pairCon()->unknownWordSearch() : editor::TUPairCon::UnknownWordSearch();
    // With no pairs the count is 0 and the first tick goes straight to finishExtract.
    const qsizetype count = pairCount();
    progressIndicator_->setRange(0, int(count));
    progressIndicator_->setValue(0);
    progressIndicator_->show();
    processText_->setText(QStringLiteral("%1 / %2").arg(0).arg(count));
    processText_->show();
    timer_.start();
}

// Handles one pair per timer tick. The run ends when it was stopped, the document's window is
// gone, the last pair is done or the pair entry is null. The order of the tests matters: the
// controller and the index are checked before the list is subscripted.
void TRUnknownBatchSearchController::extractTask() {
    editor::TUPairCon* con = pairCon();
    const qsizetype count = pairCount();
    if (!nowSearching_ || !con || indexOfPair_ >= count ||
        !con->document().pairsOfGrid()[indexOfPair_]) {
        finishExtract();
        return;
    }
    const QString original = con->document().pairByGridIndex(indexOfPair_).originalString().text();
    if (!original.isEmpty() && search_) {
        const editor::TUPairCon::UnknownWordSearch& search = search_;
        qsizetype position = 0;
        // Whatever the engine answers, a pair costs at most length + 2 searches.
        for (qsizetype tries = 0; tries < original.size() + 2; ++tries) {
            // The range goes in holding the position to search from and comes back holding the
            // place of the word found.
            TRTranManagerDict::Range range{position, 0};
            const QString word = search(original, &range);
            // An empty word or a range outside the text ends this pair, so only ranges that fit
            // the original text are recorded.
            if (word.isEmpty() || range.location < 0 || range.length <= 0 ||
                range.location + range.length > original.size())
                break;
            const Place place{indexOfPair_, wb::TextRange{range.location, range.length}};
            const auto known = recordRows_.constFind(word);
            if (known == recordRows_.cend()) {
                // A new word is one more row: the list is not rebuilt at each word.
                recordRows_.insert(word, records_.size());
                // The row was taken from the size before this append, so it is the new record's
                // index: with 2 records present, the word gets row 2 and becomes records_[2].
                records_.append(Record{word, {place}});
                const QSignalBlocker block(unknownTableView_);
                unknownTableView_->addItem(word);
                updateRecordCountText();
            } else {
                // A repeated word adds only a place. Places are appended in the order found, which
                // is the order jumpAction steps through.
                records_[*known].places.append(place);
            }
            // Continues just behind the word: one found at 3 with length 4 makes the next search
            // start at 7.
            position = range.location + range.length;
        }
    }
    ++indexOfPair_;
    progressIndicator_->setValue(int(indexOfPair_));
    processText_->setText(QStringLiteral("%1 / %2").arg(indexOfPair_).arg(count));
}

// Ends a run but keeps the records, unlike reset. nowSearching_ has to be false before
// updateButtonState, or the buttons would stay disabled.
void TRUnknownBatchSearchController::finishExtract() {
    extractButton_->setText(localized("Detection"));
    progressIndicator_->hide();
    processText_->hide();
    timer_.stop();
    nowSearching_ = false;
    search_ = nullptr;
    reloadTable();
    updateRecordCountText();
    updateButtonState();
}

// The selected row is read before clear() loses it, and restored only if it still exists: row 4 is
// dropped when 3 words remain. Signals are blocked meanwhile, so callers run updateButtonState
// themselves afterwards.
void TRUnknownBatchSearchController::reloadTable() {
    const int row = unknownTableView_->currentRow();
    QStringList words;
    for (const Record& r : records_) words.append(r.word);
    const QSignalBlocker block(unknownTableView_);
    unknownTableView_->clear();
    unknownTableView_->addItems(words);
    if (row >= 0 && row < words.size()) unknownTableView_->setCurrentRow(row);
}

void TRUnknownBatchSearchController::updateRecordCountText() {
    recordCountText_->setText(QString::number(records_.size()) + localized("SearchResultCount"));
}

void TRUnknownBatchSearchController::updateButtonState() {
    const bool selected = unknownTableView_->currentRow() >= 0;
    const bool usable = !records_.isEmpty() && !nowSearching_ && selected;
    jumpButton_->setEnabled(usable);
    dicRegButton_->setEnabled(usable && isSetupWritableUserDic_);
}

// Repeated jumps on one word walk through its places and wrap: with 3 places the indexes go 0, 1,
// 2, 0. Another word starts at its first place.
void TRUnknownBatchSearchController::jumpAction() {
    const int row = unknownTableView_->currentRow();
    editor::TUPairCon* con = pairCon();
    if (!con || row < 0 || row >= records_.size()) return;
    const Record& record = records_[row];
    if (record.word.isEmpty() || record.places.isEmpty()) return;
    qsizetype index = 0;
    if (record.word == lastJumpWord_) {
        index = lastJumpIndex_ + 1;
        // Also covers a word remembered from an earlier extraction that now has fewer places: a
        // last index of 5 gives 6, which wraps to 0 when there are 2.
        if (index >= record.places.size()) index = 0;
    }
    lastJumpWord_ = record.word;
    lastJumpIndex_ = index;
    const Place& place = record.places[index];
    con->foundText(TUGrid{kTUColumnOriginal, int(place.gridIndex)}, place.range);
}

void TRUnknownBatchSearchController::dicRegAction() {
    const int row = unknownTableView_->currentRow();
    editor::TUPairCon* con = pairCon();
    if (nowSearching_ || !isSetupWritableUserDic_ || !con || row < 0 || row >= records_.size() ||
        records_[row].word.isEmpty())
        return;
    TUDocument& document = con->document();
    const bool ej = wb::Edition::current() == wb::EditionKind::EJ;
    const QString title = wb::localizedString(
        QStringLiteral("DicReg"),
        ej ? QStringLiteral("EJ Dictionary registration") : QStringLiteral("JE Dictionary registration"));
    const QString dicName = dictionaryAccess().writableUserDictName(document, dictionarySection());
    // The sheet looks words up in the system dictionary alone while it is open.
    curDicNames_ = dictionaryAccess().dictList(document);
    dictionaryAccess().setDictList(document, QStringLiteral("\tS01"));
    // The callback holds its own copies of the guard and the saved list, because reset can clear
    // both members before it runs. The document reference is used only while the guard is alive.
    QPointer<QObject> guard = pairConGuard_;
    const QString saved = *curDicNames_;
    TRDicRegSheet::instance().showRegistrationSheet(
        title, dicName, records_[row].word, 0, window_.get(),
        [this, guard, &document, saved](int) {
            // Whatever the sheet's result, the document gets its own list back.
            if (guard) dictionaryAccess().setDictList(document, saved);
            curDicNames_.reset();
        });
}

}  // namespace wb::webaids::unknown
