// The document model: creation and managers, the two pair lists and their index maps,
// insertion and removal under the limit, the current and ghost documents, edit modes and the
// hooks of the document life cycle.

#include "wb/tudocument.h"

#include <QFileInfo>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "wb/alert.h"
#include "wb/edition.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trapppreference.h"
#include "wb/trdocpreference.h"
#include "wb/trsentence.h"
#include "wb/trstylemanager.h"
#include "wb/tucommand.h"
#include "wb/trprogress.h"
#include "wb/tudocument_context.h"

namespace {

TUDocumentContext& context() { return TUDocumentContext::instance(); }

// Managers of a document when the application installed none: nothing reaches an engine.
class NoTranManager : public TRDocumentTranManager {
public:
    void setPref(TRDocPreference*) override {}
    int setTranMode() override { return 0; }
    int translateSentence(TRSentence&, int, bool) override {
        wb::systemLog(QStringLiteral("TranManager : translateSentence error!"));
        return -1;
    }
    int checkTemplateTag(const char*, const char*) override { return 0; }
};

// Answers every question with an empty list, zero or no colour, so the document can call its
// dictionary manager without a null check.
class NoDicManager : public TRDocumentDicManager {
public:
    wb::PlistArray allSortedInitDics() override { return {}; }
    void setTranManager(TRDocumentTranManager*) override {}
    void setPref(TRDocPreference*) override {}
    int setDictName() override { return 0; }
    void updateDicColors() override {}
    std::optional<QColor> dicColor(int) const override { return std::nullopt; }
};

QString edition() { return wb::Edition::suffix(); }

}  // namespace

// ---- Document types and plain functions ----

QList<TUDocumentType> TUDocumentTypes() {
    // The JE edition writes "jtf" files and any other edition "etf", so the same document type has
    // a different extension per edition.
    const QString extension = wb::Edition::current() == wb::EditionKind::JE ? QStringLiteral("jtf")
                                                                            : QStringLiteral("etf");
    return {TUDocumentType{QString::fromLatin1(TRTranslationDocumentType), {extension}}};
}

// An unknown type gives an empty list, so callers have to test it before taking the first
// extension.
QStringList TUFileExtensionsFromType(const QString& type) {
    for (const TUDocumentType& t : TUDocumentTypes()) {
        if (t.name == type) return t.extensions;
    }
    return {};
}

void alertMaxSentence() {
    // An empty title; the text is the alert's message.
    wb::Alert alert;
    // The limit is put in by replacing the text "%d" in the looked-up string, not by a format
    // call, so a translation without "%d" merely shows no number.
    alert.informativeText =
        wb::localizedString(QStringLiteral("Localizable"),
                            QStringLiteral("Text reading in max value count %d"))
            .replace(QStringLiteral("%d"), QString::number(kTUMaxSentenceCount));
    alert.buttons = {wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("OK"))};
    wb::showAlert(alert);
}

bool isContainLineBreakOrTab(const QString& text) {
    return !text.isEmpty() &&
           (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
            text.contains(QLatin1Char('\t')));
}

// Goes through currentDocument(), so the call may create the ghost document. The pointer belongs
// to that document and must not be kept beyond its life.
TRDocumentTranManager* currentTranManager() { return TUDocument::currentDocument().tranManager(); }
TRDocumentDicManager* currentDicManager() { return TUDocument::currentDocument().dicManager(); }

// ---- Making ----

void TUDocument::initCommon() {
    // Made before the timers because it is the receiver of their connections: once it is
    // destroyed, no tick can reach the document any more.
    lifeGuard_ = std::make_unique<QObject>();
    // Zero-interval repeating timers of the main event loop; "running" is isActive(). They are
    // stopped, never deleted, inside their own ticks.
    auto makeTimer = [this](std::function<void()> task) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(0);
        timer->setSingleShot(false);
        QObject::connect(timer.get(), &QTimer::timeout, lifeGuard_.get(), std::move(task));
        return timer;
    };
    _asyncDisplayPairsTimer = makeTimer([this] { asyncDisplayPairsTask(); });
    _asyncUpdatePairsTextColorTimer = makeTimer([this] { asyncUpdatePairsForTextColorTask(); });
    // A negative value means "not counted"; numOfPairs() then counts from the grid list.
    _numOfPairs = -1;
    _asyncNeedDisplayPairsRange = {0, 0};
    _asyncNeedUpdatePairsTextColorRange = {0, 0};
}

