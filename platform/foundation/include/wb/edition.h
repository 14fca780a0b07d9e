#pragma once
// The edition of the running program: English-to-Japanese or Japanese-to-English.
// Fixed once per executable before anything asks for it; tests may set it freely.

#include <QString>

namespace wb {

enum class EditionKind { EJ, JE };

class Edition {
public:
    // The edition of this process. Defaults to EJ until set().
    static EditionKind current();
    // Called once by each executable's main() before anything else runs.
    static void set(EditionKind kind);

    // "EJ" or "JE": the suffix of preference sections, file extensions and class variants.
    static QString suffix(EditionKind kind);
    static QString suffix() { return suffix(current()); }
    // "WorkbenchEJ" or "WorkbenchJE".
    static QString programName(EditionKind kind);
    static QString programName() { return programName(current()); }
};

}  // namespace wb
