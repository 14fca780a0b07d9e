// What the style sheet shows of a template: each table's cells and the summary fields, for a
// fixture template built on the shipped default style, in both editions.
#include <gtest/gtest.h>

#include <functional>

#include "wb/plist_xml.h"
#include "wb/prefwindow/trstylesummary.h"
#include "wb/string_tables.h"
#include "wb/trpreference.h"

namespace {

using wb::prefs::TRStyleSummary;

// Builds TRStyleSummary objects from template data and a Context, then compares what their cells,
// row counts and fields return with expected texts. The data starts as a copy of the shipped
// style, and set() changes single entries in its sections before a summary is constructed over it.
// Expected labels, marks and list items are mostly looked up in the same string tables and
// resource list that the application ships, so these tests pin which key or index is chosen, not
// its wording. The first test walks a table of single cells, the second counts rows, including the
// state without style data, and the third reads the summary fields on both sides of their
// switches.
QString styleText(const char* key) { return wb::localizedString(QStringLiteral("TRStyle"), QString::fromUtf8(key)); }
// on() and off() are plain functions, so the case table can hold them directly as expected values
// and the mark is looked up only when the case runs.
QString on() { return styleText("CircleMark"); }
QString off() { return styleText("CrossMark"); }

// Resources come from the source tree, so WB_SOURCE_DIR must be set in the environment. When it is
// unset the variable reads as an empty string and the path starts at "/resources/", outside the
// tree.
wb::PlistDict readSourceResource(const QString& name) {
    return wb::readPlistFile(qEnvironmentVariable("WB_SOURCE_DIR") + QStringLiteral("/resources/") + name).toDict();
}

// The shipped default style, deep-copied so each case changes its own.
wb::PlistDict shippedStyle() {
    // The plist is parsed on the first call only. Later cases reuse this constant, which must stay
    // unchanged because every test starts from it.
    static const wb::PlistDict style =
        readSourceResource(QStringLiteral("PrefDefaultValues.plist")).value("TRStyle").toDict().value("TRDefault").toDict();
    return style.deepCopy();
}

// Read once and handed out by reference. It feeds both the context given to the summary and
// choice(), so the actual and the expected text come from the same list.
const wb::PlistDict& yakuModeList() {
    static const wb::PlistDict list = readSourceResource(QStringLiteral("YakuModeEJ.plist"));
    return list;
}

// The calls here pass index 0 or 1. Cases with an index outside the list expect a literal empty
// string instead of calling choice(), so they don't depend on how the array answers such an index.
QString choice(const char* entry, int index) {
    return yakuModeList().value(entry).toDict().value("YakuList").toArray().at(index).toString();
}

// Changes one entry of a section and leaves its other shipped entries in place. The write has to
// land in the section held by data, not in a copy, because the summary is later built from data
// itself.
void set(wb::PlistDict& data, const char* section, const char* entry, const wb::PlistValue& value) {
    data.ensureDict(QString::fromLatin1(section)).set(QString::fromLatin1(entry), value);
}

// Makes one dictionary entry for a TRDicNN key. The path is a filler that no expectation reads.
// The colour is hexadecimal text with blue in the lowest byte: "0x000000ff" is expected as
// QColor(0, 0, 255) in the summary fields test.
wb::PlistDict record(const char* name, int kind, bool use, const char* color) {
    return wb::PlistDict{{"TRName", name}, {"TRKind", kind}, {"TRUse", use}, {"TRColor", color}, {"TRPath", "/x"}};
}

// Supplies what the summary shows besides the template: the edition, the list of choices, the
// user's name, the document title and the time. All are fixed, so results don't depend on the
// machine or the clock.
TRStyleSummary::Context context(bool ej) {
    TRStyleSummary::Context c;
    c.ej = ej;
    c.yakuModeList = yakuModeList();
    c.fullName = QStringLiteral("Ada Lovelace");
    c.documentTitle = QStringLiteral("report.txt");
    // A fixed time makes the automatic date predictable. Its single-digit month, day, hour, minute
    // and second also show that each is padded to two digits.
    c.now = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    return c;
}

// One expectation about one cell: the change prepares the template, while table, zero-based row
// and column name address the cell. The name is what a failure message shows, so it should tell
// the cases apart.
struct CellCase {
    const char* name;
    bool ej;
    std::function<void(wb::PlistDict&)> change;
    TRStyleSummary::Table table;
    int row;
    const char* column;
    // A function rather than a string, so the lookup happens in the loop, beside the cell it is
    // compared with.
    std::function<QString()> expected;
};

}  // namespace

