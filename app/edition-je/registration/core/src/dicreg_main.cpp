/*
 * Keeps the registration dialog's headword, translation and source line in step with its setting
 * views and with the DicBuffer behind them. A look-up normalises the headword, guesses its part of
 * speech and lists the stored rows; picking a row fetches its parts, and ParseSrcStr spreads them
 * over the views. GetSetting goes the other way and composes the line from the views. While
 * fEditSrcNow is set the line belongs to the user: CheckSrc must then split it into reg1, reg2 and
 * the two codes before OnDictWrite, which registers those fields. fCurSubView counts from 1, the
 * view getters from 0.
 */
#include "wb/je/dicreg_main.h"

#include <algorithm>
#include <cstring>

#include "wb/dicje/code.h"
#include "wb/dicje/compile.h"
#include "wb/dicje/kt.h"
#include "wb/dicje/srctool.h"
#include "text_util.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/engine/je/framework.h"

namespace wb::je {

using detail::contains;
using detail::quoted;
using detail::trimmed;
using detail::unquoted;

namespace {

std::string stripped(const std::string& s) {
    std::string t;
    CRmvsp(t, s);
    return t;
}

// Only Shift-JIS lead bytes count, so half-width kana (0xA1 to 0xDF) answers false. Trail bytes
// need no skipping, as the lead byte before one has already answered.
bool hasTwoByte(const std::string& s) {
    for (unsigned char c : s)
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) return true;
    return false;
}

bool hasHalfWidthKana(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        // A trail byte can lie in the kana range too, so the byte after a lead byte is skipped:
        // 0x83 0xB1 is one two-byte character, a lone 0xB1 is kana.
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ++i;
            continue;
        }
        if (c >= 0xA1 && c <= 0xDF) return true;
    }
    return false;
}

// Characters, a two-byte one counting one.
size_t characters(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i, ++n) {
        // The bytes 0x82 0xA0 0x41 count as 2. A lead byte that ends the string has no partner and
        // counts as one character.
        const auto c = static_cast<unsigned char>(s[i]);
        if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < s.size()) ++i;
    }
    return n;
}

// The engine splits a line into the pattern part from its "+" and the translation part after
// its "="; the fields hold them as the views write them (" +...", " =...").
std::string patternField(const std::string& part) {
    if (!part.empty() && part[0] == '+') return " " + part;
    return part;
}

std::string translationField(const std::string& part) {
    // The result has an "=" even for an empty part: "" gives " =", "=dog" and "dog" both give "
    // =dog".
    if (!part.empty() && part[0] == '=') return " " + part;
    return " =" + part;
}

}  // namespace

TRDicMainJE::TRDicMainJE(DicBuffer* buffer) : fBuffer(buffer) {
    // The codes are filled before any view is built, because the conjugation views copy them
    // through PosCode and InfCode when they are initialised.
    wb::engine::je::SetupPosInfCodes(m_nPosCode.data(), m_nInfCode.data());
    fNoun = std::make_unique<TJeNounSettingView>(this);
    fVerb = std::make_unique<TJeVerbSettingView>(this);
    fAdj = std::make_unique<TJeAdjSettingView>(this);
    fAdv = std::make_unique<TJeAdvSettingView>(this);
    fHuku = std::make_unique<TJeJoshiSettingView>(this);
    fRentai = std::make_unique<TJeJoshiSettingView>(this);
    fHuku->IJeJoshiSettingView(0);
    fRentai->IJeJoshiSettingView(1);
    fInfNoun = std::make_unique<TInflectsViewJE>(this, 1);
    fInfVerb = std::make_unique<TInflectsViewJE>(this, 2);
    fInfAdj = std::make_unique<TInflectsViewJE>(this, 3);
    fInfNone = std::make_unique<TInflectsViewJE>(this, 0);
    fKatEmpty = std::make_unique<TKatsuyoView>(this, 0);
    fKatVerb = std::make_unique<TKatsuyoView>(this, 2);
    fKatAdj = std::make_unique<TKatsuyoView>(this, 3);
}

