#pragma once
// Installs the Japanese-to-English edition's registration dialog (opened by the word menu's
// registration) and its dictionary tool controller (".jdc" dictionaries, ".dic"
// descriptions). WorkbenchJE calls it before it starts, before anything asks for them.

namespace wb {

void installJeRegistration();

}  // namespace wb
