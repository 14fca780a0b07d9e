// The engine settings of each direction: mode letters or the mode string, and the per-word
// choices.
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trpreference.h"
#include "wb/trtranmanager.h"

namespace {

const QString kTranslateEJ = QStringLiteral("TRTranslateEJ");
const QString kTranslateJE = QStringLiteral("TRTranslateJE");

// One on/off preference, named by section and entry, and the letters modeString() adds when it is
// on. One preference may add several, as TRLearn does with WP.
struct Letters {
    const char* section;
    const char* entry;
    const char* letters;
};
// In the order the engine expects them.
constexpr Letters kModeLetters[] = {
    {"TRDictionaryEJ", "TRLearn", "WP"},     {"TRTranslateEJ", "TRUpperCase", "C"},
    {"TRTranslateEJ", "TRSeparate", "O"},    {"TRTranslateEJ", "TRHeijyobun", "I"},
    {"TRTranslateEJ", "TRDesumasu", "D"},    {"TRTranslateEJ", "TRNakaguro", "K"},
    {"TRTranslateEJ", "TRProperNoun", "E"},  {"TRTranslateEJ", "TRCompoundWord", "X"},
    {"TRTranslateEJ", "TRApostropheS", "Y"},
};

// A name here serves twice: as the key of a record in the YakuModeEJ list and as the key of the
// chosen index in the TRTranslateEJ preferences. Both must change with it.
const char* const kSingleFirst[] = {"TRCanTran",   "TRCouldTran", "TRWillTran",
                                    "TRWouldTran", "TRShallTran", "TRShouldTran",
                                    "TRMayTran",   "TRMightTran", "TRMustTran"};
// A word whose entries go out together in one call. Its word and pos come from this table, while a
// single entry takes them from its record.
struct Group {
    const char* word;
    const char* pos;
    std::initializer_list<const char*> entries;
};
const Group kGroups[] = {
    {"and", "C", {"TRAnd_C_Tran", "TRAnd_N_Tran", "TRAnd_AV_Tran", "TRAnd_D_Tran"}},
    {"or", "C", {"TROr_C_Tran", "TROr_N_Tran", "TROr_AV_Tran", "TROr_D_Tran"}},
    {"for", "P", {"TRFor_C_Tran", "TRFor_V_Tran", "TRFor_N_Tran"}},
    {"at", "P", {"TRAt_C_Tran", "TRAt_V_Tran", "TRAt_N_Tran"}},
    {"by", "P", {"TRBy_C_Tran", "TRBy_V_Tran", "TRBy_N_Tran"}},
    {"in", "P", {"TRIn_C_Tran", "TRIn_V_Tran", "TRIn_N_Tran"}},
    {"on", "P", {"TROn_C_Tran", "TROn_V_Tran", "TROn_N_Tran"}},
};
const char* const kSingleLast[] = {
    "TRTheTran",       "TRWeTran",       "TRYouTran",    "TRTheyTran",     "TROneTran",
    "TRLongVowelTran", "TRConnCharTran", "TRNumberTran", "TRAlphabetTran", "TRPeriodTran",
    "TRCommaTran",     "TRMarkTran",     "TRAcronymTran"};

// A missing resource and an unreadable one both give found = false, but just the second is logged.
// The flag tells them apart from a list that was read and is empty.
wb::PlistDict readYakuModeList(bool* found) {
    bool present = false;
    const QByteArray bytes =
        wb::readResource(QStringLiteral("YakuModeEJ"), QStringLiteral("plist"), &present);
    *found = false;
    if (!present) return {};
    QString error;
    const wb::PlistValue root = wb::readPlistXml(bytes, &error);
    if (!root.isDict()) {
        wb::systemLog(QStringLiteral("TranManager : YakuModeEJ.plist unreadable: %1").arg(error));
        return {};
    }
    *found = true;
    return root.toDict();
}

QString userDefine() {
    return wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("UserDefine"));
}

}  // namespace

TRTranManagerEJ::TRTranManagerEJ() : TRTranManager(0) {
    __yakuModeList = readYakuModeList(&hasYakuModeList_);
}

void TRTranManagerEJ::setYakuModeListForTesting(const wb::PlistDict& list, bool present) {
    __yakuModeList = list;
    hasYakuModeList_ = present;
}

// Goes through kModeLetters in table order. With just TRLearn and TRDesumasu on, the result is
// WPD; with none on, it is empty.
QString TRTranManagerEJ::modeString() const {
    QString letters;
    for (const Letters& l : kModeLetters)
        if (prefBool(QLatin1String(l.section), QLatin1String(l.entry)))
            letters += QLatin1String(l.letters);
    return letters;
}

