/*
 * Keeps a translation pair as four attributed texts beside an engine record. The texts and the
 * record are separate copies: the syncSentence methods write the original and translation into the
 * record, and the syncPair methods bring them back through the setters. A setter given a new text
 * also zeroes the stored height and, on request, reapplies fonts and colours. Fonts and the
 * overflow alert flag live in the shared context, so they hold for all pairs. Translation colours
 * depend on the record's status and attributes, so the record must be current before colouring.
 */
#include "wb/tupair.h"

#include <QFontDatabase>
#include <array>

#include "wb/alert.h"
#include "wb/edition.h"
#include "wb/phrase_text.h"
#include "wb/string_tables.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"

namespace {

TUDocumentContext& context() { return TUDocumentContext::instance(); }

// The attribute names are converted once, on first use, and the same string is returned
// afterwards.
const QString& fontKey() {
    static const QString key = QString::fromLatin1(kTUFontAttributeName);
    return key;
}
const QString& foregroundKey() {
    static const QString key = QString::fromLatin1(kTUForegroundColorAttributeName);
    return key;
}
const QString& backgroundKey() {
    static const QString key = QString::fromLatin1(kTUBackgroundColorAttributeName);
    return key;
}

void showHeadEditOverflowAlert() {
    const QString lang = TUDocument::currentDocument().langString();
    const QString error = QStringLiteral("Error");
    wb::Alert alert;
    alert.message =
        wb::localizedString(error, QStringLiteral("Limit of number of characters in %@ area"))
            .replace(QStringLiteral("%@"), lang);
    // Both placeholders occur twice in this text; replace fills every occurrence, where a single
    // positional argument would not match them.
    QString text = wb::localizedString(
        error, QStringLiteral("In %@ area, There are sentences whichi has %d characters. so "
                              "letters after %d characters will be omitted in %@ edit data."));
    text.replace(QStringLiteral("%@"), lang);
    text.replace(QStringLiteral("%d"), QString::number(kTUHeadEditLimit));
    alert.informativeText = text;
    alert.buttons = {wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("confirm"))};
    wb::showAlert(alert);
}

// The record's text bytes, or "" when absent.
const char* textOrEmpty(const char* bytes) { return bytes ? bytes : ""; }

}  // namespace

// ---- Making ----

TUPair::TUPair() = default;

// An absent text leaves its area empty. Nothing is given a font or colour here, but the head edit
// still passes through limitHeadEdit.
TUPair::TUPair(const std::optional<wb::AttributedText>& orig,
               const std::optional<wb::AttributedText>& tran,
               const std::optional<wb::AttributedText>& headEdit,
               const std::optional<wb::AttributedText>& tailEdit) {
    if (orig) setOrigin(*orig, false);
    if (tran) setTranslate(*tran, false);
    if (headEdit) setHeadEdit(*headEdit, false);
    if (tailEdit) setTailEdit(*tailEdit, false);
}

TUPair TUPair::pairWithStrings(const std::optional<QString>& orig,
                               const std::optional<QString>& tran,
                               const std::optional<QString>& headEdit,
                               const std::optional<QString>& tailEdit) {
    // Keeps an absent string apart from an empty one: only the absent one skips its setter.
    auto wrap = [](const std::optional<QString>& s) -> std::optional<wb::AttributedText> {
        if (!s) return std::nullopt;
        return wb::AttributedText(*s);
    };
    return TUPair(wrap(orig), wrap(tran), wrap(headEdit), wrap(tailEdit));
}

TUPair::TUPair(TRSentence&& sentence) {
    // The record must be in place before syncPair, which fills both displayed texts from it.
    setSentence(std::move(sentence));
    syncPair(false);
}

QString TUPair::description() const {
    return QStringLiteral("[orig]:%1\n[tran]:%2").arg(origString(), tranString());
}

// ---- Texts ----

wb::AttributedText* TUPair::areaAttrStringOfGridX(int column) {
    // The pointer leads to the member itself, so a change made through it bypasses the setters:
    // the height is not reset and the head edit is not limited.
    switch (column) {
        case kTUColumnHeadEdit:
            return &fHeadEdit;
        case kTUColumnOriginal:
            return &fOrig;
        case kTUColumnTranslation:
            return &fTran;
        case kTUColumnTailEdit:
            return &fTailEdit;
        default:
            return nullptr;
    }
}

