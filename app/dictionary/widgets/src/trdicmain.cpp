/*
 * Runs the dialog that edits the user's English-to-Japanese dictionary: it looks up a headword,
 * lists its source lines, composes a line from the fields or parses one back into them, and stores
 * the result. Field changes post a notification, look-ups are queued, and a zero timer then runs
 * OnSanshou and DoIdle, which bring list, source and buttons into step. Edited lines stay in the
 * shared EJS_srcmng buffer until WriteDictFile stores them; gbChangeSrc marks unsaved edits,
 * gbRefInf lines reached through an inflected form. prepareWindow must have made the view before
 * handlers run.
 */
#include "wb/dictionary/trdicmain.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <cstring>
#include <map>
#include <vector>

#include "wb/alert.h"
#include "wb/dicej/egdic.h"
#include "wb/dictionary/dicreg_qt.h"
#include "wb/dictionary/srcmng.h"
#include "wb/dictionary/trdicfeatlist.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/notification_center.h"
#include "wb/sjis.h"
#include "wb/sjis_convert.h"
#include "wb/string_tables.h"
#include "wb/trdicmanager.h"
#include "wb/trworkspace.h"
#include "wb/user_defaults.h"

namespace {

const QString kChanged = QStringLiteral("DicReg Changed Notification");
// Characters escaped in a typed headword before it is compared with the name in a stored line,
// which holds them with a backslash.
const char* const kNameSet = "\\:([{<,|";
// These limits count Shift-JIS bytes, not characters: a double-byte character uses two, so 100
// bytes hold 50 of them.
constexpr int kHeadwordLimit = 100;
constexpr int kTranslationLimit = 100;
constexpr int kFormLimit = 104;
constexpr int kLineLimit = 1024;

enum Queued { kIdle, kSanshou, kResigned };

// Held in a function-local static, made on first use, so a factory can be set even from another
// file's static initialiser.
TRDicMain::ViewFactory& viewFactory() {
    static TRDicMain::ViewFactory f;
    return f;
}

QString& fallbackFolder() {
    static QString f;
    return f;
}

TRDicMain::WritablePath& writablePath() {
    static TRDicMain::WritablePath p;
    return p;
}

QString dicReg(const char* key) { return wb::localizedString(QStringLiteral("DicReg"), QString::fromLatin1(key)); }


// With a null output the call serves as a test alone. Its length argument has 16 bits, so text
// beyond 65535 bytes is not examined.
bool hasHalfWidthKana(const std::string& s) {
    return !s.empty() && vk_StrDelHanKana(nullptr, s.c_str(), static_cast<uint16_t>(std::min<size_t>(s.size(), 65535))) > 0;
}

// Each byte is tested as a lead byte. A trail byte that looks like one cannot mislead, because its
// own lead byte has already returned true.
bool hasDoubleByte(const std::string& s) {
    for (unsigned char c : s)
        if (sjisCharLength(c) == 2) return true;
    return false;
}

std::string widenHalfWidthKana(const std::string& s) {
    // A one-byte kana can become two bytes, so 3 input bytes need up to 6 plus a terminator. The
    // 32767 cap below keeps the doubled length within 16 bits.
    std::vector<char> out(2 * s.size() + 1);
    const int n = vk_StrTransHanKana(out.data(), s.c_str(), static_cast<uint16_t>(std::min<size_t>(s.size(), 32767)));
    // The returned count may include the terminator; it is dropped so that the string does not end
    // in a zero byte.
    return std::string(out.data(), static_cast<size_t>(n > 0 && out[static_cast<size_t>(n) - 1] == '\0' ? n - 1 : n));
}

std::string cut(const std::string& s, size_t limit) {
    return s.substr(0, wb::text::sjisPrefixLength(s, limit));
}

// A headword as messages name it: itself, or "文字列" from 33 bytes on.
std::string messageName(const std::string& headword) {
    return headword.size() >= 33 ? wb::dictionary::sjisText("文字列") : headword;
}

}  // namespace

// Normalises a word in place and returns it, or null for a null or empty word or a limit below 1.
// At most twice the limit is read, 400 bytes for a limit of 200. Widening can make the word longer
// than it came in, so the buffer must hold limit + 1 bytes whatever the input length.
char* TranDicWord(char* word, int limit, char* /*work*/) {
    if (!word || !*word || limit <= 0) return nullptr;
    std::string w(word, strnlen(word, static_cast<size_t>(2 * limit)));
    CRmvsp(w, w);
    const auto cutToLimit = [&](int n) {
        if (w.size() <= static_cast<size_t>(limit)) return;
        w = cut(w, static_cast<size_t>(limit));
        DialogMessagef(1, 20510, n);
    };
    cutToLimit(limit == 200 ? 6 : 7);
    if (hasHalfWidthKana(w)) {
        DialogMessagef(1, 20502, 8, w.size() >= 33 ? "MO_JI_RE_TU" : w.c_str());
        w = widenHalfWidthKana(w);
        // Widening can push the word over the limit again: 150 one-byte kana can become 300 bytes
        // against a limit of 200, hence the second cut.
        cutToLimit(7);
    }
    std::memcpy(word, w.c_str(), w.size() + 1);
    return word;
}

namespace {
std::map<wb::EditionKind, TRDicMain::Maker>& makers() {
    static std::map<wb::EditionKind, TRDicMain::Maker> m;
    return m;
}
}  // namespace

// Has to run before the first sharedInstanse call, which looks up the maker once and keeps the
// object it made.
void TRDicMain::registerMaker(wb::EditionKind edition, Maker make) { makers()[edition] = std::move(make); }

// True while DoIdle runs. Change notifications and source edits arriving meanwhile are dropped;
// otherwise the pass would answer its own updates and queue itself again.
bool TRDicMain::gNowIdle = false;
// The line buffer differs from the stored dictionary. While this is false, WriteDictFile stores
// nothing and reports success.
bool TRDicMain::gbChangeSrc = false;
// The listed lines belong to a base form while the headword is an inflected one. Selecting,
// adding, replacing and deleting single lines are refused until another look-up.
bool TRDicMain::gbRefInf = false;

// ---- The detail views ----

namespace {

// The number is the panel's index in fWordProp and the value used in pattern rows and
// fWordPriority; class and kind are passed on to the panel.
struct PanelSpec {
    int number;
    PropertyPanelClass panelClass;
    int kind;
};

// Numbers, not list order, identify a panel, and ParseBySubview tries them from low to high, so
// renumbering changes which panel takes an item. Verbs have no panel 10: panel(10) is null and a
// pattern row naming it gets an empty position.
std::vector<PanelSpec> panelsOfSlot(int slot) {
    using C = PropertyPanelClass;
    switch (slot) {
    case 1: return {{1, C::Meishi, 8}, {2, C::Zenchishi, 0}, {3, C::Huteishi, 0}};
    case 2:
        return {{1, C::Mokutekigo, 0},  {2, C::Tyokusetsu, 4}, {3, C::Kansetsu, 5},   {4, C::Meishihogo, 6},
                {5, C::Meishihogo, 7},  {6, C::Doumeishi, 4},  {7, C::Keiyouhogo, 6}, {8, C::Bunshihogo, 7},
                {9, C::Zenchishi, 0},   {11, C::Huteishi, 1},  {12, C::Huteishi, 2},  {13, C::Thatsetsu, 8},
                {14, C::Gimonsetsu, 1}, {15, C::Hukushi, 0},   {16, C::Mokutekigo, 1}, {17, C::Mokutekigo, 2}};
    case 3:
        return {{1, C::Zenchishi, 2}, {2, C::Huteishi, 3},   {3, C::Meishi, 8},
                {4, C::Doumeishi, 5}, {5, C::Thatsetsu, 9}, {6, C::Gimonsetsu, 1}};
    case 6: return {{1, C::Syusyokusaki, 9}, {2, C::ZenchiMoku, 10}};
    default: return {};
    }
}

bool has(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }
bool hasUnescaped(const std::string& s, const std::string& what) { return RealPos(s, what, 0) >= 0; }

}  // namespace

