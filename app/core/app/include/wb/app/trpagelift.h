#pragma once
// Loaders of the optional bundles: the PDF text filter "Pagelift" and the multi-file search
// "Sweepfind". Each is a Qt plug-in loaded by name on first use; a missing plug-in is not an
// error the user sees (the PDF filter answers nothing, the search window is absent).
//
// Thread safety: main thread only.

#include <QByteArray>
#include <QString>
#include <optional>

class PageliftInterface;

class TRPagelift {
public:
    // The filter, or null when the plug-in is missing (tried again on the next call).
    static PageliftInterface* filter();
    // The text of a PDF file; nullopt when the plug-in is missing (errorMsg untouched) or the
    // file cannot be read (errorMsg says why).
    static std::optional<QString> stringWithPath(const QString& path, QString* errorMsg);
    static std::optional<QByteArray> stringDataWithPath(const QString& path, QString* errorMsg);
    // Tests: the plug-in name to load ("Pagelift"); another name stands for a missing filter.
    static void setPluginNameForTesting(const QString& name);
};

// The multi-file search bundle is not delivered with this program: it is never found, and the
// search window and its menu command are absent.
class TRSweepfind {
public:
    static bool isAvailable();
};
