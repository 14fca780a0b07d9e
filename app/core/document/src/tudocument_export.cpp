/*
 * Turns a document's pairs into forms that leave the program and turns copied pairs back into new
 * ones. Copying puts a property list and plain text on the clipboard, and pasting checks that list
 * before rebuilding pairs from a chosen grid column. The text makers produce plain or HTML text by
 * kind number, and saving encodes that text and writes it to a file picked in a replaceable panel
 * runner. Mail goes out as a mailto URL or as an attached HTML table whose temporary file is kept
 * until the program quits. Which side holds the English text depends on the edition, so many
 * branches test for JE.
 */
#include "wb/tudocument_export.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include "wb/alert.h"
#include "wb/atomic_file.h"
#include "wb/edition.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/text_decoding.h"
#include "wb/trsdata.h"
#include "wb/trsentence.h"
#include "wb/tudocument_file.h"
#include "wb/tudocument_sidebyside.h"
#include "wb/user_defaults.h"

namespace {

// In the JE edition the translation is the English side; otherwise the original is.
// makeEnglishTranText relies on exactly this choice.
bool isJE() { return wb::Edition::current() == wb::EditionKind::JE; }
QString key(const char* k) { return QLatin1String(k); }

QString localized(const QString& k) {
    return wb::localizedString(QStringLiteral("Localizable"), k);
}
QString errorText(const char* k) {
    return wb::localizedString(QStringLiteral("Error"), QLatin1String(k));
}

void alertWith(const QString& title, const QString& text) {
    wb::Alert alert;
    alert.message = title;
    alert.informativeText = text;
    alert.buttons = {errorText("confirm")};
    wb::showAlert(alert);
}

// Texts joined by two spaces, except around a text holding a line break or tab.
QString joinBySpaces(const QStringList& texts) {
    QString out;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Both neighbours are checked, so a line break keeps spaces away on either side: "A", "B"
        // gives "A  B", while "A", "\n", "B" gives "A\nB".
        if (i > 0 && !isContainLineBreakOrTab(texts[i - 1]) && !isContainLineBreakOrTab(texts[i]))
            out += QStringLiteral("  ");
        out += texts[i];
    }
    return out;
}

