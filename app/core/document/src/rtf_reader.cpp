#include "wb/rtf_reader.h"

#include <QHash>
#include <QList>
#include <cstdlib>

#include "wb/text_decoding.h"

namespace {

// Charset 1 and unlisted numbers fall back to the document's code page; \fcharset128, for example,
// gives 932 whatever the document says.
int codePageOfCharset(int charset, int documentCodePage) {
    switch (charset) {
        case 0:
            return 1252;
        case 1:
            return documentCodePage;
        case 2:
            return 1252;  // symbol: as Western
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 1361;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        default:
            return documentCodePage;
    }
}

// Tries the whole run first, so that double-byte characters are decoded as units, and goes byte by
// byte when that fails. If iconv does not know the charset at all, each byte fails too and a run
// of five bytes becomes five replacement characters.
QString decodeCodePage(const QByteArray& bytes, int codePage) {
    if (bytes.isEmpty()) return {};
    QByteArray charset;
    // These pages go to iconv under a name of their own; the rest are built from the number, so
    // 1252 becomes "CP1252".
    switch (codePage) {
        case 10000:
            charset = "MACINTOSH";
            break;
        case 936:
            charset = "GBK";
            break;
        case 950:
            charset = "BIG5";
            break;
        case 1361:
            charset = "JOHAB";
            break;
        default:
            charset = "CP" + QByteArray::number(codePage);
            break;
    }
    if (auto s = decodeStrict(bytes, charset.constData())) return *s;
    // A byte that the code page does not define stands as the replacement character, so that
    // the rest of the text survives.
    QString out;
    for (char c : bytes) {
        if (auto s = decodeStrict(QByteArray(1, c), charset.constData()))
            out += *s;
        else
            out += QChar(QChar::ReplacementCharacter);
    }
    return out;
}

// The settings that belong to a group: an opening brace saves a copy and the group starts with the
// same values, a closing brace brings the saved ones back.
struct State {
    bool skip = false;
    int ucSkip = 1;
    int codePage = 1252;
    bool fontTable = false;
};

// Control words that open a group whose content is not body text. The match is exact and
// case-sensitive, hence "mmathPr" with its capital.
bool isSkippedDestination(const QByteArray& word) {
    static const QList<QByteArray> words{"fonttbl",
                                         "colortbl",
                                         "stylesheet",
                                         "info",
                                         "pict",
                                         "object",
                                         "fldinst",
                                         "themedata",
                                         "colorschememapping",
                                         "latentstyles",
                                         "datastore",
                                         "xmlnstbl",
                                         "listtable",
                                         "listoverridetable",
                                         "rsidtbl",
                                         "generator",
                                         "header",
                                         "footer",
                                         "headerl",
                                         "headerr",
                                         "headerf",
                                         "footerl",
                                         "footerr",
                                         "footerf",
                                         "filetbl",
                                         "revtbl",
                                         "pgdsctbl",
                                         "operator",
                                         "author",
                                         "title",
                                         "subject",
                                         "keywords",
                                         "comment",
                                         "doccomm",
                                         "company",
                                         "bkmkstart",
                                         "bkmkend",
                                         "footnote",
                                         "annotation",
                                         "atnid",
                                         "atnauthor",
                                         "mmathPr",
                                         "userprops",
                                         "docvar",
                                         "template",
                                         "nonshppict",
                                         "shppict",
                                         "blipuid",
                                         "picprop",
                                         "sp",
                                         "sn",
                                         "sv"};
    return words.contains(word);
}

}  // namespace

