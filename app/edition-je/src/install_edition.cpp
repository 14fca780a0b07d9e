/*
 * Registers CDicSerchJE as the dictionary search of the JE edition.
 */
#include "wb/edition_je/install_edition.h"

#include "wb/edition_je/cdicserch_je.h"

namespace wb {

void installJeEdition() { CDicSerchJE::install(); }

}  // namespace wb