TUDocument::TUDocument() {
    initCommon();
    // The managers come before the editor, because the factory is handed this document and may ask
    // it for its preferences or managers.
    setupManagers();
    if (TUEditorFactory* factory = context().editorFactory) __pairCon = factory->makePairCon(*this);
    auto& center = wb::NotificationCenter::defaultCenter();
    // Both callbacks capture this document, so the destructor drops the two observers before
    // anything else.
    appPrefObserver_ = center.observe(QString::fromLatin1(kAppPrefChangedNotification), nullptr,
                                      [this](const wb::Notification&) { reflectsAppPrefs(); });
    docPrefObserver_ = center.observe(QString::fromLatin1(kDocPrefChangedNotification), nullptr,
                                      [this](const wb::Notification&) { reflectsDocPrefs(); });
    // The stored side panel state is read only when there is an editor to give it to; without a
    // factory, or when the factory made nothing, it is skipped.
    if (__pairCon) {
        const TRAppPreference& app = context().appPref();
        const QString section = QStringLiteral("TRSidePanelState");
        TUSidePanelInfo info;
        info.opened = app.boolForSection(section, QStringLiteral("Opened"));
        info.yakugoVisible = app.boolForSection(section, QStringLiteral("YakugoVisible"));
        info.dicVisible = app.boolForSection(section, QStringLiteral("DicVisible"));
        info.yakugoUpper = app.boolForSection(section, QStringLiteral("YakugoUpper"));
        info.width = app.intForSection(section, QStringLiteral("DrawerContentSizeWidth"));
        info.height = app.intForSection(section, QStringLiteral("DrawerContentSizeHeight"));
        __pairCon->setSidePanelInfo(info);
    }
    if (TUEditorFactory* factory = context().editorFactory) {
        __bookmarkManager = factory->makeBookmarkManager(*this);
    }
    initEditMode();
    __restorePositontGrid = {-1, 0};
    __restorePositontRange = {0, 0};
}

// The form used for the ghost document: it has managers and an edit mode, but makes no editor or
// bookmark manager and does not observe preference changes.
TUDocument::TUDocument(WithoutWindow) {
    initCommon();
    setupManagers();
    initEditMode();
}

void TUDocument::documentStateDidChange() {
    if (__pairCon) __pairCon->synchronizeWindowTitleWithDocumentName();
}

TUDocument::~TUDocument() {
    // Observers, timers and the guard object go first, so that no notification or tick can call
    // into a document whose parts are already being taken down.
    appPrefObserver_.reset();
    docPrefObserver_.reset();
    _asyncDisplayPairsTimer.reset();
    _asyncUpdatePairsTextColorTimer.reset();
    lifeGuard_.reset();
    TUDocumentContext& c = context();
    // Leaves the shared context before the teardown goes on, so currentDocument() can no longer
    // answer with this object.
    c.openDocuments.removeAll(this);
    if (c.currentDocument == this) c.currentDocument = nullptr;
    // Asked while the parts still exist, because the answer is needed at the end, after they have
    // been released.
    const bool ghostLike = isGhost();
    // Commands on the stack refer to this document: they go before its parts.
    undoManager().clear();
    // From here the order follows who was given whom: the style manager and the preference panes
    // were handed the dictionary manager, which was handed the translation manager, and all of
    // them were handed the preferences, which therefore go last.
    __bookmarkManager.reset();
    __pairCon.reset();
    __soapTranManager.reset();
    _pairsOfGrid.clear();
    _pairs.clear();
    __styleSetupSheet.reset();
    __styleManager.reset();
    _docPrefController.reset();
    _dicManager.reset();
    _tranManager.reset();
    _pref.reset();
    // A document without editor stored nothing of its own; the ghost's style follows the store
    // again (the ghost itself is going only when the context is reset).
    if (ghostLike && c.ghostDocument && c.ghostDocument.get() != this) {
        c.ghostDocument->pref().loadValues();
    }
}

