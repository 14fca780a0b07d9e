// WorkbenchJE: the Japanese-to-English edition, with its engine and the decoder of the
// engine's analysis data.
#include "wb/app/application.h"
#include "wb/edition_je/install_engine.h"
#include "wb/edition_je/install_registration.h"

int main(int argc, char** argv) {
    wb::installJeEngine();
    wb::installJeRegistration();
    return wb::runWorkbench(argc, argv, wb::EditionKind::JE);
}
