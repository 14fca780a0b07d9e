/*
 * Keeps the one translation memory manager set up according to the preferences and answers the
 * translation engine's lookups through it. The preferences are read into a TMSearchSettings value,
 * and apply brings the manager in line with it, doing nothing if the same value is already in
 * force. Window searches and translation runs share the manager under one lock; a run's settings
 * are kept in translation_, so that lookUp can put them back after a window search has changed the
 * list. Phrase tables and texts are converted to the engine's fixed-size forms on the way out.
 */
#include "wb/tmwindow/tm_search_setup.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "transmem/manager/tm_mgr.h"
#include "wb/alert.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/trpreference.h"

namespace wb::tmwindow {

namespace {

const QString kMethod = QStringLiteral("TRTranslateGenerateMethod");
const QString kDataBase = QStringLiteral("TRDataBase");
const QString kSearchMode = QStringLiteral("TRSearchMode");

void searchAlert(const QString& text) {
    Alert alert;
    alert.message = localizedString(QStringLiteral("Localizable"), QStringLiteral("Search Title"));
    alert.informativeText = text;
    showAlert(alert);
}

QString managerMessage(NTMMgr& manager) {
    return sjis2unicode(QByteArray::fromStdString(manager.GetMessage()));
}

// The memory's phrase table (count, then kind, start, end) in an engine phrase table.
void toTRPhrase(const short* tm, TRPhrase* out) {
    // A caller that does not want the table passes null.
    if (!out) return;
    // The count is held to what both tables can carry, and a negative one becomes 0.
    const int count = std::clamp<int>(tm[0], 0, std::min<int>(kTMPhraseMax, kTRPhraseMax));
    out->count = int16_t(count);
    for (int i = 0; i < count; ++i)
        out->entries[i] = {tm[1 + 3 * i], tm[2 + 3 * i], tm[3 + 3 * i]};
}

// The target must hold kTRTextSize bytes; one is kept for the terminator. The cut comes from
// sjisPrefixLength rather than a bare byte count, because a Shift-JIS character may take two
// bytes.
void copyText(char* out, const std::string& text) {
    const std::size_t n = text::sjisPrefixLength(text, kTRTextSize - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace

long sourceLanguage(EditionKind edition) { return edition == EditionKind::JE ? 2 : 1; }

std::optional<TMSearchSettings> readSearchSettings(const TRPreference& pref,
                                                   EditionKind edition) {
    TMSearchSettings s;
    // The numbered entries must run without a gap from 0: the first missing path ends the list,
    // and later ones are not seen. So n is also the position in s.paths, which is what registIndex
    // refers to.
    for (int n = 0;; ++n) {
        const PlistValue path =
            pref.currentObjectForSection(kDataBase, TRPreference::numberedEntry(
                                                        QStringLiteral("TRDataBaseItemPath"), n));
        if (path.isNull()) break;
        s.paths.push_back(databasePathForManager(path.toString()));
        const PlistValue kind = pref.currentObjectForSection(
            kDataBase, TRPreference::numberedEntry(QStringLiteral("TRDataBaseItemKind"), n));
        // Two user memories: the first is the one registered into (and deleted from).
        if (s.registIndex < 0 && kind.toInt() == 2) s.registIndex = n;
    }
    // No memory at all is told apart from settings that fail: here nothing is returned, and
    // readAndApply shows its own message.
    if (s.paths.empty()) return std::nullopt;
    // Turned round: the bit is set when the preference is off, unlike the two below.
    if (!pref.boolForSection(kSearchMode, QStringLiteral("TRUpperLowerCase"))) s.mode |= 0x1;
    if (pref.boolForSection(kSearchMode, QStringLiteral("TRSpaceIgnoreChkBtn"))) s.mode |= 0x2;
    if (pref.boolForSection(kSearchMode, QStringLiteral("TRReplaceFigureAndDateChkBtn")))
        s.mode |= 0x80;
    s.maxResults = pref.intForSection(kSearchMode, QStringLiteral("TRDisplayCountEdit"));
    s.cutOff = pref.intForSection(kSearchMode, QStringLiteral("TRAgreeRatioSlider"));
    s.agree = pref.boolForSection(kSearchMode, QStringLiteral("TRAgreeChkBtn"));
    s.sentLang = sourceLanguage(edition);
    return s;
}

// Turns the window's kind of search into the manager's bits. Kind 1 gives 0x400, and with agree
// 0x600, which is 0x200 and 0x400 together; an unlisted kind gives 0x100, or 0x300 with agree.
unsigned short searchKindBits(int srchKind, bool agree, const QString& originalText) {
    switch (srchKind) {
    case 1: return agree ? 0x600 : 0x400;
    case 2: return 0x400;
    case 3: return 0x200;
    case 4: return 0x100;
    case 5:
    case 6: {
        // A lone asterisk, plain or in its localized form, asks for everything and sets 0x20 in
        // place of 0x10. That bit also makes searchLanguage keep the edition's own language.
        const bool all = originalText == QLatin1String("*") ||
                         originalText == localizedString(QStringLiteral("Localizable"),
                                                         QStringLiteral("*"));
        return all ? 0x220 : 0x210;
    }
    default: return agree ? 0x300 : 0x100;
    }
}

TMSearchSetup::TMSearchSetup(std::function<TRPreference*()> preferenceObj, EditionKind edition)
    : preferenceObj_(std::move(preferenceObj)),
      edition_(edition),
      manager_(std::make_shared<NTMMgr>()) {
    manager_->SetDirection(edition == EditionKind::JE ? TMDirection::JE : TMDirection::EJ);
}

TMSearchSetup::~TMSearchSetup() = default;

// With the flag set, the preferences are not read and only pattern matching is on. Without
// preferences each switch reads as off.
bool TMSearchSetup::doSearchKindSetting(bool flag) {
    bool exact = false, pattern = true, fuzzy = false, machine = false;
    if (!flag) {
        TRPreference* pref = preferenceObj_ ? preferenceObj_() : nullptr;
        auto read = [&](const char* entry) {
            return pref && pref->boolForSection(kMethod, QString::fromLatin1(entry));
        };
        exact = read("TRKanzenChkBtn");
        pattern = read("TRBunkeiChkBtn");
        fuzzy = read("TRRuijiChkBtn");
        machine = read("TRKikaiChkBtn");
    }
    const unsigned short bits = (exact ? 0x100 : 0) | (pattern ? 0x200 : 0) | (fuzzy ? 0x400 : 0);
    // With none of the three kinds on, the manager keeps the kind it had. Machine translation has
    // no bit here and is only remembered in machine_.
    if (bits != 0) manager_->SetTMTranKind(bits);
    exact_ = exact;
    pattern_ = pattern;
    fuzzy_ = fuzzy;
    machine_ = machine;
    return true;
}

// Returns nothing on success and the manager's message on failure. It takes no lock itself, so the
// caller must hold it, and keep it for as long as it relies on the settings.
std::optional<QString> TMSearchSetup::apply(const TMSearchSettings& s) {
    if (applied_ == s) return std::nullopt;
    // Cleared before the first change, so that a failure halfway leaves nothing recorded and the
    // next call goes through all the steps again.
    applied_.reset();
    NTMMgr& m = *manager_;
    std::vector<const char*> list;
    // The pointers lead into s.paths, which must stay unchanged until the manager has taken the
    // list.
    for (const QByteArray& p : s.paths) list.push_back(p.constData());
    auto fail = [&] {
        // Fetched before CloseAll, so that the text is about the step that failed.
        const QString text = managerMessage(m);
        m.CloseAll();
        return text;
    };
    if (m.SetSearchDB(list.data(), long(list.size())) < 0) return fail();
    // A negative index means no user memory was found; searching works without one.
    if (s.registIndex >= 0 && m.SetRegistDB(s.registIndex) < 0) return fail();
    // One memory that cannot be used fails the whole list.
    for (long i = 0; i < long(list.size()); ++i)
        if (m.GetDBStatus(i) < 0) return fail();
    m.SetMaximumResults(s.maxResults);
    if (m.SetSearchMode(s.mode, 0) < 0) return fail();
    m.SetCutOffPoint(s.cutOff);
    m.SetSentLang(s.sentLang);
    applied_ = s;
    return std::nullopt;
}

std::optional<TMSearchSettings> TMSearchSetup::readAndApply() {
    TRPreference* pref = preferenceObj_ ? preferenceObj_() : nullptr;
    // Without preferences it gives up silently; the other failures show an alert.
    if (!pref) return std::nullopt;
    const std::optional<TMSearchSettings> settings = readSearchSettings(*pref, edition_);
    if (!settings) {
        searchAlert(localizedString(QStringLiteral("Localizable"),
                                    QStringLiteral("Search pref error")));
        return std::nullopt;
    }
    std::optional<QString> failure;
    {
        // The lock ends with this block, so the alert below cannot hold back a thread that needs
        // the manager.
        auto held = lock();
        failure = apply(*settings);
    }
    if (failure) {
        searchAlert(*failure);
        return std::nullopt;
    }
    return settings;
}

bool TMSearchSetup::doSearchSetting() {
    const std::optional<TMSearchSettings> settings = readAndApply();
    // Taken only now, because readAndApply locks for itself. A failed setup is stored too, as no
    // settings, so that lookUp does not fall back on an earlier run's list.
    std::lock_guard held(mutex_);
    translation_ = settings;
    return settings.has_value();
}

std::optional<TMSearchSettings> TMSearchSetup::translationSettings() const {
    std::lock_guard held(mutex_);
    return translation_;
}

bool TMSearchSetup::doSearchSettingWithSearchKind(int srchKind, unsigned short& bits,
                                                  const QString& originalText) {
    const std::optional<TMSearchSettings> settings = readAndApply();
    if (!settings) return false;
    // Added to the bits the caller already has, which are left alone on failure.
    bits |= searchKindBits(srchKind, settings->agree, originalText);
    return true;
}

int TMSearchSetup::lookUp(const char* orig, long lang, char* pattern, TRPhrase* origPhrase,
                          TRPhrase* tranPhrase, uint16_t* status) {
    // The phrase tables may be null, but these three may not. A negative result from here on also
    // leaves all outputs untouched.
    if (!orig || !pattern || !status) return -1001;
    std::lock_guard held(mutex_);
    // The run's own list: whatever a window search opened since is replaced (the same list
    // reopens nothing). Without a list set up, whatever is open answers.
    if (translation_ && apply(*translation_)) return -1;
    // The manager writes into local buffers first, and the caller's are filled only once the
    // lookup has succeeded.
    short op[kTMPhraseTableSize] = {}, tp[kTMPhraseTableSize] = {};
    unsigned short kind = 0;
    std::string out(kTRTextSize, '\0');
    const int result =
        manager_->TMTran(orig, lang, out.data(), out.size(), op, tp, &kind);
    if (result < 0) return result;
    copyText(pattern, out.c_str());
    toTRPhrase(op, origPhrase);
    toTRPhrase(tp, tranPhrase);
    *status = kind;
    return result;
}

int TMSearchSetup::tmTranslate(const char* orig, char* pattern, TRPhrase* origPhrase,
                               TRPhrase* tranPhrase, uint16_t* status) {
    return lookUp(orig, sourceLanguage(edition_), pattern, origPhrase, tranPhrase, status);
}

int TMSearchSetup::tmTranslateJEVerify(const char* orig, char* pattern, TRPhrase* origPhrase,
                                       TRPhrase* tranPhrase, uint16_t* status) {
    if (!status) return -1001;
    uint16_t kind = 0;
    // Looks up in language 1 whatever the edition. The kind goes into a local, because the caller
    // expects other numbers.
    const int result = lookUp(orig, 1, pattern, origPhrase, tranPhrase, &kind);
    if (result < 0) return result;
    // Kind 256 is reported as 512 and 512 as 768, while 1024 stays. Another kind leaves *status as
    // the caller had it.
    switch (kind) {
    case 256: *status = 512; break;
    case 512: *status = 768; break;
    case 1024: *status = 1024; break;
    default: break;
    }
    return result;
}

int TMSearchSetup::setPhraseTagsFromOriginal(const char* orig, const char* pattern,
                                             TRPhrase* origPhrase, TRPhrase* tranPhrase,
                                             char* translate) {
    if (!orig || !pattern || !translate) return -1001;
    // Working copies: translate receives tra as it stands after SetPhraseTagsFromOrg, and the
    // caller's pattern is not written to.
    std::string org = orig, tra = pattern;
    short op[kTMPhraseTableSize] = {}, tp[kTMPhraseTableSize] = {};
    std::vector<std::string> names;
    const int count = manager_->GetPhraseInfo(org, tra, op, tp, names);
    // A count of 0 still fills the outputs; only a negative one leaves them as they were and is
    // returned as the error.
    if (count >= 0) {
        manager_->SetPhraseTagsFromOrg(org, tra, op, tp, names);
        copyText(translate, tra);
        toTRPhrase(op, origPhrase);
        toTRPhrase(tp, tranPhrase);
    }
    return count;
}

}  // namespace wb::tmwindow
