/*
 * Builds the font and colour page and carries its values between the preferences and the widgets.
 * updateUI reads the stored fonts and colours into fonts_ and colors_ and shows them; selectFont,
 * changeFont and the colour wells then edit those copies, and commitDisplayedValues writes them
 * back, so an edit reaches the store at commit and not before. The arrays are indexed by font row,
 * which stays the same when one edition puts the rows in a different grid order. makeView has to
 * run before anything can be seen; until then the pointers to samples and wells are empty and are
 * tested before use.
 */
#include "trpagefontscolors.h"

#include <QObject>
#include <QPalette>
#include <QVBoxLayout>

#include "wb/string_tables.h"
#include "wb/trpreference.h"

namespace {

const QString kFont = QStringLiteral("TRFont");
const QString kColor = QStringLiteral("TRColor");
const QString kMachine = QStringLiteral("TRMachine");

QString text(const QString& key) { return wb::localizedString(QStringLiteral("PageFontsColors"), key); }

// Decides by the name's prefix which palette role applyColor paints: TRPhraseLevel3 colours the
// field's base, TRMatch its text.
bool isBackground(const QString& entry) { return entry.startsWith(QLatin1String("TRPhraseLevel")); }

}  // namespace

const QStringList& TRPageFontsColors::colorEntries() {
    static const QStringList entries = {
        QStringLiteral("TRPhraseLevel1"), QStringLiteral("TRPhraseLevel2"), QStringLiteral("TRPhraseLevel3"),
        QStringLiteral("TRPhraseLevel4"), QStringLiteral("TRMatch"),        QStringLiteral("TRPattern"),
        QStringLiteral("TRFuzzy"),        QStringLiteral("TRHtml"),         QStringLiteral("TRNoTranslate")};
    return entries;
}

// Loading, storing and resetting ask here for the third font's key, so the two editions keep
// separate entries for the same row.
QString TRPageFontsColors::extraFontEntry() const {
    return isEJ() ? QStringLiteral("TRHeadEdit") : QStringLiteral("TRTailEdit");
}

QWidget* TRPageFontsColors::makeView() {
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(new QLabel(text(QStringLiteral("Font Setting")), view));
    fontGrid_ = new QGridLayout;
    const char* const titles[] = {"Original Text Font", "Translation Text Font", "Head Edit Font"};
    for (int row = 0; row < 3; ++row) {
        fontTitles_[row] = new QLabel(text(QString::fromLatin1(titles[row])), view);
        fontButtons_[row] = new QPushButton(text(QStringLiteral("Select…")), view);
        fontButtons_[row]->setObjectName(QStringLiteral("fontButton%1").arg(row));
        fontSamples_[row] = new QLineEdit(view);
        fontSamples_[row]->setReadOnly(true);
        fontGrid_->addWidget(fontTitles_[row], row, 0);
        fontGrid_->addWidget(fontSamples_[row], row, 1);
        fontGrid_->addWidget(fontButtons_[row], row, 2);
        QObject::connect(fontButtons_[row].data(), &QPushButton::clicked, view,
                         [this, row] { selectFont(FontRow(row)); });
    }
    fontGrid_->setColumnStretch(1, 1);
    layout->addLayout(fontGrid_);

    layout->addWidget(new QLabel(text(QStringLiteral("Color Setting")), view));
    auto* colors = new QGridLayout;
    int row = 0;
    for (const QString& entry : colorEntries()) {
        auto* well = new ColorWell(view);
        well->setObjectName(entry);
        auto* sample = new QLineEdit(text(entry), view);
        sample->setReadOnly(true);
        wells_.insert(entry, well);
        samples_.insert(entry, sample);
        // Two entries share a grid row, each taking a well column and a sample column: entry 5
        // lands in row 2, columns 2 and 3.
        colors->addWidget(well, row / 2, (row % 2) * 2);
        colors->addWidget(sample, row / 2, (row % 2) * 2 + 1);
        well->action = [this, entry](const QColor& c) { pickColor(entry, c); };
        ++row;
    }
    layout->addLayout(colors);
    layout->addStretch(1);
    return view;
}

// The text tells the font's own size while the field is drawn at 12 points, so a 48-point choice
// reads as 48 without making the row grow.
void TRPageFontsColors::setFontForTextField(const QFont& font, QLineEdit* field) {
    if (!field) return;
    field->setText(QStringLiteral("%1 %2").arg(font.family()).arg(font.pointSizeF(), 0, 'g'));
    QFont shown = font;
    shown.setPointSizeF(12);
    field->setFont(shown);
}