// Works character by character, so the ampersand of an entity already written is not escaped
// again: "a<b&c" becomes "a&lt;b&amp;c". Line breaks pass through unchanged.
QString escapeHtml(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
            case '&':
                out += QStringLiteral("&amp;");
                break;
            case '<':
                out += QStringLiteral("&lt;");
                break;
            case '>':
                out += QStringLiteral("&gt;");
                break;
            case '"':
                out += QStringLiteral("&quot;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Returns nullopt when the resource is not found, which the HTML makers pass on as their own
// failure. The header has to open the html element, because the makers write the closing tag but
// no opening one.
std::optional<QString> htmlHeader() {
    bool found = false;
    const QByteArray header =
        wb::readResource(QStringLiteral("HTMLHeader"), QStringLiteral("txt"), &found);
    if (!found) return std::nullopt;
    return QString::fromUtf8(header);
}

bool european(const TUDocument& d) { return d.useMultiLangEuro(); }
bool asian(const TUDocument& d) { return d.useMultiLangAsia(); }

}  // namespace

// ---- Copy and paste ----

wb::PlistDict propertyListForPairs(TUDocument& document, const TUDocument::PairList& pairs,
                                   int sideBits) {
    // Bits 1, 2, 4 and 8 stand for head edit, original, translation and tail edit. With none of
    // them set the result is an empty dictionary, which copiedPairsFromMimeData refuses.
    if (!(sideBits & 15)) return {};
    wb::PlistArray records;
    for (const TUDocument::PairPtr& pair : pairs) {
        pair->syncSentence();
        // The record is made without regard to sideBits. The bits travel beside the records, and
        // the paste code uses them to pick the texts it takes.
        records.append(pair->makePropertyListRepEx(&document));
    }
    return wb::PlistDict{{key(TRMultiSidePboardType), records},
                         {key(TRSideBitKey), qint64(sideBits)}};
}

wb::PlistDict propertyListForPairs(TUDocument& document) {
    return propertyListForPairs(document, document.pairs(), 15);
}

// Writes each chosen side on a line of its own, in the order head edit, original, translation,
// tail edit. With sideBits 6, a pair "Hi" / "Salut" gives "Hi\nSalut\n". Ignored pairs are left
// out here although propertyListForPairs keeps them.
QString stringForPairs(const TUDocument::PairList& pairs, int sideBits) {
    QString text;
    for (const TUDocument::PairPtr& pair : pairs) {
        if (pair->isIgnore()) continue;
        if (sideBits & 1) text += pair->stringHeadEdit() + QLatin1Char('\n');
        if (sideBits & 2) text += pair->origString() + QLatin1Char('\n');
        if (sideBits & 4) text += pair->tranString() + QLatin1Char('\n');
        if (sideBits & 8) text += pair->stringTailEdit() + QLatin1Char('\n');
    }
    return text;
}

// Rebuilds pairs for a paste that starts at grid column x. Columns 2, 3, 4 and 5 are head edit,
// original, translation and tail edit. The copied sides of a record are gathered into a gapless
// list and laid out from x onwards, so a text can land on another side than it came from: an
// original copied alone and pasted with x 4 becomes a translation.
TUDocument::PairList pairsFromPropertyList(TUDocument& document, const wb::PlistDict& list, int x) {
    TUDocument::PairList result;
    const wb::PlistValue recordsValue = list.value(key(TRMultiSidePboardType));
    if (!recordsValue.isArray()) return result;
    const wb::PlistArray records = recordsValue.toArray();
    const wb::PlistValue bitsValue = list.value(key(TRSideBitKey));
    // Without an integer here no bit is set, each record yields no texts, and the result is an
    // empty list.
    const int b = bitsValue.isInteger() ? int(bitsValue.toInt() & 15) : 0;
    // The columns this document offers: 3 to 4 with neither edit area, 2 to 4 with a head area, 3
    // to 5 with a tail area.
    const int first = document.useHeadEditArea() ? 2 : 3;
    const int last = document.useTailEditArea() ? 5 : 4;
    const bool isAsian = asian(document);
    const bool je = isJE();
    int c = 1;
    for (const wb::PlistValue& value : records) {
        if (!value.isDict()) continue;
        const wb::PlistDict r = value.toDict();
        TRSentence s = TRSentence::sentenceWithPropertyList(r);
        // Tells a missing text from an empty one. An empty string still takes up a column below,
        // while a missing or non-string value takes none and lets the next text move up.
        auto text = [&](const char* k) -> std::optional<QString> {
            const wb::PlistValue v = r.value(key(k));
            if (v.isString()) return v.toString();
            return std::nullopt;
        };
        QStringList texts;
        if (b & 1)
            if (auto t = text(kTRSentHeadEdit)) texts << *t;
        if (b & 2) {
            // For Asian documents the English side is read straight from the record instead of
            // through the sentence. In the other branch the record is still tested first, because
            // origString() returns a string whether or not the record had one.
            if (isAsian && !je) {
                if (auto t = text(kTRSentOrig)) texts << *t;
            } else if (r.value(key(kTRSentOrig)).isString()) {
                texts << s.origString();
            }
        }
        if (b & 4) {
            // The same choice for the translation, with the edition test turned round because JE
            // has its English text on this side.
            if (isAsian && je) {
                if (auto t = text(kTRSentTran)) texts << *t;
            } else if (r.value(key(kTRSentTran)).isString()) {
                texts << s.tranString();
            }
        }
        if (b & 8)
            if (auto t = text(kTRSentTailEdit)) texts << *t;
        if (texts.isEmpty()) continue;

        // True when the texts need more columns than remain from x. With last 4 and x 4 there is
        // room for one, so of two texts the loop places the first and drops the second.
        const bool overflow = texts.size() > last - x + 1;
        auto pair = std::make_shared<TUPair>();
        pair->setEnglishTrnsLock(document.useMultiLang() &&
                                 r.value(key(kTRSentEnglishTrnsLock)).toBool(false));
        // Stays empty until a sentence column is filled or a separator is found. A pair that gets
        // just a tail text therefore ends in the else branch below and has no sentence set.
        std::optional<TRSentence> n;
        bool separator = false;
        QString remembered;
        bool haveRemembered = false;
        int column = x;
        for (const QString& t : texts) {
            if (column > 5 || (overflow && column > last)) break;
            switch (column) {
                case 2:
                    pair->setHeadEdit(t, false);
                    // A head text with a line break or tab marks a separator pair: the text goes
                    // on both sides of the sentence and the pair is ignored. Texts for columns 3
                    // and 4 that follow still replace those two values.
                    if (isContainLineBreakOrTab(t)) {
                        n.emplace();
                        n->setOrigString(t);
                        n->setTranString(t);
                        n->setTranStatus(kTRStatusIgnored);
                        separator = true;
                        remembered = t;
                        haveRemembered = true;
                    }
                    break;
                case 3:
                    if (!n) n.emplace();
                    n->setOrigString(t);
                    // Keeps the English side's text, the original here and the translation in JE,
                    // to be written again after the pair has been synced.
                    if (!je) {
                        remembered = t;
                        haveRemembered = true;
                    }
                    break;
                case 4:
                    if (!n) n.emplace();
                    n->setTranString(t);
                    if (je) {
                        remembered = t;
                        haveRemembered = true;
                    }
                    break;
                case 5:
                    pair->setTailEdit(t, false);
                    break;
                // A column below 2 uses up its text without storing it.
                default:
                    break;
            }
            ++column;
        }
        if (n) {
            // A separator pair stays ignored whatever the copied status was.
            n->setTranStatus(separator ? uint16_t(s.tranStatus() | kTRStatusIgnored)
                                       : s.tranStatus());
            // True when the paste starts at the first column and fills the whole row, for example
            // two texts from column 3 in a document with columns 3 to 4. Just then is the copied
            // translation kind kept and the locking below skipped.
            const bool filledAll = texts.size() == last - first + 1 && x == first;
            if (filledAll) n->setTranKind(s.tranKind());
            // Both flags have to be read before the sentence is moved into the pair, since n must
            // not be relied on afterwards.
            const bool hasTran = !n->tranString().isEmpty();
            const bool hasOrig = !n->origString().isEmpty();
            pair->setSentence(std::move(*n));
            if (!filledAll) {
                // A partly filled pair starts from lock type 0, then gets a type chosen by which
                // text is present. The tests run from the last side towards the first, so with a
                // head area a translation wins over an original.
                pair->setLockWithType(0);
                if (document.useHeadEditArea()) {
                    if (hasTran)
                        pair->setLockWithType(1);
                    else if (hasOrig)
                        pair->setLockWithType(2);
                } else if (document.useTailEditArea() && !document.useVerifyTranslation()) {
                    if (!pair->stringTailEdit().isEmpty())
                        pair->setLockWithType(1);
                    else if (hasTran)
                        pair->setLockWithType(2);
                } else if (hasTran) {
                    pair->setLockWithType(1);
                }
            }
            pair->syncPair(false);
            // This has to follow setSentence and syncPair, so that the pasted English text is the
            // last value written to that side of the pair.
            if (isAsian && haveRemembered) {
                if (je)
                    pair->setTranslate(remembered, false);
                else
                    pair->setOrigin(remembered, false);
            }
        } else if (!pair->stringTailEdit().isEmpty() && !document.useVerifyTranslation()) {
            pair->setLock(true);
        }
        // Ignored pairs, separators among them, do not count towards the sentence limit.
        if (!pair->isIgnore()) ++c;
        result.append(pair);
        if (c > kTUMaxSentenceCount) {
            alertMaxSentence();
            break;
        }
    }
    return result;
}

// Rebuilds whole pairs from their records, with no column mapping and no use of the side bits.
TUDocument::PairList pairsFromPropertyList(TUDocument& document, const wb::PlistDict& list) {
    (void)document;
    TUDocument::PairList result;
    const wb::PlistArray records = list.value(key(TRMultiSidePboardType)).toArray();
    int counted = 0;
    for (const wb::PlistValue& value : records) {
        if (!value.isDict()) continue;
        auto pair = std::make_shared<TUPair>(TRSentence::sentenceWithPropertyList(value.toDict()));
        // An ignored pair shows its original text in both edit areas too, so a separator reads the
        // same across the row.
        if (pair->isIgnore()) {
            pair->setHeadEdit(pair->origString(), false);
            pair->setTailEdit(pair->origString(), false);
        } else if (++counted > kTUMaxSentenceCount) {
            alertMaxSentence();
            break;
        }
        result.append(pair);
    }
    return result;
}

// Stores complete records for a one-side copy, with the side number next to them. The list key
// depends on the side, and pairsFromPropertyListSide picks its key by the same test.
wb::PlistDict propertyListForPairsSide(TUDocument& document, const TUDocument::PairList& pairs,
                                       int side) {
    wb::PlistArray records;
    for (const TUDocument::PairPtr& pair : pairs) {
        pair->syncSentence();
        records.append(pair->makePropertyListRepEx(&document));
    }
    const QString listKey = side == 4 ? key(TRMultiSidePboardType) : key(TROneSidePboardType);
    return wb::PlistDict{{listKey, records}, {key(TRSideKey), qint64(side)}};
}

TUDocument::PairList pairsFromPropertyListSide(TUDocument& document, const wb::PlistDict& list,
                                               int side) {
    const QString listKey = side == 4 ? key(TRMultiSidePboardType) : key(TROneSidePboardType);
    // Two sides are in play: listSide selects the text to take from each record, and side selects
    // where it goes. The value 4 means the translation and other values mean the original.
    const int listSide = int(list.value(key(TRSideKey)).toInt(side));
    const wb::PlistArray records = list.value(listKey).toArray();
    wb::PlistArray made;
    for (const wb::PlistValue& value : records) {
        if (!value.isDict()) continue;
        const wb::PlistDict r = value.toDict();
        const wb::PlistValue copied = r.value(key(listSide == 4 ? kTRSentTran : kTRSentOrig));
        // A record without that text still makes a sentence, with an empty string, so the pasted
        // rows keep their number and order.
        const QString text = copied.isString() ? copied.toString() : QString();
        TRSentence s;
        if (side == 4)
            s.setTranString(text);
        else
            s.setOrigString(text);
        const TRSentence from = TRSentence::sentenceWithPropertyList(r);
        // Status and kind come from the copied sentence, so an ignored record is still ignored
        // when the pairs are made.
        s.setTranStatus(from.tranStatus());
        s.setTranKind(from.tranKind());
        made.append(s.makePropertyListRep());
    }
    // Going back through a property list lets the whole-record overload apply its limit and its
    // treatment of ignored pairs here as well.
    return pairsFromPropertyList(document, wb::PlistDict{{key(TRMultiSidePboardType), made}});
}

// ---- The clipboard ----

void copyPairsToClipboard(TUDocument& document, const TUDocument::PairList& pairs, int sideBits) {
    // Not deleted here, because the clipboard takes ownership in setMimeData.
    auto* data = new QMimeData;
    data->setData(
        QLatin1String(kTRContentsMimeType),
        wb::writePlistXml(wb::PlistValue(propertyListForPairs(document, pairs, sideBits))));
    // Comes after the property list on purpose: building that list syncs the pairs, and
    // stringForPairs does no syncing of its own.
    data->setText(stringForPairs(pairs, sideBits));
    QGuiApplication::clipboard()->setMimeData(data);
}

// Accepts a dictionary that has both an array of records and an integer of side bits, and returns
// nullopt for anything else, null data included.
std::optional<wb::PlistDict> copiedPairsFromMimeData(const QMimeData* data) {
    if (!data || !data->hasFormat(QLatin1String(kTRContentsMimeType))) return std::nullopt;
    const wb::PlistValue root = wb::readPlistXml(data->data(QLatin1String(kTRContentsMimeType)));
    if (!root.isDict()) return std::nullopt;
    const wb::PlistDict d = root.toDict();
    if (!d.value(key(TRMultiSidePboardType)).isArray() || !d.value(key(TRSideBitKey)).isInteger())
        return std::nullopt;
    return d;
}

// nullopt means the clipboard holds no copied pairs. An empty list means it does, but none of the
// records had a text to paste.
std::optional<TUDocument::PairList> pairsFromClipboard(TUDocument& document, int editingGridX) {
    const std::optional<wb::PlistDict> list =
        copiedPairsFromMimeData(QGuiApplication::clipboard()->mimeData());
    if (!list) return std::nullopt;
    return pairsFromPropertyList(document, *list, editingGridX);
}

// ---- Text makers ----

QString makeTranText(TUDocument& document) {
    // The JE translation is English, so its sentences need spaces between them; otherwise they are
    // run together. European documents take the tail edit, Asian ones the pair's own translation,
    // and the rest the sentence's. Syncing comes first because the sentence is read right after.
    if (isJE()) {
        QStringList texts;
        for (const auto& p : document.pairs()) {
            p->syncSentence();
            texts << (european(document) ? p->stringTailEdit()
                      : asian(document)  ? p->tranString()
                                         : p->sentence().tranString());
        }
        return joinBySpaces(texts);
    }
    QString text;
    for (const auto& p : document.pairs()) {
        p->syncSentence();
        text += p->sentence().tranString();
    }
    return text;
}

QString makeTranTextForServiceProvider(TUDocument& document) { return makeTranText(document); }

QString makeOrigText(TUDocument& document) {
    // Mirrors makeTranText: here the JE edition runs the texts together, and the other joins
    // English originals with spaces, taking the head edit for European documents.
    if (isJE()) {
        QString text;
        for (const auto& p : document.pairs()) {
            p->syncSentence();
            text += p->sentence().origString();
        }
        return text;
    }
    QStringList texts;
    for (const auto& p : document.pairs()) {
        p->syncSentence();
        texts << (european(document) ? p->stringHeadEdit()
                  : asian(document)  ? p->origString()
                                     : p->sentence().origString());
    }
    return joinBySpaces(texts);
}

QString makeEnglishTranText(TUDocument& document) {
    QStringList texts;
    for (const auto& p : document.pairs()) texts << (isJE() ? p->tranString() : p->origString());
    return joinBySpaces(texts);
}

QString makeVerifyTranText(TUDocument& document) {
    QString text;
    for (const auto& p : document.pairs()) text += p->stringTailEdit();
    return text;
}

std::optional<QString> makeTranTextAsHTML(TUDocument& document) {
    std::optional<QString> header = htmlHeader();
    if (!header) return std::nullopt;
    QString html = *header + QStringLiteral("\n<body>\n");
    // The tail edit is the final translation unless it holds verification text; then the
    // translation column is used.
    const bool tail = document.useTailEditArea() && !document.useVerifyTranslation();
    for (const auto& p : document.pairs()) {
        const QString t = tail ? p->stringTailEdit() : p->tranString();
        if (t.isEmpty()) continue;
        // An ignored pair starting with a line feed becomes a single break tag, even when it holds
        // several: "\n\n" gives one. Other texts follow each other with nothing between them.
        if (p->isIgnore() && t.startsWith(QLatin1Char('\n')))
            html += QStringLiteral("<br>");
        else
            html += escapeHtml(t);
    }
    html += QStringLiteral("\n</body>\n</html>");
    return html;
}

std::optional<QString> makeHTMLTableOfPairs(TUDocument& document) {
    std::optional<QString> header = htmlHeader();
    if (!header) return std::nullopt;
    const bool head = document.useHeadEditArea();
    const bool tail = document.useTailEditArea();
    // Two columns of 270 or three of 180 fill the table width of 540.
    const QString width = head || tail ? QStringLiteral("180") : QStringLiteral("270");
    const QString td =
        QStringLiteral("<td bgcolor=\"#FFFFFF\" valign=\"top\" width=\"%1\">").arg(width);
    const QString th = QStringLiteral(
                           "<th bgcolor=\"#DDDDDD\" halign=\"center\" valign=\"center\" "
                           "width=\"%1\">")
                           .arg(width);
    QString html = *header;
    html += QStringLiteral(
        "\n<body>\n<font size=\"2\">\n<table border=\"1\" width=\"540\" "
        "cellspacing=\"0\" cellpadding=\"5\" bordercolor=\"#333333\">\n<tr>");
    QStringList headings;
    const QString lang = document.langString();
    if (head) {
        // The localized strings carry the placeholder %@, which QString::arg does not recognise,
        // so it is replaced by hand.
        headings
            << localized(QStringLiteral("%@ Original Text")).replace(QStringLiteral("%@"), lang)
            << localized(QStringLiteral("English Translated Text"))
            << localized(QStringLiteral("Translated Text"));
    } else {
        headings << localized(QStringLiteral("Original Text"));
        // Asian documents take the other branch: they have no separate English translation column,
        // so they get the plain headings.
        if (document.useMultiLang() && !document.useMultiLangAsia()) {
            headings << localized(QStringLiteral("English Translated Text"))
                     << localized(QStringLiteral("%@ Translated Text"))
                            .replace(QStringLiteral("%@"), lang);
        } else {
            headings << localized(QStringLiteral("Translated Text"));
            if (document.useVerifyTranslation())
                headings << localized(QStringLiteral("Verified Translation"));
        }
    }
    for (const QString& h : headings) html += th + escapeHtml(h) + QStringLiteral("</th>");
    html += QStringLiteral("\n</tr>");
    for (const auto& p : document.pairsOfGrid()) {
        html += QStringLiteral("\n<tr>");
        // Cells have to be added in the order of the headings above: head edit, original,
        // translation, tail edit.
        auto cell = [&](const QString& t) { html += td + escapeHtml(t) + QStringLiteral("</td>"); };
        if (head) cell(p->stringHeadEdit());
        cell(p->origString());
        cell(p->tranString());
        if (tail) cell(p->stringTailEdit());
        html += QStringLiteral("\n</tr>");
    }
    html += QStringLiteral("\n</table>\n</font>\n</body>\n</html>");
    return html;
}

// Just kind 1 is given folded; the other kinds leave it untouched, so the caller must set it
// beforehand. An unknown kind gives nullopt.
std::optional<QString> textOfKind(TUDocument& document, int kind, bool* folded) {
    switch (kind) {
        case 0:
            return makeTranText(document);
        case 1:
            return makePairText(document, folded);
        case 2:
            return makeOrigText(document);
        case 3:
            return makeEnglishTranText(document);
        case 4:
            return makeVerifyTranText(document);
        default:
            return std::nullopt;
    }
}

// ---- Export ----

QList<int> enabledEncodings() { return {kTRShiftJISEncoding, kTRUTF8Encoding}; }

QString encodingName(int encoding) {
    switch (encoding) {
        case kTRShiftJISEncoding:
            return QObject::tr("Japanese (Shift JIS)");
        case kTRUTF8Encoding:
            return QObject::tr("Unicode (UTF-8)");
        default:
            return QString();
    }
}

void setupPopUp(QComboBox& popUp, int selectedEncoding) {
    popUp.clear();
    for (int e : enabledEncodings()) popUp.addItem(encodingName(e), e);
    // The item data holds the encoding number, so the lookup does not depend on the translated
    // names. An encoding that is not offered selects the first entry.
    const int index = popUp.findData(selectedEncoding);
    popUp.setCurrentIndex(index < 0 ? 0 : index);
}

QString exportFileName(const TUDocument& document, int kind) {
    // Indexed by kind, so the order must match the cases in textOfKind.
    static const char* const suffixes[] = {"(Tran)", "(Pair)", "(Orig)", "(English-Tran)",
                                           "(Verify-Tran)"};
    // Drops just the last extension: "report.v2.txt" gives "report.v2". A name such as ".txt" has
    // nothing before its dot, so the full display name is used instead.
    QString name = QFileInfo(document.displayName()).completeBaseName();
    if (name.isEmpty()) name = document.displayName();
    if (kind >= 0 && kind <= 4) name += localized(QLatin1String(suffixes[kind]));
    return name;
}

// Returns true once the text is on disk, even if it had to be changed on the way; the user is then
// told what changed. An encoding other than Shift JIS is written as UTF-8, which needs no
// fallback.
bool saveTextAsKind(TUDocument& document, int kind, const QString& path, int encoding) {
    bool folded = false;
    const std::optional<QString> text = textOfKind(document, kind, &folded);
    if (!text) return false;
    std::optional<QByteArray> bytes;
    bool fellBack = false;
    if (encoding == kTRShiftJISEncoding) {
        bytes = encodeStrict(*text, "CP932");
    } else {
        bytes = text->toUtf8();
    }
    if (!bytes) {
        // The text does not fit the chosen encoding: UTF-16 with its mark keeps every
        // character.
        fellBack = true;
        QByteArray utf16("\xFF\xFE", 2);
        // size() counts 16-bit units, so the byte count is twice that: "abc" adds 6 bytes after
        // the 2 of the mark.
        utf16.append(reinterpret_cast<const char*>(text->utf16()), text->size() * 2);
        bytes = utf16;
    }
    QString error;
    if (!wb::writeFileAtomically(path, *bytes, &error)) {
        wb::Alert alert;
        alert.style = wb::Alert::Style::Critical;
        alert.message = QObject::tr("The text could not be saved.");
        alert.informativeText = error;
        wb::showAlert(alert);
        return false;
    }
    // Reported after the write has succeeded, so a failed save shows just its error. Both notes
    // can appear together, one per line.
    if (fellBack || folded) {
        wb::Alert alert;
        alert.style = wb::Alert::Style::Informational;
        alert.message = QObject::tr("The text was saved with changes.");
        QStringList notes;
        if (fellBack)
            notes << QObject::tr(
                         "Some characters have no form in %1; the text was saved as "
                         "Unicode (UTF-16).")
                         .arg(encodingName(encoding));
        if (folded) notes << QObject::tr("Line breaks inside pairs were written as spaces.");
        alert.informativeText = notes.join(QLatin1Char('\n'));
        wb::showAlert(alert);
    }
    return true;
}

// Held in a variable so that another runner can take the dialog's place. An answer with an empty
// path means the user cancelled.
std::function<TUExportPanelAnswer(const QString&, const QString&, int)> TUExportPanelRunner =
    [](const QString& folder, const QString& name, int encoding) {
        QFileDialog panel;
        // A native dialog has no Qt layout to extend, so the encoding row below could not be added
        // to it.
        panel.setOption(QFileDialog::DontUseNativeDialog, true);
        panel.setAcceptMode(QFileDialog::AcceptSave);
        panel.setDefaultSuffix(QStringLiteral("txt"));
        panel.setDirectory(folder);
        panel.selectFile(name + QStringLiteral(".txt"));
        // The panel owns the box, so its data must be read before the lambda returns and the panel
        // is destroyed.
        auto* popUp = new QComboBox(&panel);
        popUp->setObjectName(QStringLiteral("TRTextEncodingPopUp"));
        setupPopUp(*popUp, encoding);
        if (auto* grid = qobject_cast<QGridLayout*>(panel.layout())) {
            const int row = grid->rowCount();
            grid->addWidget(new QLabel(QObject::tr("Encoding:"), &panel), row, 0);
            grid->addWidget(popUp, row, 1);
        }
        TUExportPanelAnswer answer;
        if (panel.exec() == QDialog::Accepted && !panel.selectedFiles().isEmpty()) {
            answer.path = panel.selectedFiles().front();
            answer.encoding = popUp->currentData().toInt();
        }
        return answer;
    };

bool saveText(TUDocument& document, int kind) {
    wb::UserDefaults& defaults = wb::UserDefaults::standard();
    const wb::PlistValue stored = defaults.object(QStringLiteral("TRTextEncoding"));
    const int encoding = stored.isInteger() ? int(stored.toInt()) : kTRUTF8Encoding;
    QString folder = defaults.string(QStringLiteral("NSDefaultOpenDirectory"));
    // A stored folder that is empty or no longer a directory falls back to the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    const TUExportPanelAnswer answer =
        TUExportPanelRunner(folder, exportFileName(document, kind), encoding);
    if (answer.path.isEmpty()) return false;
    // Stored as soon as the panel is accepted, so the choice is remembered even when the save then
    // fails. Cancelling leaves the old value.
    defaults.setObject(QStringLiteral("TRTextEncoding"), qint64(answer.encoding));
    return saveTextAsKind(document, kind, answer.path, answer.encoding);
}

// ---- Mail ----

QString makeMailTextWithType(TUDocument& document, int kind) {
    // Makes the mail body with one pair per line, so it uses neither the joining spaces of the
    // text makers nor their run-together form. It walks the grid's pairs rather than pairs(). Kind
    // 1 has no plain body here and yields an empty string.
    QStringList texts;
    const bool je = isJE();
    for (const auto& p : document.pairsOfGrid()) {
        p->syncSentence();
        const TRSentence& s = p->sentence();
        switch (kind) {
            case 0:
                texts << (!je                  ? s.tranString()
                          : european(document) ? p->stringTailEdit()
                          : asian(document)    ? p->tranString()
                                               : s.tranString());
                break;
            case 2:
                texts << (je                   ? s.origString()
                          : european(document) ? p->stringHeadEdit()
                          : asian(document)    ? p->origString()
                                               : s.origString());
                break;
            case 3:
                texts << (je ? s.tranString() : s.origString());
                break;
            case 4:
                texts << p->stringTailEdit();
                break;
            default:
                return QString();
        }
    }
    return texts.join(QLatin1Char('\n'));
}

// Returns one changeable object holding the two calls to the system, so both mail functions go
// through whatever has been put in it.
TUMailHandOff& TUMailHandOff::shared() {
    static TUMailHandOff handOff{
        [] {
            QProcess query;
            query.start(QStringLiteral("xdg-mime"),
                        {QStringLiteral("query"), QStringLiteral("default"),
                         QStringLiteral("x-scheme-handler/mailto")});
            // Blocks the caller for up to five seconds. A query that cannot start or does not
            // finish gives an empty string, which the callers treat as no mail program.
            if (!query.waitForFinished(5000)) {
                query.kill();
                return QString();
            }
            return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
        },
        [](const QString& program, const QStringList& arguments) {
            // True means the program was started; it says nothing about whether a mail was made.
            return QProcess::startDetached(program, arguments);
        }};
    return handOff;
}

QString mailtoURLWithBody(const QString& body) {
    // The body is encoded so that its own characters cannot end the parameter or break the URL:
    // "R&D now" becomes "R%26D%20now".
    return QStringLiteral("mailto:?body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

bool createMailWithText(TUDocument& document, int kind) {
    TUMailHandOff& handOff = TUMailHandOff::shared();
    // Tested before the text is built, so nothing is launched when no mail program is registered.
    if (handOff.defaultMailer().isEmpty()) {
        alertWith(errorText("Mail creation error title"),
                  errorText("Common Mail creation error message"));
        return false;
    }
    const QString url = mailtoURLWithBody(makeMailTextWithType(document, kind));
    if (!handOff.launch(QStringLiteral("xdg-open"), {url})) {
        alertWith(errorText("Mail creation error title"),
                  errorText("Common Mail creation error message"));
        return false;
    }
    return true;
}

namespace {

// The mail tables handed to mail programs in this run. A mail program reads its attachment
// some time after the hand-off returns, so each file stays until the program quits (or until
// its hand-off fails); then it is removed, not left in the shared temporary folder.
struct MailTableFiles {
    QStringList paths;
    ~MailTableFiles() { removeAll(); }
    void removeAll() {
        for (const QString& path : std::as_const(paths)) QFile::remove(path);
        // Emptying the list makes a second call harmless, which matters because removal runs at
        // quit and again from the destructor.
        paths.clear();
    }
    static MailTableFiles& shared() {
        static MailTableFiles files;
        // The static makes the connection once, on first use. If no application object exists at
        // that moment, removal is left to the destructor.
        static const bool atQuit = [] {
            if (QCoreApplication* app = QCoreApplication::instance())
                QObject::connect(app, &QCoreApplication::aboutToQuit,
                                 [] { MailTableFiles::shared().removeAll(); });
            return true;
        }();
        (void)atQuit;
        return files;
    }
};

}  // namespace

QStringList TUMailTableFiles() { return MailTableFiles::shared().paths; }
void TURemoveMailTableFiles() { MailTableFiles::shared().removeAll(); }

// Hands the table over as an attached file. The file belongs to the local QTemporaryFile until the
// launch succeeds, so each earlier return removes it.
bool createMailWithTableOfPairs(TUDocument& document) {
    TUMailHandOff& handOff = TUMailHandOff::shared();
    const std::optional<QString> html = makeHTMLTableOfPairs(document);
    if (!html) {
        alertWith(errorText("Mail creation error title"), errorText("Data Creation error"));
        return false;
    }
    if (handOff.defaultMailer().isEmpty()) {
        alertWith(errorText("Mail creation error title"),
                  errorText("Common Mail creation error message"));
        return false;
    }
    // The XXXXXX part is replaced by unique characters, so two mails of the same document do not
    // share a file, and the name still ends in .html.
    QTemporaryFile file(
        QDir::temp().filePath(exportFileName(document, 1) + QStringLiteral("-XXXXXX.html")));
    // The flush pushes buffered bytes out here, so a write error is noticed before the mail
    // program is started.
    if (!file.open() || file.write(html->toUtf8()) < 0 || !file.flush()) {
        alertWith(errorText("Mail creation error title"),
                  errorText("Data Creation error") + QLatin1Char('\n') + file.errorString());
        return false;
    }
    // Closing keeps both the file and its name; it is deleted when the object is destroyed, unless
    // auto-removal has been switched off.
    file.close();
    if (!handOff.launch(QStringLiteral("xdg-email"),
                        {QStringLiteral("--attach"), file.fileName()})) {
        alertWith(errorText("Mail creation error title"),
                  errorText("Common Mail creation error message"));
        return false;  // the file goes with `file`
    }
    // From here the file outlives this function, and the shared list takes over the duty of
    // removing it. Both steps are needed, or the file would stay behind for good.
    file.setAutoRemove(false);
    MailTableFiles::shared().paths.append(file.fileName());
    return true;
}
