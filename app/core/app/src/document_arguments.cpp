/*
 * Opens the files named on the command line one after another; a failure is printed to stderr and
 * the remaining paths are still tried.
 */
#include "wb/app/document_arguments.h"

#include <cstdio>

#include "wb/app/trdocument_controller.h"
#include "wb/edition.h"

namespace wb {

void openDocumentsFromCommandLine(const QStringList& paths) {
    TRDocumentController* controller = TRDocumentController::sharedDocumentController();
    for (const QString& path : paths) {
        QString error;
        // openDocument may fail without giving a reason, and the texts below fill that gap.
        if (controller && controller->openDocument(path, &error)) continue;
        if (!controller) error = QStringLiteral("the document controller is not running");
        if (error.isEmpty()) error = QStringLiteral("the file could not be read");
        std::fprintf(stderr, "%s: cannot open %s: %s\n", qUtf8Printable(Edition::programName()),
                     qUtf8Printable(path), qUtf8Printable(error));
        std::fflush(stderr);
    }
}

}  // namespace wb