// Covers single cells of both editions. To add a case, append an entry to the table; each one gets
// its own template copy, so the order of entries doesn't matter.
TEST(StyleSummary, EveryTableShowsTheTemplatesSettings) {
    using T = TRStyleSummary;
    // For cells whose text doesn't come from the template's settings, such as option labels, group
    // headings and source words.
    const auto none = [](wb::PlistDict&) {};
    // Several entries come in pairs that separate a rule from its neighbour. For "and" on row 10,
    // index 1 shows the user's own text "plus", while index 0 shows the list's item 0 although
    // "plus" is still stored. For "must" on row 8, indexes 40 and -1 both give an empty cell, not
    // the nearest item. A group heading stands only on the first row of its group, so row 0 has
    // one and row 1 is empty.
    const CellCase cases[] = {
        // Translation method, English to Japanese: label and mark of each option.
        {"polite label", true, none, T::TranslationMethod, 3, "Setting", [] { return styleText("PoliteTranslation"); }},
        {"polite on", true, [](auto& d) { set(d, "TRTranslateEJ", "TRDesumasu", true); }, T::TranslationMethod, 3,
         "Value", on},
        {"polite off", true, [](auto& d) { set(d, "TRTranslateEJ", "TRDesumasu", false); }, T::TranslationMethod, 3,
         "Value", off},
        {"memory option", true, [](auto& d) { set(d, "TRTranslateEJ", "TROptionTranWithTM", false); },
         T::TranslationMethod, 7, "Value", off},
        // Specification: the chosen item, the user's own text, the groups and the words.
        {"can, item 1", true, [](auto& d) { set(d, "TRTranslateEJ", "TRCanTran", 1); }, T::Specification, 0, "Tran",
         [] { return choice("TRCanTran", 1); }},
        {"and, user's own", true,
         [](auto& d) {
             set(d, "TRTranslateEJ", "TRAnd_N_Tran", 1);
             set(d, "TRTranslateEJ", "TRAnd_N_Tran_Text", "plus");
         },
         T::Specification, 10, "Tran", [] { return QStringLiteral("plus"); }},
        {"and, not user's own", true,
         [](auto& d) {
             set(d, "TRTranslateEJ", "TRAnd_N_Tran", 0);
             set(d, "TRTranslateEJ", "TRAnd_N_Tran_Text", "plus");
         },
         T::Specification, 10, "Tran", [] { return choice("TRAnd_N_Tran", 0); }},
        {"index outside the list", true, [](auto& d) { set(d, "TRTranslateEJ", "TRMustTran", 40); }, T::Specification,
         8, "Tran", [] { return QString(); }},
        {"negative index", true, [](auto& d) { set(d, "TRTranslateEJ", "TRMustTran", -1); }, T::Specification, 8,
         "Tran", [] { return QString(); }},
        {"group 0", true, none, T::Specification, 0, "Group", [] { return styleText("Auxiliary"); }},
        {"no group on row 1", true, none, T::Specification, 1, "Group", [] { return QString(); }},
        {"group 9", true, none, T::Specification, 9, "Group", [] { return styleText("Conjunction"); }},
        {"group 17", true, none, T::Specification, 17, "Group", [] { return styleText("Preposition"); }},
        {"group 32", true, none, T::Specification, 32, "Group", [] { return styleText("Article/Pronoun"); }},
        {"group 37", true, none, T::Specification, 37, "Group", [] { return styleText("Katakana"); }},
        {"group 39", true, none, T::Specification, 39, "Group", [] { return styleText("Others"); }},
        {"must", true, none, T::Specification, 8, "Word", [] { return QStringLiteral("must"); }},
        {"and (AV)", true, none, T::Specification, 11, "Word",
         [] { return styleText("%@(AV Connection)").replace("%@", "and"); }},
        {"or (D)", true, none, T::Specification, 16, "Word",
         [] { return styleText("%@(D Connection)").replace("%@", "or"); }},
        {"by (V)", true, none, T::Specification, 24, "Word",
         [] { return styleText("%@(V Modifier)").replace("%@", "by"); }},
        {"on (N)", true, none, T::Specification, 31, "Word",
         [] { return styleText("%@(N Modifier)").replace("%@", "on"); }},
        {"one", true, none, T::Specification, 36, "Word", [] { return QStringLiteral("one"); }},
        {"marks", true, none, T::Specification, 43, "Word", [] { return styleText("Mark"); }},
        // Dictionaries of the edition's section, kinds localized by the dictionary pane's table.
        {"dictionary name", true,
         [](auto& d) { set(d, "TRDictionaryEJ", "TRDic00", record("Main", 1, true, "0x00ff0000")); }, T::Dictionary, 0,
         "Name", [] { return QStringLiteral("Main"); }},
        {"system kind", true,
         [](auto& d) { set(d, "TRDictionaryEJ", "TRDic00", record("Main", 1, true, "0x00ff0000")); }, T::Dictionary, 0,
         "Kind", [] { return wb::localizedString("PageLexiconEJ", "SYSDIC"); }},
        {"unknown kind", true,
         [](auto& d) { set(d, "TRDictionaryEJ", "TRDic00", record("Odd", 5, true, "0x00ff0000")); }, T::Dictionary, 0,
         "Kind", [] { return wb::localizedString("PageLexiconEJ", "NONEDIC"); }},
        {"in use", true, [](auto& d) { set(d, "TRDictionaryEJ", "TRDic00", record("Main", 1, true, "0x00ff0000")); },
         T::Dictionary, 0, "Use", [] { return styleText("CheckMark"); }},
        {"not in use", true,
         [](auto& d) { set(d, "TRDictionaryEJ", "TRDic00", record("Main", 3, false, "0x00ff0000")); }, T::Dictionary,
         0, "Use", [] { return QString(); }},
        {"colour mark", true,
         [](auto& d) { set(d, "TRDictionaryEJ", "TRDic00", record("Main", 3, false, "0x00ff0000")); }, T::Dictionary,
         0, "Color", [] { return styleText("BlackSquareMark"); }},
        // Generation methods and search mode.
        {"pattern search off", true, [](auto& d) { set(d, "TRTranslateGenerateMethod", "TRBunkeiChkBtn", false); },
         T::GenerateMethod, 1, "Value", off},
        {"machine on", true, [](auto& d) { set(d, "TRTranslateGenerateMethod", "TRKikaiChkBtn", true); },
         T::GenerateMethod, 3, "Value", on},
        {"ratio 80", true, [](auto& d) { set(d, "TRSearchMode", "TRAgreeRatioSlider", 80); }, T::SearchMode, 5, "Value",
         [] { return styleText("Search %d or more percent").replace("%d", "80"); }},
        {"count", true, [](auto& d) { set(d, "TRSearchMode", "TRDisplayCountEdit", 25); }, T::SearchMode, 4, "Value",
         [] { return QStringLiteral("25"); }},
        {"ignore case on", true, [](auto& d) { set(d, "TRSearchMode", "TRUpperLowerCase", true); }, T::SearchMode, 1,
         "Value", on},
        // Memories: the three kinds and nothing else.
        {"system memory", true,
         [](auto& d) {
             set(d, "TRDataBase", "TRDataBaseItemName00", "shared");
             set(d, "TRDataBase", "TRDataBaseItemKind00", 0);
         },
         T::TransMem, 0, "Kind", [] { return wb::localizedString("Localizable", "DbKindSystem"); }},
        {"write memory", true,
         [](auto& d) {
             set(d, "TRDataBase", "TRDataBaseItemName00", "mine");
             set(d, "TRDataBase", "TRDataBaseItemKind00", 2);
         },
         T::TransMem, 0, "Kind", [] { return wb::localizedString("Localizable", "DbKindUserWrite"); }},
        {"unknown memory kind", true,
         [](auto& d) {
             set(d, "TRDataBase", "TRDataBaseItemName00", "odd");
             set(d, "TRDataBase", "TRDataBaseItemKind00", 7);
         },
         T::TransMem, 0, "Kind", [] { return QString(); }},
        {"memory name", true,
         [](auto& d) {
             set(d, "TRDataBase", "TRDataBaseItemName00", "mine");
             set(d, "TRDataBase", "TRDataBaseItemKind00", 1);
         },
         T::TransMem, 0, "Name", [] { return QStringLiteral("mine"); }},
        // Japanese to English: the options table's rules.
        {"own subject", false,
         [](auto& d) {
             set(d, "TRTranslateJE", "TRNotSubject", 0);
             set(d, "TRTranslateJE", "TRNotSubjectIndex", 0);
             set(d, "TRTranslateJE", "TRNotSubjectString", "one");
         },
         T::TranslationMethod, 0, "Value",
         [] { return styleText("AddSubject") + styleText("(%@)").replace("%@", "one"); }},
        {"listed subject", false,
         [](auto& d) {
             set(d, "TRTranslateJE", "TRNotSubject", 0);
             set(d, "TRTranslateJE", "TRNotSubjectIndex", 2);
             set(d, "TRTranslateJE", "TRNotSubjectArray", wb::PlistArray{"", "I", "you"});
         },
         T::TranslationMethod, 0, "Value",
         [] { return styleText("AddSubject") + styleText("(%@)").replace("%@", "you"); }},
        {"subject index outside", false,
         [](auto& d) {
             set(d, "TRTranslateJE", "TRNotSubject", 0);
             set(d, "TRTranslateJE", "TRNotSubjectIndex", 3);
             set(d, "TRTranslateJE", "TRNotSubjectArray", wb::PlistArray{"", "I", "you"});
         },
         T::TranslationMethod, 0, "Value", [] { return QString(); }},
        {"passive", false, [](auto& d) { set(d, "TRTranslateJE", "TRNotSubject", 1); }, T::TranslationMethod, 0,
         "Value", [] { return styleText("Passivized"); }},
        {"omitted subject", false,
         [](auto& d) {
             set(d, "TRTranslateJE", "TRNotSubject", 3);
             set(d, "TRTranslateJE", "TROmitSubjectArray", wb::PlistArray{"Be/Take", "Am/Take"});
         },
         T::TranslationMethod, 0, "Value",
         [] { return styleText("OmitSubject") + styleText("(%@)").replace("%@", "Am/Take"); }},
        {"object added", false,
         [](auto& d) {
             set(d, "TRTranslateJE", "TRNotObject", true);
             set(d, "TRTranslateJE", "TRNotObjectIndex", 1);
             set(d, "TRTranslateJE", "TRNotObjectArray", wb::PlistArray{"", "it"});
         },
         T::TranslationMethod, 1, "Value",
         [] { return styleText("AddObject") + styleText("(%@)").replace("%@", "it"); }},
        {"no object", false, [](auto& d) { set(d, "TRTranslateJE", "TRNotObject", false); }, T::TranslationMethod, 1,
         "Value", [] { return styleText("NotAddObject"); }},
        {"not in full", false, [](auto& d) { set(d, "TRTranslateJE", "TRDeclarationOfNot", 0); }, T::TranslationMethod,
         2, "Value", [] { return QStringLiteral("is not/cannot"); }},
        {"not contracted", false, [](auto& d) { set(d, "TRTranslateJE", "TRDeclarationOfNot", 1); },
         T::TranslationMethod, 2, "Value", [] { return QStringLiteral("isn't/can't"); }},
        {"-te iru perfect", false, [](auto& d) { set(d, "TRTranslateJE", "TRShiteiru", 2); }, T::TranslationMethod, 3,
         "Value", [] { return styleText("PerfectTranslation"); }},
        {"articles left out", false, [](auto& d) { set(d, "TRTranslateJE", "TREstimateArticle", 1); },
         T::TranslationMethod, 5, "Value", [] { return styleText("ArticleInhibition"); }},
        {"numbers as words", false, [](auto& d) { set(d, "TRTranslateJE", "TRDigitTranType", "spellout"); },
         T::TranslationMethod, 6, "Value", [] { return styleText("spellout"); }},
        {"JE dictionary section", false,
         [](auto& d) { set(d, "TRDictionaryJE", "TRDic00", record("JMain", 2, true, "0x00ff0000")); }, T::Dictionary,
         0, "Kind", [] { return wb::localizedString("PageLexiconJE", "WUSERDIC"); }},
    };
    // Takes the Japanese to English subject as an example. With TRNotSubject 0 and the array "",
    // "I", "you", index 2 shows "you" in brackets after the AddSubject text. Index 0 takes
    // TRNotSubjectString instead, and index 3 lies past the end, so the whole cell is empty,
    // without even the AddSubject text.
    for (const CellCase& c : cases) {
        // Adds the case's name to any failure in this pass. EXPECT_EQ doesn't end the test, so one
        // wrong cell doesn't hide the others.
        SCOPED_TRACE(c.name);
        wb::PlistDict data = shippedStyle();
        c.change(data);
        // Constructed after the change, so the case holds whether the summary copies the data or
        // reads it later.
        const TRStyleSummary summary(data, context(c.ej));
        EXPECT_EQ(summary.cell(c.table, c.row, QString::fromLatin1(c.column)), c.expected());
    }
}

