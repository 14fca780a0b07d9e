// Word choice: correspondence, the translation-word and part-of-speech lists, learning, and the
// editor's commands that lead there.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "wb/edition.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tuwordchoice.h"
#include "wb/editor/tuwordlistcon.h"
#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/trdocpreference.h"
#include "wb/trsentence.h"
#include "wb/tudocument.h"

namespace wb::editor {

namespace {

const QString kMessage = QStringLiteral("Message");
const QString kProduct = QStringLiteral("Product");

// Translation status origins (the mask 0x0F00).
constexpr uint16_t kOriginMask = 0x0F00;
constexpr uint16_t kOriginExact = 512;
constexpr uint16_t kOriginSimilar = 1024;

bool isEJ() { return wb::Edition::current() == wb::EditionKind::EJ; }

// A localized format with one "%@", filled through QString::arg.
QString fillFormat(const QString& format, const QString& value) {
    QString f = format;
    // A text without the placeholder still shows the value, appended after a space, so a
    // translation of the format that lost its "%@" loses no information.
    if (!f.contains(QLatin1String("%@"))) return f + u' ' + value;
    return f.replace(QLatin1String("%@"), QLatin1String("%1")).arg(value);
}

// A whole copy of a record, analysis data and attributes included.
TRSentence copyRecord(const TRSentence& sentence) {
    TRSentence copy(&sentence);
    // The analysis data is handed over with its own size, and an empty block is skipped so that
    // setInfoData is not called with nothing to store.
    const QByteArray info = sentence.infoData();
    if (!info.isEmpty()) copy.setInfoData(info, uint32_t(info.size()));
    copy.setTranAttributes(sentence.tranAttributes());
    return copy;
}

// One factory is shared by every TUWordChoice. It lives inside the function, so it is built on
// first use, and it stays empty until setEngineFactory fills it; engine() tests for that before
// calling it.
TUWordEngineFactory& engineFactory() {
    static TUWordEngineFactory factory;
    return factory;
}

}  // namespace

// ---- Rules ----

bool TUIsMatchTransMem(uint16_t status) {
    // The lock and hidden bits share the field: a locked exact hit reads 514.
    const uint16_t origin = status & kOriginMask;
    // The masked value must equal one origin exactly. 514 & 0x0F00 gives 512 and matches; 1536,
    // with both origin bits set, equals neither constant and does not.
    return origin == kOriginExact || origin == kOriginSimilar;
}

// Only the first entry is examined: a learned choice is recognised by the code "02" at the head of
// the list. An empty list counts as nothing learned.
bool TUExistLearnWord(const QStringList& list) {
    return !list.isEmpty() && list.first().startsWith(QLatin1String("02"));
}

// List entries carry a two-character code of digits or capital letters in front of the text.
// "02run" gives "run", while "run" comes back unchanged. An entry of exactly two characters is
// kept whole, so the result is not empty unless the entry was.
QString TUWordListEntryName(const QString& entry) {
    auto code = [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); };
    if (entry.size() > 2 && code(entry[0]) && code(entry[1])) return entry.mid(2);
    return entry;
}

// The name is compared with the localized text of each key, so it must be in the same language as
// the "Localizable" table and already stripped of its list code. The ids depend on the direction:
// FUKUSHI is 3 in the first table and 4 in the second. An unknown name gives -1.
int TUHinshiID(const QString& name, bool ej) {
    struct Key {
        const char* key;
        int id;
    };
    // Several keys share an id, as JIDOUSHI and KAKO-BUNSHI both give 1. Should two keys have the
    // same localized text, the earlier one wins.
    static const Key kEJ[] = {
        {"MEISHI", 0},
        {"JIDOUSHI", 1},
        {"TADOUSHI", 1},
        {"DOUSHI-GENKEI", 1},
        {"DOUSHI", 1},
        {"DOUMEISHI", 1},
        {"KAKO-BUNSHI", 1},
        {"GENZAI-BUNSHI", 1},
        {"KEIYOUSHI", 2},
        {"FUKUSHI", 3},
        {"FUKUSHIKU", 3},
        {"ZENCHISHIKU", 3},
        {"JUUZOKU-SETSUZOKUSHI", 4},
        {"ZENCHISHI", 5},
        {"TANI", 6},
    };
    static const Key kJE[] = {
        {"MEISHI", 0},  {"DOUSHI", 1},    {"KEIYOUSHI", 2},   {"KEIYOUDOUSHI", 3},
        {"FUKUSHI", 4}, {"KAKUJOSHI", 5}, {"RENTAIJOSHI", 6},
    };
    const QString table = QStringLiteral("Localizable");
    // Generic because the two tables have different lengths and so different array types.
    auto find = [&](const auto& keys) {
        for (const Key& k : keys)
            if (wb::localizedString(table, QString::fromLatin1(k.key)) == name) return k.id;
        return -1;
    };
    return ej ? find(kEJ) : find(kJE);
}