// An unknown column gives nullopt, which differs from the empty string of an empty area.
std::optional<QString> TUPair::stringOfGridX(int column) const {
    switch (column) {
        case kTUColumnHeadEdit:
            return fHeadEdit.text();
        case kTUColumnOriginal:
            return fOrig.text();
        case kTUColumnTranslation:
            return fTran.text();
        case kTUColumnTailEdit:
            return fTailEdit.text();
        default:
            return std::nullopt;
    }
}

void TUPair::replaceArea(wb::AttributedText& area, const wb::AttributedText& text) {
    if (&area == &text) return;
    area = text;
}

void TUPair::setOrigin(const wb::AttributedText& text, bool reapply) {
    // Passing the pair's own text is allowed: it is not copied and the height is kept, so such a
    // call can serve just to reapply font and colours.
    if (&text != &fOrig) {
        replaceArea(fOrig, text);
        // The stored height belonged to the former text.
        fBounds.height = 0;
    }
    // Without reapply the text keeps whatever attributes it came with.
    if (reapply) {
        setOrigFont();
        setOrigColor();
    }
}

void TUPair::setOrigin(const QString& text, bool reapply) {
    setOrigin(wb::AttributedText(text), reapply);
}

void TUPair::setTranslate(const wb::AttributedText& text, bool reapply) {
    if (&text != &fTran) {
        replaceArea(fTran, text);
        fBounds.height = 0;
    }
    if (reapply) {
        setTranFont();
        setTranColor();
    }
}

void TUPair::setTranslate(const QString& text, bool reapply) {
    setTranslate(wb::AttributedText(text), reapply);
}

// A text within the limit is returned with its attributes; a longer one is rebuilt from its plain
// characters, so its attributes are lost with the cut.
wb::AttributedText TUPair::limitHeadEdit(const wb::AttributedText& text) {
    if (text.length() <= kTUHeadEditLimit) return text;
    qsizetype cut = kTUHeadEditLimit;
    // Never between the two halves of a surrogate pair.
    if (text.text().at(cut - 1).isHighSurrogate()) --cut;
    // The flag is cleared after the first alert, so a run of overlong texts raises one alert and
    // the rest are cut silently until the flag is set again.
    if (context().headEditOverflowMessage) {
        showHeadEditOverflowAlert();
        context().headEditOverflowMessage = false;
    }
    return wb::AttributedText(text.text().left(cut));
}

void TUPair::setHeadEdit(const wb::AttributedText& text, bool reapply) {
    if (&text != &fHeadEdit) {
        // Every text set through this method is cut here, whether or not the alert is switched on.
        fHeadEdit = limitHeadEdit(text);
        fBounds.height = 0;
    }
    if (reapply) setHeadEditFont();
}

void TUPair::setHeadEdit(const QString& text, bool reapply) {
    setHeadEdit(wb::AttributedText(text), reapply);
}

void TUPair::setTailEdit(const wb::AttributedText& text, bool reapply) {
    if (&text != &fTailEdit) {
        replaceArea(fTailEdit, text);
        fBounds.height = 0;
    }
    if (reapply) setTailEditFont();
}

void TUPair::setTailEdit(const QString& text, bool reapply) {
    setTailEdit(wb::AttributedText(text), reapply);
}

// ---- Record ----

void TUPair::setLock(bool lock) {
    // Only the lock bit changes and the other status bits survive. The casts are needed because
    // the bit operations promote uint16_t to int.
    const uint16_t s = status();
    setStatus(lock ? uint16_t(s | kTUStatusLock) : uint16_t(s & ~kTUStatusLock));
}

// Keeps the two locks exclusive: 1 sets the ordinary lock, 2 the English translation lock, and any
// other value clears both. The lock being left is cleared before the other is set.
void TUPair::setLockWithType(int type) {
    switch (type) {
        case 1:
            setEnglishTrnsLock(false);
            setLock(true);
            break;
        case 2:
            setLock(false);
            setEnglishTrnsLock(true);
            break;
        default:
            setLock(false);
            setEnglishTrnsLock(false);
            break;
    }
}

// ---- Synchronisation ----