// Separates counts that depend on the template's content, dictionaries and memories, from those
// expected of the edition's option lists.
TEST(StyleSummary, RowCountsFollowTheTemplateAndTheEdition) {
    using T = TRStyleSummary;
    wb::PlistDict data = shippedStyle();
    // Replaces the whole section, so shipped dictionaries can't add to the count. TRDic02 is left
    // out on purpose to make a gap in the numbering.
    data.set("TRDictionaryEJ", wb::PlistDict{{"TRDic00", record("a", 1, true, "0x00000000")},
                                            {"TRDic01", record("b", 3, true, "0x00000000")},
                                            {"TRDic03", record("after a gap", 3, true, "0x00000000")}});
    data.set("TRDataBase", wb::PlistDict{{"TRDataBaseItemName00", "m"}, {"TRDataBaseItemKind00", 2}});
    const TRStyleSummary ej(data, context(true));
    // These counts agree with the highest rows read in the cell cases: row 7 of 8 here, row 43 of
    // 44 in Specification, row 3 of 4 in GenerateMethod and row 5 of 6 in SearchMode. A new option
    // row has to be reflected in both tests.
    EXPECT_EQ(ej.rowCount(T::TranslationMethod), 8);
    EXPECT_EQ(ej.rowCount(T::Specification), 44);
    // Three records are stored but two rows are expected: TRDic00 and TRDic01 count, the missing
    // TRDic02 ends the list, and TRDic03 is not reached.
    EXPECT_EQ(ej.rowCount(T::Dictionary), 2);
    EXPECT_EQ(ej.rowCount(T::GenerateMethod), 4);
    EXPECT_EQ(ej.rowCount(T::SearchMode), 6);
    EXPECT_EQ(ej.rowCount(T::TransMem), 1);
    EXPECT_EQ(ej.cellColor(T::Dictionary, 0, "Color"), QColor(Qt::black));
    const TRStyleSummary je(data, context(false));
    // The same data gives no specification rows in this edition, so the table depends on the
    // context's ej flag and not only on the template.
    EXPECT_EQ(je.rowCount(T::Specification), 0);
    // Without style data nothing is shown.
    const TRStyleSummary empty(std::nullopt, context(true));
    // The context is still complete here, so the empty tables follow from the absent style alone.
    for (T::Table t : {T::TranslationMethod, T::Specification, T::Dictionary, T::GenerateMethod, T::SearchMode, T::TransMem})
        EXPECT_EQ(empty.rowCount(t), 0);
    // The context does hold a full name, yet no author is shown without style data.
    EXPECT_EQ(empty.regInfoAuthor(), QString());
    EXPECT_EQ(empty.acronym(), QString());
}