// Finds the first run whose underline attribute is set and not zero. The range is written only on
// success, so a caller's value survives a false answer; null may be passed when just the answer
// matters.
bool TUSearchStringUnderlineAttribute(const wb::AttributedText& text, wb::TextRange* range) {
    const QString key = QString::fromLatin1(kTUUnderlineAttributeName);
    for (qsizetype i = 0; i < text.length();) {
        wb::TextRange run;
        const QVariant v = text.attributeAt(key, i, &run);
        if (v.isValid() && v.toInt() != 0) {
            if (range) *range = run;
            return true;
        }
        // Jumps over the whole run just examined. The i + 1 guarantees progress even if the
        // reported run is empty or ends at or before i, which would otherwise loop forever.
        i = std::max(i + 1, run.end());
    }
    return false;
}

// Converts a UTF-16 position into a byte offset in the Shift-JIS form of the text. In "aあb"
// position 2 gives byte 3: one byte for "a", two for "あ".
int TUSjisBytePosition(const QString& text, int position) {
    wb::text::OffsetMap map;
    // Only the offset map is wanted here; the converted bytes are dropped.
    unicode2sjis(text, &map);
    uint32_t byte = 0;
    for (const auto& b : map.boundaries) {
        // The last boundary at or before the position wins, so a position inside a character falls
        // back to its start and one past the end takes the last boundary. A negative position
        // gives 0. The early break relies on the boundaries being in ascending order.
        if (position < 0 || b.unit > uint32_t(position)) break;
        byte = b.byte;
    }
    return int(byte);
}

// Builds the option bits for the translation-word list. With learned true, hinshiID 1, hinshiCount
// 3, canLearn true and showAll true, the result has 0x03, the register line and the delete line,
// but no learn box: showing all words suppresses it, and styleLearn then has no effect.
long TUYakugoListOption(bool learned, int hinshiID, int hinshiCount, bool canLearn, bool showAll,
                        bool styleLearn) {
    long option = 0;
    if (hinshiCount >= 2) option |= 0x03;
    if (hinshiID >= 0) option |= kTUWordListRegisterLine;
    if (canLearn && !showAll) {
        option |= kTUWordListEnableLearn;
        if (styleLearn) option |= kTUWordListCheckLearn;
    }
    if (learned) option |= kTUWordListDeleteLearnLine;
    return option;
}

// Unlike the translation-word list, this one carries its change line in every case and does not
// check the learn box in advance.
long TUHinshiListOption(bool canLearn, bool learned) {
    long option = kTUWordListHinshi | kTUWordListChangeLine;
    if (canLearn) option |= kTUWordListEnableLearn;
    if (learned) option |= kTUWordListDeleteLearnLine;
    return option;
}

// ---- Hooks ----

TUWordListAnswer TUWordChoiceHooks::runWordList(QWidget* parent, const TUWordListRequest& request) {
    TUWordListCon panel(parent);
    // A height of zero or less means the request names none, and the panel keeps its own.
    if (request.fontHeight > 0) panel.setFontHeight(request.fontHeight);
    panel.setWordList(request.entries, request.at, request.option);
    TUWordListAnswer answer;
    answer.code = panel.showDialog();
    answer.learn = panel.wantLearn();
    return answer;
}

void TUWordChoiceHooks::beep() { QApplication::beep(); }

// ---- TUWordChoice ----

TUWordChoice::TUWordChoice(TUPairCon& con)
    : con_(con), hooks_(std::make_unique<TUWordChoiceHooks>()) {}

TUWordChoice::~TUWordChoice() = default;

// Replaces the factory for all instances at once. Engines already handed out are not touched,
// since engine() asks the factory again on each call.
void TUWordChoice::setEngineFactory(TUWordEngineFactory factory) {
    engineFactory() = std::move(factory);
}

void TUWordChoice::setHooks(std::unique_ptr<TUWordChoiceHooks> hooks) {
    // Null brings back the default hooks, so hooks_ stays non-null and the other methods can call
    // it without a test.
    hooks_ = hooks ? std::move(hooks) : std::make_unique<TUWordChoiceHooks>();
}

std::unique_ptr<TUWordEngine> TUWordChoice::engine() {
    // Null when no factory is set, and possibly from the factory itself; each caller must test the
    // result before taking a hold.
    return engineFactory() ? engineFactory()(con_.document()) : nullptr;
}

// Showing all words exists for the EJ edition alone. Elsewhere the state reads false whatever the
// hooks say, and the setter below ignores the request.
bool TUWordChoice::isYakugoShowAllState() const { return isEJ() && hooks_->isYakugoShowAllState(); }

