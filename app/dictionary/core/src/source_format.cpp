/*
 * Converts between the detail fields of an entry and its one-line source text, and holds the
 * tables of codes used in those lines. A line is the headword, a tag group such as "(n):", the
 * translation, and then optional items after further colons. composeSourceLine builds it from a
 * slot number 1 to 7, while TRDicMainEJ::ParseSrcStr finds the slot again from the tag and lets
 * that slot's view read the rest. A line the fields cannot represent is left to be edited as
 * source text.
 */
#include "wb/dictionary/source_format.h"

#include <cctype>
#include <cstring>
#include <deque>
#include <vector>

#include "wb/dictionary/text_helpers.h"
#include "wb/sjis_convert.h"

namespace {

// The opening bracket and parenthesis must be in this set: after the tag, ParseSrcStr takes a bare
// "[" for a feature list and a bare " (" near the end for a conjugation code.
const char* kNameSet = "\\:([{<,|";


// Texts too long for their arrays are cut, and the zeroed row keeps the last byte zero. An empty
// row is added to mark the end of the table.
std::vector<_jeOptInfo> optTable(std::initializer_list<std::pair<const char*, const char*>> rows) {
    std::vector<_jeOptInfo> t;
    for (const auto& [label, code] : rows) {
        _jeOptInfo r{};
        std::strncpy(r.label, wb::dictionary::sjisText(label).c_str(), sizeof r.label - 1);
        std::strncpy(r.code, wb::dictionary::sjisText(code).c_str(), sizeof r.code - 1);
        t.push_back(r);
    }
    t.push_back(_jeOptInfo{});
    return t;
}

std::vector<EjPropertyRow> propertyTable(std::initializer_list<std::tuple<const char*, short, const char*>> rows) {
    std::vector<EjPropertyRow> t;
    for (const auto& [code, form, particle] : rows) {
        EjPropertyRow r{};
        std::strncpy(r.code, code, sizeof r.code - 1);
        r.form = form;
        std::strncpy(r.particle, wb::dictionary::sjisText(particle).c_str(), sizeof r.particle - 1);
        t.push_back(r);
    }
    t.push_back(EjPropertyRow{});
    return t;
}

std::string escapedName(std::string s) {
    InsertBackSlash(s, kNameSet);
    return s;
}

}  // namespace

// Row s - 1 belongs to slot s, and TRDicMainEJ::ParseSrcStr relies on that, so the order must stay
// in step with slotTag. The codes leave the parenthesis open because an inflection may follow. The
// table is built on first use and kept, so the pointer stays valid.
const _jeOptInfo* jePosTbl() {
    static const std::vector<_jeOptInfo> t = optTable({{"名詞", "(n"}, {"動詞", "(v"}, {"形容詞", "(a"}, {"副詞", "(adv"},
                                           {"従属接続詞", "(conj"}, {"前置詞", "(prep"}, {"単位", "(unit"}});
    return t.data();
}

const _jeOptInfo* ejKatsuyoTbl() {
    static const std::vector<_jeOptInfo> t = optTable({{"未然形", "M{"}, {"連用形", "Y{"}, {"終止形", "S{"},
                                           {"連体形", "T{"}, {"仮定形", "K{"}, {"音便形", "O{"}});
    return t.data();
}

const _jeOptInfo* ejPrepTbl() {
    static const std::vector<_jeOptInfo> t = [] {
        static const char* words[] = {"about", "across", "after", "against", "along", "around", "as",
                                      "at", "before", "between", "by", "for", "from", "in", "into",
                                      "near", "of", "on", "onto", "upon", "over", "through", "till",
                                      "until", "to", "toward", "under", "up", "with", "within", "without"};
        std::vector<_jeOptInfo> v;
        for (const char* w : words) {
            _jeOptInfo r{};
            std::snprintf(r.label, sizeof r.label, "%s", w);
            std::snprintf(r.code, sizeof r.code, "(%s)", w);
            v.push_back(r);
        }
        v.push_back(_jeOptInfo{});
        return v;
    }();
    return t.data();
}