// The mode string goes first, then the per-word choices. The cache is cleared last, when the new
// settings have been passed on.
void TRTranManagerEJ::setTranMode() {
    setMode(modeString());
    setTranYakuMode();
    clearCache();
}

// Picks from the YakuList of the entry's record by the index stored in the preferences. The ok
// flag is needed because an empty string can be a valid choice, such as an empty user text. With
// three items, index 2 takes the third, while 3 or -1 is logged and leaves ok false.
QString TRTranManagerEJ::chosenTranslation(const QString& entry, bool* ok) const {
    *ok = false;
    if (!hasYakuModeList_) return QString();
    const wb::PlistValue record = __yakuModeList.value(entry);
    if (!record.isDict()) {
        wb::systemLog(QStringLiteral("TranManager : no per-word choice \"%1\"").arg(entry));
        return QString();
    }
    const wb::PlistArray list = record.toDict().value(QStringLiteral("YakuList")).toArray();
    const int index = prefInt(kTranslateEJ, entry);
    if (index < 0 || index >= list.size()) {
        wb::systemLog(QStringLiteral("TranManager : %1 index %2 beyond its YakuList, skipped")
                          .arg(entry)
                          .arg(index));
        return QString();
    }
    // An item equal to the localized UserDefine text is a placeholder: the user's own text is then
    // read from the entry's name plus _Text, such as TRCanTran_Text. The list and the string table
    // must agree on the wording, or the placeholder itself would be sent.
    QString chosen = list.at(index).toString();
    if (chosen == userDefine()) chosen = prefString(kTranslateEJ, entry + QStringLiteral("_Text"));
    *ok = true;
    return chosen;
}

void TRTranManagerEJ::setYakuModeWithPrefEntry(const QString& entry) {
    if (!hasYakuModeList_) return;
    bool ok = false;
    const QString chosen = chosenTranslation(entry, &ok);
    if (!ok) return;
    const wb::PlistDict record = __yakuModeList.value(entry).toDict();
    setYakuMode(record.value(QStringLiteral("Word")).toString(),
                record.value(QStringLiteral("Pos")).toString(),
                record.value(QStringLiteral("Comment")).toString(), chosen);
}

// Does not report a missing record; setTranYakuMode() learns of it from chosenTranslation(),
// called for the same entry.
QString TRTranManagerEJ::yakuCommentWithPrefEntry(const QString& entry) const {
    if (!hasYakuModeList_) return QString();
    return __yakuModeList.value(entry).toDict().value(QStringLiteral("Comment")).toString();
}

QString TRTranManagerEJ::yakuTranStrWithPrefEntry(const QString& entry) const {
    bool ok = false;
    return chosenTranslation(entry, &ok);
}

// Comments and translations are paired by position, so empty lists or lists of unequal length are
// refused, without a log line.
void TRTranManagerEJ::setYakuMode(const QString& word, const QString& pos,
                                  const QStringList& commentArray, const QStringList& yakuArray) {
    if (commentArray.isEmpty() || yakuArray.isEmpty() || commentArray.size() != yakuArray.size())
        return;
    // A TAB or line break inside an item would shift the items after it.
    for (const QStringList* items : {&commentArray, &yakuArray})
        for (const QString& item : *items)
            if (item.contains(QLatin1Char('\t')) || item.contains(QLatin1Char('\n')) ||
                item.contains(QLatin1Char('\r'))) {
                wb::systemLog(
                    QStringLiteral("TranManager : choice of \"%1\" holds a TAB or line break, "
                                   "not sent")
                        .arg(word));
                return;
            }
    // The base class version takes single strings. An empty item stays as nothing between two
    // TABs, so the items after it keep their positions.
    TRTranManager::setYakuMode(word, pos, commentArray.join(QLatin1Char('\t')),
                               yakuArray.join(QLatin1Char('\t')));
}

