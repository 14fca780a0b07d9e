#pragma once
// TRPageFontsColors: the pair editor's three fonts (section "TRFont": the original, the
// translation and the edition's extra edit area, "TRHeadEdit" in the English-to-Japanese
// program, "TRTailEdit" in the other) and the colours it marks text with (section "TRColor").
// The font panel edits the font of the last font button pressed; each colour well tints its
// sample: the phrase levels as a background, the others as the text's colour.

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>

#include "wb/panes/colorwell.h"
#include "wb/panes/trprefpane.h"

class TRPageFontsColors : public TRPrefPane, public TRFontChangeTarget {
public:
    enum FontRow { Original = 0, Translation = 1, Extra = 2 };

    using TRPrefPane::TRPrefPane;
    QString description() const override { return QStringLiteral("TRPageFontsColors"); }
    void updateUI() override;
    void commitDisplayedValues() override;
    void revertToDefault() override;

    // The colours this pane shows and stores, in the order of its wells.
    static const QStringList& colorEntries();
    // The "TRFont" entry of the extra row in the running edition.
    QString extraFontEntry() const;

    // selectOrigFont: / selectTranFont: / selectExtraFont:.
    void selectFont(FontRow row);
    int selectedFontButton() const { return _selectedFontButton; }
    // changeFont: the font panel's font replaces the one its last button chose.
    void changeFont(const QFont& font) override;
    QFont fontAt(FontRow row) const { return fonts_[row]; }
    // select…Color: a colour for an entry, as its well's action; its sample shows it.
    void pickColor(const QString& entry, const QColor& color);
    QColor colorAt(const QString& entry) const { return colors_.value(entry); }

    QPushButton* fontButton(FontRow row) const { return fontButtons_[row]; }
    QLineEdit* fontSample(FontRow row) const { return fontSamples_[row]; }
    QLabel* fontTitle(FontRow row) const { return fontTitles_[row]; }
    // The grid row a font row stands in now.
    int fontRowPosition(FontRow row) const;
    ColorWell* colorWell(const QString& entry) const { return wells_.value(entry); }
    QLineEdit* colorSample(const QString& entry) const { return samples_.value(entry); }

protected:
    QWidget* makeView() override;

private:
    // setFont:forTextField:.
    static void setFontForTextField(const QFont& font, QLineEdit* field);
    void rearrangeFontControlItems();
    void applyColor(const QString& entry, const QColor& color);

    QFont fonts_[3];
    int _selectedFontButton = 0;
    bool _loaded = false;
    QPointer<QGridLayout> fontGrid_;
    QPointer<QLabel> fontTitles_[3];
    QPointer<QPushButton> fontButtons_[3];
    QPointer<QLineEdit> fontSamples_[3];
    QMap<QString, QColor> colors_;
    QMap<QString, QPointer<ColorWell>> wells_;
    QMap<QString, QPointer<QLineEdit>> samples_;
};