void TUDocument::setupManagers() {
    const bool je = wb::Edition::current() == wb::EditionKind::JE;
    // The preferences are made first, since the pane controller and the style manager are both
    // built on a reference to them.
    _pref = std::make_unique<TRDocPreference>(this, context().appPref());
    _docPrefController = TRDocPrefController::make(*_pref);
    __styleManager = std::make_unique<TRStyleManager>(*_pref);
    _docPrefController->prefPaneWithDescription(QStringLiteral("TRPageRender") + edition());
    if (TRDocumentManagerFactory* factory = context().managerFactory) {
        _tranManager = factory->makeTranManager();
        _dicManager = factory->makeDicManager();
    }
    // Covers a missing factory as well as one that returned null. After these two lines both
    // managers are non-null, and the rest of the class calls them without checking.
    if (!_tranManager) _tranManager = std::make_unique<NoTranManager>();
    if (!_dicManager) _dicManager = std::make_unique<NoDicManager>();
    _dicManager->setTranManager(_tranManager.get());
    _tranManager->setPref(_pref.get());
    _dicManager->setPref(_pref.get());
    __styleManager->setInitDicsProvider(_dicManager.get());
    // The pane is looked up by name plus the edition's suffix and may be absent, in which case its
    // options are simply not set.
    if (TRDocPrefPane* lexicon = _docPrefController->prefPaneWithDescription(
            QStringLiteral("TRPageLexicon") + edition())) {
        lexicon->setOption(QStringLiteral("__EDITOR__"), QStringLiteral("TRUE"));
        lexicon->setDicManager(_dicManager.get());
    }
    if (TRDocPrefPane* memory =
            _docPrefController->prefPaneWithDescription(QStringLiteral("TRPageMemoryStore"))) {
        memory->setOption(QStringLiteral("__ALT__"), QStringLiteral("FALSE"));
        memory->initDB();
    }
    (void)je;
    // The template database is completed before the current template is applied, and the
    // translation mode and dictionary names are set last, once preferences, panes and styles are
    // in place.
    __styleManager->complementStyleTemplateDatabase();
    __styleManager->applyCurrentStyleTemplate();
    _tranManager->setTranMode();
    _dicManager->setDictName();
}

// ---- Class-wide ----

TUDocument* TUDocument::newDocument() {
    // Making a document is left to a hook in the context; without the hook the answer is null, so
    // callers must check.
    const auto& make = context().newDocument;
    return make ? make() : nullptr;
}

// Three steps: the document set explicitly, then the front of the open list, which is the one
// whose window was main last, and finally the ghost. The result is therefore a valid reference
// even when nothing is open.
TUDocument& TUDocument::currentDocument() {
    TUDocumentContext& c = context();
    if (c.currentDocument) return *c.currentDocument;
    if (!c.openDocuments.isEmpty()) return *c.openDocuments.front();
    return ghostDocument();
}

bool TUDocument::isCurrentDocument() const {
    // Asked without making the ghost document.
    const TUDocumentContext& c = context();
    // The same order as currentDocument(); the two must be changed together.
    if (c.currentDocument) return c.currentDocument == this;
    if (!c.openDocuments.isEmpty()) return c.openDocuments.front() == this;
    return c.ghostDocument.get() == this;
}

void TUDocument::setCurrentDocument(TUDocument* document) { context().currentDocument = document; }
int TUDocument::forceEditMode() { return context().forceEditMode; }
void TUDocument::setForceEditMode(int mode) { context().forceEditMode = mode; }
bool TUDocument::isClearDocumentOnLoadingData() { return context().clearDocumentOnLoadingData; }
void TUDocument::setClearDocumentFlagOnLoadingData(bool clear) {
    context().clearDocumentOnLoadingData = clear;
}