TDetailSettingView::TDetailSettingView(TRDicMain& dialog, int slot) : dialog_(dialog), slot_(slot) {
    for (const auto& spec : panelsOfSlot(slot)) {
        auto p = std::make_unique<TWordPropertyView>(spec.panelClass, spec.kind);
        // The callbacks hold this view's address and read slot and flag when called, so a panel
        // sees the current flag. The view must therefore not be moved while its panels exist.
        p->setOwner({[this] { return slot_; }, [this] { return flag_; }});
        p->setChanged([this] { changed(); });
        fWordProp[static_cast<size_t>(spec.number)] = std::move(p);
    }
    // The noun's head features carry no particle.
    if (slot == 1) {
        fWordProp[1]->ResetMyEditText();
        fWordProp[1]->leaveOutFeatures({"oneself", "it"});
        fWordProp[1]->setBoxTitle(StdStringWithNSString(dicReg("Noun box title")));
    }
    switch (slot) {
    case 1: fPanelPat = nounPat(); break;
    case 2: fPanelPat = verbPat(); break;
    case 3: fPanelPat = adjPat(); break;
    case 6: fPanelPat = prepPat(); break;
    default: break;
    }
    SetSubView();
}

TRDetailSettingViews& TRDetailSettingViews::sharedInstanse() {
    static TRDetailSettingViews holder;
    return holder;
}

// Building the views fetches the shared TRDicMain. Nothing run while that object is being made,
// its constructor or initializeData, may ask for these views, or the static initialisation would
// re-enter itself.
TRDetailSettingViews::TRDetailSettingViews() {
    for (int slot = 1; slot <= 7; ++slot)
        views_[static_cast<size_t>(slot - 1)] = std::make_unique<TDetailSettingView>(TRDicMain::sharedInstanse(), slot);
}

TRDetailSettingViews::~TRDetailSettingViews() = default;

QDialog* TRDetailSettingViews::FeatList() {
    if (!featList_) {
        featList_ = TRDicFeatList::makeWindow();
        // The window has no parent to delete it, so it is tied to aboutToQuit and goes while the
        // application object still exists.
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, featList_.data(), &QObject::deleteLater);
    }
    return featList_.data();
}

TDetailSettingView* TRDetailSettingViews::view(int slot) const {
    return slot >= 1 && slot <= 7 ? views_[static_cast<size_t>(slot - 1)].get() : nullptr;
}

void TDetailSettingView::changed() { dialog_.postChanged(); }

// Must agree with the label lists of the detail pane, whose item index + 1 comes in here as the
// pattern. A slot with 0 accepts no pattern change.
int TDetailSettingView::patternCount() const {
    switch (slot_) {
    case 1: return 3;
    case 2: return 19;
    case 3: return 7;
    case 6: return 3;
    default: return 0;
    }
}

TWordPropertyView* TDetailSettingView::panel(int n) const {
    return n >= 1 && n <= 17 ? fWordProp[static_cast<size_t>(n)].get() : nullptr;
}

// Gives 0 for an empty position or one outside 1 to 3. No panel has number 0, so positionPanel
// then returns null.
int TDetailSettingView::positionPanelNumber(int position) const {
    return position >= 1 && position <= 3 ? fWordPriority[static_cast<size_t>(position)] : 0;
}

TWordPropertyView* TDetailSettingView::positionPanel(int position) const { return panel(positionPanelNumber(position)); }

void TDetailSettingView::ClearSubView() { fWordPriority.fill(0); }

// Element 0 is no position and serves as the swap's spare cell. With panels 3 and 5 in positions 1
// and 2, it holds 3 while 5 moves forward, then 3 goes to position 2 and the cell returns to 0.
void TDetailSettingView::ExchangePriority(int a, int b) {
    if (a < 1 || a > 3 || b < 1 || b > 3) return;
    fWordPriority[0] = fWordPriority[static_cast<size_t>(a)];
    fWordPriority[static_cast<size_t>(a)] = fWordPriority[static_cast<size_t>(b)];
    fWordPriority[static_cast<size_t>(b)] = fWordPriority[0];
    fWordPriority[0] = 0;
}

void TDetailSettingView::SetSubView() {
    if (!fPanelPat) return;
    ClearSubView();
    // Patterns count from 1 and table rows from 0: pattern 4 reads row 3. A number without a panel
    // becomes 0, and the reset loop below stops at the first empty position.
    const PanelPatternRow& row = fPanelPat[fCurSubView - 1];
    for (int k = 1; k <= 3; ++k) fWordPriority[static_cast<size_t>(k)] = panel(row[static_cast<size_t>(k - 1)]) ? row[static_cast<size_t>(k - 1)] : 0;
    for (int k = 1; k <= 3 && positionPanel(k); ++k) positionPanel(k)->SetDefault();
}

void TDetailSettingView::SetDefault() {
    // For slots 5 to 7 the flag keeps its value; GetSetting ignores it wherever hasFlag is false.
    if (slot_ <= 4) flag_ = false;
    if (fPanelPat) {
        fCurSubView = 1;
        SetSubView();
    }
}

void TDetailSettingView::OnSelchangePattern(int pattern) {
    if (pattern < 1 || pattern > patternCount()) return;
    // SetSubView resets the panels of the new pattern, so switching away and back loses what was
    // entered in them.
    fCurSubView = pattern;
    SetSubView();
    changed();
}

void TDetailSettingView::OnChangeSetting(bool checked) {
    if (!hasFlag()) return;
    flag_ = checked;
    changed();
}

// For verbs the flag goes with patterns 1, 2 and 8 to 15. verbParse uses the same test to refuse a
// flagged line in another pattern, so 3 or 16 with the flag set ends in raw editing.
bool TDetailSettingView::flagEnabled() const {
    if (!hasFlag()) return false;
    if (slot_ != 2) return true;
    return fCurSubView == 1 || fCurSubView == 2 || (fCurSubView >= 8 && fCurSubView <= 15);
}

int TDetailSettingView::ParsePttn() const { return ::ParsePttn(fPanelPat, fPriorityIndex); }

