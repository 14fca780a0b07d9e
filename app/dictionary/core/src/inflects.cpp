/*
 * Builds the regular and irregular forms of a headword, shows them in the dialog's edit fields,
 * and converts between those fields and the inflection part of a source line. SetDefault must run
 * first: it leaves the regular forms, backslashed, in m_Options, and both ParseSrcStr and
 * GetSetting work against them. In the source line a 0 flag stands for the default form and a 9
 * flag for a form spelled out after the flags, so only what differs from the defaults is written.
 */
#include "wb/dictionary/inflects.h"

#include <cstring>
#include <vector>

#include "wb/dicej/egdic.h"
#include "wb/dictionary/irreg.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/sjis_convert.h"

namespace {

// A colon inside a form gets a backslash, so a form cannot contain the "):" that ParseSrcStr takes
// as the end of the tag group.
constexpr const char* kFormSet = "\\:([{<,|)";
constexpr size_t kWordBytes = 104;


std::string escaped(std::string s) {
    InsertBackSlash(s, kFormSet);
    return s;
}

std::string unescaped(std::string s) {
    RemoveBackSlash(s);
    return s;
}

bool contains(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

// The buffer must hold n zero-terminated strings end to end: with n = 3, "go\0went\0gone\0" gives
// go, went and gone.
std::vector<std::string> splitList(const char* buffer, int n) {
    std::vector<std::string> out;
    const char* p = buffer;
    for (int i = 0; i < n; ++i, p += std::strlen(p) + 1) out.emplace_back(p);
    return out;
}

}  // namespace

// Writes the word itself and then its regular forms, each with its zero byte, and returns the
// number of strings. Kind 2 gives 5: the word and four forms. Kinds 5 and 6 return 0 and leave out
// untouched. When the buffer is too small the result is -1002, and out may already hold the
// earlier strings.
int GetConjList(short kind, const char* word, unsigned* size, char* out) {
    if (!word || !size || !out) return -1002;
    int mode, forms;
    switch (kind) {
    case 2: mode = 9; forms = 5; break;
    case 3: mode = 3; forms = 3; break;
    case 4: mode = 6; forms = 3; break;
    case 5:
    case 6: return 0;
    default: mode = 0; forms = 2; break;
    }
    const std::string base(word, strnlen(word, kWordBytes));
    size_t at = 0;
    const char* star = "*";
    const char* empty = "";
    // Round 0 keeps the word itself. When the engine fails on a form, the text is cut back to the
    // word's length, so that place holds the plain word and the later forms keep their positions.
    for (int i = 0; i < forms; ++i) {
        char form[kWordBytes + 8] = {};
        std::memcpy(form, base.data(), base.size());
        // No regular form adds more than 5 bytes ("more "), so 104 + 5 + NUL always fit here.
        if (i > 0 && DICEJ_ifxmain(form, mode, i, &star, &empty) < 0) form[base.size()] = '\0';
        const size_t n = std::strlen(form) + 1;
        if (at + n > *size) return -1002;
        std::memcpy(out + at, form, n);
        at += n;
    }
    return forms;
}

TInflectsView::TInflectsView(InflectsDialog* parent, int kind) : m_pParent(parent), fKind(static_cast<short>(kind)) {
    // Only the first letter is tested later. X marks the kinds without forms, which SetDefault and
    // GetSetting refuse.
    const char* p = kind == 1 ? "N" : kind == 2 ? "V" : (kind == 3 || kind == 4) ? "A" : "X";
    std::strcpy(fPos, p);
}

// The slot counts from 1 and the field from 0; a pair outside the table gives an empty label.
std::string TInflectsView::label(int slot, int field) {
    static const char* kLabels[7][4] = {
        {"複数形", "", "", ""},
        {"過去形", "過去分詞", "三単現", "進行形"},
        {"比較級", "最上級", "", ""},
        {"比較級", "最上級", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
    };
    if (slot < 1 || slot > 7 || field < 0 || field > 3) return {};
    return wb::dictionary::sjisText(kLabels[slot - 1][field]);
}

// For kinds 1 to 4 this is one less than what GetConjList returns, because its list starts with
// the word itself.
int TInflectsView::fieldCount() const {
    switch (fKind) {
    case 1: return 1;
    case 2: return 4;
    case 3:
    case 4: return 2;
    default: return 0;
    }
}

// All four captions are set, so those the current slot does not use turn blank instead of keeping
// another slot's text.
bool TInflectsView::ShowWindow(bool /*show*/) {
    const int slot = m_pParent->CurSubView();
    for (int i = 0; i < 4; ++i) m_pParent->ShowInfEdit(i, label(slot, i));
    return true;
}

void TInflectsView::SetEnable(bool on) {
    for (int i = 0; i < fieldCount(); ++i) m_pParent->EnableInfEdit(i, on);
}

void TInflectsView::SetInfEditText(const std::array<std::string, 4>& texts) {
    for (int i = 0; i < fieldCount(); ++i) m_pParent->SetInfEditText(i, texts[static_cast<size_t>(i)]);
}

void TInflectsView::Clear() {
    for (auto& o : m_Options) o.clear();
    for (int i = 0; i < fieldCount(); ++i) m_pParent->SetInfEditText(i, std::string());
}

// Puts the regular forms of the whole headword in m_Options and the forms to show, which may be
// irregular, in the edit fields. Where the two differ, GetSetting later spells the shown form out.
bool TInflectsView::SetDefault() {
    if (fPos[0] == 'X') return false;
    std::vector<char> list(1000);
    std::string headword = m_pParent->GetECWord();
    if (headword.empty()) return false;
    m_pParent->SetCurPosCode(m_pParent->CurSubView());
    unsigned size = static_cast<unsigned>(list.size());
    int n = GetConjList(fKind, headword.c_str(), &size, list.data());
    if (n < 0) {
        m_pParent->SrvErrMessage(n, 1, 20502, 13);
        return false;
    }
    if (n < 2) return true;
    const auto engine = splitList(list.data(), n);
    for (size_t i = 0; i < 4; ++i) {
        m_Options[i].clear();
        // engine[0] is the word itself, so form i sits at i + 1 and a list of n strings gives n -
        // 1 defaults.
        if (static_cast<int>(i) < n - 1 && !engine[i + 1].empty()) {
            std::string form;
            CRmvsp(form, engine[i + 1]);
            // Adjectives of several words, or whose form is the word itself, have no default.
            if (n == 3 && (headword.find(' ') != std::string::npos || form == headword)) continue;
            m_Options[i] = form;
        }
    }
    // A verb phrase is looked up by its first word: "look up" becomes "look" with the tail " up",
    // which is added again to each shown form. This comes after m_Options is filled, because the
    // defaults are built from the full phrase.
    std::string tail;
    if (fPos[0] == 'V') {
        const size_t space = headword.find(' ');
        if (space != std::string::npos) {
            tail = headword.substr(space);
            headword.resize(space);
        }
    }
    const std::string folder = m_pParent->SysFolderPath();
    std::vector<std::string> shownList;
    int m = -1;
    // If either file cannot be opened, m stays -1 and regular forms are shown.
    if (InitGetIrregForm((folder + "/irreg.skx").c_str(), (folder + "/irreg.skd").c_str()) == 1) {
        m = GetIrregForm(headword.c_str(), fPos[0], list.data(), 1000, true);
        // The count includes the word itself, so below 2 means no irregular form was found under
        // A, and D is tried.
        if (fPos[0] == 'A' && m < 2) m = GetIrregForm(headword.c_str(), 'D', list.data(), 1000, true);
    }
    std::array<std::string, 4> shown = m_Options;
    if (m >= 2) {
        shownList = splitList(list.data(), m);
    } else if (fPos[0] == 'V') {
        // With no irregular entry, the forms are made again from the first word alone, so that the
        // tail follows the inflected word.
        size = static_cast<unsigned>(list.size());
        m = GetConjList(fKind, headword.c_str(), &size, list.data());
        if (m >= 0) shownList = splitList(list.data(), m);
    }
    if (!shownList.empty()) {
        for (size_t i = 0; i < 4; ++i) {
            shown[i].clear();
            if (static_cast<int>(i) < m - 1 && !shownList[i + 1].empty()) shown[i] = shownList[i + 1] + tail;
        }
    }
    SetInfEditText(shown);
    // Escaped only now, because the fields show plain text while GetSetting compares escaped text.
    for (auto& o : m_Options) o = escaped(o);
    return true;
}

// Reads the tag group of a source line and shows its forms, starting from the defaults. False
// means that these fields cannot represent the line, and they are then left as they were. Kinds
// marked X show nothing and only check that their tag is present.
bool TInflectsView::ParseSrcStr(const std::string& s) {
    std::array<std::string, 4> f;
    for (size_t i = 0; i < 4; ++i) f[i] = unescaped(m_Options[i]);
    auto show = [&] {
        SetInfEditText(f);
        return true;
    };
    // The byte at offset k after the first occurrence of what must be a comma.
    auto commaAt = [&](const char* what, size_t k) {
        const size_t p = s.find(what);
        return p != std::string::npos && p + k < s.size() && s[p + k] == ',';
    };
    int flags = 0;
    if (fPos[0] == 'X') return contains(s, "(conj):") || contains(s, "(prep):") || contains(s, "(unit):");
    if (fKind == 1) {
        if (contains(s, "(n,s):") || contains(s, "(n,p):") || contains(s, "(n:")) return false;
        if (contains(s, "(n):") || contains(s, "(n,c):")) {
            // These tags state no plural, so the default one is blanked instead of shown.
            f[0].clear();
            return show();
        }
        if (contains(s, "(n,0):") || contains(s, "(n,*):")) return show();
        // Checks that exactly one flag is given: in "(n,9,boxes):" the second comma is 4 bytes
        // after the parenthesis. A verb has four flags, so its comma is at 7, as in "(v,9900,".
        if (!commaAt("(n,", 4)) return false;
        flags = 1;
    } else if (fKind == 2) {
        for (const char* refused : {"(vi", "(vt", "(vt:", "(vi:", "(v:"})
            if (RealPos(s, refused, 0) >= 0) return false;
        if (contains(s, "(v,0000):") || contains(s, "(v,*):") || contains(s, "(v):")) return show();
        if (!commaAt("(v,", 7)) return false;
        flags = 4;
    } else if (fKind == 3 || fKind == 4) {
        if (contains(s, "(a):") || contains(s, "(adv):")) {
            f[0].clear();
            f[1].clear();
            return show();
        }
        if (contains(s, "(a,00):") || contains(s, "(a,*):") || contains(s, "(adv,00):") || contains(s, "(adv,*):"))
            return show();
        if (contains(s, "(a,") && !commaAt("(a,", 5)) return false;
        if (contains(s, "(adv,") && !commaAt("(adv,", 7)) return false;
        if (contains(s, "(a:") || contains(s, "(adv:")) return false;
        flags = 2;
    } else {
        return false;
    }
    // The flags after the first comma, the spelled-out forms after the second.
    const int first = RealPos(s, ",", 0);
    if (first < 0) return false;
    const size_t p1 = static_cast<size_t>(first) + 1;
    int p2 = RealPos(s, ",", static_cast<int>(p1));
    const size_t end = s.find("):");
    if (end == std::string::npos) return false;
    // In "(v,9900,went,gone):" p1 is 3, p2 is 7 and end is 17. The first 9 takes bytes 8 to 11,
    // went, and moves p2 to 12. The second takes gone, which runs up to end. The two zeros keep
    // their defaults.
    for (int k = 0; k < flags; ++k) {
        const size_t at = p1 + static_cast<size_t>(k);
        if (at >= end || s[at] == ',') break;
        if (s[at] != '9') continue;
        // A spelled-out form must be there, before the group ends.
        if (p2 < 0 || static_cast<size_t>(p2) >= end) return false;
        int next = RealPos(s, ",", p2 + 1);
        const size_t stop = next < 0 || static_cast<size_t>(next) > end ? end : static_cast<size_t>(next);
        f[static_cast<size_t>(k)] = unescaped(s.substr(static_cast<size_t>(p2) + 1, stop - static_cast<size_t>(p2) - 1));
        p2 = static_cast<int>(stop);
    }
    return show();
}

// Builds the text that follows the part of speech in the tag group, in the form ParseSrcStr reads.
// A verb with only its first two fields changed, to went and gone, gives ",9900,went,gone"; a verb
// with no changes gives ",*".
bool TInflectsView::GetSetting(std::string& out) {
    if (fPos[0] == 'X' || fieldCount() == 0) return false;
    std::array<std::string, 4> text;
    for (int i = 0; i < fieldCount(); ++i) {
        std::string t = m_pParent->InfEditText(i);
        CRmvsp(t, t);
        CTrim(t, t);
        text[static_cast<size_t>(i)] = escaped(t);
    }
    if (fKind == 1) {
        // The default is compared first, so an empty field gives ",*" when the default is empty
        // too, and an empty result only when there was a default to remove.
        if (text[0] == m_Options[0])
            out = ",*";
        else if (text[0].empty())
            out.clear();
        else
            out = ",9," + text[0];
        return true;
    }
    std::string flags, forms;
    for (int i = 0; i < fieldCount(); ++i) {
        const bool same = text[static_cast<size_t>(i)] == m_Options[static_cast<size_t>(i)];
        flags += same ? '0' : '9';
        // A cleared field counts as changed and adds an empty entry: emptying just the first verb
        // field gives ",9000,", which ParseSrcStr reads back as an empty form.
        if (!same) forms += "," + text[static_cast<size_t>(i)];
    }
    if (fKind == 3 || fKind == 4) {
        std::string word = m_pParent->GetECWord();
        word = escaped(word);
        // Both fields empty, or both equal to the headword, means no comparison, so nothing
        // follows the part of speech and the tag is a plain "(a):" or "(adv):".
        if ((text[0].empty() && text[1].empty()) || (text[0] == word && text[1] == word)) {
            out.clear();
            return true;
        }
    }
    out = flags.find('9') == std::string::npos ? ",*" : "," + flags + forms;
    return true;
}