TUDocument& TUDocument::ghostDocument() {
    TUDocumentContext& c = context();
    // The slot is filled only after the constructor has returned. Code run by that constructor
    // must not ask for the ghost document, or for the current one when no other is open, since it
    // would start making a second ghost.
    if (!c.ghostDocument) c.ghostDocument = std::make_unique<TUDocument>(WithoutWindow{});
    return *c.ghostDocument;
}

// Moves the document to the front, which makes it the current one while none is set explicitly. It
// is removed first, so it is listed once: with A, B open, B becoming main gives B, A.
void TUDocument::documentWindowDidBecomeMain(TUDocument* document) {
    if (!document || document->isGhost()) return;
    QList<TUDocument*>& open = context().openDocuments;
    open.removeAll(document);
    open.prepend(document);
}

void TUDocument::setModeAndDict() {
    _tranManager->setTranMode();
    _dicManager->setDictName();
}

// ---- Pair lists and index maps ----

TUDocument::PairList TUDocument::pairsForRange(const wb::TextRange& r) const {
    // Out-of-range requests are cut to what exists: with 5 pairs, a range at 3 of length 10 gives
    // pairs 3 and 4. The end is never below the start, so a negative length gives an empty list.
    const qsizetype start = std::clamp<qsizetype>(r.location, 0, _pairs.size());
    const qsizetype end = std::clamp<qsizetype>(r.end(), start, _pairs.size());
    return _pairs.mid(start, end - start);
}

// The grid index counts only pairs that are not ignored. The pointer stays owned by the lists and
// is good only while the pair remains in one of them.
TUPair* TUDocument::pair(qsizetype gridIndex) const {
    if (gridIndex < 0 || gridIndex >= _pairsOfGrid.size()) return nullptr;
    return _pairsOfGrid[gridIndex].get();
}

// Walks the full list counting the pairs that are not ignored. With A, an ignored pair, B, grid
// index 1 gives 2. A grid index past the last shown pair, or a negative one, gives the size of the
// list, which serves as an end position.
qsizetype TUDocument::actualIndex(qsizetype gridIndex) const {
    qsizetype g = 0;
    for (qsizetype a = 0; a < _pairs.size(); ++a) {
        if (_pairs[a]->isIgnore()) continue;
        if (g == gridIndex) return a;
        ++g;
    }
    return _pairs.size();
}

wb::TextRange TUDocument::actualRange(const wb::TextRange& gridRange) const {
    // The end is the position of the next shown pair, so ignored pairs that follow the last one of
    // the range are included. With A, an ignored pair, B, grid range {0, 1} becomes {0, 2}.
    const qsizetype a = actualIndex(gridRange.location);
    const qsizetype end = actualIndex(gridRange.end());
    return {a, std::max<qsizetype>(end - a, 0)};
}

// Unlike actualIndex(), answers -1 for a grid index that does not exist. The pair is found by
// identity, not by its content.
int TUDocument::actualIndexFromGridIndex(qsizetype gridIndex) const {
    const TUPair* p = pair(gridIndex);
    if (!p) return -1;
    for (qsizetype a = 0; a < _pairs.size(); ++a) {
        if (_pairs[a].get() == p) return int(a);
    }
    return -1;
}

int TUDocument::gridIndexFromActualIndex(qsizetype index) const {
    if (index < 0 || index >= _pairs.size()) return -1;
    return gridIndexFromPair(_pairs[index].get());
}

// A linear search by identity. An ignored pair is not in the grid list and gives -1.
int TUDocument::gridIndexFromPair(const TUPair* p) const {
    if (!p) return -1;
    for (qsizetype g = 0; g < _pairsOfGrid.size(); ++g) {
        if (_pairsOfGrid[g].get() == p) return int(g);
    }
    return -1;
}

int TUDocument::numOfPairs() {
    // The count is cached until something sets it back to -1, so code that changes the pair lists
    // has to do that too.
    if (_numOfPairs < 0) _numOfPairs = int(_pairsOfGrid.size());
    return _numOfPairs;
}