// Splits at each opening bracket, so "[ON]{x}[OC]{y}" gives two items, and fails on more than
// three. Each item goes to the lowest-numbered free panel that accepts it; fWordPriority records
// this for display and fPriorityIndex for pattern matching. On failure the items placed so far
// stay recorded, so the caller must not take the positions as complete.
bool TDetailSettingView::ParseBySubview(const std::string& items) {
    ClearSubView();
    fPriorityIndex.fill(0);
    std::vector<std::string> parts;
    for (size_t at = items.find('['); at != std::string::npos;) {
        const size_t next = items.find('[', at + 1);
        parts.push_back(items.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    if (parts.size() > 3) return false;
    for (size_t k = 0; k < parts.size(); ++k) {
        int taken = 0;
        for (int n = 1; n <= 17 && !taken; ++n) {
            TWordPropertyView* p = panel(n);
            // A panel holds one item: one that took an earlier item is not tried (and so not
            // reset to its defaults) for this one.
            if (!p || std::find(fPriorityIndex.begin(), fPriorityIndex.begin() + long(k), short(n)) !=
                          fPriorityIndex.begin() + long(k))
                continue;
            p->SetDefault();
            if (p->ParseSrcStr(parts[k])) taken = n;
        }
        if (!taken) return false;
        fWordPriority[k + 1] = taken;
        fPriorityIndex[k] = static_cast<short>(taken);
    }
    return true;
}

// The line is composed even if a panel refuses; the result then tells the caller that it is not a
// full setting. A missing or refused inflection counts as empty and does not fail the call.
bool TDetailSettingView::GetSetting(std::string& line, std::string& setting) {
    std::string inflection;
    if (TInflectsView* inflects = dialog_.InflectsView(slot_ - 1)) {
        if (!inflects->GetSetting(inflection)) inflection.clear();
    }
    std::array<std::string, 3> items;
    bool ok = true;
    auto shown = [this](int n) {
        for (int k = 1; k <= 3; ++k)
            if (positionPanelNumber(k) == n) return true;
        return false;
    };
    for (int k = 1; k <= 3; ++k) {
        // The preposition's line places its two panels by number, not by position.
        TWordPropertyView* p = slot_ == 6 ? (shown(k) ? panel(k) : nullptr) : positionPanel(k);
        if (p && !p->GetSetting(items[static_cast<size_t>(k - 1)])) ok = false;
    }
    line = composeSourceLine(slot_, dialog_.GetEWord(), dialog_.GetJWord(), inflection, dialog_.KatsuyoType(),
                             items[0], items[1], items[2], hasFlag() && flag_, fCurSubView);
    setting.clear();
    return ok;
}

bool TDetailSettingView::conjParse(const std::string& line) {
    if (HasDicFlag(line)) return false;
    // The conjunction's translation is its item's text.
    const std::string open = ":::[VV]S{";
    const size_t at = line.find(open);
    if (at == std::string::npos || line.empty() || line.back() != '}') return !hasUnescaped(line, ":[");
    // Takes the text between the opening mark and the final brace. In "x:::[VV]S{abc}", 14 bytes
    // with the mark at 1 and 9 long, the length is 14 - 1 - 9 - 1 = 3, giving "abc".
    std::string translation = line.substr(at + open.size(), line.size() - at - open.size() - 1);
    RemoveBackSlash(translation);
    dialog_.setTranslationText(translation);
    return true;
}

bool TDetailSettingView::prepParse(const std::string& line) {
    if (HasDicFlag(line)) return false;
    // The two specific marks are tested before the general ":[", which they contain as well;
    // tested first, the general case would reject every line with an item.
    if (has(line, "::[-V]"))
        fCurSubView = 3;
    else if (has(line, "::[-N"))
        fCurSubView = 2;
    else if (has(line, ":["))
        return false;
    else
        fCurSubView = 1;
    SetSubView();
    if (fCurSubView == 1) return true;
    if (fCurSubView == 2) {
        const int from = RealPos(line, "[-N", 0);
        const size_t to = line.find("][", static_cast<size_t>(from));
        if (from < 0 || to == std::string::npos || !panel(1)->ParseSrcStr(line.substr(static_cast<size_t>(from), to + 1 - static_cast<size_t>(from))))
            return false;
    }
    const int object = RealPos(line, "[ON", 0);
    if (object < 0) return false;
    const std::string item = line.substr(static_cast<size_t>(object));
    // The search starts at 2, past the item's own bracket at 0, so any later item makes the line
    // unreadable for this view.
    if (RealPos(item, "[", 2) >= 0) return false;
    return panel(2)->ParseSrcStr(item);
}

bool TDetailSettingView::adjParse(const std::string& line) {
    const int letters = HasDicFlag(line);
    // Exactly one flag letter, N, is understood; any other letter or combination fails before the
    // panels are touched.
    flag_ = letters == 1 && has(line, ":N");
    if (letters && !flag_) return false;
    bool ok = true;
    const size_t items = line.find(":[");
    if (items != std::string::npos) {
        ok = ParseBySubview(line.substr(items + 1));
    } else {
        ClearSubView();
        fPriorityIndex.fill(0);
    }
    const int pattern = ParsePttn();
    if (pattern < 1 || pattern > patternCount()) {
        fCurSubView = 1;
        return false;
    }
    fCurSubView = pattern;
    // If an item failed but the rest still matches a pattern, that pattern is kept for display
    // while false sends the line to raw editing.
    return ok;
}

// Takes the line by value because it strips parts already understood: first the negative mark,
// then the head features, leaving the items for panels 2 and 3.
bool TDetailSettingView::nounParse(std::string line) {
    ClearSubView();
    fPriorityIndex.fill(0);
    for (int n = 1; n <= 3; ++n) panel(n)->SetDefault();
    const int letters = HasDicFlag(line);
    const std::string negative = wb::dictionary::sjisText(":N:[=N]{も}");
    flag_ = false;
    if (letters) {
        const size_t at = line.find(negative);
        if (letters != 1 || at == std::string::npos) return false;
        flag_ = true;
        // "no:N:[=N]{も}x" becomes "no:x", so the steps below see the same form as in a line
        // without the flag.
        line.erase(at + 1, negative.size() - 1);  // its first colon stays
    }
    const size_t head = line.find("):[");
    if (head != std::string::npos) {
        const size_t open = head + 2;
        const size_t close = line.find(']');
        if (close == std::string::npos || close < open) return false;
        const std::string features = line.substr(open + 1, close - open - 1);
        // In "a(b):[f]{x}" the brackets stand at 5 and 7: "f" goes to panel 1 as "<f>" and the
        // line becomes "a(b):{x}". Left in, the features would be taken for an item by the search
        // below.
        line.erase(open, close + 1 - open);
        if (!panel(1)->ParseSrcStr("<" + features + ">")) return false;
    }
    // The noun's own panel holds position 1 even without features, so an item found later goes to
    // position 2.
    fWordPriority[1] = 1;
    fPriorityIndex[0] = 1;
    const size_t items = line.find(":[");
    if (items != std::string::npos) {
        const std::string item = line.substr(items + 1);
        for (int n : {2, 3}) {
            if (panel(n)->ParseSrcStr(item)) {
                fWordPriority[2] = n;
                fPriorityIndex[1] = static_cast<short>(n);
                break;
            }
        }
        if (!fWordPriority[2]) return false;
    }
    const int pattern = ParsePttn();
    if (pattern < 1 || pattern > patternCount()) {
        fCurSubView = 1;
        return false;
    }
    fCurSubView = pattern;
    return true;
}

bool TDetailSettingView::verbParse(const std::string& line) {
    const int letters = HasDicFlag(line);
    if (letters == 1 && has(line, ":P"))
        flag_ = true;
    else if (letters == 0)
        flag_ = false;
    else
        return false;
    std::string items;
    const size_t at = line.find(":[");
    if (at != std::string::npos) {
        items = line.substr(at + 1);
        // The passive translation's line leaves its object out; it is read back as there.
        if (flag_) items += has(items, "[OC]") ? wb::dictionary::sjisText("[QN]{に}") : wb::dictionary::sjisText("[ON]{を}");
        if (!ParseBySubview(items)) return false;
    } else {
        ClearSubView();
        fPriorityIndex.fill(0);
    }
    const int row = ParsePttn();
    if (row < 0) {
        fCurSubView = 1;
        return false;
    }
    if (row == 23) {
        // The indirect object of an object-and-that-clause pattern is the kind-1 object panel.
        const size_t from = items.find("[QN");
        const size_t oc = items.find("[OC]");
        if (from == std::string::npos) return false;
        // The indirect object runs up to "[OC]" if that follows it, else to the end. Panel 16 is
        // parsed afresh and takes the position ParseBySubview gave to panel 3, so the right panel
        // is shown.
        const std::string item = items.substr(from, oc != std::string::npos && oc > from ? oc - from : std::string::npos);
        panel(16)->SetDefault();
        if (!panel(16)->ParseSrcStr(item)) return false;
        for (int k = 1; k <= 3; ++k)
            if (fWordPriority[static_cast<size_t>(k)] == 3) fWordPriority[static_cast<size_t>(k)] = 16;
    }
    // The matched table row is not the displayed pattern; verbShownPattern maps one to the other.
    // A flagged line is refused if the flag is disabled for that pattern.
    fCurSubView = verbShownPattern(row);
    return !(flag_ && !flagEnabled());
}

// Inflections are parsed first and can refuse the line before any panel changes. False is a normal
// outcome here: DoIdle answers it by opening the line for raw editing.
bool TDetailSettingView::ParseSrcStr(const std::string& line) {
    TInflectsView* inflects = dialog_.InflectsView(slot_ - 1);
    if (inflects && !inflects->ParseSrcStr(line)) return false;
    const std::string translation = dialog_.model().fYakugoStr;
    bool ok = true;
    switch (slot_) {
    case 1: ok = nounParse(line); break;
    case 2: ok = verbParse(line); break;
    case 3: ok = adjParse(line); break;
    case 4: {
        if (hasUnescaped(line, ":[")) return false;
        const int letters = HasDicFlag(line);
        flag_ = letters == 1 && has(line, ":N");
        ok = letters == 0 || flag_;
        break;
    }
    case 5: ok = conjParse(line); break;
    case 6: ok = prepParse(line); break;
    case 7: ok = !hasUnescaped(line, ":[") && HasDicFlag(line) == 0; break;
    default: break;
    }
    if (!ok) return false;
    // GetSetting composes from the translation field, so the parsed text must be there before the
    // comparison. Slot 5 is left out because conjParse has already filled the field from its item.
    if (slot_ != 5) dialog_.setTranslationText(translation);
    // Only a line the view writes back byte for byte is its own; any other is edited raw, so
    // nothing of it is lost.
    std::string again, setting;
    return GetSetting(again, setting) && again == line;
}

// ---- The controller ----

TRDicMain& TRDicMain::sharedInstanse() {
    // Made on first use and not deleted, so the references the detail views keep to it stay valid
    // to the end of the process.
    static TRDicMain* dialog = [] {
        const auto it = makers().find(wb::Edition::current());
        TRDicMain* made = it != makers().end() && it->second ? it->second() : new TRDicMain;
        // Made whole first, so the edition's own data are the ones set up.
        made->initializeData();
        return made;
    }();
    return *dialog;
}

TRDicMain::TRDicMain() {
    wb::NotificationCenter::defaultCenter().addObserver(this, kChanged, nullptr,
                                                        [this](const wb::Notification&) { dicRegChanged(); });
}

TRDicMain::~TRDicMain() = default;

void TRDicMain::setViewFactory(ViewFactory factory) { viewFactory() = std::move(factory); }

// A view set here is borrowed; one made by the factory is destroyed. Clearing loaded_ makes the
// next prepareWindow set up the new view, and steps queued for the old one are dropped.
void TRDicMain::setView(TRDicMainView* view) {
    ownedView_.reset();
    view_ = view;
    loaded_ = false;
    queued_.clear();
}

void TRDicMain::setFallbackFolder(const QString& folder) { fallbackFolder() = folder; }

void TRDicMain::setWritablePathProvider(WritablePath provider) { writablePath() = std::move(provider); }

namespace {
TRDicMain::TranManagerSource& tranManagerSource() {
    static TRDicMain::TranManagerSource source;
    return source;
}
}  // namespace

void TRDicMain::setTranManagerSource(TranManagerSource source) { tranManagerSource() = std::move(source); }

TRTranManager* TRDicMain::currentTranManager() { return tranManagerSource() ? tranManagerSource()() : nullptr; }

// A provider takes precedence over the current dictionary manager; with neither the path is empty.
QString TRDicMain::writableUserDictPath(const QString& section) {
    if (writablePath()) return writablePath()(section);
    TRDicManager* manager = TRDicManager::currentDicManager();
    return manager ? manager->pathForWritableUserDict(section) : QString();
}

std::string TRDicMain::sjis(const QString& t) const { return StdStringWithNSString(t); }
QString TRDicMain::text(const std::string& bytes) const { return NSStringWithStdString(bytes); }

// The title is kept as well as passed on, because it may be set before a view exists;
// prepareWindow applies it then.
void TRDicMain::setWindowTitle(const QString& title) {
    title_ = title;
    if (view_) view_->setTitle(title);
}

void TRDicMain::setUserDicName(const QString& name) {
    userDicName_ = name;
    if (view_) view_->setUserDicName(name);
}

// Without a view and a factory it returns with view_ still null, so callers test view_ afterwards.
// The dictionary path is read anew on each call, while OnInitDialog runs once per view.
void TRDicMain::prepareWindow() {
    if (!view_) {
        if (!viewFactory()) return;
        ownedView_ = viewFactory()(*this);
        view_ = ownedView_.get();
    }
    if (!loaded_) OnInitDialog();
    const QString path = writableUserDictPath(QStringLiteral("TRDictionaryEJ"));
    gDicEJReg.setPath(QFile::encodeName(path).toStdString());
    view_->setTitle(title_);
    view_->setUserDicName(userDicName_);
}

void TRDicMain::OnInitDialog() {
    loaded_ = true;
    fPrevSelectedLine = -1;
    view_->setEnabled(TRDicMainView::Control::Source, false);
    view_->setPartsOfSpeech(wb::localizedString(QStringLiteral("Product"), QStringLiteral("Hinshi Array")).split(u','));
    // Slot 1 and 2 have views of their own, 3 and 4 share one, 5 to 7 share one.
    inflectsStorage_[0] = std::make_unique<TInflectsView>(this, 1);
    inflectsStorage_[1] = std::make_unique<TInflectsView>(this, 2);
    inflectsStorage_[2] = std::make_unique<TInflectsView>(this, 3);
    inflectsStorage_[3] = std::make_unique<TInflectsView>(this, 0);
    // Several slots point at one inflection view, so what is entered for slot 3 sits in the same
    // object as for slot 4. The storage owns the four views; this array just refers to them.
    fInflectsView = {inflectsStorage_[0].get(), inflectsStorage_[1].get(), inflectsStorage_[2].get(),
                     inflectsStorage_[2].get(), inflectsStorage_[3].get(), inflectsStorage_[3].get(),
                     inflectsStorage_[3].get()};
    for (int slot = 1; slot <= 7; ++slot) {
        fDetailView[static_cast<size_t>(slot - 1)] = TRDetailSettingViews::sharedInstanse().view(slot);
        model_.fDetailView[static_cast<size_t>(slot - 1)] = fDetailView[static_cast<size_t>(slot - 1)];
    }
    model_.fEditSrcNow = false;
    // The stored layout opens: ResizeWindow switches from the other one.
    fShrinkNow = wb::UserDefaults::standard().boolean(QStringLiteral("TRShousai"));
    ResizeWindow();
}

// sharedInstanse calls this before any view exists, so it must not use view_, and the inflection
// views may still be null. Clearing the view is left to initializeDisplay.
void TRDicMain::initializeData() {
    model_.fCurSubView = 1;
    m_Hinshi = 0;
    model_.fReg1Text.clear();
    model_.fReg2Text.clear();
    model_.fReg1Edit.clear();
    model_.fReg2Edit.clear();
    model_.m_DicSrcCtl.clear();
    model_.fBackupMidashi.clear();
    model_.fBackupSrc.clear();
    model_.midashi.clear();
    model_.fYakugoStr.clear();
    model_.fKatsuyoType.clear();
    fBackupSrc2.clear();
    fMidashiStr.clear();
    fLastRefEntry.clear();
    std::string folder = sjis(TRWorkspaceEJ::sharedWorkspace().sysFolderPath());
    // Drops the last folder so init gets its parent: "/app/sys" becomes "/app". A bare "/sys" is
    // kept, as the result would be empty.
    if (folder.size() > 4 && folder.compare(folder.size() - 4, 4, "/sys") == 0) folder.resize(folder.size() - 4);
    gDicEJReg.init(folder);
    for (auto& v : inflectsStorage_)
        if (v) v->Clear();
}

void TRDicMain::initializeDisplay() {
    if (!view_) return;
    view_->setHeadword({});
    view_->setTranslation({});
    view_->setSource({});
    for (int i = 0; i < 4; ++i) view_->setForm(i, {});
    view_->setLines({});
}

void TRDicMain::setWord(const QString& word, int hinshi) {
    prepareWindow();
    if (!view_) return;
    initializeData();
    initializeDisplay();
    view_->setHeadword(word);
    m_Hinshi = hinshi;
    // A handed-in word longer than the field takes is cut, and the user told.
    CheckWord();
    if (view_->headword().isEmpty()) view_->setFocus(TRDicMainView::Control::Headword);
    view_->setEnabled(TRDicMainView::Control::LineList, false);
    if (!view_->headword().isEmpty()) {
        OnSanshouButton();
        // hinshi counts from 0 and slots from 1, so 2 opens slot 3. Values of 0 or outside 1 to 6
        // stay with slot 1, set by initializeData.
        if (hinshi > 0 && hinshi < 7) {
            model_.fCurSubView = hinshi + 1;
            SetSubView();
        }
    } else {
        fSelectedLine = -1;
        SetSubView();
    }
    postChanged();
}

void TRDicMain::showWindow(QWidget* parent) {
    prepareWindow();
    if (!view_) return;
    __showAsModalSheet = false;
    // Must be set before the post: dicRegChanged drops notifications while the dialog is closed,
    // and the first idle pass would be lost.
    open_ = true;
    postChanged();
    try {
        view_->runModal(parent);
    } catch (...) {
        // A window that failed to run leaves the dialog closed, not waiting for its end.
        open_ = false;
        queued_.clear();
        throw;
    }
}

void TRDicMain::showModalSheet(QWidget* window, std::function<void(int)> didEnd) {
    prepareWindow();
    if (!view_) return;
    // Tells close to call didEnd, which gets 0. The window form clears this flag and has no end
    // callback.
    __showAsModalSheet = true;
    sheetEnd_ = std::move(didEnd);
    open_ = true;
    postChanged();
    try {
        view_->runSheet(window);
    } catch (...) {
        // A sheet that failed to show leaves the dialog closed; its end is not kept for later.
        open_ = false;
        queued_.clear();
        sheetEnd_ = nullptr;
        throw;
    }
}

bool TRDicMain::close() {
    if (!open_) return true;
    // A refusal keeps the dialog open with its lines still in the buffer. It comes when neither
    // the dictionary nor a fallback file could take them.
    if (!EndDialog()) return false;
    open_ = false;
    queued_.clear();
    if (view_) view_->endModal();
    if (__showAsModalSheet) {
        // The callback is moved out before it is called, so it can open another sheet without its
        // new callback being overwritten.
        auto end = std::move(sheetEnd_);
        sheetEnd_ = nullptr;
        if (end) end(0);
    }
    return true;
}

bool TRDicMain::EndDialog() {
    const std::string headword = fLastRefEntry;
    // A negative result with gbChangeSrc cleared means WriteDictFile has already put the lines
    // into a fallback file. Both conditions together mean they are still in the buffer and need
    // saving here, before the clear below.
    if (WriteDictFile(headword) < 0 && gbChangeSrc) {
        // The lines could not be stored: they go to a file rather than being lost.
        if (!saveToFallbackFile(headword)) return false;
    }
    EJS_srcmng_clear();
    gbChangeSrc = false;
    gbRefInf = false;
    return true;
}

// ---- Change plumbing ----

void TRDicMain::postChanged() { wb::NotificationCenter::defaultCenter().post(kChanged, this); }

void TRDicMain::dicRegChanged() {
    // The first test keeps an idle pass from queuing another through its own updates; the second
    // ignores changes made before opening or after closing.
    if (gNowIdle || !open_) return;
    queue(kIdle);
}

void TRDicMain::dicRegSanshou() { queue(kSanshou); }

void TRDicMain::dicRegResigned() { queue(kResigned); }

void TRDicMain::queue(int kind) {
    // A kind already waiting is not added twice, so a burst of keystrokes costs one idle pass and
    // a look-up asked for by two handlers runs once.
    for (int k : queued_)
        if (k == kind) return;
    queued_.push_back(kind);
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        runQueued();
    });
}