TRDicMainJE::~TRDicMainJE() = default;

// Takes the 0-based slot, so callers pass fCurSubView - 1. A slot outside 0 to 5 gives nullptr,
// which has to be tested.
TDetailSettingView* TRDicMainJE::DetailView(int i) {
    switch (i) {
    case 0: return fNoun.get();
    case 1: return fVerb.get();
    case 2: return fAdj.get();
    case 3: return fAdv.get();
    case 4: return fHuku.get();
    case 5: return fRentai.get();
    default: return nullptr;
    }
}

// Adjectives and adverbs share one view, so a form typed for the one is still there for the other
// until the defaults are set. The last two slots get a view without fields.
TInflectsViewJE* TRDicMainJE::InflectsView(int i) {
    switch (i) {
    case 0: return fInfNoun.get();
    case 1: return fInfVerb.get();
    case 2:
    case 3: return fInfAdj.get();
    case 4:
    case 5: return fInfNone.get();
    default: return nullptr;
    }
}

// Only the verb and adjective slots have a conjugation table. The other four share a view that
// writes no conjugation code.
TKatsuyoView* TRDicMainJE::KatsuyoView(int i) {
    if (i == 1) return fKatVerb.get();
    if (i == 2) return fKatAdj.get();
    return i >= 0 && i < 6 ? fKatEmpty.get() : nullptr;
}

std::string TRDicMainJE::HinshiCode() {
    const auto& t = jePosTbl();
    return fCurSubView >= 1 && fCurSubView <= static_cast<int>(t.size()) ? t[static_cast<size_t>(fCurSubView - 1)].code
                                                                         : std::string();
}

// The headword must be in place first: the conjugation view estimates its rows from it and
// complains about an empty one. Changing the slot alone is not enough, since fCurPosCode is what
// gets registered.
void TRDicMainJE::SetSubView() {
    fCurSubView = std::clamp(fCurSubView, 1, 6);
    const int i = fCurSubView - 1;
    if (auto* inf = InflectsView(i)) inf->SetDefault();
    if (auto* d = DetailView(i)) d->SetDefault();
    if (auto* k = KatsuyoView(i)) k->SetDefault();
    fCurPosCode = m_nPosCode[static_cast<size_t>(i)];
}

// In source editing the answer is empty, as the head is then part of the user's own text. When no
// conjugation is selected, GetSetting leaves the code empty and the block ends after the part of
// speech.
std::string TRDicMainJE::GetMidashiBlock() {
    if (fEditSrcNow) return {};
    std::string block = "*" + quoted(GetJWord()) + HinshiCode();
    std::string code;
    if (auto* k = KatsuyoView(fCurSubView - 1)) k->GetSetting(code);
    return block + code;
}

bool TRDicMainJE::GetSetting() {
    TDetailSettingView* d = DetailView(fCurSubView - 1);
    if (!d) return false;
    std::string pattern, translation;
    // A view that could not show the stored entry must not overwrite it, so the fragments already
    // in the fields are passed through instead.
    if (d->DontGetSetting()) {
        pattern = reg1;
        translation = reg2;
    } else {
        d->GetSetting(pattern, translation);
    }
    if (!fEditSrcNow) {
        reg1 = pattern;
        reg2 = translation;
        // This prefix stops at the slash after the headword. OnUpdateDicSrc demands it of an
        // edited line, so the codes behind it may be changed by hand but the headword may not.
        fBackupMidashi = "*" + quoted(GetJWord()) + "/";
        const std::string line = GetMidashiBlock() + pattern + translation;
        if (line != source) source = line;
    }
    return true;
}

