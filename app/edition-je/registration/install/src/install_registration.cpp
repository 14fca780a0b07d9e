/*
 * Registers a factory for the JE dictionary controller, then installs the JE registration dialog.
 */
#include "wb/edition_je/install_registration.h"

#include "wb/dictionary/egdic_controller.h"
#include "wb/je/trdicmain_je.h"

namespace wb {

void installJeRegistration() {
    registerEGDicController(EditionKind::JE, [] { return new EGDicControllerJE(); });
    je::TRDicMain::install();
}

}  // namespace wb
