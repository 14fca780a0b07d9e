/*
 * Gives the preference panes their common machinery: a view made on demand, the host's options,
 * edition checks, and one font and one colour dialog for the whole program. A font change goes
 * from the dialog to fontPanelChanged, which looks up the window noted by orderFrontFontPanel and
 * calls the function registered for it, so a window must be registered through setFontPanelHost
 * before its panes can receive changes.
 */
#include "wb/panes/trprefpane.h"

#include <QColorDialog>
#include <QFontDialog>
#include <vector>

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
    // The attempt is made once: a pane without widgets logs a single failure, and a view destroyed
    // later is not rebuilt.
    if (_view || loadTried_) return;
    loadTried_ = true;
    _view = makeView();
    if (!_view) wb::systemLog(QStringLiteral("Failed to load %1.nib").arg(description()));
}

QString TRPrefPane::label() const {
    // The plug-in's label is the class name without "TR"; its table carries the same name.
    QString table = description();
    // "TRPageRenderJE" looks up the table "PageRenderJE".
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
// The host windows and how each takes a font change; the window the panel now edits for.
std::vector<std::pair<QPointer<QWidget>, std::function<void(const QFont&)>>> fontHosts;
QPointer<QWidget> fontPanelWindow;
bool showingFont = false;

void fontPanelChanged(const QFont& font) {
    // Setting the dialog's font emits the same signal as a user's pick; the flag keeps that from
    // reaching the pane as a change.
    if (showingFont || !fontPanelWindow) return;
    for (const auto& [window, changeFont] : fontHosts) {
        if (window == fontPanelWindow) {
            changeFont(font);
            return;
        }
    }
}
}  // namespace

QFontDialog* TRPrefPane::sharedFontPanel() {
    if (!fontPanel) {
        fontPanel = new QFontDialog;
        fontPanel->setOption(QFontDialog::NoButtons);
        QObject::connect(fontPanel.data(), &QFontDialog::currentFontChanged, fontPanel.data(),
                         &fontPanelChanged);
    }
    return fontPanel;
}

void TRPrefPane::setFontPanelHost(QWidget* window, std::function<void(const QFont&)> changeFont) {
    // Drops destroyed windows and this window's earlier entry, so registering again replaces the
    // function.
    std::erase_if(fontHosts, [window](const auto& host) { return !host.first || host.first == window; });
    fontHosts.emplace_back(window, std::move(changeFont));
}

void TRPrefPane::orderFrontFontPanel(const QFont& font) {
    // A pane without a view leaves this null, and font changes are then ignored.
    fontPanelWindow = _view ? _view->window() : nullptr;
    QFontDialog* panel = sharedFontPanel();
    showingFont = true;
    panel->setCurrentFont(font);
    showingFont = false;
    panel->show();
    panel->raise();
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
