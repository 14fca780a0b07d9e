/*
 * Turns the choices made in a dictionary word-property panel into a bracketed setting string, and
 * reads such a string back into the panel state. The panel class picks a family, and the family
 * picks the property table, the controls in use and which get/parse pair GetSetting and
 * ParseSrcStr run. Feature labels sit in fListData, and listEnabled_ tells whether those rows
 * count as real choices. Code that changes the list or selection has to run CheckAddAndDel
 * afterwards, since that derives the add and delete states. The user-driven setters end in
 * notify(), while SetDefault and the parsers change state without it.
 */
#include "wb/dictionary/word_property.h"

#include <algorithm>
#include <cstring>

#include "wb/dictionary/text_helpers.h"
#include "wb/sjis_convert.h"

namespace {

// Applied both when adding by hand and when parsing, so a sixth code in a setting string makes the
// parse fail.
constexpr size_t kMaxFeatures = 5;
constexpr size_t kMaxParticle = 63;


// The table ends at the first row with an empty label. Order is kept, so a position in the result
// is also the row number in the table, which prepIndex_ and inflIndex_ depend on.
std::vector<std::string> labels(const _jeOptInfo* table) {
    std::vector<std::string> out;
    for (int i = 0; table[i].label[0]; ++i) out.emplace_back(table[i].label);
    return out;
}

int indexOfLabel(const _jeOptInfo* table, const std::string& label) {
    for (int i = 0; table[i].label[0]; ++i)
        if (label == table[i].label) return i;
    return -1;
}

bool contains(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }

// The text between the first "{" and the first "}" when both exist in that order and it is at
// most kMaxParticle bytes.
bool particleBetweenBraces(const std::string& p, std::string& particle) {
    const auto b = p.find('{');
    const auto e = p.find('}');
    if (b == std::string::npos || e == std::string::npos || e < b) return false;
    // The subtraction cannot wrap, because e is at least b + 1 here. "{}" gives length 0 and an
    // empty particle, which is accepted.
    if (e - (b + 1) > kMaxParticle) return false;
    particle = p.substr(b + 1, e - (b + 1));
    return true;
}

}  // namespace

TWordPropertyView::TWordPropertyView(PropertyPanelClass panelClass, int kind) : class_(panelClass), fKind(kind) {
    using C = PropertyPanelClass;
    switch (panelClass) {
    case C::Meishi: case C::Mokutekigo: case C::Tyokusetsu: case C::Kansetsu: case C::Meishihogo:
    case C::Syusyokusaki: case C::ZenchiMoku:
        family_ = PropertyFamily::Noun;
        fMyTable = ejNounPropertyTbl();
        hasFeat_ = hasParticle_ = true;
        break;
    case C::Doumeishi: case C::Keiyouhogo: case C::Bunshihogo: case C::Huteishi: case C::Thatsetsu:
        family_ = PropertyFamily::Verb;
        fMyTable = ejVerbPropertyTbl();
        hasInfl_ = hasParticle_ = true;
        break;
    case C::Zenchishi:
        family_ = PropertyFamily::Preposition;
        fMyTable = ejPrepPropertyTbl();
        hasFeat_ = hasPrep_ = hasParticle_ = true;
        break;
    case C::Hukushi:
    case C::Gimonsetsu:
        family_ = PropertyFamily::Other;
        fMyTable = ejOtherPropertyTbl();
        hasPrep_ = panelClass == C::Hukushi;
        break;
    }
    // Needs fMyTable from the switch, and must come before SetDefault, which reads the row for its
    // particle and form. An out-of-range kind falls back to row 0.
    if (fKind < 0 || fKind >= ejPropertyRowCount(fMyTable)) fKind = 0;
    SetDefault();
}

const std::string& TWordPropertyView::placeholder() {
    static const std::string text = wb::dictionary::sjisText("意味素性");
    return text;
}

