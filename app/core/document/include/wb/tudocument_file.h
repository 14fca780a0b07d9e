#pragma once
// The translation document file: one XML property list in UTF-8 holding every pair with its
// sentence record, the document's style and templates, the multi-language and verify
// settings, and the cell and selection to show again ("Translation Format"; extension "etf",
// "jtf" in the Japanese-to-English edition).
//
// Persistent format: the keys below are spelled as stored files have them ("Positon"); phrase
// blocks are stored with every 16-bit value big-endian.
//
// The style is written with its dictionary list once: a template whose list equals the
// document's is written without one and gets the document's back on reading. A system
// dictionary is named by its file name alone, so that every installation that opens the
// document finds its own (the dictionary manager corrects the list on reading).
//
// Reading treats the file as untrusted: values of the wrong type are ignored, lengths are
// clamped to the bytes present, at most 49,999 displayed pairs are read, and a file that is
// no document answers NO with a message and changes nothing.
//
// Thread safety: main thread only.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>
#include <utility>

#include "wb/plist.h"
#include "wb/tudocument.h"

inline constexpr char TRDocumentInfoKey[] = "TRDocumentInfo";
inline constexpr char TRDocumentTypeKey[] = "TRDocumentType";
inline constexpr char TRPreferenceKey[] = "TRPreference";
inline constexpr char TRStyleTemplateDatabaseKey[] = "TRStyleTemplateDatabase";
inline constexpr char TRUseMultiLanguageKey[] = "TRUseMultiLanguage";
inline constexpr char TRUseMultiLanguageEuroKey[] = "TRUseMultiLanguageEuro";
inline constexpr char TRUseMultiLanguageAsiaKey[] = "TRUseMultiLanguageAsia";
inline constexpr char TRMultiLanguageSignatureKey[] = "TRMultiLanguageSignature";
inline constexpr char TRUseVerifyTranslationKey[] = "TRUseVerifyTranslation";
inline constexpr char TRMultiSidePboardType[] = "TRContents";
inline constexpr char TRSideBitKey[] = "TRSideBit";
inline constexpr char TRSideKey[] = "TRSide";
inline constexpr char TRRestorePositonGridXKey[] = "TRRestorePositonGridX";
inline constexpr char TRRestorePositonGridYKey[] = "TRRestorePositonGridY";
inline constexpr char TRRestorePositonRangeLocKey[] = "TRRestorePositonRangeLoc";
inline constexpr char TRRestorePositonRangeLenKey[] = "TRRestorePositonRangeLen";

// {"TRApplicationName": the program's name, "TRVersion": its version}.
wb::PlistDict documentInfo();
// {"TRContents": the pair records of all pairs, "TRSideBit": 15}.
wb::PlistDict propertyListForPairsOnSave(TUDocument& document);
// What a saved document holds of its style ("TRPreference", "TRStyleTemplateDatabase"):
// copies of the document's values and templates, the system dictionary named by its file
// name, and a template's dictionary list left out where it equals the document's.
std::pair<std::optional<wb::PlistDict>, std::optional<wb::PlistDict>> TUStyleOnSave(
    TUDocument& document);
// The whole file for the document's pairs (it always writes the document's own list).
QByteArray translationFileDataForPairs(TUDocument& document);
// The file for "Translation Format"; empty (nothing to save) for any other type.
QByteArray dataRepresentationOfType(TUDocument& document, const QString& type);

// Phrase blocks between host order and the file's big-endian order; whole 16-bit values only
// (an odd last byte is dropped).
QByteArray phraseBlockToBigEndian(const QByteArray& block);
QByteArray phraseBlockFromBigEndian(const QByteArray& block);

// Reads a document file into the document (appending, or replacing when the class-wide clear
// flag is set). YES when read to its end or to the sentence maximum; NO when the data is no
// document file (the document unchanged, *error says why) or the user stopped (the pairs read
// so far are kept).
bool loadTranslationFileData(TUDocument& document, const QByteArray& data,
                             QString* error = nullptr);
// The same from a device (an open file) read in pieces, so that a large file is never held
// whole: at most `limit` bytes. nullopt when the file is not in the layout this program writes
// (or cannot be read to its end): nothing is decided and the document is unchanged; the
// caller then reads the whole file with loadTranslationFileData, which decides.
std::optional<bool> loadTranslationFileFrom(TUDocument& document, QIODevice& device,
                                            qint64 limit, QString* error = nullptr);

// Writes the document's file to path whole or not at all; NO with *error on failure (the old
// file stays as it was).
bool writeTranslationFile(TUDocument& document, const QString& path, QString* error = nullptr);
// Installs writeTranslationFile as the documents' in-place writer (TUDocumentContext).
void TUInstallDocumentFileWriter();