// Asks the layout instead of computing the place, so the answer follows rearrangeFontControlItems;
// -1 means there is no view yet.
int TRPageFontsColors::fontRowPosition(FontRow row) const {
    if (!fontGrid_ || !fontTitles_[row]) return -1;
    int r = -1, c = 0, rs = 0, cs = 0;
    fontGrid_->getItemPosition(fontGrid_->indexOf(fontTitles_[row].data()), &r, &c, &rs, &cs);
    return r;
}

void TRPageFontsColors::rearrangeFontControlItems() {
    if (isEJ() || !fontGrid_) return;
    // The Japanese text (the original) goes down to the extra row's place, the translation up
    // to the first row, the extra row into the middle.
    const int target[3] = {2, 0, 1};
    // Targets are absolute places looked up by font row, and removal goes by widget, so two rows
    // may share a cell for a moment without being mixed up.
    for (int row = 0; row < 3; ++row) {
        QWidget* cells[3] = {fontTitles_[row], fontSamples_[row], fontButtons_[row]};
        for (int col = 0; col < 3; ++col) {
            fontGrid_->removeWidget(cells[col]);
            fontGrid_->addWidget(cells[col], target[row], col);
        }
    }
}

void TRPageFontsColors::pickColor(const QString& entry, const QColor& color) {
    colors_.insert(entry, color);
    // A well that already shows the colour is not set again; a colour loaded from the preferences,
    // by contrast, has to be pushed into it.
    if (ColorWell* well = wells_.value(entry); well && well->color() != color) well->setColor(color);
    applyColor(entry, color);
}

void TRPageFontsColors::applyColor(const QString& entry, const QColor& color) {
    QLineEdit* sample = samples_.value(entry);
    if (!sample) return;
    QPalette palette = sample->palette();
    palette.setColor(isBackground(entry) ? QPalette::Base : QPalette::Text, color);
    sample->setPalette(palette);
}

void TRPageFontsColors::selectFont(FontRow row) {
    // Recorded before the panel opens, because changeFont gets no row argument and relies on this
    // index.
    _selectedFontButton = row;
    orderFrontFontPanel(fonts_[row]);
}

void TRPageFontsColors::changeFont(const QFont& font) {
    if (_selectedFontButton < 0 || _selectedFontButton > 2) return;
    fonts_[_selectedFontButton] = font;
    setFontForTextField(font, fontSamples_[_selectedFontButton]);
}

void TRPageFontsColors::updateUI() {
    if (!_loaded) {
        rearrangeFontControlItems();
        _loaded = true;
    }
    for (const auto& well : std::as_const(wells_)) {
        if (well && well->isActive()) well->deactivate();
    }
    const QString entries[3] = {QStringLiteral("TROriginal"), QStringLiteral("TRTranslate"), extraFontEntry()};
    for (int row = 0; row < 3; ++row) {
        fonts_[row] = _pref->fontForSection(kFont, entries[row]);
        setFontForTextField(fonts_[row], fontSamples_[row]);
    }
    // makeView wrote the titles of the English-to-Japanese edition; the other edition replaces
    // them here by font row, so a title stays with its sample and button after the move.
    if (!isEJ()) {
        const char* const titles[] = {"Japanese Text Font", "English Text Font", "Extra Text Font"};
        for (int row = 0; row < 3; ++row) {
            if (fontTitles_[row]) fontTitles_[row]->setText(text(QString::fromLatin1(titles[row])));
        }
    }
    for (const QString& entry : colorEntries()) {
        pickColor(entry, _pref->colorForSection(kColor, entry));
    }
    TRPrefPane::updateUI();
}

// Relies on updateUI having filled fonts_ and colors_: an entry missing from colors_ would be
// stored as an invalid colour.
void TRPageFontsColors::commitDisplayedValues() {
    _pref->setFont(fonts_[Original], kFont, QStringLiteral("TROriginal"));
    _pref->setFont(fonts_[Translation], kFont, QStringLiteral("TRTranslate"));
    _pref->setFont(fonts_[Extra], kFont, extraFontEntry());
    for (const QString& entry : colorEntries()) {
        _pref->setColor(colors_.value(entry), kColor, entry);
    }
    TRPrefPane::commitDisplayedValues();
}

void TRPageFontsColors::revertToDefault() {
    for (const QString& entry : {QStringLiteral("TROriginal"), QStringLiteral("TRTranslate"), extraFontEntry()}) {
        _pref->setDefaultObjectForSection(kFont, entry);
    }
    for (const QString& entry : colorEntries()) _pref->setDefaultObjectForSection(kColor, entry);
    // TRMachine has no well and is not in colorEntries, so the loop above does not reach it and it
    // is reset by name.
    _pref->setDefaultObjectForSection(kColor, kMachine);
    TRPrefPane::revertToDefault();
}
