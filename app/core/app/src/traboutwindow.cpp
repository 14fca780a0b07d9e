/*
 * Shows the About window of the running edition and builds its texts, many of them looked up in
 * string tables. The caller fetches the single window, calls setupWithBuildNumberStr to fill the
 * labels and the read-only text, and then shows it; the constructor leaves these fields empty. The
 * two string functions stand alone and use no window.
 */
#include "wb/app/traboutwindow.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "wb/edition.h"
#include "wb/string_tables.h"

namespace wb {

namespace {
QString about(const char* key) {
    return localizedString(QStringLiteral("About"), QString::fromLatin1(key));
}
// The start of every build text of this program.
constexpr char kBuildPrefix[] = "WB";
// The window grows once by this much so that the engine lines fit.
constexpr int kEngineLinesHeight = 84;
}  // namespace

// A hyphen is added only if the engine version lacks one: build text "X" with "2.0" or "-2.0"
// gives "WBX-2.0", and without an engine version it stays "WBX".
QString TRAboutBuildNumberString(const QString& buildDate, const QString& engineVersion) {
    QString text = QString::fromLatin1(kBuildPrefix) + buildDate;
    if (!engineVersion.isEmpty()) {
        if (!engineVersion.startsWith(u'-')) text += u'-';
        text += engineVersion;
    }
    return text;
}

// Each label has a line of its own, with its value indented by a tab below it. The productName
// goes in brackets after the version, as in "Kind Version 1.0 (Name)".
QString TRAboutInfoString(const QString& buildNumber, const QString& appKind,
                          const QString& version, const QString& productName) {
    QString s;
    s += about("Build Number:") + QStringLiteral("\n\t") + buildNumber + u'\n';
    s += about("Application Version:") + QStringLiteral("\n\t") + appKind +
         QStringLiteral(" Version ") + version + QStringLiteral(" (") + productName + u')';
    // Only the engine of this edition: the program has no engines of other languages.
    const bool ej = Edition::current() == EditionKind::EJ;
    s += QStringLiteral("\n\n") + about("AboutTransEngine:") + u'\n';
    s += about(ej ? "EJTransEngine:" : "JETransEngine:") + QStringLiteral("\n\t") +
         about(ej ? "EJTransEngine Copyright" : "JETransEngine Copyright") + u'\n';
    return s;
}

TRAboutWindowController& TRAboutWindowController::sharedAboutWindowController() {
    // Created on first use and never deleted, so static destruction cannot destroy a widget after
    // QApplication has gone.
    static TRAboutWindowController* shared = new TRAboutWindowController();
    return *shared;
}

TRAboutWindowController::TRAboutWindowController(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TRAboutWindow"));
    auto* box = new QVBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64)
                        : QApplication::windowIcon().pixmap(64));
    icon->setAlignment(Qt::AlignCenter);
    name_ = new QLabel(this);
    version_ = new QLabel(this);
    copyright_ = new QLabel(this);
    for (QLabel* l : {name_, version_, copyright_}) l->setAlignment(Qt::AlignCenter);
    info_ = new QPlainTextEdit(this);
    info_->setReadOnly(true);
    QFont small = info_->font();
    small.setPointSizeF(10);
    info_->setFont(small);
    box->addWidget(icon);
    box->addWidget(name_);
    box->addWidget(version_);
    box->addWidget(info_);
    box->addWidget(copyright_);
    resize(360, 300);
    // Kept as the mark by which setupWithBuildNumberStr sees whether the window has been enlarged.
    initialHeight_ = height();
}

void TRAboutWindowController::setupWithBuildNumberStr(const QString& buildNumber,
                                                      const QString& appKind) {
    const QString version = QApplication::applicationVersion();
    version_->setText(localizedString(QStringLiteral("PackageCommon"),
                                      QStringLiteral("Product Version Number")));
    info_->setPlainText(TRAboutInfoString(buildNumber, appKind, version, Edition::programName()));
    copyright_->setText(about("NSHumanReadableCopyright"));
    name_->setText(localizedString(QStringLiteral("PackageCommon"),
                                   QStringLiteral("Professional About Description")));
    // The first call takes the height from 300 to 384; a second one finds 384 above 300 and leaves
    // it, so repeated openings do not make the window grow.
    if (height() <= initialHeight_) resize(width(), height() + kEngineLinesHeight);
}

QString TRAboutWindowController::infoString() const { return info_->toPlainText(); }

}  // namespace wb
