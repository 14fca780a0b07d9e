/*
 * Runs the inflection fields against an in-memory dialog and a small irregular list written for
 * each test. SetDefault fills the fields from the engine's regular forms and the list, GetSetting
 * turns the fields into the notation that follows the part of speech in a source line, and
 * ParseSrcStr reads such a line back into the fields. The views take word and fields from the
 * dialog, so each check builds on what the previous step left there. Kind 1 is a noun, 2 a verb, 3
 * an adjective or adverb, and 0 has no inflection.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "wb/dictionary/inflects.h"
#include "wb/dictionary/irreg_writer.h"

namespace {

// Stands in for the dialog. The views read and write the same public members that the tests set
// and inspect, so one array serves as both input and result.
class FakeDialog : public InflectsDialog {
public:
    std::string word;
    int slot = 2;
    std::string fields[4];
    std::string folder;
    std::vector<int> errors;
    std::string GetECWord() override { return word; }
    int CurSubView() override { return slot; }
    void SetCurPosCode(int) override {}
    std::string InfEditText(int i) override { return fields[i]; }
    void SetInfEditText(int i, const std::string& t) override { fields[i] = t; }
    void SrvErrMessage(int code, int, int, int) override { errors.push_back(code); }
    std::string SysFolderPath() override { return folder; }
    // Starts as "-", neither empty nor a real label, so a field that is never laid out would be
    // noticed.
    std::string labels[4] = {"-", "-", "-", "-"};
    bool enabled[4] = {true, true, true, true};
    void ShowInfEdit(int i, const std::string& l) override { labels[i] = l; }
    void EnableInfEdit(int i, bool on) override { enabled[i] = on; }
    std::vector<std::string> shown(int n) const { return std::vector<std::string>(fields, fields + n); }
};

class Inflects : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string; the folder member then
        // takes a copy of the result.
        std::string t = (std::filesystem::temp_directory_path() / "wb-inflects-XXXXXX").string();
        dialog.folder = ::mkdtemp(t.data());
        // A key is the part-of-speech letter followed by the word, and its forms stand in field
        // order. "shine" has just two of the four verb forms, which tests a partly filled entry.
        ASSERT_EQ(writeIrregFiles(dialog.folder + "/irreg.skx", dialog.folder + "/irreg.skd",
                                  {{"Vgive", {"gave", "given", "gives", "giving"}},
                                   {"Vgo", {"went", "gone", "goes", "going"}},
                                   {"Vshine", {"shone", "shone"}},
                                   {"Nchild", {"children"}},
                                   {"Dwell", {"better", "best"}}}),
                  0);
    }
    void TearDown() override { std::filesystem::remove_all(dialog.folder); }
    FakeDialog dialog;
};

TEST(ConjList, KindsAndRoom) {
    char out[128];
    unsigned size = sizeof out;
    ASSERT_EQ(GetConjList(2, "stop", &size, out), 5);
    std::vector<std::string> forms;
    // The forms lie one after another, each with its terminating zero: "stop" takes bytes 0 to 4,
    // so the next form starts at 5.
    for (const char* p = out; forms.size() < 5; p += std::strlen(p) + 1) forms.emplace_back(p);
    EXPECT_EQ(forms, (std::vector<std::string>{"stop", "stopped", "stopped", "stops", "stopping"}));
    EXPECT_EQ(GetConjList(5, "stop", &size, out), 0);
    EXPECT_EQ(GetConjList(3, "big", &size, out), 3);
    EXPECT_EQ(GetConjList(1, "box", &size, out), 2);
    // "box" and its zero take four bytes, so the plural starts at offset 4.
    EXPECT_STREQ(out + 4, "boxes");
    // "box" and "boxes" need 4 + 6 = 10 bytes with their zeros, so a size of 8 is refused with
    // -1002.
    size = 8;
    EXPECT_EQ(GetConjList(1, "box", &size, out), -1002);
    // Forms of a long word use its first 104 bytes.
    const std::string longWord(200, 'a');
    // 512 bytes would hold both forms even if the 200 letters were copied whole, so the length of
    // 104 below comes from the cut and not from lack of room.
    size = sizeof out * 4;
    std::vector<char> big(size);
    ASSERT_EQ(GetConjList(1, longWord.c_str(), &size, big.data()), 2);
    EXPECT_EQ(std::strlen(big.data()), 104u);
}

TEST_F(Inflects, DefaultsFromTheEngineAndTheIrregularList) {
    TInflectsView verb(&dialog, 2);
    dialog.word = "give up";
    ASSERT_TRUE(verb.SetDefault());
    // The defaults are the engine's forms of the whole phrase; the fields show the listed ones.
    EXPECT_EQ(verb.options()[2], "gives up");
    EXPECT_EQ(dialog.shown(4), (std::vector<std::string>{"gave up", "given up", "gives up", "giving up"}));
    dialog.word = "shine";
    ASSERT_TRUE(verb.SetDefault());
    // The two forms missing from the entry leave their fields empty; they are neither filled with
    // regular forms nor left over from "give up".
    EXPECT_EQ(dialog.shown(4), (std::vector<std::string>{"shone", "shone", "", ""}));
    dialog.word = "walk";
    ASSERT_TRUE(verb.SetDefault());
    EXPECT_EQ(dialog.shown(4), (std::vector<std::string>{"walked", "walked", "walks", "walking"}));

    TInflectsView adjective(&dialog, 3);
    dialog.word = "well";  // not listed under A: found under D
    ASSERT_TRUE(adjective.SetDefault());
    EXPECT_EQ(dialog.shown(2), (std::vector<std::string>{"better", "best"}));
    dialog.word = "beautiful";  // a long adjective: more and most
    ASSERT_TRUE(adjective.SetDefault());
    EXPECT_EQ(dialog.shown(2), (std::vector<std::string>{"more beautiful", "most beautiful"}));
    // Starts with a marker so that the expected text must have been written by GetSetting. Both
    // fields equal their defaults, which the notation shortens to "*".
    std::string notation = "unset";
    ASSERT_TRUE(adjective.GetSetting(notation));
    EXPECT_EQ(notation, ",*");
    dialog.word = "ice cold";
    ASSERT_TRUE(adjective.SetDefault());
    // An adjective of two words gets no regular forms at all.
    EXPECT_EQ(adjective.options()[0], "");
    EXPECT_EQ(adjective.options()[1], "");
    dialog.word = "";
    EXPECT_FALSE(adjective.SetDefault());
    TInflectsView none(&dialog, 0);
    EXPECT_FALSE(none.SetDefault());
    // Three characters in six bytes: the labels are in a two-byte encoding, where UTF-8 would need
    // nine.
    EXPECT_EQ(TInflectsView::label(2, 3).size(), 6u);  // "進行形"
    EXPECT_EQ(TInflectsView::label(5, 0), "");
}

TEST_F(Inflects, ReadingAndWritingTheNotation) {
    TInflectsView verb(&dialog, 2);
    dialog.word = "go";
    ASSERT_TRUE(verb.SetDefault());  // defaults goed, goed, goes, going; fields went, gone, ...
    std::string out;
    ASSERT_TRUE(verb.GetSetting(out));
    // One digit stands for each field: 9 for a form that differs from the engine's default and is
    // spelled out, 0 for one that equals it. "went" and "gone" differ from "goed", while "goes"
    // and "going" match, hence 9900 and two forms.
    EXPECT_EQ(out, ",9900,went,gone");
    // Reading the defaults.
    for (const char* line : {"go(v,0000):x", "go(v,*):x", "go(v):x"}) {
        // Reading defaults brings back the engine's "goed", not the listed "went", because the
        // notation is measured against the engine's forms alone.
        ASSERT_TRUE(verb.ParseSrcStr(line)) << line;
        EXPECT_EQ(dialog.shown(4), (std::vector<std::string>{"goed", "goed", "goes", "going"})) << line;
    }
    // Forms are handed out to the 9 digits in order: "went" goes to the first field and "goes" to
    // the third, while the other two take their defaults.
    ASSERT_TRUE(verb.ParseSrcStr("go(v,9090,went,goes):x"));
    EXPECT_EQ(dialog.shown(4), (std::vector<std::string>{"went", "goed", "goes", "going"}));
    ASSERT_TRUE(verb.GetSetting(out));
    EXPECT_EQ(out, ",9000,went");  // the third field equals its default
    // A form with a comma is escaped and read back whole.
    dialog.fields[0] = "went, quickly";
    // A bare comma separates forms, so one inside a form gets a backslash; without it "went,
    // quickly" would be read back as two forms.
    ASSERT_TRUE(verb.GetSetting(out));
    EXPECT_EQ(out, ",9000,went\\, quickly");
    ASSERT_TRUE(verb.ParseSrcStr("go(v" + out + "):x"));
    EXPECT_EQ(dialog.fields[0], "went, quickly");
    // Refused notations, and a "9" without its form.
    for (const char* line : {"go(vt,*):x", "go(vi):x", "go(v:x", "go(v,9900):x", "go(v,99):x", "go(v,9):x"}) {
        // Kept to show that a refused line leaves the field as it was.
        const std::string before = dialog.fields[0];
        EXPECT_FALSE(verb.ParseSrcStr(line)) << line;
        EXPECT_EQ(dialog.fields[0], before) << line;
    }

    TInflectsView noun(&dialog, 1);
    dialog.word = "child";
    ASSERT_TRUE(noun.SetDefault());
    EXPECT_EQ(dialog.fields[0], "children");
    ASSERT_TRUE(noun.GetSetting(out));
    // The regular plural is "childs", so "children" has to be spelled out, whereas "childs" itself
    // becomes "*" below.
    EXPECT_EQ(out, ",9,children");
    dialog.fields[0] = "childs";
    ASSERT_TRUE(noun.GetSetting(out));
    EXPECT_EQ(out, ",*");
    dialog.fields[0] = "";
    ASSERT_TRUE(noun.GetSetting(out));
    // An empty field means there is no plural, and the notation is left out altogether.
    EXPECT_EQ(out, "");
    EXPECT_FALSE(noun.ParseSrcStr("child(n,s):x"));
    EXPECT_FALSE(noun.ParseSrcStr("child(n,p):x"));
    dialog.fields[0] = "x";
    // For a noun the missing notation clears the field, unlike a verb, where "go(v)" stands for
    // the defaults.
    ASSERT_TRUE(noun.ParseSrcStr("child(n):x"));
    EXPECT_EQ(dialog.fields[0], "");
    ASSERT_TRUE(noun.ParseSrcStr("child(n,9,children):x"));
    EXPECT_EQ(dialog.fields[0], "children");

    TInflectsView adjective(&dialog, 3);
    dialog.word = "big";
    ASSERT_TRUE(adjective.SetDefault());
    ASSERT_TRUE(adjective.GetSetting(out));
    EXPECT_EQ(out, ",*");
    dialog.fields[0] = dialog.fields[1] = "big";
    ASSERT_TRUE(adjective.GetSetting(out));
    // Forms that are both the headword itself count as no comparison, so nothing is written;
    // reading "big(a)" then leaves both fields empty.
    EXPECT_EQ(out, "");
    ASSERT_TRUE(adjective.ParseSrcStr("big(a):x"));
    EXPECT_EQ(dialog.shown(2), (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(adjective.ParseSrcStr("big(a,9):x"));  // too short for two flags
    TInflectsView other(&dialog, 0);
    // Without inflection a line is accepted as it stands, but there is no notation to give back.
    EXPECT_TRUE(other.ParseSrcStr("in(prep):x"));
    EXPECT_FALSE(other.GetSetting(out));
}

// Each slot lays the four fields out with its labels (an empty one takes the field away);
// enabling touches only the fields the kind uses; the texts stay.
TEST_F(Inflects, LayoutAndEnablingFollowTheSlotAndTheKind) {
    // The slot chooses the labels and the kind chooses the fields; "labelled" is how many leading
    // fields the pair uses.
    struct Case {
        int slot;
        int kind;
        int labelled;
    } cases[] = {{1, 1, 1}, {2, 2, 4}, {3, 3, 2}, {4, 3, 2}, {5, 0, 0}, {7, 0, 0}};
    for (const Case& c : cases) {
        dialog.slot = c.slot;
        for (auto& f : dialog.fields) f = "typed";
        TInflectsView view(&dialog, c.kind);
        EXPECT_TRUE(view.ShowWindow(true));
        view.SetEnable(false);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(dialog.labels[i].empty(), i >= c.labelled) << c.slot << " " << i;
            EXPECT_EQ(dialog.labels[i], TInflectsView::label(c.slot, i));
            // Disabling reaches the first "labelled" fields only, so those after them are still
            // enabled.
            EXPECT_EQ(dialog.enabled[i], i >= c.labelled) << c.slot << " " << i;
            EXPECT_EQ(dialog.fields[i], "typed");
        }
        // Enabling again also resets the shared dialog for the next case.
        view.SetEnable(true);
        for (bool on : dialog.enabled) EXPECT_TRUE(on);
    }
}

}  // namespace
