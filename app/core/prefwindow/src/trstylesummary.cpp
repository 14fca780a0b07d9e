/*
 * Turns a stored translation style, held as sections of keyed entries, into display text for six
 * tables and a set of single fields. A caller takes a table's column identifiers and row count,
 * then asks for cells one by one; cell() checks the row and hands over to code that reads data_
 * and localizes the result. context_ supplies what the style does not hold, such as the EJ/JE
 * switch, the choice lists and the current user, document and time. Rows are known by position
 * alone, so label arrays, entry lists and switches must keep matching orders. Without style data
 * the tables have no rows.
 */
#include "wb/prefwindow/trstylesummary.h"

#include "wb/string_tables.h"

namespace wb::prefs {

namespace {

const QString kTranslateEJ = QStringLiteral("TRTranslateEJ");
const QString kTranslateJE = QStringLiteral("TRTranslateJE");
const QString kGenerateMethod = QStringLiteral("TRTranslateGenerateMethod");
const QString kSearchMode = QStringLiteral("TRSearchMode");
const QString kRegistInfo = QStringLiteral("TRRegistInfo");
const QString kDataBase = QStringLiteral("TRDataBase");

// Labels and symbols both come from the TRStyle string table, so even marks such as CircleMark can
// be changed there without touching the code.
QString text(const QString& key) { return wb::localizedString(QStringLiteral("TRStyle"), key); }
QString text(const char* key) { return text(QString::fromLatin1(key)); }

// Works on a copy because replace() edits the string in place. Each "%@" in the format is
// replaced, and a format without one comes back unchanged.
QString fill(const QString& format, const QString& value) {
    QString result = format;
    return result.replace(QLatin1String("%@"), value);
}

// Pairs the string-table key of a row's caption with the name of the style entry that holds its
// value.
struct LabelledEntry {
    const char* label;
    const char* entry;
};

// The position here is the row number, and rowCount() states the length separately as 8. Adding or
// removing a row means changing both, since cells index this array without a check of their own.
const LabelledEntry kTranslationEJRows[] = {
    {"UpperCaseTranslation", "TRUpperCase"},      {"SeparativeTranslation", "TRSeparate"},
    {"ImperativeToAssertiveTranslation", "TRHeijyobun"}, {"PoliteTranslation", "TRDesumasu"},
    {"ProperNounShowEnglish", "TRProperNoun"},    {"DivideCompoundWord", "TRCompoundWord"},
    {"ApostropheSIsPossessive", "TRApostropheS"}, {"OptionTranWithTM", "TROptionTranWithTM"},
};

// Captions alone, because the JE values differ in type from row to row. Each position must agree
// with the case of the same number in translationMethodCell(), and the length must stay 8 to fit
// the row count shared with the EJ table.
const char* const kTranslationJELabels[] = {"NonSubjectCase",   "NonObjectCase", "NotationOfNOT",  "ShiteiruTranslation",
                                            "UnknownToRomaji", "ArticleEstimate", "DigitTranType", "OptionTranWithTM"};

const LabelledEntry kGenerateMethodRows[] = {
    {"ExactSearch", "TRKanzenChkBtn"},
    {"PatternSearch", "TRBunkeiChkBtn"},
    {"WordSearch", "TRRuijiChkBtn"},
    {"MachineTranslation", "TRKikaiChkBtn"},
};

// The first four entries are read as booleans. Positions 4 and 5 are read as integers, and cell()
// picks them out by row number, so reordering this array would format the wrong settings.
const LabelledEntry kSearchModeRows[] = {
    {"PatternSearchMode", "TRAgreeChkBtn"},
    {"IgnoreCase", "TRUpperLowerCase"},
    {"IgnoreSpaceAndPeriod", "TRSpaceIgnoreChkBtn"},
    {"AutoReplaceDigitAndDate", "TRReplaceFigureAndDateChkBtn"},
    {"SearchResultShowCount", "TRDisplayCountEdit"},
    {"AgreementRatio", "TRAgreeRatioSlider"},
};

// The group label on the first row of each group of the specification table.
QString groupLabel(int row) {
    // The other rows of a group get an empty label. The case numbers are the first rows of the
    // runs in specificationEntries(): for example, row 17 is TRFor_C_Tran, the first preposition
    // entry, and row 39 is TRNumberTran.
    switch (row) {
    case 0: return text("Auxiliary");
    case 9: return text("Conjunction");
    case 17: return text("Preposition");
    case 32: return text("Article/Pronoun");
    case 37: return text("Katakana");
    case 39: return text("Others");
    default: return QString();
    }
}

// The word a specification row governs.
QString governedWord(int row) {
    // These arrays, laid end to end, must follow the order of specificationEntries(): 9 modals, 4
    // "and" rows, 4 "or" rows, 15 preposition rows, 5 pronoun rows and 7 character classes, 44 in
    // total.
    static const char* const modals[] = {"can", "could", "will", "would", "shall", "should", "may", "might", "must"};
    static const char* const connections[] = {"%@(C Connection)", "%@(N Connection)", "%@(AV Connection)",
                                              "%@(D Connection)"};
    static const char* const modifiers[] = {"%@(C Modifier)", "%@(V Modifier)", "%@(N Modifier)"};
    static const char* const prepositions[] = {"for", "at", "by", "in", "on"};
    static const char* const pronouns[] = {"the", "we", "you", "they", "one"};
    static const char* const classes[] = {"LongVowel", "ConnChar", "Number", "Alphabet", "Period", "Comma", "Mark"};
    if (row < 0) return QString();
    if (row < 9) return QString::fromLatin1(modals[row]);
    // The same four connection formats serve twice, first with "and" and then with "or". Row 14
    // uses index 14 - 13 = 1, the N connection with "or", which lines up with TROr_N_Tran.
    if (row < 13) return fill(text(connections[row - 9]), QStringLiteral("and"));
    if (row < 17) return fill(text(connections[row - 13]), QStringLiteral("or"));
    if (row < 32) {
        // The modifier changes fastest, three to a preposition. Row 21 gives n = 4, so 4 / 3 = 1
        // picks "at" and 4 % 3 = 1 picks the V modifier, matching TRAt_V_Tran.
        const int n = row - 17;
        return fill(text(modifiers[n % 3]), QString::fromLatin1(prepositions[n / 3]));
    }
    if (row < 37) return QString::fromLatin1(pronouns[row - 32]);
    if (row < 44) return text(classes[row - 37]);
    return QString();
}

// Maps the stored kind number to a string key. Numbers without a case, including 5 and 0, fall
// back to NONEDIC.
QString dictionaryKindKey(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("SYSDIC");
    case 2: return QStringLiteral("WUSERDIC");
    case 3: return QStringLiteral("RUSERDIC");
    case 4: return QStringLiteral("OPTDIC");
    case 6: return QStringLiteral("OLDUSERDIC");
    case 7: return QStringLiteral("CUSERDIC");
    default: return QStringLiteral("NONEDIC");
    }
}

}  // namespace

