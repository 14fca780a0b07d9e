#include "wb/panes/trprefpane.h"

#include <QColorDialog>
#include <QFontDialog>

#include "wb/edition.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"

TRPrefPane::TRPrefPane(TRPreference* pref) : _pref(pref) {}

TRPrefPane::~TRPrefPane() {
    // A view no tab has taken is the pane's own.
    if (_view && !_view->parent()) delete _view.data();
}

bool TRPrefPane::setDicManager(TRDocumentDicManager* manager) {
    (void)manager;
    return false;
}

bool TRPrefPane::initDB() { return false; }

void TRPrefPane::loadUI() {
    if (_view || loadTried_) return;
    loadTried_ = true;
    _view = makeView();
    if (!_view) wb::systemLog(QStringLiteral("Failed to load %1.nib").arg(description()));
}

QString TRPrefPane::label() const {
    // The plug-in's label is the class name without "TR"; its table carries the same name.
    QString table = description();
    if (table.startsWith(QLatin1String("TR"))) table.remove(0, 2);
    return wb::localizedString(table, QStringLiteral("label"));
}

void TRPrefPane::updateUI() { __doneUpdateUIOnce = true; }

bool TRPrefPane::isEJ() const { return wb::Edition::current() == wb::EditionKind::EJ; }

bool TRPrefPane::isPalette() const {
    return _option.value(QStringLiteral("__PALETTE__")) == QLatin1String("TRUE");
}

bool TRPrefPane::useVerifyTrans() const { return wb::Edition::current() == wb::EditionKind::JE; }

namespace {
QPointer<QFontDialog> fontPanel;
QPointer<QColorDialog> colorPanel;
}  // namespace

QFontDialog* TRPrefPane::sharedFontPanel() {
    if (!fontPanel) {
        fontPanel = new QFontDialog;
        fontPanel->setOption(QFontDialog::NoButtons);
    }
    return fontPanel;
}

QColorDialog* TRPrefPane::sharedColorPanel() {
    if (!colorPanel) {
        colorPanel = new QColorDialog;
        colorPanel->setOption(QColorDialog::NoButtons);
    }
    return colorPanel;
}

void TRPrefPane::closeSharedPanels() {
    if (fontPanel) fontPanel->hide();
    if (colorPanel) colorPanel->hide();
}
