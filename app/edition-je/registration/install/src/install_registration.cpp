#include "wb/edition_je/install_registration.h"

#include "wb/dictionary/egdic_controller.h"

namespace wb {

void installJeRegistration() {
    registerEGDicController(EditionKind::JE, [] { return new EGDicControllerJE(); });
}

}  // namespace wb