// Reads the fields twice from one dictionary. Entries that the second round doesn't overwrite keep
// their values from the first.
TEST(StyleSummary, TheSummaryFieldsFollowTheirSwitches) {
    wb::PlistDict data = shippedStyle();
    set(data, "TRTranslateEJ", "TRAcronymTran", 1);
    set(data, "TRDictionaryEJ", "TRLearn", false);
    set(data, "TRDictionaryEJ", "TRLearnDicColor", "0x000000ff");
    set(data, "TRSearchMode", "TRTranslateChkBtn", true);
    set(data, "TRSearchMode", "TRRegistInfoChkBtn", false);
    set(data, "TRRegistInfo", "TRMakePersonChkBtn", true);
    set(data, "TRRegistInfo", "TRMakePersonEdit", "stored name");
    set(data, "TRRegistInfo", "TRDateChkBtn", false);
    set(data, "TRRegistInfo", "TRDateEdit", "2001/02/03 04:05:06");
    set(data, "TRRegistInfo", "TRDocNameChkBtn", true);
    set(data, "TRRegistInfo", "TRCommentEdit", "two\nlines");
    set(data, "TRRegistInfo", "TRTransFlagMatrix", 1);
    set(data, "TRRegistInfo", "TRRegistConfirmChkBtn", true);
    set(data, "TRRegistInfo", "TRAutoCloseDocRegistChkBtn", false);
    const TRStyleSummary s(data, context(true));
    EXPECT_EQ(s.acronym(), choice("TRAcronymTran", 1));
    EXPECT_EQ(s.useLearnDict(), off());
    // Only the lowest byte of "0x000000ff" is set, which gives pure blue.
    EXPECT_EQ(s.learnDictColor(), QColor(0, 0, 255));
    EXPECT_EQ(s.searchResultTranFlag(), styleText("ShowResult"));
    EXPECT_EQ(s.searchResultRegInfoFlag(), styleText("NotShowResult"));
    // With its switch on, the author comes from the context and the stored name is ignored. Both
    // are present and different, so a mix-up would show.
    EXPECT_EQ(s.regInfoAuthor(), "Ada Lovelace");
    EXPECT_EQ(s.regInfoAuthorAutoFlag(), on());
    // With the switch off, the stored text is shown as it stands and the context's time is not
    // used.
    EXPECT_EQ(s.regInfoDate(), "2001/02/03 04:05:06");
    EXPECT_EQ(s.regInfoDateAutoFlag(), off());
    EXPECT_EQ(s.regInfoDocumentName(), "report.txt");
    EXPECT_EQ(s.regInfoComment(), "two\nlines");
    EXPECT_EQ(s.regInfoTranFlag(), styleText("HumanTranslationFlag"));
    // The stored flag is shown without inversion: true gives the on() mark.
    EXPECT_EQ(s.regInfoHideConfirmation(), on());
    EXPECT_EQ(s.regInfoAutoRegistOnClose(), off());

    // The other side of each switch, and an acronym index outside its list.
    set(data, "TRTranslateEJ", "TRAcronymTran", 9);
    set(data, "TRRegistInfo", "TRMakePersonChkBtn", false);
    set(data, "TRRegistInfo", "TRDateChkBtn", true);
    set(data, "TRRegistInfo", "TRDocNameChkBtn", false);
    set(data, "TRRegistInfo", "TRDocNameEdit", "stored document");
    set(data, "TRRegistInfo", "TRTransFlagMatrix", 2);
    // A new summary is built for the second round, and the first is not read again after the data
    // changed.
    const TRStyleSummary t(data, context(true));
    // Index 9 lies outside the acronym list and gives an empty string, the same rule as for the
    // Specification cells.
    EXPECT_EQ(t.acronym(), QString());
    EXPECT_EQ(t.regInfoAuthor(), "stored name");
    // The stored date is still in the data, but the switch is now on, so the context's time is
    // formatted in the same layout as the stored text.
    EXPECT_EQ(t.regInfoDate(), "2026/03/04 05:06:07");
    EXPECT_EQ(t.regInfoDocumentName(), "stored document");
    EXPECT_EQ(t.regInfoTranFlag(), styleText("MachineTranslationFlag"));
}