const _jeOptInfo* ejAdvTbl() {
    static const std::vector<_jeOptInfo> t = [] {
        static const char* words[] = {"ahead", "apart", "aside", "away", "back", "behind", "down",
                                      "forward", "in", "off", "on", "out", "over", "round", "around",
                                      "through", "together", "up"};
        static const char* phrases[] = {"on and off", "off and on", "up and down", "in and out",
                                        "inside and outside"};
        std::vector<_jeOptInfo> v;
        for (const char* w : words) {
            _jeOptInfo r{};
            std::snprintf(r.label, sizeof r.label, "%s", w);
            std::snprintf(r.code, sizeof r.code, "(%s)", w);
            v.push_back(r);
        }
        for (const char* p : phrases) {
            _jeOptInfo r{};
            std::snprintf(r.label, sizeof r.label, "%s", p);
            // A phrase is quoted inside the parentheses, as in ("on and off"), while a single word
            // is not, as in (away).
            std::snprintf(r.code, sizeof r.code, "(\"%s\")", p);
            v.push_back(r);
        }
        v.push_back(_jeOptInfo{});
        return v;
    }();
    return t.data();
}

// Slots count from 1, in the same order as jePosTbl; a number outside 1 to 7 gives an empty tag.
const char* slotTag(int slot) {
    static const char* tags[] = {"n", "v", "a", "adv", "conj", "prep", "unit"};
    return slot >= 1 && slot <= 7 ? tags[slot - 1] : "";
}

const EjPropertyRow* ejNounPropertyTbl() {
    static const std::vector<EjPropertyRow> t = propertyTable({{"ON", 0, "を"}, {"QN", 0, "に"}, {"ON", 0, "が"},
                                                   {"ON", 0, "に"}, {"ON", 0, "を"}, {"QN", 0, "に"},
                                                   {"CN", 0, "に"}, {"CN", 0, "と"}, {"ON", 0, "に"},
                                                   {"-N", 0, ""}, {"ON", 0, ""}});
    return t.data();
}

const EjPropertyRow* ejVerbPropertyTbl() {
    static const std::vector<EjPropertyRow> t = propertyTable({{"PV", 4, ""}, {"OV", 3, "のを"}, {"CV", 3, "のを"},
                                                   {"CV", 2, ""}, {"OG", 3, "のを"}, {"OG", 4, ""},
                                                   {"CA", 2, ""}, {"CM", 2, ""}, {"OC", 3, "と"},
                                                   {"OC", 3, ""}});
    return t.data();
}

const EjPropertyRow* ejPrepPropertyTbl() {
    static const std::vector<EjPropertyRow> t = propertyTable({{"P()N", 0, "に"}, {"P()N", 0, "を"}, {"P()N", 0, ""}});
    return t.data();
}

const EjPropertyRow* ejOtherPropertyTbl() {
    static const std::vector<EjPropertyRow> t = propertyTable({{"D()D", 1, ""}, {"OW", 0, ""}});
    return t.data();
}

// Stops at the row with an empty code that propertyTable appends. A table without such a row would
// be read past its end.
int ejPropertyRowCount(const EjPropertyRow* table) {
    int n = 0;
    while (table[n].code[0]) ++n;
    return n;
}

const char* const hinKey[16] = {"MEISHI", "JIDOUSHI", "TADOUSHI", "DOUSHI-GENKEI", "DOUSHI", "DOUMEISHI",
                                "KAKO-BUNSHI", "GENZAI-BUNSHI", "KEIYOUSHI", "FUKUSHI", "FUKUSHIKU",
                                "ZENCHISHIKU", "JUUZOKU-SETSUZOKUSHI", "ZENCHISHI", "TANI", "FUTEI"};

// Returns an index from 0, one less than the slot number: KEIYOUSHI, at position 8, has slot 3 and
// gives 2. The last key, FUTEI, has no slot and is not compared. A name that matches none gives
// -1.
int hinKeySlotIndex(const std::string& name, const std::function<std::string(const char* key)>& localized) {
    static const int slots[15] = {1, 2, 2, 2, 2, 2, 2, 2, 3, 4, 4, 4, 5, 6, 7};
    for (int i = 0; i < 15; ++i)
        if (localized(hinKey[i]) == name) return slots[i] - 1;
    return -1;
}

