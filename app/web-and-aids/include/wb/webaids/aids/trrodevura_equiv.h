#pragma once
// The reading aid's word links and word blocks, apart from the engine and the views: which
// words of the original the engine links to which words of the translation (the equivalence
// list), and the row of word blocks made from it (each word of the original with its
// translation as ruby, the unlinked stretches between them as blocks of their own).
//
//   TRRodevuraEquivSource source{equivAt, yakugoList};     // the engine's answers
//   const auto infos = TRBuildEquivInfos(original, source);
//   const auto blocks = TRLayoutRodevuraBlocks(original, translation, infos);
//
// Ranges are in UTF-16 units of the texts. Thread safety: plain functions, no shared state.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "wb/attributed_text.h"

namespace wb::webaids {

// One word of the original that the engine links to words of the translation.
struct TRRodevuraEquivInfo {
    wb::TextRange orgRange;
    // Sorted by location, touching ranges joined.
    QList<wb::TextRange> tranRanges;
    int wordNumber = -1;
    // The word's candidates: a two-character dictionary tag, then the candidate.
    QStringList yakugo;
    friend bool operator==(const TRRodevuraEquivInfo&, const TRRodevuraEquivInfo&) = default;
};

// What the engine answers about the translated sentence.
struct TRRodevuraEquivSource {
    // The links at a Shift-JIS byte position of the original: a non-zero result is no link.
    std::function<int(int position, QList<wb::TextRange>& orgRanges,
                      QList<wb::TextRange>& tranRanges, int& wordNumber)>
        equivAt;
    // Every candidate of a word.
    std::function<QStringList(int wordNumber)> yakugoList;
};

// One word block: the original words and the ruby parts (shown joined by the "Tilde"
// separator). Unlinked stretches have the word number -1 and the ruby " ".
struct TRRodevuraBlock {
    QString original;
    QStringList rubyParts;
    int wordNumber = -1;
    QStringList yakugo;
    // Whether one space of the original follows the block.
    bool spaceAfter = true;
    friend bool operator==(const TRRodevuraBlock&, const TRRodevuraBlock&) = default;
};

// The text without its leading and trailing U+0020 and U+3000.
QString TRTrimWhiteSpace(const QString& text);

// Sorted by location, then length; a range starting where the one before ends is joined to it
// (overlapping ranges are not).
QList<wb::TextRange> TRMergeTouchingRanges(QList<wb::TextRange> ranges);

// Every prefix of the original is probed at its last Shift-JIS byte, the first character too;
// the first original range of each answer is kept once, in the order of the probes.
QList<TRRodevuraEquivInfo> TRBuildEquivInfos(const QString& original,
                                             const TRRodevuraEquivSource& source);

// The blocks in reading order; none without links (the original is then shown as it is).
QList<TRRodevuraBlock> TRLayoutRodevuraBlocks(const QString& original, const QString& translation,
                                              const QList<TRRodevuraEquivInfo>& infos);

}  // namespace wb::webaids
