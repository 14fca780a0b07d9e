/*
 * Turns a document's sentence pairs into line-based side-by-side text and reads such text back
 * into pairs. An optional first line carries a language code, whose number decides how many lines
 * follow each "--" marker. The writer folds line breaks inside a field with the same test the
 * reader splits on, so one field stays one line. The reader collects its pairs apart from the
 * document and changes the language flags and the pair list only once the whole text has been
 * accepted.
 */
#include "wb/tudocument_sidebyside.h"

#include "wb/edition.h"
#include "wb/trprogress.h"
#include "wb/trsdata.h"
#include "wb/trsentence.h"

namespace {

bool isJE() { return wb::Edition::current() == wb::EditionKind::JE; }

// The Unicode line and paragraph separators count too. Folding and splitting both rely on this
// test, so a character added here changes the writer and the reader together.
bool isLineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) ||
           c == QChar(0x2029);
}

// Inner line breaks become spaces (a CR LF one space).
QString foldLineBreaks(const QString& text, bool* folded) {
    // `folded` is only ever raised here, never lowered, so one flag can gather the answer over
    // many calls; the caller clears it first.
    bool any = false;
    for (QChar c : text)
        if (isLineBreak(c)) any = true;
    if (!any) return text;
    if (folded) *folded = true;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The CR of a CR LF pair is dropped and the LF then becomes the space, so "a\r\nb" gives
        // "a b".
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            continue;
        out.append(isLineBreak(c) ? QLatin1Char(' ') : c);
    }
    return out;
}

// The result is a position in SaveSideBySideTextLangModeKey(). Verification wins over the language
// index; index 6, for example, gives 16 (JaZhCn) in the JE edition and 13 (ZhCnJa) otherwise. An
// index outside 0 to 7 gives 0, the empty code.
int languageModeCode(const TUDocument& document) {
    if (document.useVerifyTranslation()) return 11;
    const int index = document.indexOfLang();
    const int european = isJE() ? 6 : 1;
    const int asian = isJE() ? 15 : 12;
    if (index >= 0 && index <= 4) return european + index;
    if (index >= 5 && index <= 7) return asian + index - 5;
    return 0;
}

// The reverse of languageModeCode, except that both directions of a language share one index:
// codes 3 and 8 both give 2, codes 14 and 17 both give 7. Code 0 matches no branch and leaves the
// flags alone.
void applyLanguageMode(TUDocument& document, int m) {
    if (m >= 1 && m <= 10) {
        document.setUseMultiLang(true);
        document.setUseMultiLangEuro(true);
        document.setUseMultiLangAsia(false);
        document.setUseVerifyTranslation(false);
        document.setIndexOfLang((m - 1) % 5);
    } else if (m == 11) {
        document.setUseMultiLang(false);
        document.setUseMultiLangEuro(false);
        document.setUseMultiLangAsia(false);
        // Outside the JE edition code 11 leaves verification off as well, so the document ends up
        // with no language mode set.
        document.setUseVerifyTranslation(isJE());
        document.setIndexOfLang(0);
    } else if (m >= 12 && m <= 17) {
        document.setUseMultiLang(true);
        document.setUseMultiLangEuro(false);
        document.setUseMultiLangAsia(true);
        document.setUseVerifyTranslation(false);
        document.setIndexOfLang(5 + (m - 12) % 3);
    }
}

}  // namespace

// The position of each string is its mode number, and the range tests in this file depend on it: 1
// to 5, 6 to 10, 11, 12 to 14 and 15 to 17. Reordering or inserting entries would change how files
// are read.
const QStringList& SaveSideBySideTextLangModeKey() {
    static const QStringList codes{QString(),
                                   QStringLiteral("FrEnJa"),
                                   QStringLiteral("GeEnJa"),
                                   QStringLiteral("SpEnJa"),
                                   QStringLiteral("PoEnJa"),
                                   QStringLiteral("ItEnJa"),
                                   QStringLiteral("JaEnFr"),
                                   QStringLiteral("JaEnGe"),
                                   QStringLiteral("JaEnSp"),
                                   QStringLiteral("JaEnPo"),
                                   QStringLiteral("JaEnIt"),
                                   QStringLiteral("JaEnJa"),
                                   QStringLiteral("KoJa"),
                                   QStringLiteral("ZhCnJa"),
                                   QStringLiteral("ZhHkJa"),
                                   QStringLiteral("JaKo"),
                                   QStringLiteral("JaZhCn"),
                                   QStringLiteral("JaZhHk")};
    return codes;
}

// A break ends a line rather than separating two, so "a\n" gives one line and "a\n\n" gives "a"
// and an empty one. Empty lines inside the text are kept, since an empty field still takes up its
// line in a record.
QStringList sideBySideLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isLineBreak(c)) continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