// hasData_ is kept apart from data_ so that a style that is absent can be told from one that is
// present but empty: the first shows nothing, while the second still shows its rows with whatever
// data_ returns for missing entries.
TRStyleSummary::TRStyleSummary(const std::optional<wb::PlistDict>& styleData, Context context)
    : hasData_(styleData.has_value()), context_(std::move(context)) {
    if (styleData) data_.setValues(styleData);
}

// The strings returned are identifiers, not captions. cell() and cellColor() compare against these
// exact spellings, and columnTitle() turns them into text for display.
QStringList TRStyleSummary::columns(Table table) {
    switch (table) {
    case TranslationMethod:
    case GenerateMethod:
    case SearchMode:
        return {QStringLiteral("Setting"), QStringLiteral("Value")};
    case Specification:
        return {QStringLiteral("Group"), QStringLiteral("Word"), QStringLiteral("Tran")};
    case Dictionary:
        return {QStringLiteral("Use"), QStringLiteral("Color"), QStringLiteral("Name"), QStringLiteral("Kind")};
    case TransMem:
        return {QStringLiteral("Name"), QStringLiteral("Kind")};
    }
    return {};
}

// Looks up the identifier with "Column" in front, so "Tran" becomes the key "ColumnTran".
QString TRStyleSummary::columnTitle(const QString& column) { return text(QStringLiteral("Column") + column); }

