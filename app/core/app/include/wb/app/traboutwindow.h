#pragma once
// TRAboutWindowController: the About window (icon, name, version, copyright and the info text
// with the build and the credits of this edition's translation engine). One per process; every
// About command fills it anew.
//
// Thread safety: main thread only.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace wb {

// The build text of the About command: our prefix, the build date, and "-" + the engine's
// version when one is reported (no second "-" when it starts with one).
QString TRAboutBuildNumberString(const QString& buildDate, const QString& engineVersion);
// The info text for a build text and an application-kind text: the build, the version and
// the translation engine of the current edition.
QString TRAboutInfoString(const QString& buildNumber, const QString& appKind,
                          const QString& version, const QString& productName);

class TRAboutWindowController : public QDialog {
    Q_OBJECT

public:
    static TRAboutWindowController& sharedAboutWindowController();
    explicit TRAboutWindowController(QWidget* parent = nullptr);

    void setupWithBuildNumberStr(const QString& buildNumber, const QString& appKind);
    QString infoString() const;
    int initialHeight() const { return initialHeight_; }

private:
    QLabel* name_;
    QLabel* version_;
    QLabel* copyright_;
    QPlainTextEdit* info_;
    int initialHeight_ = 0;
};

}  // namespace wb