// Splits the source line into head, pattern and translation, and refills reg1 and reg2 only when
// every test has passed. The part-of-speech and conjugation codes are taken from the text in
// source editing only; otherwise the ones set by the views stay.
bool TRDicMainJE::CheckSrc() {
    std::string line = source;
    if (line.size() >= 4096) line = cutAt(line, 4095);
    std::vector<char> head(2048), pat(2048), trn(2048);
    if (vornje_check_regsrc(line.c_str(), head.data(), 2048, pat.data(), 2048, trn.data(), 2048) < 0) {
        DialogMessagef(1, 20502, 24, "");
        return false;
    }
    const std::string h = head.data(), p = pat.data(), t = trn.data();
    // This is a notice only: the line is still accepted.
    if (RealPos(t, "PL", 0) >= 0) DialogMessagef(0, 20510, 14, "");
    if (fEditSrcNow) {
        // The three parts together may take 1019 bytes. The translation's own limit is waived when
        // it carries an "IT" element, whose inflected forms share that part.
        if (h.size() + p.size() + t.size() > 1019 || (RealPos(t, "IT", 0) < 0 && t.size() > kTranslationLimit)) {
            DialogMessagef(1, 20501, 14, "");
            return false;
        }
        int slot = -1;
        const auto& pos = jePosTbl();
        for (size_t r = 0; r < pos.size() && slot < 0; ++r)
            if (RealPos(h, pos[r].code, 0) >= 0) slot = static_cast<int>(r);
        if (slot < 0) {
            DialogMessagef(1, 20502, 24, "");
            return false;
        }
        // Index 20 is the last of the 21 conjugation codes. It stands for parts of speech other
        // than verb and adjective, and when no code of the table is found. Otherwise the index is
        // base plus row: verb row 3 gives 4, adjective row 2 gives 18.
        int conj = 20;
        const auto find = [&](const CodeTable& table, int base) {
            for (size_t r = 0; r < table.size(); ++r)
                if (RealPos(h, table[r].code, 0) >= 0) return base + static_cast<int>(r);
            return 20;
        };
        if (slot == 1) conj = find(jeVerbInfTbl(), 1);
        if (slot == 2) conj = find(jeAdjInfTbl(), 16);
        fCurPosCode = m_nPosCode[static_cast<size_t>(slot)];
        fCurInfCode = m_nInfCode[static_cast<size_t>(conj)];
    }
    reg1 = patternField(p);
    reg2 = translationField(t);
    return true;
}

// A value holding both quote kinds is written in single quotes that end at its own single
// quote: nothing could read it back. Such a headword, translation, form or particle value is
// refused before anything is quoted.
bool TRDicMainJE::refuseBothQuotes() {
    if (holdsBothQuotes(midashi)) {
        DialogMessagef(1, 20501, 10, "");
        return true;
    }
    const auto refuse = [this](const char* field) {
        DialogMessagef(1, 0, 0, sj(field) + sj("に ' と \" を混在しての登録はできません。"));
        return true;
    };
    // In source editing the translation, forms and particle values of the views do not go into the
    // line, so only the headword is tested.
    if (fEditSrcNow) return false;
    if (holdsBothQuotes(yakugo)) return refuse("訳語");
    if (auto* inf = InflectsView(fCurSubView - 1))
        for (int i = 0; i < inf->fieldCount(); ++i)
            if (holdsBothQuotes(inf->field(i))) return refuse("変化形");
    if (fCurSubView == 1) {
        // A particle value counts only while its check is set; text left in an unticked field does
        // not block the registration.
        if (fNoun->fJoshiCheck[0] && holdsBothQuotes(fNoun->fJoshiEdit[0])) return refuse("DE");
        if (fNoun->fJoshiCheck[1] && holdsBothQuotes(fNoun->fJoshiEdit[1])) return refuse("NI");
    }
    return false;
}

