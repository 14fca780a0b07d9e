#pragma once
// The editor benchmark's document: English sentences of the machine's prose, each with its
// Japanese translation by our English-to-Japanese engine, kept as a document file in the build
// folder. The first run translates them (several engine objects on worker threads, minutes of
// work) and saves the file; later runs only open it.
//
// Thread safety: main thread only (the workers are this module's own).
#include <QString>
#include <QStringList>

class TUDocument;

namespace wb::editor::bench {

// Fills `doc` (empty, in the current document context) with one translated pair per
// sentence, read from `cacheFile` when it holds what `sentences` and the engine at
// `engineHome` make, else translated now and saved there. `how` says how the document was
// made. False (with `how` saying why) when the engine does not start or the file cannot be
// made or read.
bool fillWithTranslatedPairs(TUDocument& doc, const QStringList& sentences,
                             const QString& cacheFile, const char* engineHome, QString& how);

}  // namespace wb::editor::bench