std::vector<std::string> TWordPropertyView::featItems() const {
    std::vector<std::string> items = labels(ejFeatTbl());
    // Dropping the left-out labels shifts positions, so an index into this list is not a row
    // number of ejFeatTbl. OnSelendokDicFeat therefore looks its index up in this same filtered
    // list.
    std::erase_if(items, [this](const std::string& label) {
        return std::find(leftOut_.begin(), leftOut_.end(), label) != leftOut_.end();
    });
    return items;
}

std::vector<std::string> TWordPropertyView::prepItems() const {
    // The first letter of the table's first code decides whether the choices are adverb or
    // preposition labels.
    return labels(fMyTable[0].code[0] == 'D' ? ejAdvTbl() : ejPrepTbl());
}

std::vector<std::string> TWordPropertyView::inflItems() { return labels(ejKatsuyoTbl()); }

void TWordPropertyView::setPrepIndex(int i) {
    if (!hasPrep_ || i < 0 || i >= static_cast<int>(prepItems().size())) return;
    prepIndex_ = i;
    notify();
}

void TWordPropertyView::setInflIndex(int i) {
    if (!hasInfl_ || i < 0 || i >= static_cast<int>(inflItems().size())) return;
    inflIndex_ = i;
    notify();
}

void TWordPropertyView::setParticle(const std::string& text) {
    if (!hasParticle_) return;
    particle_ = text;
    notify();
}

void TWordPropertyView::selectRow(int row) {
    // Any row is turned into "no selection" while the list is disabled, so the placeholder can't
    // be selected or deleted.
    if (!listEnabled_ || row >= static_cast<int>(fListData.size())) row = -1;
    selectedRow_ = row;
    CheckAddAndDel();
    notify();
}

bool TWordPropertyView::SetDefault() {
    if (hasList()) {
        fListData.assign(1, placeholder());
        listEnabled_ = false;
        CheckAddAndDel();
    }
    if (hasParticle_) particle_ = row().particle;
    prepIndex_ = 0;
    // form counts from 1 and the index from 0: form 3 selects row 2, while form 0 or less falls
    // back to row 0.
    inflIndex_ = row().form > 0 ? row().form - 1 : 0;
    return true;
}

void TWordPropertyView::OnSelendokDicFeat(int index) {
    const auto items = featItems();
    // Entry 0 is never added; real choices start at index 1.
    if (!hasFeat_ || index <= 0 || index >= static_cast<int>(items.size()) || !featEnabled_) return;
    // The first real choice replaces whatever a disabled list displays, such as the placeholder.
    if (!listEnabled_) {
        fListData.clear();
        listEnabled_ = true;
    }
    if (std::find(fListData.begin(), fListData.end(), items[index]) == fListData.end()) {
        fListData.push_back(items[index]);
        CheckAddAndDel();
    }
    notify();
}

void TWordPropertyView::OnDicDel() {
    if (!hasList() || !listEnabled_) return;
    if (selectedRow_ >= 0 && selectedRow_ < static_cast<int>(fListData.size()))
        fListData.erase(fListData.begin() + selectedRow_);
    selectedRow_ = -1;
    if (fListData.empty()) {
        fListData.push_back(placeholder());
        listEnabled_ = false;
    }
    CheckAddAndDel();
    notify();
}

// Delete needs a selected row. Add stays possible while the list is disabled, whatever its row
// count, because the next addition clears it first; once enabled, it closes at kMaxFeatures rows.
void TWordPropertyView::CheckAddAndDel() {
    if (!hasList()) return;
    if (!fListData.empty() && !listEnabled_) selectedRow_ = -1;
    delEnabled_ = selectedRow_ >= 0;
    featEnabled_ = !listEnabled_ || fListData.size() < kMaxFeatures;
}

// Joins the codes of the listed labels, so codes A and B give "<A,B>". A disabled list also
// returns false, so callers test listEnabled_ first and can then take false as a label that has no
// code.
bool TWordPropertyView::GetFeatString(std::string& s) const {
    if (!hasList() || !listEnabled_) return false;
    s.clear();
    for (const auto& label : fListData) {
        char code[32] = {};
        if (EjFeatWordToCode(code, label.c_str()) < 0) return false;
        if (!s.empty()) s += ',';
        s += code;
    }
    if (!s.empty()) s = "<" + s + ">";
    return true;
}