void TRTranManagerEJ::setTranYakuMode() {
    for (const char* entry : kSingleFirst) setYakuModeWithPrefEntry(QLatin1String(entry));
    if (hasYakuModeList_) {
        for (const Group& group : kGroups) {
            QStringList comments, translations;
            bool complete = true;
            // Runs on after a bad entry, so chosenTranslation() can log the other bad ones of the
            // group too. Both lists grow by one item per turn and stay equally long, as
            // setYakuMode() requires.
            for (const char* entry : group.entries) {
                bool ok = false;
                comments << yakuCommentWithPrefEntry(QLatin1String(entry));
                translations << chosenTranslation(QLatin1String(entry), &ok);
                complete = complete && ok;
            }
            // An entry without a valid choice leaves the whole word at the engine's default.
            if (complete)
                setYakuMode(QLatin1String(group.word), QLatin1String(group.pos), comments,
                            translations);
        }
    }
    for (const char* entry : kSingleLast) setYakuModeWithPrefEntry(QLatin1String(entry));
}

// --- Japanese to English ----------------------------------------------------------------

namespace {

// An item of the mode string: ":" and "," separate the items, so an item holding one is left
// out.
QString modeItem(const QString& item, const char* what) {
    if (item.contains(QLatin1Char(':')) || item.contains(QLatin1Char(','))) {
        wb::systemLog(QStringLiteral("TranManager : %1 \"%2\" holds \":\" or \",\", left out")
                          .arg(QLatin1String(what), item));
        return QString();
    }
    return item;
}

QString bit(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

// Builds fields parted by colons, whose number stays the same whatever the preferences hold. With
// the preferences zero, off or empty the result is A0:X0:00110::0: where the two ones come from
// the + 1 on TRNotSubject and TRShiteiru.
QString TRTranManagerJE::modeString() const {
    const QString& s = kTranslateJE;
    QString mode = QStringLiteral("A");
    mode += bit(prefInt(s, QStringLiteral("TREstimateArticle")) != 0);
    mode += QStringLiteral(":X");
    mode += bit(prefBool(s, QStringLiteral("TRUnknownWordToRoman")));
    mode += QLatin1Char(':');
    mode += bit(prefBool(QStringLiteral("TRDictionaryJE"), QStringLiteral("TRLearn")));
    mode += bit(prefBool(s, QStringLiteral("TRDeclarationOfNot")));
    mode += QString::number(prefInt(s, QStringLiteral("TRNotSubject")) + 1);
    mode += QString::number(prefInt(s, QStringLiteral("TRShiteiru")) + 1);
    mode += QString::number(prefInt(s, QStringLiteral("TRNotSubjectIndex")));
    mode += QLatin1Char(':');
    mode += modeItem(prefString(s, QStringLiteral("TRNotSubjectString")), "TRNotSubjectString");
    const wb::PlistArray subjects = prefObject(s, QStringLiteral("TRNotSubjectArray")).toArray();
    for (qsizetype i = 1; i < subjects.size(); ++i) {
        const QString item = modeItem(subjects.at(i).toString(), "TRNotSubjectArray item");
        // An item left out by modeItem() loses its comma too, but one that was empty keeps it and
        // so holds its place. After element 0, the items a, an empty one, b:c and d give ,a,,d.
        if (!item.isEmpty() || subjects.at(i).toString().isEmpty()) mode += QLatin1Char(',') + item;
    }
    // With TRNotObject off the index is sent as 0 and the string stays empty; the array items are
    // added in both cases.
    const bool notObject = prefBool(s, QStringLiteral("TRNotObject"));
    mode += QLatin1Char(':');
    mode += notObject ? QString::number(prefInt(s, QStringLiteral("TRNotObjectIndex")))
                      : QStringLiteral("0");
    mode += QLatin1Char(':');
    if (notObject)
        mode += modeItem(prefString(s, QStringLiteral("TRNotObjectString")), "TRNotObjectString");
    const wb::PlistArray objects = prefObject(s, QStringLiteral("TRNotObjectArray")).toArray();
    for (qsizetype i = 1; i < objects.size(); ++i) {
        const QString item = modeItem(objects.at(i).toString(), "TRNotObjectArray item");
        if (!item.isEmpty() || objects.at(i).toString().isEmpty()) mode += QLatin1Char(',') + item;
    }
    return mode;
}

void TRTranManagerJE::setTranMode() {
    setMode(modeString());
    setTranYakuMode();
    clearCache();
}

void TRTranManagerJE::setTranYakuMode() {
    const wb::PlistValue value = prefObject(kTranslateJE, QStringLiteral("TRDigitTranType"));
    // The preference may hold a text or a number. A text goes on as it is, the number 2 becomes
    // the text 2, and a missing value becomes an empty string, which is still sent.
    const QString digits = value.isString() ? value.toString()
                           : value.isNull() ? QString()
                                            : QString::number(value.toInt());
    setYakuMode(QStringLiteral("NUM"), QStringLiteral("OTHER"), QString(), digits);
}