void TUWordChoice::setYakugoShowAllState(bool on) {
    if (isEJ()) hooks_->setYakugoShowAllState(on);
}

void TUWordChoice::message(const QString& key, const QString& table) {
    TUMessage(con_.window(), key, table);
}

void TUWordChoice::later(const std::function<void()>& f) {
    // A command scheduled after the list closed runs 0.01 s later, on the window's thread.
    QObject* context =
        con_.window() ? con_.window() : static_cast<QObject*>(QCoreApplication::instance());
    // The context object ties the call to its lifetime: if the window is destroyed before the
    // timer fires, Qt drops the call. Without a window the application object takes that part.
    QTimer::singleShot(10, context, f);
}

// Asks the engine which words correspond to the one at the position, and leaves the outcome in
// currWordNo_ and equiv_ for selectYakugo, selectHinshi and the highlighting callers. The ranges
// come back as one flat list, originals first, to be split by the counts in equiv_. True means the
// engine answered, even if it found no range.
bool TUWordChoice::yakugoTaiou(const TUGrid& grid, int position, QList<wb::TextRange>* ranges) {
    TUPair* pair = con_.getPair(grid.y);
    // The old message is cleared before the checks, so it does not outlive a request that is
    // refused silently.
    con_.clearMessage();
    if (ranges) ranges->clear();
    if (!pair || (grid.x != kTUColumnOriginal && grid.x != kTUColumnTranslation)) return false;
    if (pair->origString().isEmpty() && pair->tranString().isEmpty()) {
        message(QStringLiteral("There are no sentences for corresponding words."), kMessage);
        return false;
    }
    if (!pair->translated()) {
        message(QStringLiteral("Unable link"), kMessage);
        // Both counts go to zero and the part of speech to unknown, so that the numbers of an
        // earlier word are not applied to a sentence without a translation.
        equiv_ = {0, 0, -1};
        return false;
    }
    if (TUIsMatchTransMem(pair->status())) {
        message(QStringLiteral("Match TransMem"), kProduct);
        return false;
    }
    const bool tranSide = grid.x == kTUColumnTranslation;
    const QString sideText = tranSide ? pair->tranString() : pair->origString();
    // The engine takes the word's place as a Shift-JIS byte offset, while the editor counts UTF-16
    // units. Passing the position unconverted would pick the wrong word after any two-byte
    // character.
    const int bytePosition = TUSjisBytePosition(sideText, position);
    QList<wb::TextRange> orig, tran;
    QStringList names;
    int word = -1;
    std::unique_ptr<TUWordEngine> e = engine();
    if (!e) {
        message(QStringLiteral("Unable link"), kMessage);
        return false;
    }
    {
        // The sentence restored and its word asked about in one hold: a translation on
        // another thread cannot slip in between.
        std::unique_ptr<TUWordEngineHold> hold = e->hold();
        const int result = hold->getEquivOrigRanges(orig, tran, tranSide ? 1 : 0, bytePosition,
                                                    &word, pair->sentence());
        // Stored before the result is checked: word starts at -1, so a failing call that sets
        // nothing leaves -1 here and not the number of an earlier word.
        currWordNo_ = word;
        if (result != 0) {
            message(QStringLiteral("Unable link"), kMessage);
            return false;
        }
        if (hold->hinshiList(names, word) < 0) return false;
    }
    // The view highlights 6 ranges: the engine may report more, so the copy is bounded and
    // the counts follow what was copied.
    const int kept = TUPairView::kTaiouRangeMax;
    // The original side is served first and the translation gets what is left: with 4 original and
    // 5 translation ranges, 4 and 2 are kept.
    const int origCount = int(std::min<qsizetype>(orig.size(), kept));
    const int tranCount = int(std::min<qsizetype>(tran.size(), kept - origCount));
    equiv_.origCount = origCount;
    equiv_.tranCount = tranCount;
    if (ranges) {
        *ranges << orig.mid(0, origCount);
        *ranges << tran.mid(0, tranCount);
    }
    QString text = wb::localizedString(kMessage, QStringLiteral("Linked words."));
    // Stays -1 when the engine names no part of speech or TUHinshiID does not know it;
    // TUYakugoListOption then leaves out the register line.
    equiv_.hinshiID = -1;
    if (!names.isEmpty()) {
        const QString name = TUWordListEntryName(names.first());
        text += u' ' + fillFormat(wb::localizedString(kMessage,
                                                      QStringLiteral("The part of speech is %@.")),
                                  name);
        equiv_.hinshiID = TUHinshiID(name, isEJ());
    }
    TUMessage(con_.window(), text);
    // No original range means there is no keyword to look up, but the correspondence itself
    // succeeded.
    if (origCount == 0) return true;
    // The dictionary pane looks the word up.
    wb::TextRange r = orig.first();
    QString source = pair->origString();
    // The lookup normally uses the original word, even for a click in the translation. Only with
    // that pane active does a click on the translation side look up the translated word, and then
    // the range must be cut from the translation string.
    if (hooks_->isMorvPaneActive() && tranSide) {
        if (tranCount == 0) return true;
        r = tran.first();
        source = pair->tranString();
    }
    // Guards the cut: a range that is empty or reaches past the current text starts no search.
    if (r.location >= 0 && r.length > 0 && r.end() <= source.size())
        hooks_->searchKeywordAsync(source.mid(r.location, r.length));
    return true;
}