// Text without "<" resets the list and succeeds; an unclosed "<" fails and leaves the list alone.
// For "<A,B>" the loop reads A up to the comma at 1, continues from 2, reads B and stops as no
// comma follows.
bool TWordPropertyView::SetFeatString(const std::string& item) {
    std::vector<std::string> list;
    const auto open = item.find('<');
    if (open == std::string::npos) {
        if (hasList()) {
            fListData.assign(1, placeholder());
            listEnabled_ = false;
            selectedRow_ = -1;
        }
        return true;
    }
    const auto close = item.find('>', open);
    if (close == std::string::npos) return false;
    const std::string codes = item.substr(open + 1, close - open - 1);
    bool ok = true;
    size_t from = 0;
    for (;;) {
        const auto comma = codes.find(',', from);
        const std::string code = codes.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        char label[64] = {};
        if (list.size() == kMaxFeatures || EjFeatCodeToWord(label, code.c_str()) < 0) {
            ok = false;
            break;
        }
        list.emplace_back(label);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    if (hasList()) {
        // The labels read before a refusal stay, as the list shows them.
        fListData = list;
        // After a refusal the kept labels are only displayed: with the list disabled, the getters
        // leave them out and the next addition clears them.
        listEnabled_ = ok && !list.empty();
        if (fListData.empty()) fListData.push_back(placeholder());
        selectedRow_ = -1;
    }
    return ok;
}

bool TWordPropertyView::GetSetting(std::string& item) const {
    // Some getters succeed without writing anything, so clearing first makes their result an empty
    // string.
    item.clear();
    switch (family_) {
    case PropertyFamily::Noun: return nounGet(item);
    case PropertyFamily::Verb: return verbGet(item);
    case PropertyFamily::Preposition: return prepGet(item);
    case PropertyFamily::Other: return otherGet(item);
    }
    return true;
}

bool TWordPropertyView::ParseSrcStr(const std::string& item) {
    switch (family_) {
    case PropertyFamily::Noun: return nounParse(item);
    case PropertyFamily::Verb: return verbParse(item);
    case PropertyFamily::Preposition: return prepParse(item);
    case PropertyFamily::Other: return otherParse(item);
    }
    return true;
}

bool TWordPropertyView::nounGet(std::string& h) const {
    std::string f;
    if (hasList() && listEnabled_ && !GetFeatString(f)) return false;
    // A callback that is not set counts as slot 0, and likewise as an unchecked flag below.
    const int slot = owner_.curSubView ? owner_.curSubView() : 0;
    if (slot == 1) {
        // Swaps the angle brackets for square ones: "<A,B>" has 5 characters, so the 3 from
        // position 1 give "[A,B]". With no features the result stays empty.
        if (!f.empty()) h = "[" + f.substr(1, f.size() - 2) + "]";
        return true;
    }
    const bool flag = owner_.dicFlagChecked && owner_.dicFlagChecked();
    // Succeeds with an empty setting for every kind except 5, 6 and 7.
    if (slot == 2 && flag && fKind != 5 && fKind != 6 && fKind != 7) return true;
    h = "[" + std::string(row().code) + f + "]";
    if (fKind != 9 && fKind != 10) h += "{" + particle_ + "}";
    return true;
}

bool TWordPropertyView::verbGet(std::string& h) const {
    h = "[" + std::string(row().code) + "]";
    // The index is not checked here. setInflIndex and verbParse store only rows found in this
    // table, and SetDefault takes it from the row's form.
    h += ejKatsuyoTbl()[inflIndex_].code;
    h += particle_ + "}";
    return true;
}

bool TWordPropertyView::prepGet(std::string& h) const {
    std::string f;
    if (hasList() && listEnabled_ && !GetFeatString(f)) return false;
    const auto items = prepItems();
    const std::string title = prepIndex_ < static_cast<int>(items.size()) ? items[prepIndex_] : std::string();
    // Writes the label itself, not a code, which is why prepParse compares labels. Label T,
    // feature code A and particle x give "[P(T)N<A>]{x}".
    h = "[P(" + title + ")N" + f + "]{" + particle_ + "}";
    return true;
}

bool TWordPropertyView::otherGet(std::string& h) const {
    if (fKind == 1) {
        h = "[OW]";
        return true;
    }
    if (fKind != 0) return true;
    const auto items = prepItems();
    const std::string title = prepIndex_ < static_cast<int>(items.size()) ? items[prepIndex_] : std::string();
    char code[32] = {};
    // A label without a code in the adverb table is written as typed text in parentheses.
    h = "[D" + (OptWordToCode(code, title.c_str(), ejAdvTbl()) >= 0 ? std::string(code) : "(" + title + ")") + "D]";
    return true;
}

bool TWordPropertyView::nounParse(const std::string& p) {
    // The closing bracket is left out of the search because features may follow the code. Kind 8
    // also passes on a "<" alone, without its row code.
    if (!(fKind == 8 && contains(p, "<")) && !contains(p, "[" + std::string(row().code))) return false;
    if (!SetFeatString(p)) return false;
    // These three kinds are read without a particle, so their text needs no braces.
    if (fKind != 8 && fKind != 9 && fKind != 10) {
        std::string particle;
        if (!particleBetweenBraces(p, particle)) return false;
        if (hasParticle_) particle_ = particle;
    }
    CheckAddAndDel();
    return true;
}

bool TWordPropertyView::verbParse(const std::string& item) {
    if (!contains(item, "[" + std::string(row().code))) return false;
    if (RealPos(item, "<", 0) >= 0) return false;
    std::string p = item;
    // Missing braces count as an empty particle instead of failing the parse.
    if (!contains(p, "{")) p += "{}";
    std::string particle;
    if (!particleBetweenBraces(p, particle)) return false;
    if (hasParticle_) particle_ = particle;
    const auto close = p.find(']');
    // Makes sure two bytes follow the "]". In "[V]ab{}" it is at 2 and the size is 7, so "ab" is
    // looked up. An unknown code keeps the current inflection and the parse still succeeds.
    if (close != std::string::npos && close + 2 < p.size()) {
        char label[64] = {};
        if (OptCodeToWord(label, p.substr(close + 1, 2).c_str(), ejKatsuyoTbl()) >= 0) {
            const int i = indexOfLabel(ejKatsuyoTbl(), label);
            if (i >= 0) inflIndex_ = i;
        }
    }
    return true;
}

bool TWordPropertyView::prepParse(const std::string& p) {
    if (!contains(p, "[P(")) return false;
    if (!SetFeatString(p)) return false;
    // Braces are optional here, and without them the current particle stays.
    if (contains(p, "{")) {
        std::string particle;
        if (!particleBetweenBraces(p, particle)) return false;
        if (hasParticle_) particle_ = particle;
    }
    const auto open = p.find('(');
    const auto close = p.find(')', open);
    if (close != std::string::npos) {
        const auto items = prepItems();
        const auto it = std::find(items.begin(), items.end(), p.substr(open + 1, close - open - 1));
        // An unknown label keeps the current choice and does not fail the parse.
        if (it != items.end()) prepIndex_ = static_cast<int>(it - items.begin());
    }
    CheckAddAndDel();
    return true;
}

bool TWordPropertyView::otherParse(const std::string& p) {
    if (fKind != 0) return p == "[OW]";
    if (!contains(p, "[D(")) return false;
    const auto open = p.find('(');
    const auto end = p.find(")D]");
    if (end == std::string::npos || end < open) return false;
    char label[64] = {};
    // The parentheses are part of the code looked up: in "[D(x)D]" open is 2 and end is 4, so
    // three characters, "(x)", are passed.
    if (OptCodeToWord(label, p.substr(open, end + 1 - open).c_str(), ejAdvTbl()) < 0) return false;
    const int i = indexOfLabel(ejAdvTbl(), label);
    if (i >= 0) prepIndex_ = i;
    // Feature text makes the result false, though prepIndex_ has already been updated by then.
    return !contains(p, "<");
}