int TUDocument::numOfDisplayedPairs() {
    if (!nowAsyncDisplayPairs()) return numOfPairs();
    // The pairs before the pending range are laid out: the grid index after the last
    // displayed one among them.
    const qsizetype location = std::min(_asyncNeedDisplayPairsRange.location, _pairs.size());
    // Steps back over ignored pairs to the last shown one before the pending range. With A, an
    // ignored pair, B, C and a pending range starting at 2, the search ends at A, grid index 0,
    // and the answer is 1.
    for (qsizetype a = location - 1; a >= 0; --a) {
        if (!_pairs[a]->isIgnore()) return gridIndexFromPair(_pairs[a].get()) + 1;
    }
    return 0;
}

// Takes an index into the full list, not a grid index, as the pending range is kept in those terms
// as well.
bool TUDocument::isPairLayouted(qsizetype index) const {
    if (nowAsyncDisplayPairs() && _asyncNeedDisplayPairsRange.contains(index)) return false;
    return index >= 0 && index < _pairs.size();
}

void TUDocument::updatePairsOfGrid() {
    // Rebuilt in full from _pairs, with both lists sharing the same pair objects. It must run
    // after each change to _pairs or to a pair's ignore state, or grid indexes would point at the
    // wrong pairs.
    _pairsOfGrid.clear();
    _pairsOfGrid.reserve(_pairs.size());
    for (const PairPtr& p : _pairs) {
        if (!p->isIgnore()) _pairsOfGrid.append(p);
    }
    // Only the current document announces the change; others rebuild their list silently.
    if (isCurrentDocument()) {
        wb::NotificationCenter::defaultCenter().post(
            QString::fromLatin1(kTRBookmarkManagerReloadDataNotification), this);
    }
}

// For a pending range {10, 5}, inserting 3 pairs at 4 gives {13, 5}, inserting them at 12 or 15
// gives {10, 8}, and inserting them at 16 changes nothing.
void TUDocument::adjustPendingForInsert(wb::TextRange& pending, qsizetype at, qsizetype n) {
    // Inside the range or at its end the new pairs still wait for their layout; before it
    // they move it.
    if (at < pending.location) {
        pending.location += n;
    } else if (at <= pending.end()) {
        pending.length += n;
    }
}

// Inserts in order from the given position, which is clamped to the list, and stops at the limit
// on shown pairs. Returns how many went in, which can be fewer than were given: null entries are
// skipped, and those from the first refused pair on are left out.
int TUDocument::insertPairs(const PairList& pairs, qsizetype at) {
    at = std::clamp<qsizetype>(at, 0, _pairs.size());
    int displayed = int(_pairsOfGrid.size());
    const bool head = useHeadEditArea();
    const bool tail = useTailEditArea();
    int inserted = 0;
    for (const PairPtr& p : pairs) {
        if (!p) continue;
        // Ignored pairs do not raise the count and get no fonts or colours here.
        if (!p->isIgnore()) {
            ++displayed;
            applyFontsAndColors(*p, head, tail);
        }
        // The pair is counted before the test, so the limit itself can be reached but not passed.
        // With one place left and three shown pairs given, the first goes in, the second brings up
        // the alert, and the third is not looked at.
        if (displayed > kTUMaxSentenceCount) {
            const QString error = QStringLiteral("Error");
            // An empty title; the two lines are the alert's message.
            wb::Alert alert;
            alert.informativeText =
                wb::localizedString(error, QStringLiteral("You can't edit %d over sentense."))
                    .replace(QStringLiteral("%d"), QString::number(kTUMaxSentenceCount)) +
                QLatin1Char('\n') +
                wb::localizedString(error,
                                    QStringLiteral("Sentenses are not inserted over %d sentenses."))
                    .replace(QStringLiteral("%d"), QString::number(kTUMaxSentenceCount));
            wb::showAlert(alert);
            break;
        }
        // Offset by the number inserted so far rather than by the loop position, so skipped null
        // entries leave no gap.
        _pairs.insert(at + inserted, p);
        ++inserted;
    }
    updatePairsOfGrid();
    // A pending range has a meaning only while its timer runs, so an idle one is left alone.
    if (_asyncDisplayPairsTimer->isActive()) {
        adjustPendingForInsert(_asyncNeedDisplayPairsRange, at, inserted);
    }
    if (_asyncUpdatePairsTextColorTimer->isActive()) {
        adjustPendingForInsert(_asyncNeedUpdatePairsTextColorRange, at, inserted);
    }
    _numOfPairs = -1;
    return inserted;
}