// Answers 1 when registered, 0 when the user declines and -1 when the entry is refused. The first
// tests look at the translation field, which source editing does not use; the later ones look at
// the fragments and hold for both ways of entry.
int TRDicMainJE::OnDictWrite(int mode) {
    if (!fEditSrcNow) {
        if (IsStringEmpty(yakugo.c_str())) {
            DialogMessagef(0, 20502, 7, "");
            return -1;
        }
        // The bar first: its message says more than the one of two-byte characters.
        if (contains(yakugo, "|") || contains(yakugo, sj("｜"))) {
            DialogMessagef(1, 20501, 9, "");
            return -1;
        }
        if (hasTwoByte(yakugo)) {
            DialogMessagef(1, 20502, 27, yakugo);
            return -1;
        }
    }
    if (refuseBothQuotes()) return -1;
    fMidashiStr = midashi;
    const std::string head = stripped(fMidashiStr);
    if (head.empty()) {
        DialogMessagef(1, 20501, 15, "");
        return -1;
    }
    // The limit is 50 characters, not bytes, so a headword of 50 two-byte characters (100 bytes)
    // still passes.
    if (characters(head) > 50) {
        DialogMessagef(0, 20510, 13, "");
        return -1;
    }
    const std::string pattern = stripped(reg1);
    std::string translation = stripped(reg2);
    const size_t eq = translation.find('=');
    // A blank is put behind the "=": "=dog" becomes "= dog". Without an "=" it goes to the front.
    // The size test below includes this added byte.
    translation.insert(eq == std::string::npos ? 0 : eq + 1, " ");
    if (pattern.size() > kSourceLimit || translation.size() > kSourceLimit) {
        DialogMessagef(1, 20501, 14, "");
        return -1;
    }
    // Repeated on the finished fragment because a line typed as source has skipped the tests of
    // the translation field.
    if (hasHalfWidthKana(translation) || hasTwoByte(translation)) {
        DialogMessagef(1, 20501, 6, translation);
        return -1;
    }
    const int position = insertFirst ? -1 : 999;
    // The question comes after the tests above, so the user is not asked to confirm an entry that
    // they would refuse. Declining leaves the fields as they are.
    if (mode == 2 && DialogMessagef(3, 20502, 17, "") != 1) return 0;
    DicBuffer::Error error;
    if (fBuffer->Register(fMidashiStr, fCurPosCode, fCurInfCode, pattern, translation, position, mode == 1,
                          error) < 0) {
        // A kind of -1 means there is no message to show; the call still fails.
        if (error.kind != -1) DialogMessagef(error.kind, error.table, error.number, error.text);
        return -1;
    }
    yakugo.clear();
    if (auto* inf = InflectsView(fCurSubView - 1)) inf->Clear();
    // The new look-up is only counted here, not run, so the list of rows does not change within
    // this call.
    ++lookUpsQueued;
    return 1;
}

void TRDicMainJE::OnSanshou() {
    fSelectedLine = -1;
    lines.clear();
    // OnChangeEntry may rewrite midashi and picks the part of speech, so the search word is taken
    // after it.
    OnChangeEntry();
    fLastRefEntry = midashi;
    if (fLastRefEntry.empty()) return;
    std::vector<char> buffer(kSearchSize, '\0');
    const int n = fBuffer->Search(fLastRefEntry, buffer.data(), kSearchSize);
    if (n == 0) {
        std::string shown = fLastRefEntry;
        // The dots take three bytes, so a headword up to two bytes over the cut is shown whole:
        // cutting it would not make it shorter.
        if (shown.size() > kNotRegisteredCut + 2) shown = cutAt(shown, kNotRegisteredCut) + "...";
        std::string row = notRegisteredFormat;
        // The placeholder is replaced as plain text, not by a format call, so a "%" within the
        // headword is copied as it stands.
        if (const size_t at = row.find("%s"); at != std::string::npos) row.replace(at, 2, shown);
        lines.push_back(row);
        // The single row is a notice, not an entry, so the list is disabled.
        linesEnabled = false;
        fSelectedLine = 0;
    } else if (n < 0) {
        SrvErrMessage(n, 1, 20502, 12);
    } else {
        // The rows are read within the buffer, never past its end.
        const std::string text(buffer.data(), strnlen(buffer.data(), buffer.size()));
        size_t at = 0;
        while (at < text.size()) {
            const size_t nl = text.find('\n', at);
            const std::string row = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
            // Empty rows are dropped and a last row without a line feed is kept: "a\n\nb" gives
            // two rows.
            if (!row.empty()) lines.push_back(row);
            if (nl == std::string::npos) break;
            at = nl + 1;
        }
        linesEnabled = true;
        fSelectedLine = -1;
    }
    // Reached after a failed search as well, so that the views match the part of speech just
    // estimated.
    SetSubView();
    GetSetting();
}