// Judges an item mainly by its first characters, so what follows the code, as in "[VV]S{...}",
// does not matter.
ItemFamily itemFamily(const std::string& item) {
    if (item.rfind("[=N]", 0) == 0) return ItemFamily::NounFlag;
    if (item.rfind("[VV]", 0) == 0) return ItemFamily::Conjunction;
    if (item.rfind("[OW]", 0) == 0) return ItemFamily::InterrogativeClause;
    // Text may stand between the two D's, so the end is tested as well. The length check keeps
    // "[D]" out, where a single D would satisfy both tests.
    if (item.rfind("[D", 0) == 0 && item.size() >= 4 && item.compare(item.size() - 2, 2, "D]") == 0)
        return ItemFamily::AdverbParticle;
    if (item.rfind("[P(", 0) == 0) return ItemFamily::Preposition;
    if (item.rfind("[-N", 0) == 0 || item.rfind("[-V]", 0) == 0) return ItemFamily::ModifiedWord;
    static const char* verbCodes[] = {"[PV]", "[OV]", "[CV]", "[OG]", "[CA]", "[CM]", "[OC]"};
    for (const char* c : verbCodes)
        if (item.rfind(c, 0) == 0) return ItemFamily::Verb;
    if (item.rfind("[ON", 0) == 0 || item.rfind("[QN", 0) == 0 || item.rfind("[CN", 0) == 0)
        return ItemFamily::Noun;
    return ItemFamily::Unknown;
}

// Headword and translation are escaped here, but the inflection, katsuyo and the items s1 to s3 go
// in as given, so the caller must pass them ready for the source line. A slot outside 1 to 7 gives
// an empty line.
std::string composeSourceLine(int slot, const std::string& headword, const std::string& translation,
                              const std::string& inflection, const std::string& katsuyo,
                              const std::string& s1, const std::string& s2, const std::string& s3,
                              bool flag, int pattern) {
    std::string h = escapedName(headword);
    if (!h.empty() && h[0] == ';') h.insert(0, 1, '\\');  // not a comment line
    const std::string j = escapedName(translation);
    std::string line;
    switch (slot) {
    case 7:
        return h + "(unit):" + j;
    case 5: {
        // The translation sits inside the item's braces, which end at the first unescaped "}".
        std::string inItem = translation;
        InsertBackSlash(inItem, "\\:([{<,|}");
        return h + "(conj):::[VV]S{" + inItem + "}";
    }
    case 6:
        line = h + "(prep):" + j;
        // Other patterns add no item, and the line ends after the translation.
        if (pattern == 2) line += "::" + s1 + s2;
        if (pattern == 3) line += "::[-V]" + s2;
        return line;
    case 4:
        return h + "(adv" + inflection + "):" + j + katsuyo + (flag ? ":N" : "");
    case 3:
    case 2: {
        line = h + (slot == 3 ? "(a" : "(v") + inflection + "):" + j + katsuyo;
        // The flag sits between two colons ahead of the items: ":P:" for a flagged verb, ":N:" for
        // a flagged adjective, and "::" without a flag.
        line += flag ? (slot == 3 ? ":N:" : ":P:") : "::";
        line += s1 + s2 + s3;
        // Without items the separator is cut back: ":P:" becomes ":P" and "::" disappears. The cut
        // takes the last bytes of the line, so s2 and s3 must be empty whenever s1 is.
        if (s1.empty()) {
            line.resize(line.size() - (flag ? 1 : 2));
        } else if (slot == 2 && flag && pattern == 2) {
            line.pop_back();
        }
        return line;
    }
    case 1:
        // For a noun s1 goes before the translation, directly after the tag, where ParseSrcStr
        // looks for a feature list.
        line = h + "(n" + inflection + "):" + s1 + j;
        if (flag) {
            line += wb::dictionary::sjisText(":N:[=N]{も}") + s2;
        } else if (!s2.empty()) {
            line += "::" + s2;
        }
        return line;
    default:
        return {};
    }
}

// Collects the two source texts from the current view, or from the edited texts when the view is
// marked not to be asked. Returns false when the current slot has no view.
bool TRDicMainEJ::GetSetting() {
    DicDetailView* view = fCurSubView >= 1 && fCurSubView <= 7 ? fDetailView[static_cast<size_t>(fCurSubView - 1)] : nullptr;
    if (!view) return false;
    const std::string reg1 = fReg1Text, reg2 = fReg2Text;
    if (view->DontGetSetting()) {
        fReg1Text = fReg1Edit;
        fReg2Text = fReg2Edit;
    } else {
        view->GetSetting(fReg1Text, fReg2Text);
    }
    // While the source is being edited by hand, stop here, so that the edited texts are not
    // overwritten below.
    if (fEditSrcNow) return true;
    // Replaced only when the collected text has changed, so collecting the same values again
    // leaves the edited text alone.
    if (fReg1Text != reg1) fReg1Edit = fReg1Text;
    if (fReg2Text != reg2) fReg2Edit = fReg2Text;
    fBackupMidashi = escapedName(midashi);
    if (m_DicSrcCtl != fReg1Text) m_DicSrcCtl = fReg1Text;
    return true;
}