void TRDicMain::runQueued() {
    while (!queued_.empty()) {
        const int kind = queued_.front();
        // Removed before it runs, so a step may queue its own kind again. Steps added meanwhile
        // are handled by this same loop; a timer that then finds the queue empty does nothing.
        queued_.erase(queued_.begin());
        if (!view_) continue;
        switch (kind) {
        case kIdle: DoIdle(); break;
        case kSanshou: OnSanshou(); break;
        case kResigned: view_->endEditing(); break;
        default: break;
        }
    }
}

// ---- Idle pass ----

bool TRDicMain::DoIdle() {
    // Brings fields, source and buttons into step after a change: a newly selected line is parsed
    // into the fields; otherwise the fields are composed into the source line. gNowIdle must be
    // reset before returning, or later notifications would be ignored.
    gNowIdle = true;
    using C = TRDicMainView::Control;
    // A disabled list counts as having no selection, since it may hold just the row saying that
    // the entry is not registered. fSelectedLine counts from 1, so row 0 becomes 1 and none is -1.
    const int row = view_->isEnabled(C::LineList) ? view_->selectedLine() : -1;
    fSelectedLine = row < 0 ? -1 : row + 1;
    if (fSelectedLine == -1) {
        // With no line selected, raw editing ends and the fields become the source of the line
        // again.
        SetEditSrcNow(false);
    } else if (fSelectedLine != fPrevSelectedLine) {
        // Reached when the selection moves to another line, so later passes do not reload the
        // stored text over the user's edits.
        if (GetSelectedSrc(fSelectedLine)) {
            SetEditSrcNow(false);
            model_.fReg1Edit = sjis(view_->source());
            model_.m_DicSrcCtl = model_.fReg1Edit;
            const bool parsed = model_.ParseSrcStr();
            view_->setPartOfSpeech(model_.fCurSubView - 1);
            m_Hinshi = model_.fCurSubView - 1;
            // No reset here: the defaults would wipe the values ParseSrcStr has just put into the
            // panels.
            showCurrentSlot(false);
            if (!parsed) {
                // The detail view could not reproduce the line, so its stored text stays in the
                // source field for raw editing. fBackupSrc2 keeps it as the text to return to when
                // an edit is refused.
                setTranslationText(model_.fYakugoStr);
                SetEditSrcNow(true);
                fBackupSrc2 = model_.fReg1Edit;
            }
        }
    }
    fPrevSelectedLine = fSelectedLine;
    ChangeButton(fSelectedLine);

    const std::string headword = GetEWord();
    const std::string translation = GetJWord();
    // fMidashiStr is the headword last looked up. While the field differs from it, the listed
    // lines belong to another word and a look-up comes first.
    const bool changed = headword != fMidashiStr;
    const bool present = !headword.empty();
    const bool raw = model_.fEditSrcNow;
    const bool lookUp = EnableForEntry(changed, present, raw, IsStringEmpty(translation.c_str()) != 0);
    // The conjugation type belongs to the translation it was parsed with. Changing that text, or
    // having no line selected, drops it so it does not get into a different line.
    if (!model_.fKatsuyoType.empty() && (translation != model_.fYakugoStr || fSelectedLine < 1)) {
        model_.fKatsuyoType.clear();
        model_.fYakugoStr.clear();
    }
    // While a look-up is pending the source is not composed anew. In raw mode the model is still
    // updated, but the text in the field is left as the user typed it.
    if (!lookUp) {
        model_.midashi = headword;
        model_.m_DicSrcCtl = sjis(view_->source());
        model_.GetSetting();
        if (!raw) {
            if (sjis(view_->source()) != model_.m_DicSrcCtl) {
                // Marks the update as the program's own; OnUpdateDicSrc would otherwise take it
                // for typing and switch to raw editing.
                updatingSource_ = true;
                view_->setSource(text(model_.m_DicSrcCtl));
                updatingSource_ = false;
            }
            model_.fBackupSrc = model_.m_DicSrcCtl;
        }
    }
    gNowIdle = false;
    return true;
}