// The order defines the rows of the Specification table, and groupLabel() and governedWord()
// repeat it through fixed row numbers. Inserting an entry in the middle shifts the later rows
// against their labels. The list is built once, on the first call, and shared by reference
// afterwards.
const QStringList& TRStyleSummary::specificationEntries() {
    static const QStringList entries = {
        "TRCanTran",       "TRCouldTran",    "TRWillTran",    "TRWouldTran",    "TRShallTran",  "TRShouldTran",
        "TRMayTran",       "TRMightTran",    "TRMustTran",    "TRAnd_C_Tran",   "TRAnd_N_Tran", "TRAnd_AV_Tran",
        "TRAnd_D_Tran",    "TROr_C_Tran",    "TROr_N_Tran",   "TROr_AV_Tran",   "TROr_D_Tran",  "TRFor_C_Tran",
        "TRFor_V_Tran",    "TRFor_N_Tran",   "TRAt_C_Tran",   "TRAt_V_Tran",    "TRAt_N_Tran",  "TRBy_C_Tran",
        "TRBy_V_Tran",     "TRBy_N_Tran",    "TRIn_C_Tran",   "TRIn_V_Tran",    "TRIn_N_Tran",  "TROn_C_Tran",
        "TROn_V_Tran",     "TROn_N_Tran",    "TRTheTran",     "TRWeTran",       "TRYouTran",    "TRTheyTran",
        "TROneTran",       "TRLongVowelTran", "TRConnCharTran", "TRNumberTran", "TRAlphabetTran", "TRPeriodTran",
        "TRCommaTran",     "TRMarkTran"};
    return entries;
}

QString TRStyleSummary::mark(bool on) { return text(on ? "CircleMark" : "CrossMark"); }

// Rows, row count and the learning settings all take their section from here, so they cannot mix
// the EJ and JE dictionaries.
QString TRStyleSummary::dictionarySection() const {
    return context_.ej ? QStringLiteral("TRDictionaryEJ") : QStringLiteral("TRDictionaryJE");
}

// Gives the bound that cell() and cellColor() check against before any array is indexed. The fixed
// counts must equal the lengths of the matching arrays.
int TRStyleSummary::rowCount(Table table) const {
    if (!hasData_) return 0;
    switch (table) {
    case TranslationMethod: return 8;
    // The specification choices are read from the EJ section, so the table is empty for JE.
    case Specification: return context_.ej ? int(specificationEntries().size()) : 0;
    case Dictionary:
        // Counts with the same "TRDic" prefix that dictionaryRecord() uses to fetch a row; the two
        // must change together.
        return TRPreference::countNumberedEntries(data_.objectForSection(dictionarySection()), QStringLiteral("TRDic"));
    case GenerateMethod: return 4;
    case SearchMode: return 6;
    case TransMem:
        return TRPreference::countNumberedEntries(data_.objectForSection(kDataBase), QStringLiteral("TRDataBaseItemName"));
    }
    return 0;
}

// The style stores a position, and the wording comes from the YakuList kept under the same entry
// name in context_. An entry that is missing there leads to an empty list, and so to an empty
// result.
QString TRStyleSummary::choiceText(const QString& entryKey) const {
    const wb::PlistArray list = context_.yakuModeList.value(entryKey).toDict().value(QStringLiteral("YakuList")).toArray();
    const int index = data_.intForSection(kTranslateEJ, entryKey);
    // A stored index outside the list shows nothing.
    if (index < 0 || index >= list.size()) return QString();
    const QString choice = list.at(index).toString();
    // The user-defined choice is recognised by its localized wording, not by its position, so the
    // list must carry exactly the text of the UserDefine string. The user's own wording then sits
    // beside the index: for TRCanTran it is read from TRCanTran_Text.
    if (choice == wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("UserDefine")))
        return data_.stringForSection(kTranslateEJ, entryKey + QStringLiteral("_Text"));
    return choice;
}