void TUPair::syncSentenceOrig() {
    TRPhrase phrase;
    // One conversion yields both the bytes and the phrase data, so the two stored below describe
    // the same text.
    const QByteArray bytes = attrstring_to_trandata(fOrig, &phrase);
    // The last byte of the converted data is not counted in the length.
    fSentence.setOrigTextBuffer(bytes.constData(), static_cast<std::size_t>(bytes.size() - 1));
    fSentence.setOrigPhrase(&phrase);
}

void TUPair::syncSentenceTran() {
    TRPhrase phrase;
    const QByteArray bytes = attrstring_to_trandata(fTran, &phrase);
    fSentence.setTranTextBuffer(bytes.constData(), static_cast<std::size_t>(bytes.size() - 1));
    fSentence.setTranPhrase(&phrase);
}

void TUPair::syncSentence() {
    syncSentenceOrig();
    syncSentenceTran();
}

// Empties the record's side only; fTran keeps its text until syncPairTran. The phrase data goes
// too, so that none is left describing text that is gone.
void TUPair::clearSentenceTran() {
    TRPhrase empty{};
    fSentence.setTranText("");
    fSentence.setTranPhrase(&empty);
}

void TUPair::syncPairOrig(bool reapply) {
    TRPhrase phrase;
    fSentence.getOrigPhrase(&phrase);
    // A record without an original gives an empty text. Going through setOrigin also resets the
    // height and honours reapply.
    setOrigin(trandata_to_attrstring_ex(textOrEmpty(fSentence.origTextBuffer()), &phrase), reapply);
}

void TUPair::syncPairTran(bool reapply) {
    TRPhrase phrase;
    fSentence.getTranPhrase(&phrase);
    setTranslate(trandata_to_attrstring(textOrEmpty(fSentence.tranTextBuffer()), &phrase), reapply);
}

void TUPair::syncPair(bool reapply) {
    syncPairOrig(reapply);
    syncPairTran(reapply);
}

// ---- Fonts ----

void TUPair::setOrigFont(const QFont& font) { context().origFont = font; }
// These setters change the shared font only. A text already made keeps its old font until the
// overload without arguments is called on its pair.
void TUPair::setTranFont(const QFont& font) { context().tranFont = font; }
void TUPair::setHeadEditFont(const QFont& font) { context().headEditFont = font; }
void TUPair::setTailEditFont(const QFont& font) { context().tailEditFont = font; }
std::optional<QFont> TUPair::origFont() { return context().origFont; }
std::optional<QFont> TUPair::tranFont() { return context().tranFont; }
std::optional<QFont> TUPair::headEditFont() { return context().headEditFont; }
std::optional<QFont> TUPair::tailEditFont() { return context().tailEditFont; }

// Gives a usable font in every case: an area with no font set, or an unknown column, gets the
// system font at 12 points.
QFont TUPair::fontOfArea(int column) {
    std::optional<QFont> font;
    switch (column) {
        case kTUColumnOriginal:
            font = origFont();
            break;
        case kTUColumnTranslation:
            font = tranFont();
            break;
        case kTUColumnHeadEdit:
            font = headEditFont();
            break;
        case kTUColumnTailEdit:
            font = tailEditFont();
            break;
        default:
            break;
    }
    if (font) return *font;
    QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    system.setPointSizeF(12);
    return system;
}

// Stores the system font at its own size, unlike the 12-point fallback of fontOfArea, and for the
// area of all pairs at once.
void TUPair::setAreaUserFont(int column) {
    const QFont user = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    switch (column) {
        case kTUColumnOriginal:
            setOrigFont(user);
            break;
        case kTUColumnTranslation:
            setTranFont(user);
            break;
        case kTUColumnHeadEdit:
            setHeadEditFont(user);
            break;
        case kTUColumnTailEdit:
            setTailEditFont(user);
            break;
        default:
            break;
    }
}

// Arms the alert in limitHeadEdit for one showing; endHeadEditOverflowMessage disarms it if no
// text was too long.
void TUPair::beginHeadEditOverflowMessage() { context().headEditOverflowMessage = true; }
void TUPair::endHeadEditOverflowMessage() { context().headEditOverflowMessage = false; }