// A headword not yet looked up makes LookUp the default button and disables Register unless raw
// editing is on. Once it is looked up, Register needs a non-blank translation or raw editing. The
// result says whether the look-up is still to be done.
bool TRDicMain::EnableForEntry(bool changed, bool present, bool raw, bool blankTranslation) {
    using C = TRDicMainView::Control;
    const bool lookUp = changed && present;
    view_->setEnabled(C::LookUp, lookUp);
    if (lookUp) {
        view_->setDefaultButton(C::LookUp);
        DeselectList();
    }
    if (!fShrinkNow) view_->setEnabled(C::Source, !changed && present);
    view_->setEnabled(C::PartOfSpeech, !changed && present && !raw);
    view_->setEnabled(C::DeleteHeadword, !changed && view_->isEnabled(C::LineList));
    view_->setEnabled(C::Register, (!changed && present) ? (!blankTranslation || raw) : raw);
    if (!lookUp) view_->setDefaultButton(C::Register);
    return lookUp;
}

void TRDicMain::ChangeButton(int line) {
    using C = TRDicMainView::Control;
    view_->setEnabled(C::DeleteLine, line >= 1);
    // Replace needs a selected line and something to put there: raw source, or a translation that
    // is not empty.
    view_->setEnabled(C::Replace, line >= 1 && (model_.fEditSrcNow || !view_->translation().isEmpty()));
}