// Takes the removed pairs out of a pending range. For pending {10, 5}, removing {2, 3} gives {7,
// 5}, removing {8, 4} gives {8, 3}, and removing {12, 10} gives {10, 2}; a removal wholly behind
// it changes nothing.
void TUDocument::adjustPendingForRemove(wb::TextRange& pending, const wb::TextRange& removed) {
    if (pending.length == 0) return;
    if (removed.end() <= pending.location) {
        pending.location -= removed.length;
        return;
    }
    const qsizetype start = std::max(removed.location, pending.location);
    const qsizetype end = std::min(removed.end(), pending.end());
    if (end <= start) return;
    pending.length -= end - start;
    // The pairs left over move up to where the removal began.
    if (removed.location < pending.location) pending.location = removed.location;
}

void TUDocument::removePairsInRange(const wb::TextRange& range) {
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, _pairs.size());
    const qsizetype end = std::clamp<qsizetype>(range.end(), start, _pairs.size());
    // Built from the clamped ends, so the pending ranges are moved by what was really removed and
    // not by what was asked for.
    const wb::TextRange removed{start, end - start};
    _pairs.remove(start, removed.length);
    updatePairsOfGrid();
    adjustPendingForRemove(_asyncNeedDisplayPairsRange, removed);
    adjustPendingForRemove(_asyncNeedUpdatePairsTextColorRange, removed);
    _numOfPairs = -1;
}

void TUDocument::clearDocument() {
    _pairs.clear();
    _pairsOfGrid.clear();
    // The cached count would still answer the old number.
    _numOfPairs = -1;
}

void TUDocument::applyAreaFontsFromAppPref() {
    const TRAppPreference& app = context().appPref();
    const QString section = QStringLiteral("TRFont");
    // These fonts are set on the class and not on one pair, so they apply to the pairs of every
    // document.
    TUPair::setOrigFont(app.fontForSection(section, QStringLiteral("TROriginal")));
    TUPair::setTranFont(app.fontForSection(section, QStringLiteral("TRTranslate")));
    TUPair::setHeadEditFont(app.fontForSection(section, QStringLiteral("TRHeadEdit")));
    TUPair::setTailEditFont(app.fontForSection(section, QStringLiteral("TRTailEdit")));
}

void TUDocument::makeDummySent() {
    // Adds one pair of empty strings at the end, directly and not through insertPairs(), which is
    // why the grid list and the cached count are brought up to date here.
    _pairs.append(std::make_shared<TUPair>(
        TUPair::pairWithStrings(QString(), QString(), QString(), QString())));
    updatePairsOfGrid();
    applyAreaFontsFromAppPref();
    _numOfPairs = -1;
}

void TUDocument::setPendingRangesForTesting(const std::optional<wb::TextRange>& display,
                                            const std::optional<wb::TextRange>& recolour) {
    // The timer is started along with the range, because insertPairs() and numOfDisplayedPairs()
    // take a range into account only while its timer is active.
    if (display) {
        _asyncDisplayPairsTimer->start();
        _asyncNeedDisplayPairsRange = *display;
    }
    if (recolour) {
        _asyncUpdatePairsTextColorTimer->start();
        _asyncNeedUpdatePairsTextColorRange = *recolour;
    }
}

// ---- Edit modes ----