void TUPair::applyFont(wb::AttributedText& text, const std::optional<QFont>& font) {
    const wb::TextRange all{0, text.length()};
    // Removed first, so that with no font set the text ends up without a font attribute instead of
    // keeping the old one.
    text.removeAttribute(fontKey(), all);
    if (font) text.addAttribute(fontKey(), QVariant::fromValue(*font), all);
}

void TUPair::setOrigFont() { applyFont(fOrig, context().origFont); }
void TUPair::setTranFont() { applyFont(fTran, context().tranFont); }
void TUPair::setHeadEditFont() { applyFont(fHeadEdit, context().headEditFont); }
void TUPair::setTailEditFont() { applyFont(fTailEdit, context().tailEditFont); }

// ---- Colours ----

void TUPair::setColor(wb::AttributedText& text, int side) {
    setBackgroundColor(text, side);
    setForegroundColor(text, side);
}

void TUPair::setBackgroundColor(wb::AttributedText& text, int /*side*/) {
    // Clears earlier colours before the phrase levels are looked at, so a run that has lost its
    // level also loses its background.
    text.removeAttribute(backgroundKey(), {0, text.length()});
    if (text.isEmpty()) return;
    // Collect first: colouring changes the runs being walked.
    // The phrase levels' attribute and colour names, highest level first (made once: every
    // run of every text shown asks for them).
    static const auto levels = [] {
        std::array<std::pair<QString, QString>, 4> names;
        for (int level = 4; level >= 1; --level) {
            // Level 4 lands at index 0 and level 1 at index 3, so a forward walk meets the highest
            // level first.
            names[size_t(4 - level)] = {QStringLiteral("TRPhraseLevel%1Key").arg(level),
                                        QStringLiteral("TRPhraseLevel%1").arg(level)};
        }
        return names;
    }();
    QList<std::pair<wb::TextRange, QString>> colours;
    text.enumerateAttributes([&](const wb::AttributedText::Attributes& a, wb::TextRange r) {
        // The first match ends the search for this run: one carrying levels 4 and 2 takes the
        // colour of level 4 only.
        for (const auto& [attribute, colourKey] : levels) {
            if (a.contains(attribute)) {
                colours.append({r, colourKey});
                return;
            }
        }
    });
    // Adding an attribute leaves the characters alone, so the collected ranges still fit.
    for (const auto& [range, key] : colours) {
        text.addAttribute(backgroundKey(), colorForPhraseKey(key), range);
    }
}

// Colours in layers, each painting over the one before: first a colour for the whole text or the
// no-translate marks, then, for side 4, the dictionary colours word by word.
void TUPair::setForegroundColor(wb::AttributedText& text, int side) {
    const qsizetype n = text.length();
    text.removeAttribute(foregroundKey(), {0, n});
    const uint16_t s = status();
    // With an origin recorded, the whole text takes one colour. For side 4 a masked value of 0x300
    // selects TRPattern, while a value not listed stays with TRMachine, as does every other side.
    if (s & kTUStatusOriginBits) {
        QString key = QStringLiteral("TRMachine");
        if (side == 4) {
            switch (s & kTUStatusOriginMask) {
                case 0x200:
                    key = QStringLiteral("TRMatch");
                    break;
                case 0x300:
                    key = QStringLiteral("TRPattern");
                    break;
                case 0x400:
                    key = QStringLiteral("TRFuzzy");
                    break;
                default:
                    break;
            }
        }
        text.addAttribute(foregroundKey(), colorForPhraseKey(key), {0, n});
    } else {
        // Side 4 starts from the colour of dictionary 1; other sides keep no foreground colour
        // except on the no-translate runs.
        if (side == 4) text.addAttribute(foregroundKey(), colorForDicID(1), {0, n});
        QList<wb::TextRange> marked;
        text.enumerateAttribute(QStringLiteral("TRNoTranslateKey"),
                                [&](const QVariant& v, wb::TextRange r) {
                                    if (v.isValid()) marked.append(r);
                                });
        if (!marked.isEmpty()) {
            const QColor colour = colorForPhraseKey(QStringLiteral("TRNoTranslate"));
            for (const wb::TextRange& r : marked) text.addAttribute(foregroundKey(), colour, r);
        }
    }
    // The attributes that follow hold ranges in the translation, so they are applied for side 4
    // only.
    if (side != 4) return;
    for (const TRTranAttribute& a : fSentence.tranAttributes()) {
        const qsizetype end = a.range.end();
        // Skips ranges that do not fit the text, as can happen when it no longer matches the
        // record. In a text of 10 characters, a range ending at 10 is coloured and one ending at
        // 12 is passed over.
        if (end == 0 || end > n || a.range.location < 0) continue;
        text.addAttribute(foregroundKey(), colorForDicID(a.dicID), a.range);
    }
}

