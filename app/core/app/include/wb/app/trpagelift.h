#pragma once
// Loaders of the optional bundles: the PDF text filter "Pagelift" and the multi-file search
// "Sweepfind". A missing bundle is not an error the user sees (the PDF filter answers nothing,
// the search window is absent).
//
// The PDF filter reads files from anywhere with poppler, which can crash or hang on a damaged
// or crafted file: it runs as a child process (the helper program "Pagelift" of the
// installation, platform/pagelift) with a time limit and an output cap, so that such a file
// costs an error message, never the program and its open documents.
//
// Thread safety: main thread only.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class TRPagelift {
public:
    // How the filter is run: the program (empty: the installation's helper "Pagelift") and the
    // arguments before the file's path, the time it may take and the most text it may give.
    // Tests put a stand-in here.
    struct Child {
        QString program;
        QStringList arguments;
        int timeoutMs = 60000;
        qint64 maxOutput = qint64(256) << 20;
    };
    static Child& child();

    // Whether the filter's program is there.
    static bool isAvailable();
    // The text of a PDF file (pages separated by a form feed); nullopt when the filter is
    // missing (errorMsg untouched) or the file cannot be read (errorMsg says why: the filter's
    // reason, or that it stopped, took too long or gave too much).
    static std::optional<QString> stringWithPath(const QString& path, QString* errorMsg);
    static std::optional<QByteArray> stringDataWithPath(const QString& path, QString* errorMsg);
};

// The multi-file search bundle is not delivered with this program: it is never found, and the
// search window and its menu command are absent.
class TRSweepfind {
public:
    static bool isAvailable();
};
