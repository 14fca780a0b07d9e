#include "wb/app/document_arguments.h"

#include <cstdio>

#include "wb/edition.h"

namespace wb {

void openDocumentsFromCommandLine(const QStringList& paths) {
    if (paths.isEmpty()) return;
    std::fprintf(stderr, "%s: opening documents is not available yet; not opened: %s\n",
                 qUtf8Printable(Edition::programName()), qUtf8Printable(paths.join(u", ")));
    std::fflush(stderr);
}

}  // namespace wb