QString makePairText(TUDocument& document, bool* folded) {
    if (folded) *folded = false;
    QString text;
    const QLatin1Char lf('\n');
    // Without either mode the text starts directly at the first marker, and a reader then keeps
    // its document's own mode.
    if (document.useMultiLang() || document.useVerifyTranslation()) {
        text += QLatin1String(SaveSideBySideTextLangModeSigniture) +
                SaveSideBySideTextLangModeKey().value(languageModeCode(document)) + lf;
    }
    const bool head = document.useHeadEditArea();
    const bool tail = document.useTailEditArea();
    const bool asian = document.useMultiLangAsia();
    for (const TUDocument::PairPtr& pair : document.pairs()) {
        if (pair->isIgnore()) continue;
        pair->syncSentence();
        const TRSentence& s = pair->sentence();
        const uint16_t status = s.tranStatus();
        // 0x1000 too: a pair read as "--/M" is written back as "--/M".
        const bool machine =
            (status & kTRStatusOriginMask) == kTRStatusMachine || (status & kTRStatusSideBySide);
        text += machine ? QStringLiteral("--/M") : QStringLiteral("--/H");
        text += lf;
        if (head) text += foldLineBreaks(pair->stringHeadEdit(), folded) + lf;
        // In an Asian mode the texts come from the pair itself, otherwise from its sentence; the
        // loader fills the same places.
        text += foldLineBreaks(asian ? pair->origString() : s.origString(), folded) + lf;
        text += foldLineBreaks(asian ? pair->tranString() : s.tranString(), folded) + lf;
        if (tail) text += foldLineBreaks(pair->stringTailEdit(), folded) + lf;
    }
    return text;
}

// With onlyCheck the same walk is made but no pair is built and the document's content stays as it
// was. False can also mean that the text is empty or the document is busy.
bool loadSideBySideFileString(TUDocument& document, const QString& text, bool onlyCheck) {
    const QStringList lines = sideBySideLines(text);
    if (lines.isEmpty()) return false;
    TRBusyGuard busy(&document);
    if (!busy.acquired()) return false;

    qsizetype next = 0;
    int m = 0;
    const QString signature = QLatin1String(SaveSideBySideTextLangModeSigniture);
    const QString& first = lines.front();
    if (first.size() > signature.size() && first.startsWith(signature)) {
        const qsizetype code = SaveSideBySideTextLangModeKey().indexOf(first.mid(signature.size()));
        // Position 0 is the empty code and -1 an unknown one. Either way the line is not consumed
        // and is tested as the first marker.
        if (code >= 1) {
            m = int(code);
            next = 1;
        }
    }

    TUDocument::PairList read;
    int counted = 0;
    bool result = true;
    // The mode the document will have once the text is read: the file's, or its own.
    const bool asian = m >= 12 ? true : m >= 1 ? false : document.useMultiLangAsia();
    while (true) {
        if (next >= lines.size()) break;
        const QString& marker = lines[next++];
        // Reaching the limit is not a failure: the pairs read so far are kept and the remaining
        // lines are not examined.
        if (counted >= kTUMaxSentenceCount) {
            if (!onlyCheck) alertMaxSentence();
            break;
        }
        if (marker.size() < 2) {
            // A line this short is accepted only as the end mark, a single NUL on the very last
            // line.
            result = next == lines.size() && marker == QString(QChar(0));
            break;
        }
        if (!marker.startsWith(QLatin1String("--"))) {
            result = false;
            break;
        }
        // Counting the record's lines first keeps the reads below within the list. With code 3,
        // for instance, a marker needs three more lines: head, original and translation.
        const int needed = 2 + (m >= 1 && m <= 5 ? 1 : 0) + (m >= 6 && m <= 11 ? 1 : 0);
        if (lines.size() - next < needed) {
            result = false;
            break;
        }
        QString headLine;
        bool hasHead = false;
        if (m >= 1 && m <= 5) {
            headLine = lines[next++];
            hasHead = true;
        }
        const QString orig = lines[next++];
        const QString tran = lines[next++];
        QString extra;
        bool hasExtra = false;
        if (m >= 6 && m <= 11) {
            extra = lines[next++];
            hasExtra = true;
        }
        uint16_t status = 0;
        // The fourth character decides: "--/M" sets the side-by-side status, while "--/H" or a
        // bare "--" does not.
        if (marker.size() >= 4 && marker[3] != QLatin1Char('H')) status = kTRStatusSideBySide;
        status |= kTRStatusLocked;
        ++counted;
        if (onlyCheck) continue;

        TRSentence sentence;
        sentence.setTranStatus(status);
        sentence.setOrigString(orig);
        sentence.setTranString(tran);
        auto pair = std::make_shared<TUPair>(std::move(sentence));
        if (isJE()) {
            if (hasExtra) {
                pair->setTailEdit(extra, false);
            } else if (hasHead) {
                pair->setTailEdit(headLine, false);
            }
            if (asian) pair->setTranslate(tran, false);
        } else {
            if (hasHead) {
                pair->setHeadEdit(headLine, false);
            } else if (hasExtra && m <= 10) {
                // Code 11 is left out, so its extra line is read past but not stored in this
                // edition.
                pair->setHeadEdit(extra, false);
            }
            if (asian) pair->setOrigin(orig, false);
        }
        read.append(pair);
    }
    // A text that is not side-by-side text changes nothing: neither the mode nor the pairs.
    if (onlyCheck || !result) return result;

    if (m != 0) applyLanguageMode(document, m);
    // If clearing is switched off, the pairs read are added after the existing ones.
    if (TUDocument::isClearDocumentOnLoadingData()) document.clearDocument();
    document.pairs().append(read);
    document.updatePairsOfGrid();
    document.markNumOfPairsStale();
    document.undoManager().clear();
    return result;
}