// Repeats the correspondence from a position in the original text, whichever column is being
// edited. finishChoice uses it to restore the highlight after the sentence has been translated
// again.
void TUWordChoice::yakugoTaiouByOriginal(int position) {
    TUPairView* view = con_.gridView();
    if (!view) return;
    view->resetTaiou();
    const TUGrid edit = view->editGrid();
    QList<wb::TextRange> ranges;
    if (yakugoTaiou(TUMakeGrid(kTUColumnOriginal, edit.y), position, &ranges)) {
        hooks_->setupListAsync(isYakugoShowAllState(), currWordNo_);
        // The counts tell the view where the flat list splits. The second call names the column
        // opposite the edited one, where the counterpart is to be shown.
        view->setTaiou({equiv_.origCount, equiv_.tranCount}, ranges);
        view->setTaiou(TUMakeGrid(
            edit.x == kTUColumnOriginal ? kTUColumnTranslation : kTUColumnOriginal, edit.y));
    } else {
        hooks_->clearYakugoView();
    }
}

// Shows the translation words for currWordNo_ and applies the choice, so a correspondence must
// have been found first. chooseYakugo reads the answer: 1 marks the document changed, 0 shows a
// failure message, and -1 stays silent because the other list is about to open.
int TUWordChoice::selectYakugo(const QPoint& at) {
    TUPairView* view = con_.gridView();
    if (!view || TUIsNilGrid(view->editGrid())) return 0;
    const int row = view->editGrid().y;
    TUPair* pair = con_.getPair(row);
    if (!pair || con_.checkDirty(row)) return 0;
    std::unique_ptr<TUWordEngine> e = engine();
    if (!e) return 0;
    const bool showAll = isYakugoShowAllState();
    QStringList words;
    int hinshiCount = 0;
    bool canLearn = false;
    {
        // The hold ends with this block, before the panel opens, so the engine is not kept from
        // other threads while the user decides. The price is that its state must be loaded again
        // after the choice.
        std::unique_ptr<TUWordEngineHold> hold = e->hold();
        if (hold->setInfoWithSentence(pair->sentence()) < 0) return 0;
        QStringList names;
        if (hold->hinshiList(names, currWordNo_) >= 0) hinshiCount = int(names.size());
        words = hold->yakugoListOfWordNum(currWordNo_, showAll);
        // Learning is offered only if there is a word to learn.
        canLearn = !words.isEmpty() && hold->canLearn();
    }
    // An empty list opens no panel; the beep tells the user that the request arrived.
    if (words.isEmpty()) {
        con_.clearMessage();
        hooks_->beep();
        return 0;
    }
    const QString section =
        isEJ() ? QStringLiteral("TRDictionaryEJ") : QStringLiteral("TRDictionaryJE");
    const bool styleLearn =
        con_.document().pref().boolForSection(section, QStringLiteral("TRLearn"));
    TUWordListRequest request;
    request.entries = words;
    request.at = at;
    // The learned flag comes from the list itself, the part of speech from the last
    // correspondence. equiv_ must therefore still belong to the word in currWordNo_.
    request.option = TUYakugoListOption(TUExistLearnWord(words), equiv_.hinshiID, hinshiCount,
                                        canLearn, showAll, styleLearn);
    const std::optional<QFont> font =
        view->editGrid().x == kTUColumnOriginal ? TUPair::origFont() : TUPair::tranFont();
    // The list follows the text size of the edited column: the font set for that side if there is
    // one, otherwise the default of the area.
    request.fontHeight =
        QFontMetricsF(font.value_or(TUPair::fontOfArea(view->editGrid().x))).height();
    int result = 0, wordPosition = 0;
    const std::optional<TUWordListAnswer> chosen =
        runList(*view, *pair, row, request, true, &result, &wordPosition);
    if (!chosen) return result;
    const TUWordListAnswer& answer = *chosen;
    // The choice works on a copy of the record: a failing engine call leaves the pair as it was.
    TRSentence record = copyRecord(pair->sentence());
    {
        // A new hold may find the engine working on another sentence, so the record is loaded
        // again before anything is chosen.
        std::unique_ptr<TUWordEngineHold> hold = e->hold();
        if (hold->setInfoWithSentence(record) < 0) return 0;
        // The result is dropped on purpose: the list is requested again with the same showAll as
        // the one shown, because the chosen code refers to that list.
        hold->yakugoListOfWordNum(currWordNo_, showAll);
        hold->setLearn(answer.learn);
        if (hold->setWordOfWordNum(currWordNo_, answer.code) != 0) return 0;
        if (hold->getSentenceAfterTranslate(record) != 0) return 0;
    }
    // Reached only after both the choice and the new translation succeeded; until here the changes
    // lived in the copy.
    pair->setSentence(std::move(record));
    return finishChoice(*pair, row, wordPosition, answer.learn);
}