// ---- Bookmark ----

void TUPair::setBookmark(bool enabled) {
    __bookmark.setEnabled(enabled);
    // Switching a bookmark off also discards its data, so switching it on again does not bring the
    // data back.
    if (!enabled) __bookmark.clearData();
}

// ---- Property list ----

wb::PlistDict TUPair::makePropertyListRepEx(const TUDocument* document,
                                            bool borrowBuffers) const {
    // The record's entries come first, because the Asian text below has to replace the entry the
    // record wrote under the same key.
    wb::PlistDict plist = fSentence.makePropertyListRep(borrowBuffers);
    // The Asian side is the translation in the JE edition and the original in the others. Without
    // a document the record's own entries stand.
    if (document && document->useMultiLangAsia()) {
        // The record's Shift-JIS cannot hold the Asian text: the plain string is stored.
        if (wb::Edition::current() == wb::EditionKind::JE) {
            if (!fTran.isEmpty()) plist.set(QLatin1String(kTRSentTran), tranString());
        } else if (!fOrig.isEmpty()) {
            plist.set(QLatin1String(kTRSentOrig), origString());
        }
    }
    plist.set(QLatin1String(kTRSentEnglishTrnsLock), __englishTrnsLock);
    // An empty edit area writes no key, and loading then leaves that area as it was.
    if (!fHeadEdit.isEmpty()) plist.set(QLatin1String(kTRSentHeadEdit), stringHeadEdit());
    if (!fTailEdit.isEmpty()) plist.set(QLatin1String(kTRSentTailEdit), stringTailEdit());
    return plist;
}

// Restores the record and the values kept beside it, but does not copy the record's texts into the
// displayed ones; that is the work of syncPair. Running syncPair afterwards would overwrite the
// Asian text set here with the record's version.
void TUPair::loadPropertyListRepEx(const wb::PlistDict& plist, const TUDocument* document) {
    fSentence.loadPropertyListRep(plist);
    // A list without this key loads as unlocked.
    __englishTrnsLock = plist.value(QLatin1String(kTRSentEnglishTrnsLock)).toBool(false);
    if (document && document->useMultiLangAsia()) {
        if (wb::Edition::current() == wb::EditionKind::JE) {
            const wb::PlistValue tran = plist.value(QLatin1String(kTRSentTran));
            if (tran.isString()) setTranslate(tran.toString(), false);
        } else {
            const wb::PlistValue orig = plist.value(QLatin1String(kTRSentOrig));
            if (orig.isString()) setOrigin(orig.toString(), false);
        }
    }
    const wb::PlistValue head = plist.value(QLatin1String(kTRSentHeadEdit));
    // Goes through the setter, so a stored head edit beyond the limit is cut on loading and may
    // raise the alert.
    if (head.isString()) setHeadEdit(head.toString(), false);
    const wb::PlistValue tail = plist.value(QLatin1String(kTRSentTailEdit));
    if (tail.isString()) setTailEdit(tail.toString(), false);
    // A missing flag counts as false, which also clears the bookmark's data.
    setBookmark(plist.value(QLatin1String(kTRSentBookmarkFlag)).toBool(false));
}

// ---- Colours of the application and the document ----

QColor colorForPhraseKey(const QString& key) {
    return context().appPref().colorForSection(QStringLiteral("TRColor"), key);
}

// Asks the current document's dictionary manager, not that of the document the pair belongs to.
// Without a manager, or without a colour for this dictionary, the answer is black.
QColor colorForDicID(int dicID) {
    if (TRDocumentDicManager* manager = TUDocument::currentDocument().dicManager()) {
        if (auto colour = manager->dicColor(dicID)) return *colour;
    }
    return QColor(Qt::black);
}
