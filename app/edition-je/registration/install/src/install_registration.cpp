#include "wb/edition_je/install_registration.h"

#include <QFile>
#include <QWidget>

#include "wb/dictionary/egdic_controller.h"
#include "wb/dictionary/trdicmain.h"
#include "wb/je/trdicmain_je_window.h"
#include "wb/trworkspace.h"

namespace wb {

void installJeRegistration() {
    registerEGDicController(EditionKind::JE, [] { return new EGDicControllerJE(); });
    TRDicMain::registerEditionDialog(
        EditionKind::JE, [](const QString& title, const QString&, TRTranManager* manager, const QString& word, int,
                            QWidget* parent) {
            auto& dialog = je::TRDicMainJEWindow::sharedInstanse();
            // Application-modal and parentless: the one dialog outlives the window it was
            // opened over.
            dialog.setWindowModality(Qt::ApplicationModal);
            if (!dialog.restoreFrame() && parent) dialog.move(parent->geometry().center() - dialog.rect().center());
            dialog.setWindowTitle(title);
            const QString system = TRWorkspaceJE::sharedWorkspace().sysFolderPath() + QLatin1Char('/');
            // The document's writable dictionary, or the one the dictionary tool registers into.
            const QString user = TRDicMain::writableUserDictPath(QStringLiteral("TRDictionaryJE"));
            dialog.prepareWindow(QFile::encodeName(system).toStdString(),
                                 user.isEmpty() ? std::string() : QFile::encodeName(user).toStdString(), manager);
            dialog.setWord(word);
            dialog.exec();
        });
}

}  // namespace wb