// Only fetches the parts; ParseSrcStr shows them later from reg1, reg2 and fMidashigoLine. A
// failed fetch sets fSelectedLine to -1, which selectLine tests before it goes on.
void TRDicMainJE::GetSelectedSrc(int row) {
    if (row < 1) return;
    DicBuffer::Source s;
    if (!fBuffer->GetSelectedSource(fMidashiStr, row, s)) {
        DialogMessagef(0, 20510, 9, "");
        fSelectedLine = -1;
        return;
    }
    yakugo.clear();
    if (auto* inf = InflectsView(fCurSubView - 1)) inf->Clear();
    reg1 = patternField(s.pattern);
    reg2 = translationField(s.translation);
    fMidashigoLine = s.head;
}

// Answers true when the views show the fetched entry. If the part of speech is unknown, an element
// has no view or the detail view refuses, the entry is offered as source text instead and nothing
// of it is lost.
bool TRDicMainJE::ParseSrcStr() {
    const std::string a = reg1, b = reg2;
    std::string head = fMidashigoLine;
    TDetailSettingView* d = nullptr;
    bool shown = false;
    int slot = -1;
    const auto& pos = jePosTbl();
    for (size_t r = 0; r < pos.size() && slot < 0; ++r)
        if (contains(head, pos[r].code)) slot = static_cast<int>(r);
    if (slot >= 0) {
        fCurSubView = slot + 1;
        const size_t star = head.find('*');
        std::string rest = star == std::string::npos ? head : head.substr(star + 1);
        size_t end;
        // The end of a quoted headword is sought behind its closing quote, so a slash inside is
        // kept: for "a/b"/ the word ends at the second slash. An unquoted word ends at the first
        // one.
        if (!rest.empty() && rest[0] == '"') {
            const size_t close = rest.find('"', 1);
            end = close == std::string::npos ? std::string::npos : rest.find('/', close);
        } else if (!rest.empty() && rest[0] == '\'') {
            const size_t close = rest.find('\'', 1);
            end = close == std::string::npos ? std::string::npos : rest.find('/', close);
        } else {
            end = rest.find('/');
        }
        std::string word = rest.substr(0, end);
        RevertQuotedStr(word);
        midashi = word;
        const std::string afterWord = end == std::string::npos ? std::string() : rest.substr(end);
        // Needs the new midashi. The stored conjugation is parsed afterwards so that it replaces
        // the estimate made here.
        SetSubView();
        if (auto* k = KatsuyoView(fCurSubView - 1)) k->ParseSrcStr(afterWord);
        // Put back from the copies, so the detail view parses the stored fragments whatever the
        // defaults above have done to the fields.
        reg1 = a;
        reg2 = b;
        d = DetailView(fCurSubView - 1);
        // Elements no view can show: tested in both fragments outside quotes (a quoted
        // translation may hold them as plain text).
        bool invalid = contains(a, "(") || RealPos(b, "2)", 0) >= 0 || RealPos(b, "3)", 0) >= 0;
        for (const auto& e : invalElement())
            if (RealPos(a, e, 0) >= 0 || RealPos(b, e, 0) >= 0) invalid = true;
        if (!invalid && d) {
            d->SetDontGetSetting(false);
            shown = d->ParseSrcStr();
        }
    }
    if (shown) return true;
    if (!d) d = DetailView(fCurSubView - 1);
    if (d) {
        d->SetDefault();
        // From now on GetSetting takes the fragments from the fields, because the view holds only
        // defaults.
        d->SetDontGetSetting(true);
    }
    reg1 = a;
    reg2 = b;
    // Must run before source editing is switched on, since only then does it renew fBackupMidashi
    // for this headword. The line it composes is replaced next by the stored one.
    GetSetting();
    source = fMidashigoLine + a + b;
    SetEditSrcNow(true);
    resetEnabled = false;
    return false;
}