// Expects a row already checked by cell(), as both label arrays are indexed directly. EJ rows are
// all yes/no settings and are handled by table lookup; JE rows each need their own case.
QString TRStyleSummary::translationMethodCell(int row, const QString& column) const {
    if (context_.ej) {
        const LabelledEntry& r = kTranslationEJRows[row];
        if (column == QLatin1String("Setting")) return text(r.label);
        if (column == QLatin1String("Value")) return mark(data_.boolForSection(kTranslateEJ, QString::fromLatin1(r.entry)));
        return QString();
    }
    if (column == QLatin1String("Setting")) return text(kTranslationJELabels[row]);
    if (column != QLatin1String("Value")) return QString();
    const auto integer = [this](const char* key) { return data_.intForSection(kTranslateJE, QString::fromLatin1(key)); };
    // The subject or object text: the user's own at index 0, else that item of the list.
    const auto chosen = [this, &integer](const char* index, const char* own, const char* list) -> std::optional<QString> {
        const int i = integer(index);
        if (i == 0) return data_.stringForSection(kTranslateJE, QString::fromLatin1(own));
        const wb::PlistArray items = data_.objectForSection(kTranslateJE, QString::fromLatin1(list)).toArray();
        // Returning nullopt keeps a bad index apart from an empty string. A bad index blanks the
        // whole cell, while an empty user text still shows the "add" caption with nothing in the
        // brackets.
        if (i < 0 || i >= items.size()) return std::nullopt;
        return items.at(i).toString();
    };
    switch (row) {
    case 0: {
        // One number carries three modes: 0 adds a subject, 1 makes the sentence passive, and 2 or
        // more omits a subject chosen from a list.
        const int kind = integer("TRNotSubject");
        if (kind == 1) return text("Passivized");
        if (kind == 0) {
            const std::optional<QString> subject = chosen("TRNotSubjectIndex", "TRNotSubjectString", "TRNotSubjectArray");
            return subject ? text("AddSubject") + fill(text("(%@)"), *subject) : QString();
        }
        const wb::PlistArray omit = data_.objectForSection(kTranslateJE, QStringLiteral("TROmitSubjectArray")).toArray();
        // Omission modes start at 2, so that is subtracted to get the list position: kind 3 reads
        // item 1. Testing kind < 2 first keeps negative values from reaching the list.
        if (kind < 2 || kind - 2 >= omit.size()) return QString();
        return text("OmitSubject") + fill(text("(%@)"), omit.at(kind - 2).toString());
    }
    case 1: {
        if (!data_.boolForSection(kTranslateJE, QStringLiteral("TRNotObject"))) return text("NotAddObject");
        const std::optional<QString> object = chosen("TRNotObjectIndex", "TRNotObjectString", "TRNotObjectArray");
        return object ? text("AddObject") + fill(text("(%@)"), *object) : QString();
    }
    case 2: return integer("TRDeclarationOfNot") == 0 ? QStringLiteral("is not/cannot") : QStringLiteral("isn't/can't");
    case 3: {
        const int shiteiru = integer("TRShiteiru");
        // Any value other than 0 or 1 is shown as the perfect form.
        return text(shiteiru == 0 ? "PresentTranslation" : shiteiru == 1 ? "PresentContinuousTranslation" : "PerfectTranslation");
    }
    case 4: return mark(data_.boolForSection(kTranslateJE, QStringLiteral("TRUnknownWordToRoman")));
    case 5: return text(integer("TREstimateArticle") == 0 ? "Auto" : "ArticleInhibition");
    case 6: {
        // The stored string is itself the string-table key for the caption. An empty one is
        // answered here, so no lookup is made with an empty key.
        const QString value = data_.stringForSection(kTranslateJE, QStringLiteral("TRDigitTranType"));
        return value.isEmpty() ? QString() : text(value);
    }
    case 7: return mark(data_.boolForSection(kTranslateJE, QStringLiteral("TROptionTranWithTM")));
    default: return QString();
    }
}

QString TRStyleSummary::specificationCell(int row, const QString& column) const {
    if (column == QLatin1String("Tran")) return choiceText(specificationEntries().at(row));
    if (column == QLatin1String("Group")) return groupLabel(row);
    if (column == QLatin1String("Word")) return governedWord(row);
    return QString();
}

wb::PlistDict TRStyleSummary::dictionaryRecord(int row) const {
    return data_.objectForSection(dictionarySection(), TRPreference::numberedEntry(QStringLiteral("TRDic"), row)).toDict();
}

