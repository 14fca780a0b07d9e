#include "wb/editor/tuplainwrapmeasurer.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QTextLayout>
#include <algorithm>
#include <set>

namespace {

using wb::editor::TUPlainWrapMeasurer;

QTextOption wrapping() {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// What the editor measured before: the lines QTextLayout makes, their heights summed.
double layoutHeight(const QString& text, const QFont& font, double lineWidth) {
    QString s = text;
    s.replace(QChar(u'\n'), QChar::LineSeparator);
    QTextLayout layout(s, font);
    layout.setTextOption(wrapping());
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// The width one unwrapped line of `text` takes, overhang of its last glyph included.
double naturalWidth(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e5);
    layout.endLayout();
    return line.naturalTextWidth();
}

const QStringList& texts() {
    static const QStringList t = {
        QStringLiteral("Hello."),
        QStringLiteral("Every proof of AVW fx by Fay, my lazy KRV navy yew; ruff\\ box of ivy \\."),
        QStringLiteral("The quick brown fox jumps over the lazy dog, again and again, until the "
                       "line is far too long for any narrow column."),
        QStringLiteral("A well-known, often-quoted (and mis-quoted) line: \"to be/not to be\"; "
                       "50% off at 10:30 on 2026-12-15, e.g. {braces} [brackets] #tags & more!"),
        QStringLiteral("Spaces  between   words    vary, and      some runs are long."),
        QStringLiteral("Café naïve façade — “quotes” ‘single’ … and ¿¡ signs ± × ÷ ©."),
        QStringLiteral("吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗い"
                       "じめじめした所でニャーニャー泣いていた事だけは記憶している。"),
        QStringLiteral("「括弧」や（丸括弧）、句読点。長音ー、全角ＡＢＣ１２３と　全角空白　の混じる文。"),
        QStringLiteral("Mixed 日本語 and English テキスト in one line of 2026 words, 漢字とkanaの境目。"),
        // Declined: a paragraph break, spaces at the ends, a voicing mark, a no-break space, a tab,
        // a soft hyphen, a word wider than a narrow line, a character from another font.
        QStringLiteral("First paragraph.\nSecond, longer paragraph that goes on."),
        QStringLiteral("  leading and trailing spaces  "),
        QStringLiteral("か\u3099き\u309aく"),
        QStringLiteral("no\u00a0break and\ttab and soft\u00adhyphen"),
        QStringLiteral("Supercalifragilisticexpialidociousandthensomemorewithoutanyspace"),
        QStringLiteral("Greek αβγ and Hangul 한국어 and Arabic عربي"),
    };
    return t;
}

// Every height given is QTextLayout's, at widths around each point where a word starts to fit
// (its line's width up to the word, overhang included, and 1/64 px less), and others.
TEST(PlainWrapMeasurerTest, EveryHeightGivenIsTheLayoutsAtWidthsWhereWordsJustFitOrNot) {
    QFont gothic(QStringLiteral("IPAGothic"), 13);
    QFont small(QStringLiteral("IPAGothic"));
    small.setPixelSize(11);
    // Proportional, with glyphs that reach past their advance (a negative right bearing).
    QFont proportional(QStringLiteral("IPAPGothic"));
    proportional.setPixelSize(13);
    QFont kerned(QStringLiteral("DejaVu Sans"), 12);
    const QFont fonts[] = {gothic, small, proportional, kerned, QFont()};
    TUPlainWrapMeasurer measurer;
    int given = 0;
    for (const QFont& font : fonts) {
        for (const QString& text : texts()) {
            std::set<double> widths = {1, 37.5, 100, 203.25, 480, 2000};
            for (qsizetype i = 1; i <= text.size(); ++i) {
                if (i == text.size() || text[i] == u' ' || text[i].unicode() >= 0x3000) {
                    const double w = naturalWidth(text.left(i), font);
                    widths.insert({w, w - 1.0 / 64, w + 1.0 / 64});
                }
            }
            for (const double width : widths) {
                SCOPED_TRACE(testing::Message() << font.family().toStdString() << " " << font.pixelSize()
                                                << " width " << width << ": " << text.toStdString());
                const std::optional<double> height = measurer.height(text, font, width);
                if (!height) continue;
                ++given;
                EXPECT_EQ(*height, layoutHeight(text, font, std::max(1.0, width)));
            }
        }
    }
    EXPECT_GT(given, 0);
}

// The texts a context-free font can measure are measured without shaping; the others are left
// to QTextLayout.
TEST(PlainWrapMeasurerTest, WhatIsMeasuredAndWhatIsDeclined) {
    const QFont gothic(QStringLiteral("IPAGothic"), 13);
    if (QFontInfo(gothic).family() != QStringLiteral("IPAGothic")) GTEST_SKIP() << "IPAGothic is not installed";
    QFont spaced = gothic;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    QFont capitals = gothic;
    capitals.setCapitalization(QFont::SmallCaps);
    const struct {
        const char* name;
        QString text;
        QFont font;
        double width;
        bool measured;
    } cases[] = {
        {"English sentence", texts()[2], gothic, 300, true},
        {"overhanging glyphs in a proportional font", texts()[1], QFont(QStringLiteral("IPAPGothic"), 13), 300, true},
        {"punctuation and figures", texts()[3], gothic, 300, true},
        {"Japanese with full-width forms", texts()[7], gothic, 150, true},
        {"English and Japanese", texts()[8], gothic, 200, true},
        {"paragraphs", texts()[9], gothic, 300, false},
        {"spaces at the ends", texts()[10], gothic, 300, false},
        {"voicing marks", texts()[11], gothic, 300, false},
        {"no-break space, tab, soft hyphen", texts()[12], gothic, 300, false},
        {"a word wider than the line", texts()[13], gothic, 100, false},
        {"the same word on a wide line", texts()[13], gothic, 2000, true},
        {"characters of other fonts", texts()[14], gothic, 300, false},
        {"letter spacing", texts()[2], spaced, 300, false},
        {"small capitals", texts()[2], capitals, 300, false},
        {"empty", QString(), gothic, 300, false},
    };
    TUPlainWrapMeasurer measurer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(measurer.height(c.text, c.font, c.width).has_value(), c.measured);
    }
    // A copy shares what was measured and gives the same heights.
    TUPlainWrapMeasurer copy(measurer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(copy.height(c.text, c.font, c.width), measurer.height(c.text, c.font, c.width));
    }
}

}  // namespace