void TRDicMain::DeselectList() {
    view_->deselectLines();
    fSelectedLine = -1;
    ChangeButton(-1);
}

void TRDicMain::SetDeselect() {
    DeselectList();
    SetEditSrcNow(false);
}

// ---- Look-up ----

void TRDicMain::OnSanshouButton() {
    // Ending the edit can itself ask for a look-up through headwordEditingEnded; queue keeps one
    // of the two.
    view_->endEditing();
    dicRegSanshou();
    view_->setFocus(TRDicMainView::Control::Translation);
}

void TRDicMain::headwordEditingEnded() {
    if (view_ && open_ && sjis(view_->headword()) != fMidashiStr) dicRegSanshou();
}

// Shows the lines of the headword in the field. It also runs after a line was added or deleted:
// the headword is then unchanged, and the list is rebuilt from the buffer with the edits in it.
void TRDicMain::OnSanshou() {
    // The entry is read once; showing its lines does not open the dictionary again for each.
    DicEJReg::ProbeScope probes(gDicEJReg);
    fSelectedLine = -1;
    view_->deselectLines();
    QStringList rows;
    const int n = OnChangeEntry();
    if (n < 0) {
        model_.fCurSubView = 1;
        SetSubView();
        return;
    }
    // Names the entry whose lines are now in the buffer. The next store uses it as the key, so it
    // may change only after OnChangeEntry has stored the previous entry.
    fLastRefEntry = sjis(view_->headword());
    if (n == 0) {
        if (fLastRefEntry.empty()) {
            view_->setLines({});
            return;
        }
        std::string shown = fLastRefEntry;
        // Names over 22 bytes are cut to at most 20 and get three dots: 30 bytes show as no more
        // than 23, while 22 are shown whole.
        if (shown.size() > 22) shown = cut(shown, 20) + "...";
        rows << dicReg("Entry %@ isn't registered with a user's dictionary").replace(QStringLiteral("%@"), text(shown));
        view_->setLines(rows);
        view_->deselectLines();
        // The single row is a message, not a line, so the list is disabled to keep DoIdle from
        // reading it as a selection.
        view_->setEnabled(TRDicMainView::Control::LineList, false);
        fSelectedLine = 0;
    } else {
        for (int i = 0; i < n; ++i) {
            char line[kLineLimit];
            const int rc = EJS_srcmng_displine(i, line, sizeof line);
            if (rc < 0) {
                SrvErrMessage(rc, 1, 20502, 12);
                view_->setLines(rows);
                return;
            }
            std::string shown = line;
            RemoveBackSlash(shown);
            rows << text(shown);
        }
        view_->setLines(rows);
        view_->deselectLines();
        view_->setEnabled(TRDicMainView::Control::LineList, true);
        fSelectedLine = -1;
    }
    SetSubView();
    postChanged();
}

// Returns the number of lines for the headword, 0 if there is no entry, or -1 after a read error.
// The previous entry is stored before its buffer is replaced; if that or the check of the word
// fails, the previous headword is put back.
int TRDicMain::OnChangeEntry() {
    fMidashiStr = sjis(view_->headword());
    std::string word = cut(fMidashiStr, kHeadwordLimit);
    CRmvsp(word, word);
    CTrim(word, word);
    const std::string name = messageName(word);
    // Returns to the entry already in the buffer and reports its line count, so the caller redraws
    // the existing list.
    auto keep = [&] {
        fMidashiStr = fLastRefEntry;
        view_->setHeadword(text(fLastRefEntry));
        if (TInflectsView* v = InflectsView(model_.fCurSubView - 1)) v->SetDefault();
        return EJS_srcmng_lineno();
    };
    if (hasHalfWidthKana(word)) {
        DialogMessagef(1, 20502, 9, name.c_str());
        return keep();
    }
    if (hasDoubleByte(word)) {
        DialogMessagef(1, 20502, 26, name.c_str());
        return keep();
    }
    fMidashiStr = word;
    view_->setHeadword(text(word));
    // The same headword is not read again, as that would discard unsaved lines. This path makes a
    // new line appear in the list right after OnDictWrite.
    if (word == fLastRefEntry) return keep();
    if (WriteDictFile(fLastRefEntry) < 0) return keep();
    EJS_srcmng_clear();
    int n = word.empty() ? 0 : EJS_srcmng_get(word.c_str());
    gbRefInf = false;
    // -4016 is handled like an empty result, as a word without an entry and without an error
    // message.
    if (n == 0 || n == -4016) {
        fSelectedLine = 0;
        n = 0;
    } else if (n < 0) {
        SrvErrMessage(n, 1, 20502, 12);
        n = -1;
    } else {
        char first[kLineLimit];
        if (EJS_srcmng_getsrc(0, first, sizeof first) == 0) {
            const std::string line = first;
            const int open = RealPos(line, "(", 0);
            // The stored name ends at the first bracket found by RealPos. Stored names are
            // escaped, so the typed word is escaped before the two are compared.
            const std::string found = open < 0 ? line : line.substr(0, static_cast<size_t>(open));
            std::string escaped = word;
            InsertBackSlash(escaped, kNameSet);
            if (found != escaped) {
                // Found through an inflected form: offer the base form's entry.
                std::string base = found;
                RemoveBackSlash(base);
                // If "went" leads to lines named "go", agreeing loads "go" and makes it the
                // headword. Declining keeps "went" with the lines in view but locked, since an
                // edit would otherwise go to the wrong entry.
                if (DialogMessagef(2, 20510, 8, base.c_str())) {
                    EJS_srcmng_clear();
                    n = EJS_srcmng_get(base.c_str());
                    if (n < 0) n = 0;
                    fLastRefEntry = base;
                    fMidashiStr = base;
                    view_->setHeadword(text(base));
                } else {
                    gbRefInf = true;
                }
            }
        }
        fSelectedLine = -1;
        view_->deselectLines();
    }
    // What is in the buffer now is as read, so nothing needs storing yet.
    gbChangeSrc = false;
    return n;
}

bool TRDicMain::GetSelectedSrc(int line) {
    if (gbRefInf) {
        DialogMessagef(1, 20510, 10);
        return false;
    }
    char buffer[kLineLimit];
    const int rc = EJS_srcmng_getsrc(line - 1, buffer, sizeof buffer);
    if (rc < 0) {
        SrvErrMessage(rc, 1, 20502, 12);
        return false;
    }
    std::string s = buffer;
    const size_t lf = s.find('\n');
    if (lf != std::string::npos) s.resize(lf);
    CRmvsp(s, s);
    CTrim(s, s);
    updatingSource_ = true;
    view_->setSource(text(s));
    updatingSource_ = false;
    return true;
}

// ---- Editing ----

void TRDicMain::OnOK() { endRawOn(OnDictWrite(1)); }

void TRDicMain::OnReplace() { endRawOn(OnDictWrite(2)); }