void TRDicMainJE::selectLine(int row) {
    fSelectedLine = row;
    GetSelectedSrc(row);
    // GetSelectedSrc may have reset the selection to -1; parsing would then work on the parts of
    // an earlier row.
    if (fSelectedLine < 1) return;
    if (auto* d = DetailView(fCurSubView - 1)) d->SetDontGetSetting(false);
    SetEditSrcNow(false);
    // Nothing to do on failure, as ParseSrcStr has then set up the source line itself.
    if (ParseSrcStr()) GetSetting();
}

// Mode 4 deletes all entries of the headword, mode 3 the selected one. Mode 3 without a selection,
// or another mode, only brings a notice. Answers as OnDictWrite does: 1 done, 0 nothing deleted,
// -1 failed.
int TRDicMainJE::OnSakujoMode(int mode) {
    if (mode == 4) {
        if (DialogMessagef(3, 20502, 1, fMidashiStr) != 1) return 0;
        const int r = fBuffer->DeleteAll(fMidashiStr);
        if (r < 0) {
            SrvErrMessage(r, 1, 20502, 19);
            return -1;
        }
    } else if (mode == 3 && fSelectedLine > 0) {
        if (DialogMessagef(3, 20502, 15, "") != 1) return 0;
        DicBuffer::Error error;
        if (fBuffer->DeleteOne(fMidashiStr, error) == -1) {
            DialogMessagef(1, 20502, 19, "");
            return -1;
        }
    } else {
        DialogMessagef(0, 20502, 3, fMidashiStr);
        return 0;
    }
    yakugo.clear();
    if (auto* inf = InflectsView(fCurSubView - 1)) inf->Clear();
    ++lookUpsQueued;
    return 1;
}

// One limit each, the one the fields' formatters enforce; cuts never split a character.
bool TRDicMainJE::CheckWord() {
    // Returns after the first cut, so when both fields are too long the translation is dealt with
    // on the next call.
    if (midashi.size() > kHeadwordLimit) {
        midashi = cutAt(midashi, kHeadwordLimit);
        DialogMessagef(0, 20510, 17, "");
        return false;
    }
    if (yakugo.size() > kTranslationLimit) {
        yakugo = cutAt(yakugo, kTranslationLimit);
        DialogMessagef(0, 20510, 11, "");
        return false;
    }
    return true;
}

bool TRDicMainJE::CheckKatsuyouWord(int i) {
    TInflectsViewJE* inf = InflectsView(fCurSubView - 1);
    // True also for an index the current view has no field for: there is nothing to cut.
    if (!inf || i < 0 || i >= inf->fieldCount() || inf->field(i).size() <= kFormLimit) return true;
    inf->SetInfEditText(i, cutAt(inf->field(i), kFormLimit));
    DialogMessagef(0, 20510, 12, "");
    return false;
}

std::string TRDicMainJE::TranDicWord(const std::string& word) {
    std::string w = stripped(word);
    if (w.size() > kHeadwordLimit) {
        w = cutAt(w, kHeadwordLimit);
        DialogMessagef(1, 20510, 17, "");
    }
    if (hasHalfWidthKana(w)) {
        DialogMessagef(1, 20502, 8, w.size() >= 33 ? "MO_JI_RE_TU" : w);
        // A half-width kana byte becomes at most one two-byte character, so twice the length plus
        // the closing NUL is enough.
        std::vector<char> wide(w.size() * 2 + 1, '\0');
        hankaku_kana_to_zenkaku_kana(wide.data(), static_cast<int>(wide.size()), w.c_str());
        w = wide.data();
        // Widening makes the word longer (10 kana bytes can become 20), so a word that passed the
        // first test may need a second cut.
        if (w.size() > kHeadwordLimit) {
            w = cutAt(w, kHeadwordLimit);
            DialogMessagef(1, 20510, 17, "");
        }
    }
    return w;
}