// Runs the panel for both lists. A returned answer means an entry was chosen, with wordPosition
// set; nullopt means the panel ended otherwise and result holds what the caller must return.
// otherIsHinshi says which list the change line leads to.
std::optional<TUWordListAnswer> TUWordChoice::runList(TUPairView& view, TUPair& pair, int row,
                                                      const TUWordListRequest& request,
                                                      bool otherIsHinshi, int* result,
                                                      int* wordPosition) {
    yakugoPanelOpened_ = true;
    // The lock and the flag above cover just the time the panel is open. Both are undone before
    // the answer is examined, so none of the returns below can leave them set.
    hooks_->setDrawerLocked(true);
    const TUWordListAnswer answer = hooks_->runWordList(view.window(), request);
    yakugoPanelOpened_ = false;
    hooks_->setDrawerLocked(false);
    if (answer.code == kTUWordListChange) {
        // The other list opens from the timer, after the current selection has returned, so the
        // two do not nest. The guarded pointer covers a view destroyed in the meantime, and the
        // editor may have closed as well.
        QPointer<TUPairView> v(&view);
        later([this, v, otherIsHinshi] {
            if (!v || !v->editor()) return;
            if (otherIsHinshi)
                chooseHinshi(*v);
            else
                chooseYakugo(*v);
        });
        *result = -1;
        return std::nullopt;
    }
    // The remaining negative codes are commands or a plain close; codes from zero up are entries
    // of the list.
    if (answer.code < 0) {
        *result = afterPanelClosed(answer.code, row) ? 1 : 0;
        return std::nullopt;
    }
    // The position to restore later is the first underlined run of the original, else the first
    // highlighted original range, else 0.
    wb::TextRange run;
    *wordPosition = TUSearchStringUnderlineAttribute(pair.originalString(), &run)
                        ? int(run.location)
                        : (view.taiouNum().first > 0 ? int(view.taiouRanges().first().location) : 0);
    // Must come after the position is worked out, since that may read the highlighted ranges this
    // call resets.
    view.resetTaiou();
    return answer;
}

// The part-of-speech counterpart of selectYakugo, with the same answers and the same two holds
// around the panel. The new part of speech makes the engine choose a word again, so the whole
// sentence is fetched anew.
int TUWordChoice::selectHinshi(const QPoint& at) {
    TUPairView* view = con_.gridView();
    if (!view || TUIsNilGrid(view->editGrid())) return 0;
    const int row = view->editGrid().y;
    TUPair* pair = con_.getPair(row);
    if (!pair || con_.checkDirty(row)) return 0;
    std::unique_ptr<TUWordEngine> e = engine();
    if (!e) return 0;
    QStringList names;
    bool canLearn = false;
    {
        std::unique_ptr<TUWordEngineHold> hold = e->hold();
        if (hold->setInfoWithSentence(pair->sentence()) < 0) return 0;
        // Anything a failing call left in the list is thrown away, so failure and an empty list
        // take the same path below.
        if (hold->hinshiList(names, currWordNo_) < 0) names.clear();
        canLearn = !names.isEmpty() && hold->canLearn();
    }
    if (names.isEmpty()) {
        con_.clearMessage();
        hooks_->beep();
        return 0;
    }
    TUWordListRequest request;
    request.entries = names;
    request.at = at;
    request.option = TUHinshiListOption(canLearn, TUExistLearnWord(names));
    int result = 0, wordPosition = 0;
    const std::optional<TUWordListAnswer> chosen =
        runList(*view, *pair, row, request, false, &result, &wordPosition);
    if (!chosen) return result;
    const TUWordListAnswer& answer = *chosen;
    TRSentence record = copyRecord(pair->sentence());
    {
        std::unique_ptr<TUWordEngineHold> hold = e->hold();
        if (hold->setInfoWithSentence(record) < 0) return 0;
        // The forgetting has to precede setHinshiOfWordNum, while the word still has its old part
        // of speech. EJ forgets through the word code -1, the other direction through delLearn, as
        // in afterPanelClosed.
        if (answer.learn) {
            // The learned translation word belongs to the old part of speech.
            if (isEJ())
                hold->setWordOfWordNum(currWordNo_, -1);
            else
                hold->delLearn(QString());
        }
        hold->setLearn(answer.learn);
        if (hold->setHinshiOfWordNum(currWordNo_, answer.code) != 0) return 0;
        if (hold->getSentenceAfterTranslate(record) != 0) return 0;
    }
    pair->setSentence(std::move(record));
    return finishChoice(*pair, row, wordPosition, answer.learn);
}

