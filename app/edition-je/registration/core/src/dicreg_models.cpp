/*
 * Turns the choices made in the registration dialog into source-line codes and reads such codes
 * back into choices. Pop-ups and radio cells look rows up in the code tables, noun properties go
 * through the feature table, and inflected forms travel as an "IT=" element. In each of them
 * GetSetting writes what ParseSrcStr can read, mostly by searching for a code anywhere in the
 * text. The inflection view asks the dialog for its default forms; the conjugation view narrows
 * its rows to those the engine accepts for the headword and reports the chosen code to its parent.
 */
#include "wb/je/dicreg_models.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>

#include "wb/dicje/kt.h"
#include "wb/dicsource/feat_tables.h"
#include "text_util.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/sjis_convert.h"

namespace wb::je {

using detail::contains;
using detail::quoted;
using detail::trimmed;
using detail::unquoted;

namespace {

const std::string& otherPrefix() {
    static const std::string p = sj("その他の");
    return p;
}

}  // namespace

// The result can be a byte shorter than the limit, as a two-byte character across it is dropped
// whole: three such characters cut at 5 bytes leave 4.
std::string cutAt(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    return text.substr(0, wb::text::sjisPrefixLength(text, limit));
}

// With only one kind in the text, the other kind can still enclose it; with both, neither can.
bool holdsBothQuotes(const std::string& text) {
    return contains(text, "\"") && contains(text, "'");
}

std::string NormalizeEWord(const std::string& text) {
    if (IsStringEmpty(text.c_str())) return {};
    return trimmed(text);
}

void SplitEWord(const std::string& eword, std::string& word, std::string& other) {
    const std::string t = NormalizeEWord(eword);
    // Splits at the first blank: "take care of" gives "take" and "care of". A single word leaves
    // the second part empty.
    const size_t blank = t.find(' ');
    word = t.substr(0, blank);
    other = blank == std::string::npos ? std::string() : trimmed(t.substr(blank + 1));
}

// --- TDicRegPopup -------------------------------------------------------------------------

bool TDicRegPopup::ParseSrcStr(const std::string& text) {
    // The code is searched for anywhere in the text and the lowest row wins, so a row whose code
    // contains another's must stand before it. With no match the default is set and the answer is
    // false.
    for (size_t r = 0; r < fTable->size(); ++r) {
        if (contains(text, (*fTable)[r].code)) {
            fSelected = static_cast<int>(r);
            fChecked = true;
            return true;
        }
    }
    SetDefault();
    return false;
}

// An unticked pop-up or one without a valid row answers false and leaves out untouched.
bool TDicRegPopup::GetSetting(std::string& out) const {
    if (fHasCheck && !fChecked) return false;
    if (fSelected < 0 || fSelected >= static_cast<int>(fTable->size())) return false;
    out = (*fTable)[static_cast<size_t>(fSelected)].code;
    return true;
}

// --- TDicRegCluster -----------------------------------------------------------------------

void TDicRegCluster::SetButtonID(const std::vector<int>& tags) {
    // A tag of 0 ends the list, here and in the loops over fRadioList, so unused places must stay
    // 0.
    fRadioList.fill(0);
    for (size_t i = 0; i < tags.size() && i < fRadioList.size() && tags[i] != 0; ++i) fRadioList[i] = tags[i];
}

void TDicRegCluster::SetCurrentChoice(int n) {
    // A choice without a button is ignored and the present selection stays.
    if (n < 0 || n >= static_cast<int>(fRadioList.size()) || fRadioList[static_cast<size_t>(n)] == 0) return;
    fSelectedTag = fRadioList[static_cast<size_t>(n)];
}

const std::string* TDicRegCluster::titleOf(int tag) const {
    for (const auto& c : fCells)
        if (c.tag == tag) return &c.title;
    return nullptr;
}

bool TDicRegCluster::ParseSrcStr(const std::string& text) {
    // Works in two steps, from the code to its label and from the label to the radio cell of that
    // title, so titles must equal the table labels byte for byte. Table order decides: "UC/" also
    // contains "C/", and only the earlier place of its row keeps it from being read as "C/".
    std::string wanted;
    for (const auto& row : *fTable) {
        if (row.label.empty()) break;
        if (contains(text, row.code)) {
            wanted = row.label;
            break;
        }
    }
    for (size_t n = 0; n < fRadioList.size() && fRadioList[n] != 0; ++n) {
        const std::string* title = titleOf(fRadioList[n]);
        if (title && !wanted.empty() && *title == wanted) {
            SetCurrentChoice(static_cast<int>(n));
            return true;
        }
    }
    SetDefault();
    return false;
}

bool TDicRegCluster::GetSetting(std::string& out) const {
    const std::string* title = titleOf(fSelectedTag);
    if (!title) return false;
    // The way back from title to code. The first row with the label is taken.
    for (const auto& row : *fTable)
        if (row.label == *title) {
            out = row.code;
            return true;
        }
    return false;
}

std::unique_ptr<TDicRegCluster> makeKasanCluster() {
    // Tag 1001 (countable) is the default; 1002 is the plural-only cell.
    const auto& t = jeKasan();
    // The cells are shown in another order than the table, which has to keep its longer codes
    // first. Taking the labels from the table lets ParseSrcStr find the cells by title.
    auto c = std::make_unique<TDicRegCluster>(t,
        std::vector<TDicRegCluster::Cell>{{1000, t[1].label}, {1001, t[2].label}, {1002, t[0].label}}, 1);
    c->SetButtonID({1000, 1001, 1002});
    c->SetDefault();
    return c;
}

std::unique_ptr<TDicRegCluster> makeKakarisakiCluster() {
    const auto& t = jeKakarisaki();
    auto c = std::make_unique<TDicRegCluster>(t,
        std::vector<TDicRegCluster::Cell>{{4000, t[0].label}, {4001, t[1].label}, {4002, t[2].label},
            {4003, t[3].label}},
        0);
    c->SetButtonID({4000, 4001, 4002, 4003});
    c->SetDefault();
    return c;
}

// --- TDicNumberListView -------------------------------------------------------------------

bool TDicNumberListView::AddListItem(const std::string& word) {
    // A full list and a word already present both answer false; the list is unchanged in either
    // case.
    if (GetCount() >= kMaxItems) return false;
    if (std::find(fItems.begin(), fItems.end(), word) != fItems.end()) return false;
    fItems.push_back(word);
    return true;
}

bool TDicNumberListView::DelListItem() {
    if (fSelected < 0 || fSelected >= GetCount()) return false;
    fItems.erase(fItems.begin() + fSelected);
    // The selection is dropped, so a second call deletes nothing until another item is selected.
    fSelected = -1;
    return true;
}

bool TDicNumberListView::GetItemText(int i, std::string& out) const {
    if (i < 0 || i >= GetCount()) return false;
    out = fItems[static_cast<size_t>(i)];
    return true;
}

bool TDicNumberListView::SetFeatString(const std::string& text) {
    // Reads the codes that stand between two slashes: "/A/B/" gives A and B. What precedes the
    // first slash or follows the last is not read, so the first code needs a slash in front. Text
    // without a slash is accepted and adds nothing.
    size_t slash = text.find('/');
    if (slash == std::string::npos) return true;
    for (;;) {
        const size_t next = text.find('/', slash + 1);
        if (next == std::string::npos) break;
        const std::string code = text.substr(slash + 1, next - slash - 1);
        slash = next;
        if (code.empty()) continue;
        char word[256] = {};
        // An over-long or unknown code fails the whole call, but the items added before it stay in
        // the list.
        if (code.size() >= 64 || tr_feat_word(word, code.c_str()) < 0) return false;
        std::string item = word;
        // The feature table names its "X" codes "その他の" + the sense already; others get
        // the prefix here.
        if (code[0] == 'X' && item.compare(0, otherPrefix().size(), otherPrefix()) != 0) item = otherPrefix() + item;
        // A full list fails here even for a word it already holds. Below that limit a repeated
        // word is passed over silently.
        if (GetCount() >= kMaxItems) return false;
        AddListItem(item);
    }
    return true;
}

// Writes each item's code with a closing slash, as in "A/B/". One item without a code fails the
// call, and out may then hold the codes gathered so far, so the answer has to be tested before out
// is used.
bool TDicNumberListView::GetFeatString(std::string& out) const {
    out.clear();
    if (fItems.empty()) return false;
    for (const auto& item : fItems) {
        char code[256] = {};
        if (item.size() >= 200) return false;
        if (tr_feat_code(code, item.c_str()) < 0) {
            // A word shown with the prefix this list added.
            if (item.compare(0, otherPrefix().size(), otherPrefix()) != 0) return false;
            if (tr_feat_code(code, item.substr(otherPrefix().size()).c_str()) < 0) return false;
            // SetFeatString adds the prefix to "X" codes only, so a bare word that leads to
            // another code is not the item that was shown.
            if (code[0] != 'X') {
                out.clear();
                return false;
            }
        }
        out += code;
        out += '/';
    }
    return true;
}

// --- TNounPropertyView --------------------------------------------------------------------

void TNounPropertyView::INounPropertyView(int kind) {
    static const char* labels[] = {"意味素性", "が", "を", "に", "と"};
    fKind = kind;
    // For kinds 1 to 4 the label is also the particle text searched for and written in the source
    // line; for kind 0 it is not part of the setting.
    fMyLabel = kind >= 0 && kind <= 4 ? sj(labels[kind]) : std::string();
    fList.ClearList();
}

bool TNounPropertyView::ParseSrcStr(const std::string& text) {
    // When the particle is missing, the list is left as it was. Otherwise it is emptied first,
    // because SetFeatString only adds.
    if (fKind >= 1 && fKind <= 4 && !contains(text, fMyLabel)) return false;
    fList.ClearList();
    return fList.SetFeatString(text);
}

bool TNounPropertyView::GetSetting(std::string& out) const {
    out.clear();
    std::string codes;
    // With the codes "A/B/", kind 1 gives "/A/B/が" and kind 0 gives "A/B/", its leading slash
    // removed again. An empty list still gives "が" for kind 1, but nothing and false for kind 0.
    if (fList.GetFeatString(codes)) out = "/" + codes;
    if (fKind >= 1 && fKind <= 4)
        out += fMyLabel;
    else if (!out.empty())
        out.erase(0, 1);
    return !out.empty();
}

// --- TInflectsViewJE ----------------------------------------------------------------------

TInflectsViewJE::TInflectsViewJE(JeDialog* dialog, int kind) : fDialog(dialog), fKind(kind) {
    // The kind fixes the part of speech sent to GetConjList and the number of form fields. With no
    // fields, SetDefault, GetSetting and ParseSrcStr all answer false.
    switch (kind) {
    case 1: fPos = "N"; fFields = 1; break;
    case 2: fPos = "V"; fFields = 4; break;
    case 3:
    case 4: fPos = "A"; fFields = 2; break;
    default: fPos = "X"; fFields = 0; break;
    }
}

void TInflectsViewJE::SetInfEditText(int i, const std::string& text) {
    // Ignoring other indexes lets callers run over all four places whatever the number of fields.
    if (i >= 0 && i < fFields) fInfEdit[static_cast<size_t>(i)] = text;
}

void TInflectsViewJE::Clear() {
    for (auto& f : fInfEdit) f.clear();
    // The remembered defaults go too, so the emptied fields count as unchanged and GetSetting
    // writes nothing.
    for (auto& f : m_Options) f.clear();
}

bool TInflectsViewJE::SetDefault() {
    if (fFields == 0) return false;
    std::string word, other;
    // Only the first word of a verb is conjugated and the rest is added to each form: for "take
    // care", "took" becomes "took care".
    if (fPos[0] == 'V')
        SplitEWord(fDialog->GetEWord(), word, other);
    else
        word = fDialog->GetEWord();
    word = cutAt(word, 255);
    other = cutAt(other, 255);
    std::array<std::string, 4> forms;
    if (!word.empty()) {
        std::vector<char> buffer(kConjListSize, '\0');
        unsigned size = kConjListSize;
        const int n = fDialog->GetConjList(fPos, word.c_str(), &size, buffer.data());
        if (n < 0) {
            fDialog->SrvErrMessage(n, 1, 20502, 13);
            return false;
        }
        // The strings are read within the bytes the call wrote, never past them.
        const size_t used = std::min<size_t>(size, buffer.size());
        std::vector<std::string> strings;
        for (size_t at = 0; at < used && static_cast<int>(strings.size()) < n;) {
            const void* end = std::memchr(buffer.data() + at, '\0', used - at);
            const size_t stop = end ? static_cast<size_t>(static_cast<const char*>(end) - buffer.data()) : used;
            strings.emplace_back(buffer.data() + at, stop - at);
            at = stop + 1;
        }
        const int count = static_cast<int>(strings.size());
        if (count > 1) {
            for (int i = 0; i < 4; ++i) {
                // The first string is not used as a form: field i takes string i + 1, so a list of
                // n strings fills at most n - 1 fields.
                if (i >= count - 1) break;
                std::string form;
                CRmvsp(form, strings[static_cast<size_t>(i) + 1]);
                if (form.empty()) continue;
                // With exactly two forms, a form is left out when the translation has several
                // words or the form is the word itself; its field then stays empty.
                if (count == 3 && (contains(fDialog->GetEWord(), " ") || form == word)) continue;
                if (!other.empty()) form += " " + other;
                forms[static_cast<size_t>(i)] = form;
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Kept beside the field so that GetSetting can tell a form the user changed from a default
        // one.
        m_Options[static_cast<size_t>(i)] = forms[static_cast<size_t>(i)];
        SetInfEditText(i, forms[static_cast<size_t>(i)]);
    }
    return true;
}

bool TInflectsViewJE::GetSetting(std::string& out) const {
    out.clear();
    if (fFields == 0) return false;
    std::array<std::string, 4> f;
    bool allDefault = true, anyEmpty = false;
    for (int i = 0; i < fFields; ++i) {
        f[static_cast<size_t>(i)] = trimmed(fInfEdit[static_cast<size_t>(i)]);
        if (f[static_cast<size_t>(i)].empty()) anyEmpty = true;
        if (f[static_cast<size_t>(i)] != m_Options[static_cast<size_t>(i)]) allDefault = false;
    }
    // Nothing is written, and the answer is still true, when every form is the default or any is
    // missing. Forms are matched to fields by position, so the element is written only with all of
    // them.
    if (allDefault || anyEmpty) return true;
    out = "IT=";
    for (int i = 0; i < fFields; ++i) {
        if (f[static_cast<size_t>(i)].empty()) break;
        if (i) out += ",";
        out += quoted(f[static_cast<size_t>(i)]);
    }
    out += "/";
    return true;
}

bool TInflectsViewJE::ParseSrcStr(std::string& text) {
    if (fFields == 0) return false;
    const size_t it = text.find("IT=");
    // Text without the element is accepted, with the text and the fields unchanged.
    if (it == std::string::npos) return true;
    std::array<std::string, 4> elements;
    size_t at = it + 3;
    for (int i = 0; i < 4 && at < text.size(); ++i) {
        // The byte before the next element is the separator just passed, and a slash there ends
        // the list. For IT="mice"/dog the first element stops at the slash, this test ends the
        // loop and "dog" is left in the text.
        if (text[at - 1] == '/') break;
        size_t end;
        if (text[at] == '"' || text[at] == '\'') {
            // A quoted form runs to its own closing quote, so commas and slashes within it are
            // kept. An unclosed one fails before any field or the text is changed.
            const size_t close = text.find(text[at], at + 1);
            if (close == std::string::npos) return false;
            end = close + 1;
        } else {
            const size_t comma = text.find(',', at);
            const size_t slash = text.find('/', at);
            // npos is the largest value, so the smaller of the two is the separator that was
            // found, and npos only when both are missing.
            end = std::min(comma, slash);
            if (end == std::string::npos) return false;
        }
        elements[static_cast<size_t>(i)] = unquoted(text.substr(at, end - at));
        at = end + 1;
    }
    for (int i = 0; i < 4; ++i) SetInfEditText(i, elements[static_cast<size_t>(i)]);
    // Everything up to the end of the element goes, including text in front of it, so the caller
    // continues with the remainder.
    text.erase(0, std::min(at, text.size()));
    return true;
}

// --- TKatsuyoView -------------------------------------------------------------------------

namespace {
// One flag for all conjugation views: while one estimates, SetDefault of another view with a table
// answers false at once.
std::atomic<bool> gEstimating{false};
}

bool TKatsuyoView::busy() { return gEstimating.load(); }

void TKatsuyoView::IKatsuyoView(int kind) {
    fKind = kind;
    fInfSelected = false;
    fDefaultInf = 0;
    // The codes are copied, so the parent must have filled its own before this call; without a
    // parent they are 0.
    for (int i = 0; i < 6; ++i) m_nPosCode[static_cast<size_t>(i)] = fParent ? fParent->PosCode(i) : 0;
    for (int i = 0; i < 21; ++i) m_nInfCode[static_cast<size_t>(i)] = fParent ? fParent->InfCode(i) : 0;
    fTable = kind == 2 ? &jeVerbInfTbl() : kind == 3 ? &jeAdjInfTbl() : nullptr;
    refill();
}

void TKatsuyoView::refill() {
    fItems.clear();
    if (fTable)
        for (size_t r = 0; r < fTable->size(); ++r) fItems.push_back(static_cast<int>(r));
    fSelected = fItems.empty() ? -1 : 0;
}

bool TKatsuyoView::SetCurIndex(int row) {
    // Takes a table row. One that the estimation removed is refused and the selection stays.
    if (std::find(fItems.begin(), fItems.end(), row) == fItems.end()) return false;
    fSelected = row;
    return true;
}

// Estimates in two passes. The first asks the engine about each row and removes those that do not
// fit the headword; the second lets the engine propose conjugations freely and takes its first
// usable one. When it proposes none, the parent's code becomes -1 and the answer is false.
bool TKatsuyoView::SetDefault() {
    if (!fTable) {
        fParent->setCurInfCode(m_nInfCode[0]);
        return true;
    }
    bool expected = false;
    if (!gEstimating.compare_exchange_strong(expected, true)) return false;
    // Lowers the flag on every way out, the early returns included; left raised, it would block
    // all later estimations.
    struct Clear {
        ~Clear() { gEstimating = false; }
    } clear;
    refill();
    const std::string w = fParent->GetJWord();
    if (w.empty()) {
        fParent->DialogMessagef(1, 20502, 5, "");
        return false;
    }
    const bool verb = fKind == 2;
    const int P = m_nPosCode[verb ? 1 : 2];
    const int rows = static_cast<int>(fTable->size());
    const int base = verb ? 1 : 16;
    // Runs from the last row to the first, so the lowest fitting row ends up selected. If only
    // rows 3 and 1 fit, 3 is selected first, then 1, and the items left are 1 and 3.
    for (int r = rows - 1; r >= 0; --r) {
        KtState st;
        kt_init(&st);
        kt_set_pos(&st, P);
        kt_set_it(&st, m_nInfCode[static_cast<size_t>(base + r)]);
        if (kt_assume(w.c_str(), static_cast<int>(w.size()), &st)) {
            SetCurIndex(r);
            fDefaultInf = fSelected;
        } else {
            fItems.erase(std::find(fItems.begin(), fItems.end(), r));
            if (fSelected == r) fSelected = fItems.empty() ? -1 : fItems.front();
        }
    }
    KtState st;
    kt_init(&st);
    kt_set_pos(&st, P);
    // Only the part of speech is fixed now, and repeated calls on the same state step through the
    // guesses.
    fInfSelected = false;
    while (kt_assume(w.c_str(), static_cast<int>(w.size()), &st)) {
        const int i = GetInfIndex(kt_get_it(&st));
        int row = -1;
        // Undoes the index offsets: verb indexes 1 to 15 are rows 0 to 14, adjective indexes 16 to
        // 20 are rows 0 to 4. An index that belongs to the other table leaves row at -1 and the
        // next guess is tried.
        if (verb && i >= 1 && i <= 15) row = i - 1;
        if (!verb && i >= 16 && i <= 20) row = i - 16;
        if (!verb && i == 0) row = -2;  // no conjugation: the selection stays as it is
        if (row == -1) continue;
        if (row >= 0) SetCurIndex(row);
        fDefaultInf = fSelected;
        fParent->setCurInfCode(m_nInfCode[static_cast<size_t>(i)]);
        fInfSelected = true;
        return true;
    }
    fParent->DialogMessagef(1, 20502, 10, "");
    fParent->setCurInfCode(-1);
    return false;
}

bool TKatsuyoView::GetSetting(std::string& out) {
    if (!fTable) {
        out.clear();
        return true;
    }
    // Happens when the estimation has removed every row. The parent's code is then left alone.
    if (fSelected < 0) return false;
    out = (*fTable)[static_cast<size_t>(fSelected)].code;
    // Besides answering the text code, the call renews the number the dialog registers: adjective
    // row 2 gives index 18.
    fParent->setCurInfCode(m_nInfCode[static_cast<size_t>((fKind == 2 ? 1 : 16) + fSelected)]);
    fInfSelected = true;
    return true;
}

bool TKatsuyoView::ParseSrcStr(const std::string& text) {
    if (!fTable) return true;
    for (size_t r = 0; r < fTable->size(); ++r)
        if (contains(text, (*fTable)[r].code)) {
            // A row the estimation removed comes back: the stored line names it.
            if (!SetCurIndex(static_cast<int>(r))) {
                refill();
                SetCurIndex(static_cast<int>(r));
            }
            return true;
        }
    // The text names no row of the table, so the first one left is selected and false tells the
    // caller.
    fSelected = fItems.empty() ? -1 : fItems.front();
    return false;
}

bool TKatsuyoView::hasCode(const std::string& code) const {
    if (!fTable) return false;
    for (const auto& row : *fTable)
        if (row.code.substr(0, row.code.size() - 1) == code) return true;
    return false;
}

// Answers the lowest index holding the code, or -1 for an unknown one, which SetDefault skips.
int TKatsuyoView::GetInfIndex(int code) const {
    for (int i = 0; i < 21; ++i)
        if (m_nInfCode[static_cast<size_t>(i)] == code) return i;
    return -1;
}

bool TKatsuyoView::SetEnable(bool on) {
    // The control stays disabled, even when asked for, until an estimate has succeeded or a
    // setting has been read.
    fEnabled = on && fInfSelected;
    return true;
}

void TKatsuyoView::OnSelendokDicCmbKatsuyou(int row) {
    // A choice outside the remaining rows falls back to the estimated one. The parent is told of a
    // change either way.
    if (row < 0 || !SetCurIndex(row)) SetCurIndex(fDefaultInf);
    fParent->Changed();
}

}  // namespace wb::je