bool TRDicMainJE::OnChangeEntry() {
    fMidashiStr = midashi;
    if (fMidashiStr.empty()) return true;
    // A headword that counts as empty clears both copies and leaves the part of speech as it was.
    if (IsStringEmpty(fMidashiStr.c_str())) {
        fMidashiStr.clear();
        midashi.clear();
        return true;
    }
    midashi = TranDicWord(fMidashiStr);
    fMidashiStr = midashi;
    fCurSubView = estimatePos(fMidashiStr) + 1;
    return true;
}

// Steps through the engine's guesses and takes the first that the dialog can show: its part of
// speech is one of the six slots and its conjugation is "OO" or a code in that slot's table. Slots
// without a table therefore accept "OO" only. Without a fitting guess the answer is 0, the noun.
int TRDicMainJE::estimatePos(const std::string& headword) {
    KtState st;
    kt_init(&st);
    while (kt_assume(headword.c_str(), static_cast<int>(headword.size()), &st)) {
        const char* posName = cd_get_name_bycode(kt_get_pos(&st));
        if (!posName) continue;
        int slot = -1;
        for (int i = 0; i < 6; ++i)
            if (std::strcmp(PosTbl()[static_cast<size_t>(i)], posName) == 0) slot = i;
        if (slot < 0) continue;
        const char* itName = cd_get_name_bycode(kt_get_it(&st));
        if (!itName) continue;
        if (std::strcmp(itName, "OO") == 0) return slot;
        if (auto* k = KatsuyoView(slot); k && k->hasCode(itName)) return slot;
    }
    return 0;
}

void TRDicMainJE::SetEditSrcNow(bool on) { fEditSrcNow = on; }

void TRDicMainJE::OnUpdateDicSrc() {
    // The message or the restored text can bring control back here; the lock makes such an inner
    // call return at once.
    static bool lock = false;
    if (lock) return;
    if (!fBackupMidashi.empty()) {
        // An edit that breaks the headword prefix is undone to fBackupSrc2, the last line
        // accepted, while a good edit becomes the new fallback. With no prefix set yet, the text
        // is not tested.
        if (source.compare(0, fBackupMidashi.size(), fBackupMidashi) != 0 && source != fBackupSrc2) {
            lock = true;
            DialogMessagef(1, 20502, midashi.empty() ? 25 : 21, "");
            source = fBackupSrc2;
            lock = false;
        } else {
            fBackupSrc2 = source;
        }
    }
    if (!fEditSrcNow) SetEditSrcNow(true);
    resetEnabled = true;
}

// Returns to the state saved by backUp. ParseSrcStr reads the head from fMidashigoLine, so that is
// restored before it runs.
void TRDicMainJE::OnDicReset() {
    source = fBackupSrc;
    fBackupSrc2 = fBackupSrc;
    reg1 = fBackupReg1Text;
    reg2 = fBackupReg2Text;
    if (!fBackupMidashiBlock.empty()) fMidashigoLine = fBackupMidashiBlock;
    if (!reg2.empty()) {
        SetEditSrcNow(false);
        if (ParseSrcStr()) {
            GetSetting();
            // GetSetting has just composed the line anew; the saved text is put back so that the
            // reset gives exactly what was there.
            source = fBackupSrc;
        }
    } else {
        SetEditSrcNow(false);
    }
}

void TRDicMainJE::backUp() {
    // Nothing is saved during source editing, so hand edits cannot replace the state that
    // OnDicReset returns to.
    if (fEditSrcNow) return;
    fBackupSrc = source;
    fBackupSrc2 = source;
    fBackupMidashiBlock = GetMidashiBlock();
    fBackupReg1Text = reg1;
    fBackupReg2Text = reg2;
}

}  // namespace wb::je