// Shared end of both selections, once the pair holds its new sentence. The pair's translation is
// synchronised first, because the correspondence, the tail column and the redisplay all work from
// it.
int TUWordChoice::finishChoice(TUPair& pair, int row, int wordPosition, bool learn) {
    pair.syncPairTran(true);
    yakugoTaiouByOriginal(wordPosition);
    TUDocument& document = con_.document();
    // The tail column is derived from the translation that has just changed, so it is refreshed
    // too: by the verifying hook, or by translating again after the engine settings are updated.
    if (document.useTailEditArea()) {
        if (document.useVerifyTranslation()) {
            hooks_->verifyTranslatePair(pair, false);
        } else {
            document.updateSoapEngine();
            document.translateToTailEdit(pair);
        }
    }
    con_.forceDisplayPairAtIndex(row);
    // A chosen word that was not learned is kept by locking the pair against a later run.
    if (!learn) pair.setLock(true);
    if (TUPairView* view = con_.gridView()) {
        view->changeEditorFrame();
        view->viewport()->update();
    }
    wb::NotificationCenter::defaultCenter().post(
        QStringLiteral("TRWorkSpaceRefreshActiveViewIfAutoNotification"),
        static_cast<::TUPairCon*>(&con_));
    return 1;
}

// Handles a panel closed without a chosen entry. runList turns true into 1 and false into 0.
bool TUWordChoice::afterPanelClosed(int code, int /*row*/) {
    TUPairView* view = con_.gridView();
    switch (code) {
        case kTUWordListRegister:
        case kTUWordListLookUp: {
            const QString selector = code == kTUWordListRegister ? QStringLiteral("doRegister:")
                                                                 : QStringLiteral("doEiwa:");
            // The command runs after the panel has gone and goes through the view like any editor
            // command. The guarded pointer makes it a no-op if the view is destroyed first.
            QPointer<TUPairView> v(view);
            later([v, selector] {
                if (v) v->doCommand(selector, nullptr);
            });
            return false;
        }
        case kTUWordListDeleteLearned: {
            std::unique_ptr<TUWordEngine> e = engine();
            if (!e) return true;
            // Starts as a failure in both directions, so a missing pair or a sentence the engine
            // refuses brings no message about removed learning.
            int result = -1;
            {
                std::unique_ptr<TUWordEngineHold> hold = e->hold();
                TUPair* pair = view ? con_.getPair(view->editGrid().y) : nullptr;
                if (pair && hold->setInfoWithSentence(pair->sentence()) >= 0)
                    result = isEJ() ? hold->setWordOfWordNum(currWordNo_, -1)
                                    : hold->delLearn(QString());
            }
            // The Japanese-to-English engine's forgetting answers 0 for a learned choice it
            // removed; another answer removed nothing.
            if (isEJ() ? result >= 0 : result == 0) message(QStringLiteral("Removed learning"), kMessage);
            return true;
        }
        default:
            return true;
    }
}

// ---- The editor's commands ----

int TUWordChoice::commandIndex(TUPairView& view) const {
    const TUEditView* editor = view.editor();
    if (!editor) return 0;
    const QTextCursor c = editor->textCursor();
    // With a selection, the editor translates its start into the index of the clicked character;
    // otherwise the caret position is used.
    return c.hasSelection() ? editor->clickedIndex(c.selectionStart()) : c.position();
}

// The character's point is relative to the editor's viewport, while the panel is placed in screen
// coordinates. Without an editor the result is a null point.
QPoint TUWordChoice::screenPointForIndex(TUPairView& view, int index) const {
    TUEditView* editor = view.editor();
    if (!editor) return {};
    return editor->viewport()->mapToGlobal(editor->pointForCharIndex(index));
}

