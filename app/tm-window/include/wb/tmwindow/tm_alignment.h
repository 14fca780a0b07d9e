#pragma once
// Figure and date alignment of a similar memory hit: when the words in which the hit's
// original differs from the query are figures, dates, weekdays or month names, they are found
// in the stored translation and both texts are tagged, so that the engine can put the query's
// items into the translation. Plain functions over Shift-JIS bytes and memory phrase tables
// (a count and at most ten entries of kind, start and end, end inclusive).
//
// Figures compare as exact decimal values (separators and leading zeros aside); a two-digit
// figure also matches a four-digit one with the same last two digits (years). A hit whose
// alignment would need more than ten phrases is left as it is.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "wb/tmwindow/tm_helpers.h"

class NTMMgr;

namespace wb::tmwindow {

// The date table ("DatePattern": weekday names at 0-41, month names at 42-113, three forms a
// day or month in each of two blocks) and the words the alignment needs.
struct DateWords {
    QStringList pattern;
    QString digitSample;  // every character that counts as part of a figure
    QString commaSample;  // separators that may stand at either end of a figure
    QString year, month, day, week;
};
// The resources' table and strings, read once.
const DateWords& defaultDateWords();

struct DateSeparateInfo {
    int position = 0;  // of the date word in the text that remained
    int length = 0;    // the word's byte length
};

struct ByteRangeOf {
    int location = 0;
    int length = 0;
};

bool IsDigital(const std::string& s, const DateWords& w);
bool IsWeek(const std::string& s, const DateWords& w);
bool IsMonth(const std::string& s, const DateWords& w);
bool IsStringMatching(const std::string& s, int position, const std::string& bytes, int length);
bool CanAppendStringOnPhraseAtIndex(const std::string& s, const TMPhraseTable& t, int index,
                                    int length);
void MakeSubStringArrayByPhrase(std::vector<std::string>& list, const std::string& s,
                                const TMPhraseTable& t);
ByteRangeOf FindMonthRange(const std::string& text, const std::string& month,
                           const DateWords& w);
bool SeparateStringByYMDChar(std::string& text, const std::string& word,
                             std::vector<DateSeparateInfo>& records, const DateWords& w);
// NO (the table unchanged) when the result would not fit or the records overrun the entry.
bool InsertPhraseBySeparateArray(TMPhraseTable& t, int index,
                                 const std::vector<DateSeparateInfo>& records);
bool RebuildPhraseByDatePattern(TMPhraseTable& org, TMPhraseTable& query,
                                const std::vector<std::string>& orgWords,
                                const std::vector<std::string>& queryWords, const DateWords& w);

// Aligns one similar hit. On YES `original` is the tagged query and `translation` the tagged
// translation, with their tables; on NO all four are as they were.
bool ConvertDigitAndDate(NTMMgr& manager, const std::string& query, std::string& original,
                         std::string& translation, TMPhraseTable& orgPhrs,
                         TMPhraseTable& traPhrs, const DateWords& w = defaultDateWords());

}  // namespace wb::tmwindow
