#pragma once
// Installs the Japanese-to-English edition's dictionary tool controller (its ".jdc"
// dictionaries and ".dic" descriptions). WorkbenchJE calls it before it starts, before
// anything asks for the shared controller.

namespace wb {

void installJeRegistration();

}  // namespace wb