void TUDocument::applyEditMode(int mode) {
    // All flags are cleared first, so modes 0 and -1 leave them off and no flag survives from an
    // earlier mode.
    __useMultiLang = false;
    __useMultiLangEuro = false;
    __useMultiLangAsia = false;
    __useVerifyTranslation = false;
    if (mode == 0) return;
    if (mode >= 2 && mode <= 6) {
        __useMultiLang = __useMultiLangEuro = true;
        // Modes 2 to 6 give language indexes 0 to 4.
        __indexOfLang = mode - 2;
    } else if (mode >= 7 && mode <= 9) {
        __useMultiLang = __useMultiLangAsia = true;
        // Modes 7 to 9 carry on with indexes 5 to 7, so European and Asian languages share one
        // numbering.
        __indexOfLang = mode - 2;
    } else if (mode == 11) {
        __useVerifyTranslation = true;
    } else if (mode != -1) {
        __useMultiLang = __useMultiLangEuro = true;
    }
}

void TUDocument::initEditMode() {
    __useMultiLang = __useMultiLangEuro = __useMultiLangAsia = __useVerifyTranslation = false;
    // A forced mode of -1 means that none is forced, and the user's preference decides.
    if (context().forceEditMode == -1) {
        initEditModeWithAppPref();
    } else {
        applyEditMode(context().forceEditMode);
    }
}

void TUDocument::initEditModeWithAppPref() {
    __useMultiLang = __useMultiLangEuro = __useMultiLangAsia = __useVerifyTranslation = false;
    const QString mode = context().appPref().stringForSection(
        QStringLiteral("TRSystem"), QStringLiteral("TRNewDocumentEditMode"));
    // The order is significant: the position in the list becomes the language index and has to
    // agree with the numbering in applyEditMode().
    static const QStringList european = {QStringLiteral("French"), QStringLiteral("German"),
                                         QStringLiteral("Spanish"), QStringLiteral("Portuguese"),
                                         QStringLiteral("Italian")};
    static const QStringList asian = {QStringLiteral("Korean"), QStringLiteral("Chinese"),
                                      QStringLiteral("ChineseHK")};
    __indexOfLang = 0;
    if (const qsizetype i = european.indexOf(mode); i >= 0) {
        __useMultiLang = __useMultiLangEuro = true;
        __indexOfLang = int(i);
    } else if (const qsizetype j = asian.indexOf(mode); j >= 0) {
        __useMultiLang = __useMultiLangAsia = true;
        // Asian languages come after the five European ones: Korean gives 5, just as mode 7 does.
        __indexOfLang = int(j) + 5;
    } else if (mode == QStringLiteral("Verify")) {
        __useVerifyTranslation = true;
    }
}

// ---- Life cycle ----

void TUDocument::makeWindowControllers() {
    // Runs postCreated() once at most, however often the window controllers are asked for.
    if (!__pairCon || windowControllerAdded_) return;
    windowControllerAdded_ = true;
    __pairCon->postCreated();
}

void TUDocument::showWindows() {
    if (!__pairCon) return;
    // Remembered before anything is shown, because the steps that belong to a first showing depend
    // on it further down.
    const bool wasVisible = __pairCon->isWindowVisible();
    // Preferences are synchronized before the translation mode and the dictionary names are set
    // again.
    _pref->synchronize();
    _tranManager->setTranMode();
    _dicManager->setDictName();
    // Made the explicit current document just for setDisplay(), so that code reaching for
    // currentDocument() finds this one. Setting null afterwards hands the choice back to the order
    // of the open windows.
    setCurrentDocument(this);
    setDisplay();
    setCurrentDocument(nullptr);
    const QString type = QString::fromLatin1(TRTranslationDocumentType);
    const QStringList extensions = TUFileExtensionsFromType(type);
    if (!fileName().isEmpty() && !extensions.isEmpty()) {
        const QFileInfo info(fileName());
        // Keeps the folder and the name up to its last dot and swaps the extension: in the JE
        // edition "a.b.txt" becomes "a.b.jtf". Only the stored name changes, not a file on disk.
        setFileName(info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') +
                    extensions.front());
    }
    setFileType(type);
    if (wasVisible) {
        __pairCon->updateStylePopup();
    } else {
        __pairCon->showWindow();
        // Puts the document at the front of the open list, so it is the current one from here on.
        documentWindowDidBecomeMain(this);
        if (__pairCon->isSidePanelOpened()) __pairCon->toggleSidePanel();
    }
    __pairCon->adjustItemPosition();
    __pairCon->showIfNeed();
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTRBookmarkManagerReloadDataNotification), this);
    if (!wasVisible) __pairCon->startObservingTimers();
    if (TUPairView* view = __pairCon->pairView()) view->updateShadingPaneIfNeed();
}