// The command form: it works from the caret, shows the highlight itself and returns true only if a
// correspondence was found. In the remaining cases that pass the checks it falls back to a keyword
// search for the selected text.
bool TUWordChoice::yakugoTaiou(TUPairView& view) {
    if (!view.editor()) return false;
    const TUGrid g = view.editGrid();
    if (g.x == kTUColumnHeadEdit || con_.document().useMultiLangAsia()) return false;
    const bool verify = con_.document().useVerifyTranslation();
    if (g.x == kTUColumnTailEdit && !verify) return false;
    const int index = commandIndex(view);
    view.resetTaiou();
    if (g.x == kTUColumnOriginal || g.x == kTUColumnTranslation) {
        QList<wb::TextRange> ranges;
        if (yakugoTaiou(g, index, &ranges)) {
            hooks_->setupListAsync(isYakugoShowAllState(), currWordNo_);
            view.setTaiou({equiv_.origCount, equiv_.tranCount}, ranges);
            view.setTaiou(TUMakeGrid(
                g.x == kTUColumnTranslation ? kTUColumnOriginal : kTUColumnTranslation, g.y));
            view.viewport()->update();
            return true;
        }
        // The lists belong to a word that no longer corresponds. Control then goes on to the
        // keyword search instead of returning.
        hooks_->clearYakugoView();
    }
    const wb::TextRange selected = view.selectedRange();
    const QString text = view.editor()->toPlainText();
    hooks_->searchKeywordAsync(text.mid(selected.location, selected.length));
    return false;
}

void TUWordChoice::searchKeywordWithSelectedText(TUPairView& view) {
    if (!view.editor()) return;
    const TUGrid g = view.editGrid();
    const bool asia = con_.document().useMultiLangAsia();
    const bool verify = con_.document().useVerifyTranslation();
    // The head column is refused in both directions, and the tail column unless translations are
    // being verified.
    bool refused = g.x == kTUColumnHeadEdit || (g.x == kTUColumnTailEdit && !verify);
    if (isEJ()) {
        // Here the Asian multi-language mode rules out every column; in the other direction it
        // rules out only the translation.
        refused = refused || asia;
        if (!asia && (g.x == kTUColumnOriginal || g.x == kTUColumnTranslation))
            hooks_->clearYakugoView();
    } else {
        refused = refused || (asia && g.x == kTUColumnTranslation);
        // The original and the translation: the lists of a word there are stale now.
        if (!refused && !asia && g.x != kTUColumnHeadEdit && g.x != kTUColumnTailEdit)
            hooks_->clearYakugoView();
    }
    if (refused) {
        // The refusal names the area by the document's language string, filled into the localized
        // sentence.
        hooks_->refuseKeywordSearch(
            fillFormat(wb::localizedString(
                           kMessage, QStringLiteral("We can not search a keyword in %@ area.")),
                       con_.document().langString()));
        return;
    }
    const wb::TextRange selected = view.selectedRange();
    hooks_->searchKeywordAsync(
        view.editor()->toPlainText().mid(selected.location, selected.length));
}

void TUWordChoice::chooseYakugo(TUPairView& view) {
    if (!view.editor()) return;
    const int answer = selectYakugo(screenPointForIndex(view, commandIndex(view)));
    // An answer of -1 matches neither branch: the part-of-speech list is already scheduled, and a
    // message would be premature.
    if (answer == 1) {
        view.viewport()->update();
        con_.document().updateChangeCount(wb::DocumentBase::ChangeType::Done);
    } else if (answer == 0) {
        message(QStringLiteral("Unable change word"), kMessage);
    }
}

void TUWordChoice::chooseHinshi(TUPairView& view) {
    if (!view.editor()) return;
    const int answer = selectHinshi(screenPointForIndex(view, commandIndex(view)));
    if (answer == 1) {
        view.viewport()->update();
        con_.document().updateChangeCount(wb::DocumentBase::ChangeType::Done);
    } else if (answer == 0) {
        message(QStringLiteral("Unable change POS"), kMessage);
    }
}

// Does nothing without a highlight, so the show-all state is left alone in that case.
void TUWordChoice::noTaiou(TUPairView& view) {
    if (!view.isInTaiou()) return;
    view.resetTaiou();
    setYakugoShowAllState(false);
    view.viewport()->update();
}

// Unlike noTaiou, this resets the show-all state even without a view or a highlight, and leaves
// repainting to the caller.
void TUWordChoice::dropCorrespondence() {
    if (TUPairView* view = con_.gridView()) view->resetTaiou();
    setYakugoShowAllState(false);
}

void TUWordChoice::doYakugoTaiou() {
    if (TUPairView* view = con_.gridView(); view && view->editor()) yakugoTaiou(*view);
}

void TUWordChoice::doChooseYakugo(bool shift) {
    TUPairView* view = con_.gridView();
    if (!view || !view->editor()) return;
    // The list needs the word number that the correspondence sets, so a failed search ends the
    // command here.
    if (!yakugoTaiou(*view)) return;
    if (shift)
        chooseHinshi(*view);
    else
        chooseYakugo(*view);
}

void TUWordChoice::doChooseHinshi() {
    TUPairView* view = con_.gridView();
    if (!view || !view->editor()) return;
    yakugoTaiou(*view);
    chooseHinshi(*view);
}