void TRDicMainEJ::SetEditSrcNow(bool on) {
    fEditSrcNow = on;
    DicDetailView* view = fCurSubView >= 1 && fCurSubView <= 7 ? fDetailView[static_cast<size_t>(fCurSubView - 1)] : nullptr;
    // Switching on and switching off both clear the mark, so the next GetSetting asks the view.
    if (view) view->SetDontGetSetting(false);
}

// Takes headword, slot, conjugation code and translation from the first source line, then lets the
// slot's view read the rest. False has two meanings: no part-of-speech tag was found and nothing
// was changed, or the line fell back to source editing with the slot and headword already set.
bool TRDicMainEJ::ParseSrcStr() {
    const std::string l = fReg1Edit;
    const int c = RealPos(l, ":", 0);
    // Only the part before the first colon is searched, so that a "(n" or "(a" inside the
    // translation is not taken for the tag.
    const std::string g = c < 0 ? l : l.substr(0, static_cast<size_t>(c));
    int slot = 0;
    int p = -1;
    // The search runs downwards because "(a" is also the start of "(adv": slot 4 must be tried
    // before slot 3.
    for (int s = 7; s >= 1 && slot == 0; --s) {
        const int at = RealPos(g, jePosTbl()[s - 1].code, 0);
        if (at >= 0) {
            slot = s;
            p = at;
        }
    }
    if (slot == 0) return false;
    fCurSubView = slot;
    std::string head = l.substr(0, static_cast<size_t>(p));
    RemoveBackSlash(head);
    midashi = head;
    DicDetailView* view = fDetailView[static_cast<size_t>(slot - 1)];
    // Fallback for a line the fields cannot show: switches to source editing, keeps the current
    // source text as a backup and returns false for the caller to pass on.
    auto raw = [&] {
        if (view) {
            view->SetDefault();
            view->SetDontGetSetting(true);
        }
        SetEditSrcNow(true);
        resetEnabled = false;
        fBackupSrc = m_DicSrcCtl;
        return false;
    };
    std::string r = l.substr(static_cast<size_t>(p));
    const size_t features = r.find("):[");
    if (features != std::string::npos) {
        // Only a noun may have a feature list right after its tag. A translation that itself
        // begins with "[" has a backslash before it and does not match "):[".
        if (slot != 1) return raw();
        const size_t close = r.find(']', features + 3);
        if (close == std::string::npos) return raw();
        r = r.substr(close + 1);
    } else {
        const size_t group = r.find("):");
        // A line whose tag group does not end in "):" (the spaced form) cannot be shown.
        if (group == std::string::npos) return raw();
        r = r.substr(group + 2);
    }
    // For a conjunction line t comes out empty, because a colon follows the tag at once and the
    // translation sits inside the braces of the [VV] item.
    const int colon = RealPos(r, ":", 0);
    std::string t = colon < 0 ? r : r.substr(0, static_cast<size_t>(colon));
    // Only a translation that ends in " (X)" carries a conjugation code: a " (" elsewhere in
    // it is part of the translation.
    if (slot >= 2 && slot <= 4 && t.size() >= 4 && t.compare(t.size() - 4, 2, " (") == 0 &&
        t[t.size() - 2] >= 'A' && t[t.size() - 2] <= 'Z' && t.back() == ')') {
        // Must happen before the backslashes are removed: a translation's own " (A)" is written "
        // \(A)" and so is not taken for a code. The code keeps its leading space, so "x (K)"
        // splits into "x" and " (K)".
        fKatsuyoType = t.substr(t.size() - 4);
        t.resize(t.size() - 4);
    }
    RemoveBackSlash(t);
    fYakugoStr = t;
    if (!view) return raw();
    // The view starts from its defaults and then gets the whole line, headword and tag included,
    // not the remainder in r.
    view->SetDefault();
    if (view->ParseSrcStr(l)) return true;
    return raw();
}