// True for an untouched, untitled document that is not the ghost.
bool TUDocument::isVisibleNewDocument() const {
    if (isDocumentEdited() || !fileName().isEmpty()) return false;
    return !isGhost();
}

void TUDocument::initWithContentsOfFile(const QString& path, const QString& type,
                                        int openDocumentActionType) {
    // Only the name and type are recorded; the contents are not read here.
    setFileName(path);
    setFileType(type);
    // Action type 1 turns the document into one of the program's own type: the name keeps its
    // folder and base but gets the edition's extension. Other action types keep path and type as
    // given.
    if (openDocumentActionType == 1) {
        const QString own = QString::fromLatin1(TRTranslationDocumentType);
        const QStringList extensions = TUFileExtensionsFromType(own);
        const QFileInfo info(path);
        if (!extensions.isEmpty()) {
            setFileName(info.path() + QLatin1Char('/') + info.completeBaseName() +
                        QLatin1Char('.') + extensions.front());
        }
        setFileType(own);
    }
}

bool TUDocument::saveDocument() {
    const QFileInfo info(fileName());
    TUDocumentContext& c = context();
    // Writes in place only when the name refers to an existing file that is not a directory. An
    // untitled document, or one whose file has since disappeared, goes to the save-as hook. A hook
    // that is not installed counts as a failed save.
    if (!fileName().isEmpty() && info.exists() && !info.isDir()) {
        return c.documentWriter ? c.documentWriter(*this, fileName(), fileType()) : false;
    }
    return c.saveDocumentAs ? c.saveDocumentAs(*this) : false;
}

bool TUDocument::validateMenuItem(const QString& action) const {
    // While the one modal session runs (a load or division in progress) nothing is enabled.
    if (TRModalSession::sharedModalSession().isRunning()) return false;
    static const QStringList blocked = {QStringLiteral("saveDocument:"),
                                        QStringLiteral("saveDocumentAs:"),
                                        QStringLiteral("saveText:"),
                                        QStringLiteral("createMailWithText:"),
                                        QStringLiteral("createMailWithTableOfPairs:"),
                                        QStringLiteral("runPageLayout:"),
                                        QStringLiteral("printDocument:"),
                                        QStringLiteral("doPrintOriginal:"),
                                        QStringLiteral("doPrintTranslate:"),
                                        QStringLiteral("doPrintEnglishTranslate:"),
                                        QStringLiteral("doPrintVerifyTranslate:")};
    // While the editor reports a loop, the saving, mailing and printing actions listed above are
    // off; other actions stay enabled.
    if (__pairCon && __pairCon->isLoop() && blocked.contains(action)) return false;
    return true;
}

wb::PlistDict TUDocument::fileAttributesToWriteToFile(const QString&, const QString&) const {
    return wb::PlistDict();
}

// ---- Undo ----

void TUDocument::postCommand(std::unique_ptr<TUCommand> command, bool clearUndo) {
    // Takes ownership of the command and passes it on to the stack; a null command is ignored and
    // leaves the history untouched, even when clearing was asked for.
    if (!command) return;
    // Cleared before the push, so the new command becomes the only one that can be undone.
    if (clearUndo) undoManager().clear();
    // The stack's first redo runs doIt (perform:).
    undoManager().push(command.release());
}

// The last step of the round from the stack: TUCommand::undo() and redo() call these two, which
// run the command's own work.
void TUDocument::undoCommand(TUCommand& command) { command.undoIt(); }
void TUDocument::redoCommand(TUCommand& command) { command.doIt(); }

TRStyleSetupSheet* TUDocument::styleSetupSheet() {
    // Made on first use and then kept. The document owns it, so callers must not delete the
    // returned pointer.
    if (!__styleSetupSheet) __styleSetupSheet = TRStyleSetupSheet::make(*this);
    return __styleSetupSheet.get();
}