// The single entry point for table text. The range check comes first because the helpers and
// arrays below rely on it. It also covers the case of no style data, where rowCount() is 0 and
// each row is refused. An unknown column yields an empty string.
QString TRStyleSummary::cell(Table table, int row, const QString& column) const {
    if (row < 0 || row >= rowCount(table)) return QString();
    switch (table) {
    case TranslationMethod: return translationMethodCell(row, column);
    case Specification: return specificationCell(row, column);
    case Dictionary: {
        const wb::PlistDict record = dictionaryRecord(row);
        if (column == QLatin1String("Name")) return record.value(QStringLiteral("TRName")).toString();
        if (column == QLatin1String("Kind")) {
            // Inside this block the name table means the string table and hides the parameter of
            // the same name.
            const QString table = context_.ej ? QStringLiteral("PageLexiconEJ") : QStringLiteral("PageLexiconJE");
            const QString key = dictionaryKindKey(int(record.value(QStringLiteral("TRKind")).toInt()));
            const QString kind = wb::localizedString(table, key);
            // A lookup that gives back the key itself is taken as having no translation, and the
            // NONEDIC text is shown in its place.
            return kind == key ? wb::localizedString(table, QStringLiteral("NONEDIC")) : kind;
        }
        // The text is the same square for each row; the colour that tells rows apart comes from
        // cellColor() for the same cell.
        if (column == QLatin1String("Color")) return text("BlackSquareMark");
        if (column == QLatin1String("Use"))
            return record.value(QStringLiteral("TRUse")).toBool() ? text("CheckMark") : QString();
        return QString();
    }
    case GenerateMethod: {
        const LabelledEntry& r = kGenerateMethodRows[row];
        if (column == QLatin1String("Setting")) return text(r.label);
        if (column == QLatin1String("Value")) return mark(data_.boolForSection(kGenerateMethod, QString::fromLatin1(r.entry)));
        return QString();
    }
    case SearchMode: {
        const LabelledEntry& r = kSearchModeRows[row];
        if (column == QLatin1String("Setting")) return text(r.label);
        if (column != QLatin1String("Value")) return QString();
        const QString entry = QString::fromLatin1(r.entry);
        if (row == 4) return QString::number(data_.intForSection(kSearchMode, entry));
        // The whole phrase is the lookup key, and "%d" is swapped by plain text replacement, so a
        // translation may put it wherever its word order needs. A stored 70 puts "70" in that
        // place.
        if (row == 5) return text("Search %d or more percent").replace(QLatin1String("%d"),
                                                                        QString::number(data_.intForSection(kSearchMode, entry)));
        return mark(data_.boolForSection(kSearchMode, entry));
    }
    case TransMem: {
        if (column == QLatin1String("Name"))
            return data_.stringForSection(kDataBase, TRPreference::numberedEntry(QStringLiteral("TRDataBaseItemName"), row));
        if (column != QLatin1String("Kind")) return QString();
        const wb::PlistValue kind =
            data_.objectForSection(kDataBase, TRPreference::numberedEntry(QStringLiteral("TRDataBaseItemKind"), row));
        // The type is tested before conversion so that an entry without a number stays blank and
        // is not mistaken for kind 0, the system database.
        if (!kind.isNumber()) return QString();
        static const char* const kinds[] = {"DbKindSystem", "DbKindUser", "DbKindUserWrite"};
        const qint64 k = kind.toInt();
        if (k < 0 || k > 2) return QString();
        return wb::localizedString(QStringLiteral("Localizable"), QString::fromLatin1(kinds[k]));
    }
    }
    return QString();
}

// Repeats the row check of cell(), since dictionaryRecord() makes none. An invalid QColor means
// the cell has no colour of its own.
QColor TRStyleSummary::cellColor(Table table, int row, const QString& column) const {
    if (table != Dictionary || column != QLatin1String("Color") || row < 0 || row >= rowCount(table)) return QColor();
    return TRPreference::colorWithObject(dictionaryRecord(row).value(QStringLiteral("TRColor")));
}

// Returns -1 when there is no style, which no valid list position can equal. The stored number is
// passed on unchecked, so callers must test it against their list, as acronym() does.
int TRStyleSummary::acronymIndex() const {
    return hasData_ ? data_.intForSection(kTranslateEJ, QStringLiteral("TRAcronymTran")) : -1;
}

