#pragma once
// What WorkbenchJE adds to the shared program once the shared services are in place: the
// dictionary look-up through the engine's dictionary browse (CDicSerchJE). main_je.cpp hands
// it to WorkbenchProgram::setEditionInstaller.

namespace wb {

void installJeEdition();

}  // namespace wb