// Puts the source line into the buffer: mode 2 replaces the selected line, any other mode adds
// one. Returns 1 when done, 0 if the user declined or the entry is locked, and -1 if the line was
// refused. The dictionary itself is written later, by WriteDictFile.
int TRDicMain::OnDictWrite(int mode) {
    if (gbRefInf) {
        DialogMessagef(1, 20510, 10);
        return 0;
    }
    const std::string translation = GetJWord();
    if (IsStringEmpty(translation.c_str())) {
        DialogMessagef(1, 20502, 7);
        return -1;
    }
    std::string line = sjis(view_->source());
    if (hasHalfWidthKana(line)) {
        // The engine does not take half-width katakana: they are widened, and the user told.
        DialogMessagef(1, 20502, 8, messageName(line).c_str());
        line = widenHalfWidthKana(line);
        updatingSource_ = true;
        view_->setSource(text(line));
        updatingSource_ = false;
        // The translation field is widened too, or the next idle pass would compose the half-width
        // text into the source again.
        if (hasHalfWidthKana(translation)) setTranslationText(widenHalfWidthKana(translation));
    }
    const int check = DICEJ_srcmng_check(line.c_str());
    if (check < 0) {
        SrvErrMessage(check, 1, 20501, 12);
        return -1;
    }
    // Here a non-zero answer gives up the write, while for the replace question below a zero
    // answer does.
    if (check == 1 && DialogMessagef(2, 20502, 28)) return 0;
    if (line.size() > kLineLimit) {
        DialogMessagef(1, 20501, 14);
        return -1;
    }
    // A line equal to one in the buffer is refused in both modes, so replacing a line with itself
    // ends here as well.
    if (EJS_srcmng_sameline(line.c_str()) == 1) {
        wb::Alert alert;
        alert.message = dicReg("The same translation is registered already.");
        alert.buttons = {dicReg("OK")};
        wb::showAlert(alert);
        return -1;
    }
    if (mode == 2) {
        if (!DialogMessagef(2, 20502, 17)) return 0;
        const int rc = EJS_srcmng_updateline(view_->selectedLine(), line.c_str());
        if (rc < 0) {
            SrvErrMessage(rc, 1, 20501, 13);
            return -1;
        }
    } else {
        const int rc = view_->insertAtTop() ? EJS_srcmng_insline(0, line.c_str()) : EJS_srcmng_addline(line.c_str());
        if (rc < 0) {
            SrvErrMessage(rc, 1, 20501, 12);
            return -1;
        }
    }
    // Set before the queued look-up. The headword is unchanged, so that look-up redraws the list
    // from the buffer, and the flag gets the lines stored when the user leaves the entry.
    gbChangeSrc = true;
    setTranslationText({});
    if (TInflectsView* v = InflectsView(model_.fCurSubView - 1)) v->Clear();
    dicRegSanshou();
    return 1;
}

// Mode 4 deletes the whole entry, mode 3 the selected line; anything else, including mode 3
// without a selection, shows a message. Returns 1 when deleted, 0 when declined or not possible,
// and -1 on an error.
int TRDicMain::OnSakujoMode(int mode) {
    if (mode == 4) {
        if (!DialogMessagef(2, 20502, 1, fMidashiStr.c_str())) return 0;
        const int rc = EJS_srcmng_del(fMidashiStr.c_str());
        if (rc < 0 && rc != -4016) {
            SrvErrMessage(rc, 1, 20502, 11);
            return -1;
        }
        // The buffer still holds the deleted lines. It is read afresh, because the queued look-up
        // finds the headword unchanged and would list them from the buffer again.
        EJS_srcmng_clear();
        EJS_srcmng_get(fMidashiStr.c_str());
    } else if (mode == 3 && fSelectedLine >= 1) {
        if (gbRefInf) {
            DialogMessagef(1, 20510, 10);
            return 0;
        }
        if (!DialogMessagef(2, 20502, 15)) return 0;
        const int rc = EJS_srcmng_delline(fSelectedLine - 1);
        if (rc < 0) {
            SrvErrMessage(rc, 1, 20502, 19);
            return -1;
        }
    } else {
        DialogMessagef(1, 20502, 3, GetEWord().c_str());
        return 0;
    }
    gbChangeSrc = true;
    model_.fCurSubView = 1;
    dicRegSanshou();
    setTranslationText({});
    return 1;
}

// Returns 1 if the lines were stored or nothing had changed. Any failure gives -1 and gbChangeSrc
// tells the cases apart: cleared when the lines went to a fallback file, still set when they
// remain in the buffer.
int TRDicMain::WriteDictFile(const std::string& headword) {
    if (!gbChangeSrc) return 1;
    const int rc = EJS_srcmng_put(headword.c_str());
    if (rc >= 0) {
        EJS_srcmng_clear();
        gbChangeSrc = false;
        return 1;
    }
    if (rc == -1002) {
        // -1002 alone leads to the fallback file at this point. The buffer is cleared only once
        // that file exists, so a failed save loses no lines.
        if (!saveToFallbackFile(headword)) return -1;
        EJS_srcmng_clear();
        gbChangeSrc = false;
        return -1;
    }
    SrvErrMessage(rc, 1, 20502, 18);
    return -1;
}

bool TRDicMain::saveToFallbackFile(const std::string& headword) {
    const QString file = writeFallbackFile(headword);
    if (file.isEmpty()) {
        DialogMessagef(1, 20502, 12);
        return false;
    }
    // The message of the failed store, and where its lines are now.
    wb::Alert alert;
    alert.message = NSStringWithStdString(
        wb::dictionary::formatMessage(wb::dictionary::messageFormat(20510, 9).c_str(), headword.c_str()));
    alert.informativeText = file;
    wb::showAlert(alert);
    return true;
}

QString TRDicMain::writeFallbackFile(const std::string& headword) {
    lastFallbackFile_.clear();
    const QString folder = fallbackFolder().isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : fallbackFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) return {};
    // The headword names the file, but never a path: no separator, no leading dot.
    QString name = text(cut(headword, 27));
    name.replace(u'/', u'_');
    name.replace(QChar(0), u'_');
    for (qsizetype i = 0; i < name.size() && name.at(i) == u'.'; ++i) name[i] = u'_';
    if (name.isEmpty()) name = QStringLiteral("_");
    const QDir dir(folder);
    // The temporary file lies in the target folder, so the rename stays on one file system and the
    // final name appears only with complete contents. Leaving early lets its destructor remove it.
    QTemporaryFile temp(dir.filePath(QStringLiteral(".dicreg-XXXXXX")));
    if (!temp.open()) return {};
    // One byte less than the used size is written, and none when the buffer is empty.
    const qint64 size = UsrSrcUsesiz > 0 ? UsrSrcUsesiz - 1 : 0;
    if (temp.write(EJS_SrcBuffer, size) != size || !temp.flush()) return {};
    temp.close();
    // An existing file is never replaced: the next free " 2", " 3", ... name is taken.
    for (int n = 1; n < 10000; ++n) {
        const QString target = dir.filePath(n == 1 ? name + QStringLiteral(".opt")
                                                   : QStringLiteral("%1 %2.opt").arg(name).arg(n));
        if (QFile::exists(target)) continue;
        // QFile::rename does not overwrite, so a file that appears after the exists test makes
        // this attempt fail and the next number is tried.
        if (QFile::rename(temp.fileName(), target)) {
            // The old name is gone after the rename, so the destructor must not try to remove it.
            temp.setAutoRemove(false);
            lastFallbackFile_ = target;
            return target;
        }
    }
    return {};
}

// ---- Raw source editing and the fields ----

void TRDicMain::SetEditSrcNow(bool on) {
    using C = TRDicMainView::Control;
    // Turns raw source editing on or off. While it is on, translation, part of speech, inflections
    // and details are disabled, so the source field is the single place where the line changes.
    // The simple layout keeps the details disabled either way.
    model_.fEditSrcNow = on;
    if (fShrinkNow) {
        view_->setEnabled(C::Detail, false);
    } else {
        view_->setEnabled(C::Detail, !on);
        if (!on) fBackupSrc2.clear();
    }
    view_->setEnabled(C::Translation, !on);
    view_->setEnabled(C::PartOfSpeech, !on);
    if (TInflectsView* v = InflectsView(model_.fCurSubView - 1)) v->SetEnable(!on);
    // Resets the block for both values of on; OnUpdateDicSrc therefore sets it after this call.
    if (DicDetailView* d = DetailView(model_.fCurSubView - 1)) d->SetDontGetSetting(false);
}