// Returns nothing on failure and then sets the message, if the caller passed a place for it; on
// success the error string is left untouched.
std::optional<QString> rtfPlainText(const QByteArray& rtf, QString* error) {
    auto fail = [&](const QString& message) -> std::optional<QString> {
        if (error) *error = message;
        return std::nullopt;
    };
    if (!rtf.startsWith("{\\rtf")) return fail(QStringLiteral("The file is not rich text."));

    QString out;
    QByteArray pending;  // bytes of the current code page not yet decoded
    // The code page that the pending bytes were collected under, which may differ from the current
    // one once a font changes.
    int pendingCodePage = 1252;
    int documentCodePage = 1252;
    QHash<int, int> fontCodePage;
    int currentFontNumber = -1;  // the font being defined in the font table
    QList<State> stack;
    State st;
    int skipChars = 0;  // characters still to skip after \uN

    auto flush = [&] {
        if (!pending.isEmpty()) {
            out += decodeCodePage(pending, pendingCodePage);
            pending.clear();
        }
    };
    auto emitByte = [&](char b) {
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        if (st.skip) return;
        // One run is decoded with one code page, so bytes of the old page must go out before the
        // first byte of a new one joins.
        if (!pending.isEmpty() && pendingCodePage != st.codePage) flush();
        pendingCodePage = st.codePage;
        pending.append(b);
    };
    auto emitText = [&](const QString& text) {
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        if (st.skip) return;
        // Pending bytes come earlier in the document, so they must be decoded before this text is
        // appended.
        flush();
        out += text;
    };

    const qsizetype n = rtf.size();
    qsizetype i = 0;
    bool nextIsIgnorable = false;
    while (i < n) {
        const char c = rtf[i];
        if (c == '{') {
            // Bounds the stack, which would otherwise grow with each opening brace of a malformed
            // file.
            if (stack.size() >= kRtfMaxDepth)
                return fail(QStringLiteral("The rich text is nested too deeply."));
            stack.append(st);
            ++i;
            continue;
        }
        if (c == '}') {
            if (stack.isEmpty()) break;  // the end of the document
            flush();
            // Ends skipping, font table reading and font changes begun inside the group, since all
            // of them live in the State.
            st = stack.takeLast();
            ++i;
            continue;
        }
        // Raw line breaks in the source are layout of the file, not text; real breaks come as
        // control words.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            // Plain characters in the font table are font names and must not reach the output.
            if (st.fontTable) {
                ++i;
                continue;
            }
            emitByte(c);
            ++i;
            continue;
        }
        // A control word or symbol.
        if (++i >= n) break;
        const char d = rtf[i];
        if (!((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z'))) {
            ++i;
            switch (d) {
                case '\\':
                case '{':
                case '}':
                    emitByte(d);
                    break;
                case '\'': {
                    // Both hex digits must be there; i stands on the first, so i + 2 may equal n
                    // but not pass it.
                    if (i + 2 > n) return fail(QStringLiteral("The rich text is truncated."));
                    bool ok = false;
                    const int v = rtf.mid(i, 2).toInt(&ok, 16);
                    i += 2;
                    // The byte joins the pending run instead of being decoded alone: under code
                    // page 932, \'82\'a0 arrives as two bytes and becomes one kana. Invalid hex
                    // digits are consumed without output.
                    if (ok && !st.fontTable) emitByte(char(v));
                    break;
                }
                case '~':
                    emitText(QString(QChar(0x00A0)));
                    break;
                case '_':
                    emitText(QString(QChar(0x2011)));
                    break;
                // An optional hyphen marks a possible break and is no part of the text.
                case '-':
                    break;
                case '*':
                    // Remembered until the next control word, whose group is then skipped even if
                    // the word is one handled below.
                    nextIsIgnorable = true;
                    break;
                // A backslash before a line break counts as a paragraph end, unlike the bare line
                // break ignored above.
                case '\n':
                case '\r':
                    emitText(QStringLiteral("\n"));
                    break;
                case '\t':
                    emitText(QStringLiteral("\t"));
                    break;
                default:
                    break;
            }
            continue;
        }
        const qsizetype wordStart = i;
        while (i < n && ((rtf[i] >= 'a' && rtf[i] <= 'z') || (rtf[i] >= 'A' && rtf[i] <= 'Z'))) ++i;
        const QByteArray word = rtf.mid(wordStart, i - wordStart);
        bool hasParam = false;
        long param = 0;
        // The number may have 11 characters, sign included, enough for -2147483648. Further digits
        // are passed over without being evaluated, so that they do not turn up as text.
        if (i < n && (rtf[i] == '-' || (rtf[i] >= '0' && rtf[i] <= '9'))) {
            const qsizetype numStart = i;
            if (rtf[i] == '-') ++i;
            while (i < n && rtf[i] >= '0' && rtf[i] <= '9' && i - numStart < 11) ++i;
            while (i < n && rtf[i] >= '0' && rtf[i] <= '9') ++i;  // overlong: ignored digits
            param = std::strtol(
                rtf.mid(numStart, std::min<qsizetype>(i - numStart, 11)).constData(), nullptr, 10);
            hasParam = true;
        }
        // One space ends the control word and belongs to it; a second one is text and stays.
        if (i < n && rtf[i] == ' ') ++i;

        if (nextIsIgnorable) {
            nextIsIgnorable = false;
            flush();
            // Holds for the rest of this group and the groups nested in it, as they copy the
            // State.
            st.skip = true;
            continue;
        }
        // Raw binary data may contain braces and backslashes, so it is jumped over before the loop
        // can read them as syntax. The test comes before the check for skipped destinations, and
        // skipping does not stop control words from being parsed, so data inside a picture group
        // is passed over too.
        if (word == "bin") {
            const long length = hasParam ? param : 0;
            // A length beyond the remaining bytes would carry i past the end.
            if (length < 0 || length > n - i)
                return fail(QStringLiteral("The rich text is truncated."));
            i += length;
            continue;
        }
        if (word == "fonttbl") {
            // A flag of its own instead of skip: names are dropped, but the \f, \fcharset and \cpg
            // words below must still be read. It has to be tested ahead of isSkippedDestination,
            // which also lists this word.
            st.fontTable = true;
            continue;
        }
        if (isSkippedDestination(word)) {
            flush();
            st.skip = true;
            continue;
        }
        if (st.fontTable) {
            if (word == "f" && hasParam) {
                currentFontNumber = int(param);
                // Starts the font with the document's code page; a following \fcharset or \cpg
                // replaces it, and the later of the two wins. After \f3\fcharset204, font 3 maps
                // to 1251.
                fontCodePage.insert(currentFontNumber, documentCodePage);
            } else if (word == "fcharset" && hasParam && currentFontNumber >= 0) {
                fontCodePage.insert(currentFontNumber,
                                    codePageOfCharset(int(param), documentCodePage));
            } else if (word == "cpg" && hasParam && currentFontNumber >= 0) {
                fontCodePage.insert(currentFontNumber, int(param));
            }
            // Other words in the table, such as font families, must not change the state of the
            // text.
            continue;
        }
        if (word == "ansicpg" && hasParam) {
            // Document-wide, so it outlives the group, while st.codePage is restored at the brace.
            // Fonts already in the table keep the page they were given.
            documentCodePage = int(param);
            st.codePage = documentCodePage;
        } else if (word == "mac") {
            documentCodePage = st.codePage = 10000;
        } else if (word == "pc") {
            documentCodePage = st.codePage = 437;
        } else if (word == "pca") {
            documentCodePage = st.codePage = 850;
        } else if (word == "f" && hasParam) {
            // A font missing from the table uses the document's code page.
            st.codePage = fontCodePage.value(int(param), documentCodePage);
        } else if (word == "uc" && hasParam) {
            st.ucSkip = int(std::clamp<long>(param, 0, 16));
        } else if (word == "u" && hasParam) {
            // The parameter is a signed 16-bit number, so upper values come as negatives: -10179 +
            // 65536 = 55357, which is 0xD83D, the first half of a surrogate pair.
            const char16_t unit = char16_t(param < 0 ? param + 65536 : param);
            emitText(QString(QChar(unit)));
            // Set after emitText, which would otherwise take the character itself for the first
            // fallback and drop it.
            skipChars = st.ucSkip;
        } else if (word == "par" || word == "line" || word == "sect" || word == "page" ||
                   word == "row") {
            // Paragraphs, lines, sections, pages and table rows all end in one line feed; cells
            // are parted by tabs, which gives tables a tab-separated form.
            emitText(QStringLiteral("\n"));
        } else if (word == "tab" || word == "cell") {
            emitText(QStringLiteral("\t"));
        } else if (word == "emdash") {
            emitText(QString(QChar(0x2014)));
        } else if (word == "endash") {
            emitText(QString(QChar(0x2013)));
        } else if (word == "bullet") {
            emitText(QString(QChar(0x2022)));
        } else if (word == "lquote") {
            emitText(QString(QChar(0x2018)));
        } else if (word == "rquote") {
            emitText(QString(QChar(0x2019)));
        } else if (word == "ldblquote") {
            emitText(QString(QChar(0x201C)));
        } else if (word == "rdblquote") {
            emitText(QString(QChar(0x201D)));
        } else if (word == "emspace" || word == "enspace") {
            emitText(QStringLiteral(" "));
        } else if (skipChars > 0) {
            --skipChars;  // a control word stands for one skipped character after \uN
        }
    }
    // Bytes still pending when the loop ends have not been decoded by any group end or page
    // change.
    flush();
    // \uN gives UTF-16 units: a lone surrogate becomes the replacement character.
    QString cleaned;
    cleaned.reserve(out.size());
    for (qsizetype k = 0; k < out.size(); ++k) {
        const QChar ch = out[k];
        // The second half is taken in the same step, so that the loop does not meet it alone: D83D
        // DE00 passes as a pair, while D83D before a letter is replaced.
        if (ch.isHighSurrogate() && k + 1 < out.size() && out[k + 1].isLowSurrogate()) {
            cleaned += ch;
            cleaned += out[++k];
        } else if (ch.isSurrogate()) {
            cleaned += QChar(QChar::ReplacementCharacter);
        } else {
            cleaned += ch;
        }
    }
    return cleaned;
}
