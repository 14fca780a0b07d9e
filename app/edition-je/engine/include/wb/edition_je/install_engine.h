#pragma once
// Installs the Japanese-to-English engine and the decoder of its analysis data into the
// application's engine holder and translation manager. WorkbenchJE calls it before it starts.

namespace wb {

void installJeEngine();

}  // namespace wb
