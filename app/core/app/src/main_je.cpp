// WorkbenchJE: the Japanese-to-English edition.
#include "wb/app/application.h"

int main(int argc, char** argv) { return wb::runWorkbench(argc, argv, wb::EditionKind::JE); }