QString TRStyleSummary::acronym() const {
    if (!hasData_ || !context_.ej) return QString();
    const wb::PlistArray list =
        context_.yakuModeList.value(QStringLiteral("TRAcronymTran")).toDict().value(QStringLiteral("YakuList")).toArray();
    const int index = acronymIndex();
    // The lower bound covers both -1 and a negative stored value; an index past the end gives an
    // empty string.
    return index >= 0 && index < list.size() ? list.at(index).toString() : QString();
}

QString TRStyleSummary::useLearnDict() const {
    return hasData_ ? mark(data_.boolForSection(dictionarySection(), QStringLiteral("TRLearn"))) : QString();
}

QColor TRStyleSummary::learnDictColor() const {
    return hasData_ ? data_.colorForSection(dictionarySection(), QStringLiteral("TRLearnDicColor")) : QColor();
}

QString TRStyleSummary::searchResultTranFlag() const {
    if (!hasData_) return QString();
    return text(data_.boolForSection(kSearchMode, QStringLiteral("TRTranslateChkBtn")) ? "ShowResult" : "NotShowResult");
}

QString TRStyleSummary::searchResultRegInfoFlag() const {
    if (!hasData_) return QString();
    return text(data_.boolForSection(kSearchMode, QStringLiteral("TRRegistInfoChkBtn")) ? "ShowResult" : "NotShowResult");
}

// The checkbox decides the source: when set, the current user's name from context_ is used,
// otherwise the text typed into the style. regInfoDate() and regInfoDocumentName() follow the same
// pattern, and the matching AutoFlag methods show the state of these checkboxes.
QString TRStyleSummary::regInfoAuthor() const {
    if (!hasData_) return QString();
    return data_.boolForSection(kRegistInfo, QStringLiteral("TRMakePersonChkBtn"))
               ? context_.fullName
               : data_.stringForSection(kRegistInfo, QStringLiteral("TRMakePersonEdit"));
}

QString TRStyleSummary::regInfoDate() const {
    if (!hasData_) return QString();
    return data_.boolForSection(kRegistInfo, QStringLiteral("TRDateChkBtn"))
               ? context_.now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))
               : data_.stringForSection(kRegistInfo, QStringLiteral("TRDateEdit"));
}

QString TRStyleSummary::regInfoDocumentName() const {
    if (!hasData_) return QString();
    return data_.boolForSection(kRegistInfo, QStringLiteral("TRDocNameChkBtn"))
               ? context_.documentTitle
               : data_.stringForSection(kRegistInfo, QStringLiteral("TRDocNameEdit"));
}

QString TRStyleSummary::regInfoComment() const {
    return hasData_ ? data_.stringForSection(kRegistInfo, QStringLiteral("TRCommentEdit")) : QString();
}

QString TRStyleSummary::regInfoTranFlag() const {
    if (!hasData_) return QString();
    const int flag = data_.intForSection(kRegistInfo, QStringLiteral("TRTransFlagMatrix"));
    // 0 and 1 have their own captions; any other value is shown as machine translation.
    return text(flag == 0 ? "AutoDiscriminationFlag" : flag == 1 ? "HumanTranslationFlag" : "MachineTranslationFlag");
}

QString TRStyleSummary::regInfoHideConfirmation() const {
    return hasData_ ? mark(data_.boolForSection(kRegistInfo, QStringLiteral("TRRegistConfirmChkBtn"))) : QString();
}

QString TRStyleSummary::regInfoAutoRegistOnClose() const {
    return hasData_ ? mark(data_.boolForSection(kRegistInfo, QStringLiteral("TRAutoCloseDocRegistChkBtn"))) : QString();
}

QString TRStyleSummary::regInfoAuthorAutoFlag() const {
    return hasData_ ? mark(data_.boolForSection(kRegistInfo, QStringLiteral("TRMakePersonChkBtn"))) : QString();
}

QString TRStyleSummary::regInfoDateAutoFlag() const {
    return hasData_ ? mark(data_.boolForSection(kRegistInfo, QStringLiteral("TRDateChkBtn"))) : QString();
}

QString TRStyleSummary::regInfoDocumentNameAutoFlag() const {
    return hasData_ ? mark(data_.boolForSection(kRegistInfo, QStringLiteral("TRDocNameChkBtn"))) : QString();
}

}  // namespace wb::prefs
