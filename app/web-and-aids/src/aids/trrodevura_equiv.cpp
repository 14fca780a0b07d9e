/*
 * Links the words of an original sentence to their places in the translation and lays them out as
 * blocks of text with ruby. TRBuildEquivInfos() asks the source about one byte position after
 * another and collects one entry per original range; TRLayoutRodevuraBlocks() then walks these
 * entries from left to right and fills the gaps between them with unlinked blocks. The functions
 * keep no state.
 */
#include "wb/webaids/aids/trrodevura_equiv.h"

#include <algorithm>

#include "wb/textconv.h"

namespace wb::webaids {

namespace {

bool isBlank(QChar c) { return c == QChar(0x20) || c == QChar(0x3000); }

// The gap's block when it holds more than blanks: ruby " ", a space after.
void appendGapBlock(QList<TRRodevuraBlock>& blocks, const QString& gap, bool last) {
    const QString words = TRTrimWhiteSpace(gap);
    // A gap of blanks between two words gives no block, but at the end of the sentence even a
    // blank rest gives one, with empty text.
    if (words.isEmpty() && !last) return;
    blocks.append(TRRodevuraBlock{words, {QStringLiteral(" ")}, -1, {}, !last});
}

}  // namespace

QString TRTrimWhiteSpace(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin))) ++begin;
    while (end > begin && isBlank(text.at(end - 1))) --end;
    return text.mid(begin, end - begin);
}

QList<wb::TextRange> TRMergeTouchingRanges(QList<wb::TextRange> ranges) {
    // A strict order (location, then length), so that sorting is well defined.
    std::sort(ranges.begin(), ranges.end(), [](const wb::TextRange& a, const wb::TextRange& b) {
        return a.location != b.location ? a.location < b.location : a.length < b.length;
    });
    QList<wb::TextRange> merged;
    for (const wb::TextRange& r : ranges) {
        // Only ranges that meet exactly are joined: {0,2}, {2,3}, {6,1} become {0,5}, {6,1}.
        // Overlapping ones stay apart.
        if (!merged.isEmpty() && merged.last().end() == r.location) {
            merged.last().length += r.length;
        } else {
            merged.append(r);
        }
    }
    return merged;
}

QList<TRRodevuraEquivInfo> TRBuildEquivInfos(const QString& original,
                                             const TRRodevuraEquivSource& source) {
    QList<TRRodevuraEquivInfo> infos;
    if (!source.equivAt) return infos;
    for (qsizetype n = 1; n <= original.size(); ++n) {
        // The prefix's last byte; from 0 on, so that a one-letter first word ("I") is linked.
        // (The conversion's size counts its closing NUL.)
        const int position = int(unicode2sjis(original.left(n)).size()) - 2;
        if (position < 0) continue;
        QList<wb::TextRange> orgRanges;
        QList<wb::TextRange> tranRanges;
        int wordNumber = -1;
        if (source.equivAt(position, orgRanges, tranRanges, wordNumber) != 0 ||
            orgRanges.isEmpty() || tranRanges.isEmpty())
            continue;
        const wb::TextRange org = orgRanges.first();
        // Ranges that are empty or leave the original are dropped.
        if (org.location < 0 || org.length <= 0 || org.end() > original.size()) continue;
        // Each letter of a word may answer with the same range; only the first answer is kept.
        if (std::any_of(infos.cbegin(), infos.cend(),
                        [&](const TRRodevuraEquivInfo& i) { return i.orgRange == org; }))
            continue;
        infos.append(TRRodevuraEquivInfo{
            org, TRMergeTouchingRanges(tranRanges), wordNumber,
            source.yakugoList ? source.yakugoList(wordNumber) : QStringList()});
    }
    return infos;
}

QList<TRRodevuraBlock> TRLayoutRodevuraBlocks(const QString& original, const QString& translation,
                                              const QList<TRRodevuraEquivInfo>& infos) {
    QList<TRRodevuraBlock> blocks;
    if (infos.isEmpty()) return blocks;
    qsizetype p = 0;
    for (const TRRodevuraEquivInfo& info : infos) {
        const wb::TextRange org = info.orgRange;
        // p is the end of the text laid out so far. An entry that starts before it is skipped, so
        // no letter appears twice; entries must therefore come in ascending order.
        if (org.location < p || org.end() > original.size()) continue;
        if (org.location > p) appendGapBlock(blocks, original.mid(p, org.location - p), false);
        QStringList ruby;
        for (const wb::TextRange& r : info.tranRanges) {
            // A range outside the translation adds no ruby, but the word keeps its block.
            if (r.location >= 0 && r.end() <= translation.size())
                ruby.append(translation.mid(r.location, r.length));
        }
        blocks.append(TRRodevuraBlock{original.mid(org.location, org.length), ruby,
                                      info.wordNumber, info.yakugo, true});
        p = org.end();
    }
    if (p < original.size()) appendGapBlock(blocks, original.mid(p), true);
    return blocks;
}

}  // namespace wb::webaids