// Returns whether the selector belongs to word choice, not whether the command succeeded. The
// outcome goes to answer, which is left untouched for a foreign selector and is true for all
// commands but "yakugoTaiou:", which reports its own result.
bool TUWordChoice::performEditorCommand(TUPairView& view, const QString& selector, bool* answer) {
    bool result = true;
    if (selector == QLatin1String("yakugoTaiou:")) {
        result = yakugoTaiou(view);
    } else if (selector == QLatin1String("searchKeywordWithSelectedText:")) {
        searchKeywordWithSelectedText(view);
    } else if (selector == QLatin1String("chooseYakugo:")) {
        chooseYakugo(view);
    } else if (selector == QLatin1String("chooseHinshi:")) {
        chooseHinshi(view);
    } else if (selector == QLatin1String("noTaiou:")) {
        noTaiou(view);
    } else if (selector == QLatin1String("doYakugoTaiou:")) {
        doYakugoTaiou();
    } else if (selector == QLatin1String("doChooseYakugo:")) {
        // The selector carries no modifiers, so Shift is read from the keyboard as the command
        // runs; it switches to the part-of-speech list.
        doChooseYakugo(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    } else if (selector == QLatin1String("doChooseHinshi:")) {
        doChooseHinshi();
    } else {
        return false;
    }
    if (answer) *answer = result;
    return true;
}

void TUWordChoice::pairViewStartEditing(TUPairView& view) {
    // Kept only while the row is edited; pairViewEndEditing drops the pointer and empties the
    // lists shown for it.
    curPair_ = con_.getPair(view.editGrid().y);
}

void TUWordChoice::pairViewEndEditing(TUPairView&) {
    curPair_ = nullptr;
    hooks_->clearYakugoView();
}

}  // namespace wb::editor

// ---- TUPairCon ----

namespace wb::editor {

// Created on first request, so code in this class should go through this method and not read
// wordChoice_ directly.
TUWordChoice& TUPairCon::wordChoice() {
    if (!wordChoice_) wordChoice_ = std::make_unique<TUWordChoice>(*this);
    return *wordChoice_;
}

void TUPairCon::pairViewStartEditing(TUPairView& view) {
    // A pending row shift has to be applied first: the next call finds the pair by row number,
    // which the shift could change.
    flushPendingRowShift();
    wordChoice().pairViewStartEditing(view);
}

void TUPairCon::pairViewEndEditing(TUPairView& view) {
    flushPendingRowShift();
    wordChoice().pairViewEndEditing(view);
}

// The lists shown belong to the word at the old position, so moving the selection makes them
// stale.
void TUPairCon::textViewDidChangeSelection(TUPairView&) { wordChoice().hooks().clearYakugoView(); }

// Walks the numbered settings TRDic00, TRDic01 and so on, and returns the name of the first
// dictionary that is in use and of kind 2. The first missing number ends the search, so entries
// after a gap are not seen; the result is then empty.
QString TUPairCon::stringForWriteUserDic() const {
    const QString section =
        isEJ() ? QStringLiteral("TRDictionaryEJ") : QStringLiteral("TRDictionaryJE");
    for (int k = 0;; ++k) {
        const wb::PlistValue entry = document_->pref().objectForSection(
            section, QStringLiteral("TRDic%1").arg(k, 2, 10, QLatin1Char('0')));
        if (!entry.isDict()) return {};
        const wb::PlistDict d = entry.toDict();
        if (d.value(QStringLiteral("TRUse")).toBool() && d.value(QStringLiteral("TRKind")).toInt() == 2)
            return d.value(QStringLiteral("TRName")).toString();
    }
}

// Offers the command to each handler in turn, and the first that knows it ends the search. Word
// choice comes first, and its commands count as handled even when they found nothing, so the
// answer value is not used.
bool TUPairCon::pairViewPerformCommand(TUPairView& view, const QString& selector, QObject*) {
    if (bool answer = false; wordChoice().performEditorCommand(view, selector, &answer))
        return true;
    if (textViewDoCommandBySelector(view, selector)) return true;
    if (performMenuItem(selector, 0)) return true;
    // pairViewDoCommandBySelector is called without a result to check, so this list decides what
    // is reported as handled. A new command for it has to be added here, or it will be turned
    // away.
    static const QStringList grid = {
        QStringLiteral("doLockUnlock:"),
        QStringLiteral("doNextLock:"),
        QStringLiteral("doLock:"),
        QStringLiteral("doUnlock:"),
        QStringLiteral("doEnglishTrnsLock:"),
        QStringLiteral("setBookmarkOnDraggSelect:"),
    };
    if (!grid.contains(selector)) return false;
    pairViewDoCommandBySelector(view, selector);
    return true;
}

}  // namespace wb::editor
