// WorkbenchEJ: the English-to-Japanese edition.
#include "wb/app/application.h"

int main(int argc, char** argv) { return wb::runWorkbench(argc, argv, wb::EditionKind::EJ); }
