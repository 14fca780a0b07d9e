// WorkbenchJE: the Japanese-to-English edition, with its engine and the decoder of the
// engine's analysis data, and the edition's own look-up.
#include "wb/app/application.h"
#include "wb/app/workbench_program.h"
#include "wb/edition_je/install_edition.h"
#include "wb/edition_je/install_engine.h"

int main(int argc, char** argv) {
    wb::installJeEngine();
    wb::WorkbenchProgram::setEditionInstaller(wb::installJeEdition);
    return wb::runWorkbench(argc, argv, wb::EditionKind::JE);
}