void TRDicMain::OnUpdateDicSrc() {
    // Lets through changes typed by the user only: text set by code arrives with one of these two
    // flags raised.
    if (updatingSource_ || gNowIdle) return;
    updatingSource_ = true;
    const std::string s = sjis(view_->source());
    if (!model_.fBackupMidashi.empty()) {
        const int open = RealPos(s, "(", 0);
        const std::string head = open < 0 ? s : s.substr(0, static_cast<size_t>(open));
        // The headword part may not be changed here: turning "dog(x)" into "dot(x)" brings back
        // the last accepted text with a message. Restoring that text itself passes, as it equals
        // fBackupSrc2.
        if (head != model_.fBackupMidashi && s != fBackupSrc2) {
            view_->setSource(text(fBackupSrc2));
            DialogMessagef(1, 20502, view_->headword().isEmpty() ? 25 : 21);
            updatingSource_ = false;
            return;
        }
    }
    fBackupSrc2 = s;
    if (!model_.fEditSrcNow) {
        // The first typed change enters raw mode. The block on the detail view comes second,
        // because SetEditSrcNow clears it.
        SetEditSrcNow(true);
        if (DicDetailView* d = DetailView(model_.fCurSubView - 1)) d->SetDontGetSetting(true);
    }
    model_.fReg1Edit = s;
    updatingSource_ = false;
}

void TRDicMain::OnSelchangeHinshi(int index) {
    m_Hinshi = index;
    SetEditSrcNow(false);
    // The menu index counts from 0 and slots from 1. SetSubView then resets that slot's panels and
    // inflections, so earlier settings there are lost.
    model_.fCurSubView = index + 1;
    SetSubView();
    postChanged();
}

void TRDicMain::OnChangeEword() {
    CheckWord();
    SetEditSrcNow(false);
    postChanged();
}

void TRDicMain::OnChangeJword() {
    CheckWord();
    SetEditSrcNow(false);
    // Typing a translation drops the list selection, which also disables Replace and DeleteLine
    // until a line is chosen again.
    DeselectList();
    postChanged();
}

void TRDicMain::OnChangeOpt(int i) {
    CheckKatsuyouWord(i);
    postChanged();
}

void TRDicMain::OnKillfocusEword() {
    if (sjis(view_->headword()) != fMidashiStr) {
        if (TInflectsView* v = InflectsView(model_.fCurSubView - 1)) v->SetDefault();
        // A headword that differs from the last one looked up is queued for look-up, not read
        // inside the focus event.
        dicRegSanshou();
    }
}

void TRDicMain::OnKillfocusJword() {
    if (TInflectsView* v = InflectsView(model_.fCurSubView - 1)) v->SetDefault();
}

void TRDicMain::SetSubView() {
    // An out-of-range slot falls back to 1, so the index passed on stays within 0 to 6.
    if (model_.fCurSubView < 1 || model_.fCurSubView > 7) model_.fCurSubView = 1;
    view_->setPartOfSpeech(model_.fCurSubView - 1);
    showCurrentSlot(true);
}

void TRDicMain::showCurrentSlot(bool reset) {
    const int slot = model_.fCurSubView;
    TInflectsView* v = InflectsView(slot - 1);
    if (v) v->ShowWindow(true);
    if (!reset) return;
    if (v) {
        // Cleared first, then given its defaults: the view may be shared with another slot and
        // still hold that slot's forms.
        v->Clear();
        v->SetDefault();
    }
    if (DicDetailView* d = DetailView(slot - 1)) d->SetDefault();
}

// Cuts an overlong field, tells the user and returns false. Sixty double-byte characters make 120
// bytes and are cut to 100 or less. If the headword was cut, the translation is not checked in
// this call.
bool TRDicMain::CheckWord() {
    const std::string headword = sjis(view_->headword());
    if (headword.size() > kHeadwordLimit) {
        view_->setHeadword(text(cut(headword, kHeadwordLimit)));
        DialogMessagef(1, 20510, 11);
        return false;
    }
    const std::string translation = sjis(view_->translation());
    if (translation.size() > kTranslationLimit) {
        view_->setTranslation(text(cut(translation, kTranslationLimit)));
        DialogMessagef(1, 20510, 11);
        return false;
    }
    return true;
}

bool TRDicMain::CheckKatsuyouWord(int i) {
    const std::string form = sjis(view_->form(i));
    if (form.size() <= kFormLimit) return true;
    view_->setForm(i, text(cut(form, kFormLimit)));
    DialogMessagef(1, 20510, 12);
    return false;
}

void TRDicMain::ResizeWindow() {
    if (fSelectedLine < 1)
        if (DicDetailView* d = DetailView(model_.fCurSubView - 1)) d->SetDefault();
    // fShrinkNow is true while the simple layout is shown, and the call switches to the other one.
    // OnInitDialog loads it with the stored choice: stored true opens the detailed layout, saves
    // true again and leaves fShrinkNow false for the next switch.
    const bool detailed = fShrinkNow;
    view_->setDetailed(detailed, dicReg(detailed ? "Simple registation" : "Detailed registation"));
    wb::UserDefaults::standard().setObject(QStringLiteral("TRShousai"), wb::PlistValue(detailed));
    fShrinkNow = !fShrinkNow;
    SetEditSrcNow(false);
    postChanged();
}

// ---- Services ----

std::string TRDicMain::GetEWord() {
    // Spaces are normalised in the same way as in OnChangeEntry, so the result can be compared
    // with fMidashiStr without extra blanks counting as a change.
    std::string s = view_ ? sjis(view_->headword()) : std::string();
    CRmvsp(s, s);
    CTrim(s, s);
    return s;
}

std::string TRDicMain::GetJWord() { return view_ ? sjis(view_->translation()) : std::string(); }

void TRDicMain::GetEWord(std::string& first, std::string& other) {
    const std::string s = GetEWord();
    const size_t space = s.find(' ');
    // "take care of" gives "take" and "care of". A single word goes whole into first, since substr
    // takes npos as up to the end, and other stays empty.
    first = s.substr(0, space);
    other.clear();
    if (space != std::string::npos) {
        other = s.substr(space + 1);
        CRmvsp(other, other);
        CTrim(other, other);
    }
}

std::string TRDicMain::GetECWord() { return cut(GetEWord(), 255); }

// The index counts from 0, one below the slot number; outside 0 to 6 the result is null, and
// callers test for that.
TInflectsView* TRDicMain::InflectsView(int i) const {
    return i >= 0 && i < 7 ? fInflectsView[static_cast<size_t>(i)] : nullptr;
}

DicDetailView* TRDicMain::DetailView(int i) const {
    return i >= 0 && i < 7 ? fDetailView[static_cast<size_t>(i)] : nullptr;
}

void TRDicMain::setTranslationText(const std::string& t) {
    if (view_) view_->setTranslation(text(t));
}

std::string TRDicMain::InfEditText(int i) { return view_ ? sjis(view_->form(i)) : std::string(); }

void TRDicMain::SetInfEditText(int i, const std::string& t) {
    if (view_) view_->setForm(i, text(t));
}

void TRDicMain::SrvErrMessage(int code, int kind, int table, int n) { ::SrvErrMessage(code, kind, table, n); }

void TRDicMain::ShowInfEdit(int i, const std::string& label) {
    if (i < 0 || i > 3) return;
    // The view takes the labels as a set, so they are kept here and changing one sends the others
    // along unchanged.
    formLabels_[i] = NSStringWithStdString(label);
    if (view_) view_->setFormLabels(formLabels_);
}

void TRDicMain::EnableInfEdit(int i, bool on) {
    if (view_) view_->setFormEnabled(i, on);
}

std::string TRDicMain::SysFolderPath() { return sjis(TRWorkspaceEJ::sharedWorkspace().sysFolderPath()); }
