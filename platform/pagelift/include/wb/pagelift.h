#pragma once
// The PDF text filter "Pagelift" as a Qt plug-in: the text of a PDF file. Built on
// poppler-cpp; the application loads it by name and copes with its absence.
//
// Thread safety: every member may be called from any thread.

#include <QByteArray>
#include <QString>
#include <QtPlugin>
#include <optional>

class PageliftInterface {
public:
    virtual ~PageliftInterface() = default;
    // The text of every page in order (pages separated by a form feed); nullopt and
    // *errorMsg set when the file cannot be read (not a PDF, encrypted, damaged).
    virtual std::optional<QString> stringWithPath(const QString& path, QString* errorMsg) = 0;
    // The same text as UTF-8 bytes.
    virtual std::optional<QByteArray> stringDataWithPath(const QString& path,
                                                         QString* errorMsg) = 0;
};

#define PageliftInterface_iid "org.workbench.Pagelift/1.0"
Q_DECLARE_INTERFACE(PageliftInterface, PageliftInterface_iid)
