/*
 * Holds the edition the process runs as, EJ until set() is called, and builds names from a given
 * edition, such as "WorkbenchJE".
 */
#include "wb/edition.h"

#include <atomic>

namespace wb {
namespace {
std::atomic<EditionKind> gEdition{EditionKind::EJ};
}

// Relaxed order is enough, as no other data is published through this value.
EditionKind Edition::current() { return gEdition.load(std::memory_order_relaxed); }
void Edition::set(EditionKind kind) { gEdition.store(kind, std::memory_order_relaxed); }

QString Edition::suffix(EditionKind kind) {
    return kind == EditionKind::EJ ? QStringLiteral("EJ") : QStringLiteral("JE");
}

QString Edition::programName(EditionKind kind) {
    return QStringLiteral("Workbench") + suffix(kind);
}

}  // namespace wb
