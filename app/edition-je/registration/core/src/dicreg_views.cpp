// The detail views of the part-of-speech slots: what each writes into the entry's fragments
// and how it reads them back.

#include <algorithm>
#include <cctype>

#include "text_util.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/je/dicreg_models.h"

namespace wb::je {

using detail::contains;
using detail::quoted;
using detail::trimmed;
using detail::unquoted;

namespace {

// The text with one blank after its first "+" (pieces begin with their blank).
std::string withBlankAfterPlus(std::string a) {
    // ParseBySubview cuts pieces at blanks and drops what precedes the first one, so the "+" has
    // to be parted from slot 1. Text without a "+" comes back unchanged.
    const size_t plus = a.find('+');
    if (plus != std::string::npos) a.insert(plus + 1, " ");
    return a;
}

// The translation between from and the first marker outside quotes; NO when there is no
// marker or it is longer than the translation cell takes.
bool translationUpTo(const std::string& b, size_t from, const std::string& marker, std::string& out,
                     int& markerAt) {
    // markerAt is set even when the result is false. The limit is checked in bytes after the
    // quotes are removed.
    markerAt = RealPos(b, marker, static_cast<int>(from));
    if (markerAt < 0) return false;
    out = unquoted(b.substr(from, static_cast<size_t>(markerAt) - from));
    return out.size() <= kTranslationLimit;
}

}  // namespace

// --- TDetailSettingView -------------------------------------------------------------------

void TDetailSettingView::SetSubView() {
    // Loads the slots from the current pattern row, falling back to row 1 when the number is out
    // of range. This overwrites fPriority and resets the property views, so it must not run after
    // a parse whose slot order is to be kept.
    if (!fPanelPat) return;
    const int n = patternCount(*fPanelPat);
    if (fCurSubView < 1 || fCurSubView > n) fCurSubView = 1;
    const PatternRow& row = (*fPanelPat)[static_cast<size_t>(fCurSubView)];
    for (size_t k = 0; k < 3; ++k) fPriority[k] = row[k];
    for (auto* v : fWordProp)
        if (v) v->SetDefault();
}

// Positions count from 1, and a pair outside 1 to 3 is ignored. Swapping 1 and 2 turns {1, 2, 4}
// into {2, 1, 4}, which ParsePttn still recognises as the same row.
void TDetailSettingView::ExchangePriority(int a, int b) {
    if (a < 1 || a > 3 || b < 1 || b > 3) return;
    std::swap(fPriority[static_cast<size_t>(a - 1)], fPriority[static_cast<size_t>(b - 1)]);
}

// Rebuilds fPriority from the pattern text by offering the pieces to the property views. Text with
// no pieces succeeds with all slots 0; a failure can leave earlier slots and their views already
// filled.
bool TDetailSettingView::ParseBySubview(std::string text) {
    fPriority.fill(0);
    std::string t;
    CRmvsp(t, text);
    CTrim(text, t);
    std::vector<std::string> pieces;
    size_t blank = text.find(' ');
    // A piece keeps its leading blank: "+ 1x 2y" yields " 1x" and " 2y".
    while (blank != std::string::npos) {
        const size_t next = text.find(' ', blank + 1);
        pieces.push_back(text.substr(blank, next == std::string::npos ? std::string::npos : next - blank));
        blank = next;
    }
    if (pieces.size() > 3) return false;
    for (size_t k = 0; k < pieces.size(); ++k) {
        int accepted = 0;
        // The lowest index whose view accepts the piece wins, and null entries are skipped, so a
        // view must refuse text that belongs to a later one.
        for (int index = 1; index <= 4 && !accepted; ++index) {
            TNounPropertyView* v = fWordProp[static_cast<size_t>(index)];
            if (v && v->ParseSrcStr(pieces[k])) accepted = index;
        }
        if (!accepted) return false;
        fPriority[k] = accepted;
    }
    return true;
}

// Finds the pattern row that uses the same set of slots whatever their order, by sorting copies of
// both sides. {2, 1, 0} and row 4 of verbPat, {1, 2, 0}, both sort to {0, 1, 2}, so the answer is
// 4. It returns 0 when no row fits, and fPriority keeps its order.
int TDetailSettingView::ParsePttn() const {
    if (!fPanelPat) return 0;
    std::array<int, 3> have = fPriority;
    std::sort(have.begin(), have.end());
    const int n = patternCount(*fPanelPat);
    for (int r = 1; r <= n; ++r) {
        const PatternRow& row = (*fPanelPat)[static_cast<size_t>(r)];
        std::array<int, 3> want = {row[0], row[1], row[2]};
        std::sort(want.begin(), want.end());
        if (want == have) return r;
    }
    return 0;
}

std::string TDetailSettingView::slotsText() const {
    std::string out;
    // The first 0 ends the list, so filled slots must stand in front. The number written is the
    // position, not the view index: {1, 4, 0} gives "1" with the ga text, then "2" with the wo
    // text.
    for (size_t k = 0; k < 3 && fPriority[k] != 0; ++k) {
        const TNounPropertyView* v = fWordProp[static_cast<size_t>(fPriority[k])];
        if (!v) break;
        std::string text;
        v->GetSetting(text);
        out += std::to_string(k + 1) + text + " ";
    }
    std::string t;
    CRmvsp(t, out);
    return t;
}

// --- nouns --------------------------------------------------------------------------------

TJeNounSettingView::TJeNounSettingView(JeDialog* dialog)
    : TDetailSettingView(dialog),
      fKasanCluster(makeKasanCluster()),
      fOptSetPopup{TDicRegPopup(jeNounType(), true), TDicRegPopup(jeNinshou(), true),
          TDicRegPopup(jeGender(), true), TDicRegPopup(jeKanshi(), true)} {}

void TJeNounSettingView::SetDefault() {
    fImisoseiVw.SetDefault();
    fKasanCluster->SetDefault();
    for (auto& p : fOptSetPopup) p.SetDefault();
    fJoshiCheck = {false, false};
    fJoshiEdit = {std::string(), std::string()};
}

// Only the plain countable code passes; "C/PL/" and "UC/" do not. GetSetting writes the inflection
// list under this condition, and ParseSrcStr uses it to decide on a reset.
bool TJeNounSettingView::IsEnableIT() const {
    std::string code;
    if (!fKasanCluster->GetSetting(code)) return false;
    return code == "C/" || code == "C";
}

// The first three popups go into the pattern, while the article popup, index 3, goes into the
// translation after the countability code. ParseSrcStr reads them back from the same sides.
bool TJeNounSettingView::GetSetting(std::string& pattern, std::string& translation) {
    fParent->setMidashigoLine("*" + fParent->GetJWord() + fParent->HinshiCode());
    std::string appended, s;
    if (fImisoseiVw.GetSetting(s)) appended += s;
    for (int k = 0; k < 3; ++k)
        if (fOptSetPopup[static_cast<size_t>(k)].GetSetting(s)) appended += s;
    // The "$/" prefix appears only when there are codes to carry: "COMMON/" alone gives "
    // +$/COMMON/", nothing gives " +".
    pattern = appended.empty() ? " +" : " +$/" + appended;
    translation = " =" + quoted(fParent->GetEWord()) + "/N/";
    if (IsEnableIT())
        if (auto* inf = fParent->InflectsView(0); inf && inf->GetSetting(s)) translation += s;
    static const char* names[] = {"DE=", "NI="};
    for (size_t k = 0; k < 2; ++k) {
        if (!fJoshiCheck[k]) continue;
        const std::string v = quoted(trimmed(fJoshiEdit[k]));
        // A ticked box with a blank field writes nothing, so it reads back as unticked.
        if (!trimmed(fJoshiEdit[k]).empty()) translation += names[k] + v + "/";
    }
    if (fKasanCluster->GetSetting(s)) translation += s;
    // The preceding text already closes with "/", so the code's own opening slash is dropped:
    // "/N/" and "/DEF/" join as "/N/DEF/".
    if (fOptSetPopup[3].GetSetting(s)) translation += s.substr(1);
    return true;
}

// Works on copies of both fragments, but the views and the translation cell are set along the way,
// so a false result can leave them partly updated.
bool TJeNounSettingView::ParseSrcStr() {
    std::string a = fParent->Reg1Text();
    for (size_t k = 0; k < 3; ++k) {
        auto& p = fOptSetPopup[k];
        // Recognised codes are cut from the copy so that fImisoseiVw sees only its own part: "
        // +$/COMMON/THI/" shrinks to " +$/".
        if (p.ParseSrcStr(a)) {
            const std::string& code = p.table()[static_cast<size_t>(p.selected())].code;
            a.erase(a.find(code), code.size());
        }
    }
    fImisoseiVw.SetDefault();
    if (!fImisoseiVw.ParseSrcStr(a)) return false;
    std::string b = fParent->Reg2Text();
    const size_t eq = b.find(" =");
    if (eq == std::string::npos) return false;
    std::string word;
    int n = -1;
    if (!translationUpTo(b, eq + 2, "/N/", word, n) || word.empty()) return false;
    fParent->SetYakugo(word);
    // Only the text up to the first slash of "/N/" goes. The remaining "N/" supplies the opening
    // slash that "/DEF/" or "/PL/" needs to be found right after it.
    b.erase(0, static_cast<size_t>(n) + 1);
    const bool hadList = contains(b, "IT=");
    auto* inf = fParent->InflectsView(0);
    if (inf && !inf->ParseSrcStr(b)) return false;
    if (contains(b, "/SL/")) return false;
    // If the cluster recognises no code, the tag is chosen by whether "/PL/" occurs.
    if (!fKasanCluster->ParseSrcStr(b)) fKasanCluster->selectTag(contains(b, "/PL/") ? 1002 : 1001);
    // Must follow the cluster's parse, because IsEnableIT asks the cluster. A countable noun with
    // no written list gets the default inflection.
    if (IsEnableIT() && !hadList && inf) inf->SetDefault();
    fOptSetPopup[3].ParseSrcStr(b);
    static const char* names[] = {"DE=", "NI="};
    for (size_t k = 0; k < 2; ++k) {
        // RealPos ignores quoted text, so "DE=" inside a quoted value does not tick the box.
        const int at = RealPos(b, names[k], 0);
        fJoshiCheck[k] = at >= 0;
        fJoshiEdit[k].clear();
        if (at < 0) continue;
        // The value ends at the next "/" outside its quotes.
        const size_t from = static_cast<size_t>(at) + 3;
        const int end = RealPos(b, "/", static_cast<int>(from));
        fJoshiEdit[k] = unquoted(b.substr(from, end < 0 ? std::string::npos : static_cast<size_t>(end) - from));
    }
    if (contains(b, "(") && contains(b, ")")) return false;
    return true;
}

// --- verbs --------------------------------------------------------------------------------

TJeVerbSettingView::TJeVerbSettingView(JeDialog* dialog) : TDetailSettingView(dialog) {
    // Entry 0 stays null because 0 marks an empty slot in a pattern row. Both members must be set
    // before SetSubView, which reads them.
    fPanelPat = &verbPat();
    fWordProp = {nullptr, &ga, &ni, &to, &wo};
    SetSubView();
}

void TJeVerbSettingView::SetDefault() {
    fJudoutai = false;
    fCurSubView = 1;
    SetSubView();
}

bool TJeVerbSettingView::GetSetting(std::string& pattern, std::string& translation) {
    std::string code;
    if (auto* k = fParent->KatsuyoView(1)) k->GetSetting(code);
    fParent->setMidashigoLine("*" + fParent->GetJWord() + fParent->HinshiCode() + code);
    pattern = " +" + slotsText();
    std::string I;
    if (auto* inf = fParent->InflectsView(1)) inf->GetSetting(I);
    std::string E, O;
    SplitEWord(fParent->GetEWord(), E, O);
    // With an inflection list, both parts of the split word go into one quoted text before "/V/".
    // Without one, the second part follows separately: for E "look" and O "up", the pieces are
    // quoted "look", "/V/", a blank and quoted "up".
    if (!I.empty() && !O.empty()) E += " " + O;
    translation = " =1 " + quoted(E) + "/V/";
    if (fJudoutai) translation += "PAS/";
    translation += I;
    if (!O.empty() && I.empty()) translation += " " + quoted(O);
    // slotsText numbers the filled positions, so a second or third slot shows up as its digit in
    // the pattern. Three slots make the translation end in " 2 3", an order ParseSrcStr relies on.
    if (contains(pattern, "2")) translation += " 2";
    if (contains(pattern, "3")) translation += " 3";
    return true;
}

// Peels the translation from front to back in the order GetSetting wrote it, then reads the
// inflection and the slots. What is left once the known parts are gone counts as the second part
// of the word.
bool TJeVerbSettingView::ParseSrcStr() {
    const std::string whole = fParent->Reg2Text();
    std::string b = whole;
    const size_t eq = b.find('=');
    if (eq == std::string::npos) return false;
    // A digit straight after "=" must be 1, so a fragment starting with "=2" is refused.
    if (eq + 1 < b.size() && std::isdigit(static_cast<unsigned char>(b[eq + 1])) && b[eq + 1] != '1') return false;
    const size_t one = b.find("1 ");
    if (one == std::string::npos) return false;
    std::string E;
    int v = -1;
    if (!translationUpTo(b, one + 2, "/V/", E, v)) return false;
    fParent->SetYakugo(E);
    b.erase(0, static_cast<size_t>(v) + 3);
    fJudoutai = false;
    if (const size_t pas = b.find("PAS/"); pas != std::string::npos) {
        fJudoutai = true;
        b.erase(pas, 4);
    }
    bool hasList = false;
    if (contains(b, "IT=")) {
        const int slash = RealPos(b, "/", 0);
        if (slash < 0) return false;
        // Drops the whole list up to its closing slash outside quotes; the inflection view reads
        // it later from the untouched text.
        b.erase(0, static_cast<size_t>(slash) + 1);
        hasList = true;
    }
    // The slot numbers come off the end in reverse of writing, 3 before 2, each with its blank: "x
    // 2 3" becomes "x 2", then "x". The min keeps a one-character text from underflowing.
    if (!b.empty() && b.back() == '3') b.erase(b.size() - std::min<size_t>(2, b.size()));
    if (!b.empty() && b.back() == '2') b.erase(b.size() - std::min<size_t>(2, b.size()));
    if (RealPos(b, "2", 0) >= 0 || RealPos(b, "3", 0) >= 0) return false;
    if (!b.empty() && b[0] == ' ') b.erase(0, 1);
    if (!b.empty()) {
        // GetSetting puts the second part inside the quotes when a list exists, so loose text
        // beside a list is not a form it writes.
        if (hasList) return false;
        // Replaces the translation set above with both parts, joined by a blank.
        fParent->SetYakugo(E + " " + unquoted(b));
    }
    auto* inf = fParent->InflectsView(1);
    if (inf) {
        inf->SetDefault();
        // The inflection view gets a fresh copy of the full fragment because b has been cut down
        // by now.
        std::string again = whole;
        if (!inf->ParseSrcStr(again)) return false;
    }
    if (!ParseBySubview(withBlankAfterPlus(fParent->Reg1Text()))) return false;
    const int row = ParsePttn();
    // The slots keep the order read; only the pattern's number is taken from the row.
    const auto kept = fPriority;
    // Slots that match no row still parse successfully here and are shown as pattern 1; the
    // adjective view fails in that case.
    fCurSubView = row >= 1 ? row : 1;
    fPriority = kept;
    return true;
}

// --- adjectives ---------------------------------------------------------------------------

TJeAdjSettingView::TJeAdjSettingView(JeDialog* dialog)
    : TDetailSettingView(dialog),
      fOptSetPopup{TDicRegPopup(jeYouhou(), true), TDicRegPopup(jeShuushokuPos(), true)} {
    fPanelPat = &adjPat();
    // Index 4 is null, so ParseBySubview can never assign it; the rows of adjPat use only 1 to 3.
    fWordProp = {nullptr, &ga, &ni, &to, nullptr};
    SetSubView();
}

void TJeAdjSettingView::SetDefault() {
    fCurSubView = 1;
    SetSubView();
    for (auto& p : fOptSetPopup) p.SetDefault();
}

bool TJeAdjSettingView::GetSetting(std::string& pattern, std::string& translation) {
    std::string code, s;
    if (auto* k = fParent->KatsuyoView(2)) k->GetSetting(code);
    fParent->setMidashigoLine("*" + fParent->GetJWord() + fParent->HinshiCode() + code);
    pattern = " +" + slotsText();
    // The verb is fixed as "be", and the adjective sits between "be/V/ " and "/A/", the two marks
    // ParseSrcStr looks for.
    translation = " =1 be/V/ " + quoted(fParent->GetEWord()) + "/A/";
    if (auto* inf = fParent->InflectsView(2); inf && inf->GetSetting(s)) translation += s;
    for (auto& p : fOptSetPopup)
        if (p.GetSetting(s)) translation += s;
    // The rows of adjPat fill at most two slots, so there is no test for a third.
    if (contains(pattern, "2")) translation += " 2";
    return true;
}

bool TJeAdjSettingView::ParseSrcStr() {
    bool ok = true;
    std::string b = fParent->Reg2Text();
    const size_t be = b.find("be/V/");
    if (be == std::string::npos) return false;
    std::string word;
    int a = -1;
    // Six characters cover "be/V/" and its blank; min keeps the start inside the text when nothing
    // follows the marker.
    if (!translationUpTo(b, std::min(be + 6, b.size()), "/A/", word, a)) return false;
    fParent->SetYakugo(word);
    // Leaves the closing slash of "/A/" at the front, so "/A/ATTR/" continues as "/ATTR/".
    b.erase(0, static_cast<size_t>(a) + 2);
    if (auto* inf = fParent->InflectsView(2)) {
        inf->SetDefault();
        // A refused inflection does not stop the parse: the options and slots are still loaded,
        // and the failure is reported at the end.
        if (!inf->ParseSrcStr(b)) ok = false;
    }
    for (auto& p : fOptSetPopup) p.ParseSrcStr(b);
    if (!ParseBySubview(withBlankAfterPlus(fParent->Reg1Text()))) return false;
    const int row = ParsePttn();
    const auto kept = fPriority;
    // Without a matching row the pattern number goes back to 1 and the parse fails, though the
    // translation and options stay as read.
    if (row < 1) {
        fCurSubView = 1;
        return false;
    }
    fCurSubView = row;
    fPriority = kept;
    return ok;
}

// --- adverbs ------------------------------------------------------------------------------

TJeAdvSettingView::TJeAdvSettingView(JeDialog* dialog)
    : TDetailSettingView(dialog),
      fKakarisakiCluster(makeKakarisakiCluster()),
      fOptSetPopup{TDicRegPopup(jeKoou(), true), TDicRegPopup(jeSeiseiPos(), true)} {}

void TJeAdvSettingView::SetDefault() {
    fKakarisakiCluster->SetDefault();
    for (auto& p : fOptSetPopup) p.SetDefault();
}

// The first popup joins the modification target in the pattern, and the second goes to the end of
// the translation. The pattern keeps its "$/" even if neither writes a code.
bool TJeAdvSettingView::GetSetting(std::string& pattern, std::string& translation) {
    fParent->setMidashigoLine("*" + fParent->GetJWord() + fParent->HinshiCode());
    std::string s;
    pattern = " +$/";
    if (fKakarisakiCluster->GetSetting(s)) pattern += s;
    if (fOptSetPopup[0].GetSetting(s)) pattern += s;
    translation = " =" + quoted(fParent->GetEWord()) + "/D/";
    if (auto* inf = fParent->InflectsView(3); inf && inf->GetSetting(s)) translation += s;
    if (fOptSetPopup[1].GetSetting(s)) translation += s;
    return true;
}

bool TJeAdvSettingView::ParseSrcStr() {
    bool ok = true;
    std::string b = fParent->Reg2Text();
    const size_t eq = b.find('=');
    if (eq == std::string::npos) return false;
    std::string word;
    int d = -1;
    if (!translationUpTo(b, eq + 1, "/D/", word, d)) return false;
    fParent->SetYakugo(word);
    // As with adjectives, the last slash of "/D/" stays in front of the codes that follow.
    b.erase(0, static_cast<size_t>(d) + 2);
    if (auto* inf = fParent->InflectsView(3)) {
        inf->SetDefault();
        if (!inf->ParseSrcStr(b)) ok = false;
    }
    std::string a = fParent->Reg1Text();
    // Patterns that name no target get "M_S/" filled in before the cluster reads them: "
    // +$/REL_NEG/" becomes " +$/M_S/REL_NEG/". The result is stored in the parent too, so parsing
    // changes the entry's own text here.
    if (a == " +" || a == " +$/REL_NEG/") {
        a = a == " +" ? " +$/M_S/" : " +$/M_S/REL_NEG/";
        fParent->SetReg1Text(a);
    }
    if (!fKakarisakiCluster->ParseSrcStr(a)) ok = false;
    fOptSetPopup[0].ParseSrcStr(a);
    fOptSetPopup[1].ParseSrcStr(b);
    return ok;
}

// --- particles ----------------------------------------------------------------------------

bool TJeJoshiSettingView::GetSetting(std::string& pattern, std::string& translation) {
    fParent->setMidashigoLine("*" + fParent->GetJWord() + fParent->HinshiCode());
    std::string s;
    // The slash after the 1 is written only when codes follow it.
    pattern = fImisoseiVw.GetSetting(s) ? " +1/" + s : " +1";
    translation = " =" + quoted(fParent->GetEWord()) + "/P/ 1";
    return true;
}

bool TJeJoshiSettingView::ParseSrcStr() {
    const std::string a = fParent->Reg1Text();
    // A particle pattern has the single slot 1, so a "2" anywhere in it rejects the entry.
    if (contains(a, "2")) return false;
    const std::string b = fParent->Reg2Text();
    const size_t eq = b.find('=');
    // Without "=" the start lies at the end of the text, which makes the word empty rather than
    // failing.
    const size_t from = eq == std::string::npos ? b.size() : eq + 1;
    int end = RealPos(b, "/P/", static_cast<int>(from));
    if (end < 0) {
        // With no "/P/" the word runs to the next " 1", or to the end of the text if there is
        // none.
        const size_t one = b.find(" 1", 3);
        end = one == std::string::npos ? static_cast<int>(b.size()) : static_cast<int>(one);
    }
    // The " 1" may have been found before the start of the word; max turns that into an empty word
    // instead of a wrapped-around length.
    std::string word = b.substr(from, static_cast<size_t>(std::max<int>(end, static_cast<int>(from))) - from);
    std::string t;
    CRmvsp(t, word);
    // A leading 1 is the numbered form the verb and adjective views write, as in " =1 be/V/", so
    // it is not accepted as a particle.
    if (!t.empty() && t[0] == '1') return false;
    word = unquoted(t);
    if (word.size() > kTranslationLimit) return false;
    fParent->SetYakugo(word);
    fImisoseiVw.SetDefault();
    // The pattern is read last, so the translation is already set even when this returns false.
    return fImisoseiVw.ParseSrcStr(a);
}

}  // namespace wb::je
