/*
 * Checks the DTD side of the parser from the memory arena up: declarations, content models,
 * entities, keywords, page prologs, limits on what a DTD may make the parser do, and the Shift-JIS
 * text helpers. Many tests write a small DTD to a temporary folder, hand it to a new CSgmlCtrl
 * through parseDtds or parseOne, and then look up elements and entities in that controller. Tests
 * of page prologs call parse with kParseDtd directly and set g_inst_dtd first, since they read
 * doc_pos, doctype or the line number afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "arena.h"
#include "decl.h"
#include "sgml_ctrl.h"
#include "tag_table.h"
#include "temp_dir.h"

using namespace fendrel;

namespace {

// The callback's reports, in order.
void record(CSgmlCtrl::SGML_Error code, void* data) {
    // data has to be the address of the std::vector<int> that was passed to parse; the code is
    // kept as an int for comparing.
    static_cast<std::vector<int>*>(data)->push_back(code);
}

// Parses DTD files (and a page's prolog when page is given) into ctrl; answers the reports.
std::vector<int> parseDtds(CSgmlCtrl& ctrl, const std::vector<std::string>& dtds,
                           const std::string& page = {}) {
    // The file set keeps pointers into page and dtds, which the caller's strings hold alive
    // through the parse. An empty page leaves the document null, so that DTDs alone are read.
    SGMLFileSet files;
    files.document = page.empty() ? nullptr : page.c_str();
    // The bound keeps the index within 0 to 15; names past it are dropped here without a word.
    for (std::size_t i = 0; i < dtds.size() && i < 16; ++i) files.dtd[i] = dtds[i].c_str();
    std::vector<int> reports;
    // Messages are silent unless SGML_VERBOSE is set in the environment, to whatever value.
    ctrl.errors.quiet = getenv("SGML_VERBOSE") == nullptr;
    EXPECT_EQ(ctrl.parse(files, record, &reports, false), 0);
    return reports;
}

// A null previous asks what may come first in the element, a name asks what may follow it. The
// names are copied into strings so that the lists compare by text.
std::vector<std::string> nextTags(const CSgmlElement* element, const char* previous) {
    CStrPtrContainer next;
    element->find_next_tag(next, previous);
    return {next.names().begin(), next.names().end()};
}

using Names = std::vector<std::string>;

}  // namespace

TEST(SgmlArena, PoolsAlignAndReleaseAlone) {
    YYMemMgr arena;
    // A request of 5000 bytes gets a block of its own, no larger than rounding up to the alignment
    // makes it.
    void* big = arena.allocate(5000, kPoolDtd);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(arena.blockCount(kPoolDtd), 1u);
    EXPECT_GE(arena.blockBytes(kPoolDtd), 5000u);
    EXPECT_LT(arena.blockBytes(kPoolDtd), 5000u + alignof(std::max_align_t));
    // Small requests share a block and every record is aligned for any type.
    char* a = static_cast<char*>(arena.allocate(3, kPoolNames));
    char* b = static_cast<char*>(arena.allocate(3, kPoolNames));
    // Three bytes are rounded up to one alignment unit: where that is 16, b lies 16 bytes after a
    // and 13 of them are padding.
    EXPECT_EQ(b - a, static_cast<long>(alignof(std::max_align_t)));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
    EXPECT_EQ(a[0], 0);
    arena.allocate(1, kPoolTags);
    // Pools are freed one at a time: the names and tags keep their blocks.
    arena.release(kPoolDtd);
    EXPECT_EQ(arena.blockCount(kPoolDtd), 0u);
    EXPECT_EQ(arena.blockCount(kPoolNames), 1u);
    EXPECT_EQ(arena.blockCount(kPoolTags), 1u);
    EXPECT_NE(arena.allocate(8, kPoolDtd), nullptr);
    // A released pool can be used again, and a small request brings a block of the standard size,
    // not one of the earlier 5000 bytes.
    EXPECT_EQ(arena.blockBytes(kPoolDtd), YYMemMgr::kBlockSize);
}

TEST(SgmlDecl, ElementsNamesAndModels) {
    TempDir dir;
    std::string dtd = dir.write("t.dtd",
                                "<!ELEMENT TITLE - - (#PCDATA)>\n"
                                "<!ELEMENT (A|B|A2) - O (#PCDATA)>\n"
                                "<!ELEMENT (B|C) - - EMPTY>\n"
                                "<!ELEMENT D EMPTY>\n"
                                "<!ELEMENT S1 - - (A?, B, C*)>\n"
                                "<!ELEMENT S2 - - (A | B | C)>\n"
                                "<!ELEMENT S3 - - (A, (B | C))*>\n"
                                "<!ELEMENT S4 - - ((A, B) | C)>\n"
                                "<!ELEMENT S5 - - (A, B) -(D) +(C)>\n");
    CSgmlCtrl ctrl;
    // B is declared twice and still nothing is reported.
    EXPECT_TRUE(parseDtds(ctrl, {dtd}).empty());
    CSgmlElement* title = ctrl.elements.find("title");
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->name, "TITLE");
    // Names are stored once without regard to case, so setting "title" gives back the address of
    // "TITLE". Stored names can then be compared by address.
    EXPECT_EQ(ctrl.names.set("title"), title->name) << "the form stored first answers";
    EXPECT_EQ(title->stago, '-');
    EXPECT_EQ(title->etago, '-');
    CSgmlElement* a = ctrl.elements.find("A");
    CSgmlElement* a2 = ctrl.elements.find("a2");
    ASSERT_TRUE(a && a2 && ctrl.elements.find("B"));
    // The same object, not an equal copy: what changes it for one element changes it for the
    // group.
    EXPECT_EQ(a->model, a2->model) << "a group shares one content";
    // The O of the DTD is kept in lower case; the 0 expected for D below means that its
    // declaration had no tag marks.
    EXPECT_EQ(a->etago, 'o');
    EXPECT_EQ(ctrl.elements.find("C"), nullptr) << "a later declaration of B stops the group";
    CSgmlElement* d = ctrl.elements.find("D");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->stago, 0);
    EXPECT_EQ(d->declared, kConEmpty);
    EXPECT_TRUE(nextTags(d, nullptr).empty());

    CSgmlElement* s1 = ctrl.elements.find("S1");
    // An optional first member lets the second come first as well.
    EXPECT_EQ(nextTags(s1, nullptr), (Names{"A", "B"}));
    // In (A?, B, C*) the step after A is B alone; after B it is C, and C may follow itself because
    // of its star.
    EXPECT_EQ(nextTags(s1, "A"), Names{"B"});
    EXPECT_EQ(nextTags(s1, "B"), Names{"C"});
    EXPECT_EQ(nextTags(s1, "c"), Names{"C"});
    EXPECT_TRUE(s1->modelIndex.sequence);
    CSgmlElement* s2 = ctrl.elements.find("S2");
    EXPECT_EQ(nextTags(s2, nullptr), (Names{"A", "B", "C"}));
    // In a choice the members other than the previous one are given, though (A | B | C) has no
    // repeat.
    EXPECT_EQ(nextTags(s2, "A"), (Names{"B", "C"}));
    EXPECT_FALSE(s2->modelIndex.sequence);
    CSgmlElement* s3 = ctrl.elements.find("S3");
    EXPECT_EQ(nextTags(s3, "A"), (Names{"B", "C"}));
    // After the last member of (A, (B | C))* the list is empty: the outer star does not lead back
    // to A here.
    EXPECT_TRUE(nextTags(s3, "C").empty());
    // A comma in an inner group is enough to set sequence.
    EXPECT_TRUE(ctrl.elements.find("S4")->modelIndex.sequence);
    EXPECT_EQ(nextTags(ctrl.elements.find("S4"), nullptr), (Names{"A", "C"}));
    CSgmlElement* s5 = ctrl.elements.find("S5");
    // Inclusions and exclusions are kept in lists of their own and do not enter the index of the
    // model.
    EXPECT_NE(s5->inclusions.find("C"), nullptr);
    EXPECT_NE(s5->exclusions.find("d"), nullptr);
    EXPECT_EQ(s5->modelIndex.find("C"), nullptr);
    EXPECT_STREQ(ctrl.names.set("9x"), "9x");
}

TEST(SgmlDecl, ModelMembersAreFoundByStoredNameAndByText) {
    // Members are found by the store's address of a name, by text in any case, and a keyword
    // (#PCDATA, never stored as a name) also by a name that a page stores after the index was
    // made; each lookup gives the first occurrence.
    TempDir dir;
    std::string dtd = dir.write("m.dtd", "<!ELEMENT M - - (A | (B, A) | #PCDATA)*>\n"
                                         "<!ELEMENT (A|B) - - EMPTY>\n");
    CSgmlCtrl ctrl;
    EXPECT_TRUE(parseDtds(ctrl, {dtd}).empty());
    const CModelindex& index = ctrl.elements.find("M")->modelIndex;
    // A occurs twice in (A | (B, A) | #PCDATA)*; this is the one that later lookups are compared
    // with.
    const SGML_GROUP* a = index.find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), ctrl.names.find("a")) << "the member's name is the stored one";
    const char* pcdata = ctrl.names.set("#pcdata");  // a tag of that name, stored after the index
    // findStored has to be given an address from the name store, so those rows take theirs from
    // ctrl.names; find takes text from anywhere. "zz" is stored but no member of the model, and
    // gives null as C does.
    struct Case {
        const char* name;
        bool stored;
        const char* member;  // null: none
    } cases[] = {
        {"A", false, "A"},        {"a", false, "A"},      {ctrl.names.find("A"), true, "A"},
        {"b", false, "B"},        {ctrl.names.find("B"), true, "B"},
        {"#PCDATA", false, "#PCDATA"}, {"#pcdata", false, "#PCDATA"}, {pcdata, true, "#PCDATA"},
        {"C", false, nullptr},    {ctrl.names.set("zz"), true, nullptr},
    };
    for (const Case& c : cases) {
        const SGML_GROUP* found = c.stored ? index.findStored(c.name) : index.find(c.name);
        if (!c.member) {
            EXPECT_EQ(found, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_STREQ(found->text(), c.member) << c.name;
        if (std::strcmp(c.member, "A") == 0) {
            // Compared by address, since the second A has the same text.
            EXPECT_EQ(found, a) << "the first A: " << c.name;
        }
    }
}

TEST(SgmlDecl, EntitiesAndLiterals) {
    TempDir dir;
    std::string dtd = dir.write("e.dtd",
                                "<!ENTITY % ent \"a | b\">\n"
                                "<!ENTITY % ent \"later\">\n"
                                "<!ENTITY % both '(%ent;) | %missing; | c'>\n"
                                "<!ENTITY amp CDATA \"&#38;\" -- general -->\n"
                                "<!ENTITY % ext SYSTEM \"x.ent\">\n"
                                "<!ELEMENT E - - (%ent;)*>\n");
    CSgmlCtrl ctrl;
    // No report comes for the second declaration of ent, which is dropped, nor for %missing;,
    // which stays in the literal as written.
    std::vector<int> reports = parseDtds(ctrl, {dtd});
    EXPECT_TRUE(reports.empty());
    ENTTXT_TYPE type = kEntNone;
    // The reference may lack its semicolon, end in a line end or differ in case.
    for (const char* reference : {"%ent;", "%ent", "%ENT;", "%ent\n"}) {
        EXPECT_STREQ(ctrl.entities.find_param_lit(reference, &type), "a | b") << reference;
        EXPECT_EQ(type, kEntInternal);
    }
    // Given a type in place of an address, the call filters: an entity of another type gives null,
    // as %ext; does below. In the value of both, %ent; is already replaced.
    EXPECT_STREQ(ctrl.entities.find_param_lit("%both;", kEntInternal), "(a | b) | %missing; | c");
    EXPECT_EQ(ctrl.entities.find_param_lit("%amp;", &type), nullptr) << "general entities";
    EXPECT_NE(ctrl.entities.find(kEntGeneral, "amp"), nullptr);
    // For an external entity the literal is its system identifier, not the text of the file.
    EXPECT_STREQ(ctrl.entities.find_param_lit("%ext;", kEntExternal), "x.ent");
    EXPECT_EQ(ctrl.entities.find_param_lit("%ext;", kEntInternal), nullptr);
    CSgmlElement* e = ctrl.elements.find("E");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(nextTags(e, nullptr), (Names{"a", "b"}));
    EXPECT_EQ(nextTags(e, "b"), (Names{"a", "b"}));
}

// The look-ups differ in what an unknown word gives: sgm_kwtoken takes it for a name and answers
// kDtdName, while sgm_rnitoken and sgm_mdtoken answer kDtdOther.
TEST(SgmlDtd, KeywordLookUp) {
    EXPECT_EQ(sgm_kwtoken("ANY"), 289);
    EXPECT_EQ(sgm_kwtoken("USELINK"), 328);
    EXPECT_EQ(sgm_kwtoken("DOCTYPE"), kDtdName) << "a keyword of another column";
    EXPECT_EQ(sgm_kwtoken("HTML"), kDtdName);
    EXPECT_EQ(sgm_rnitoken("#PCDATA"), 337);
    EXPECT_EQ(sgm_rnitoken("#ANY"), kDtdOther);
    EXPECT_EQ(sgm_mdtoken("element"), 345);
    EXPECT_EQ(sgm_mdtoken("USEMAP"), 353);
    EXPECT_EQ(sgm_mdtoken(std::string(32, 'A').c_str()), kDtdOther);
    EXPECT_EQ(get_kwtoken("", 0, false), kDtdOther);
    EXPECT_EQ(get_kwtoken("123", 1, true), kDtdOther);
}

TEST(SgmlDtd, PrologFindsWhereTheInstanceStarts) {
    TempDir dir;
    // docPos is the byte where the instance starts. In the second page the blanks take 3 bytes,
    // the comment 10, the line end 1 and the instruction 9, so <html> is at 23. It is -1 when the
    // page ends within the prolog, and doctype keeps the spelling of the page or stays empty.
    struct Case {
        std::string page;
        long docPos;
        const char* doctype;
    } cases[] = {
        {"<p>Hello", 0, ""},
        {"  \n<!-- c -->\n<?xml x?><html>", 23, ""},
        {"<!DOCTYPE html>\n<html>", 16, "html"},
        {"<!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"\n \"http://x/strict.dtd\">\r\n<HTML>",
         75, "HTML"},
        {"<!DOCTYPE x [ <!ELEMENT x - - (#PCDATA)> <!ENTITY % e \"y\"> ]>\nText", 62, "x"},
        {"<!-- only a comment -->", -1, ""},
    };
    for (const Case& c : cases) {
        CSgmlCtrl ctrl;
        std::string page = dir.write("p.htm", c.page);
        // Tells the parser that the file is a page, whose prolog ends where the instance begins;
        // it has to be set before parse.
        ctrl.g_inst_dtd = true;
        ctrl.errors.quiet = true;
        EXPECT_EQ(ctrl.parse(CSgmlCtrl::kParseDtd, page.c_str(), 0), 0);
        EXPECT_EQ(ctrl.doc_pos, c.docPos) << c.page;
        EXPECT_STREQ(ctrl.doctype, c.doctype) << c.page;
    }
    CSgmlCtrl ctrl;
    std::string page = dir.write("q.htm", "<!DOCTYPE x SYSTEM \"/etc/passwd\" [<!ELEMENT y - - EMPTY>]><x>");
    ctrl.g_inst_dtd = true;
    ctrl.errors.quiet = true;
    ctrl.running = false;
    EXPECT_EQ(ctrl.parse(CSgmlCtrl::kParseDtd, page.c_str(), 0), 0);
    // The system identifier is recorded as written, and the declarations between the brackets are
    // read as well.
    EXPECT_STREQ(ctrl.doctypeId, "/etc/passwd");
    EXPECT_NE(ctrl.elements.find("y"), nullptr);
}

TEST(SgmlDtd, SyntaxErrorsDiscardDeclarationsButKeepTheTagTables) {
    TempDir dir;
    std::string good = dir.write("good.dtd", "<!ELEMENT P - O (#PCDATA)>\n<!ENTITY % x \"y\">\n");
    std::string bad = dir.write("bad.dtd", "<!ELEMENT Q - - (#PCDATA)>\n<!ELEMENT>\n");
    std::string log = dir.path("parse.log");
    CSgmlCtrl ctrl;
    // The strings returned by write live to the end of this statement, which is long enough for
    // the call.
    ctrl.elements.set_ext_tagtbl(dir.write("t.tbl", "<b></b>\n").c_str(),
                                 dir.write("i.tbl", "script\n").c_str());
    SGMLFileSet files;
    files.dtd[0] = good.c_str();
    files.dtd[1] = bad.c_str();
    files.errorLog = log.c_str();
    std::vector<int> reports;
    EXPECT_EQ(ctrl.parse(files, record, &reports, false), 0);
    // One report stands for the whole pass, and the mistake in bad.dtd also discards P and x,
    // which good.dtd declared correctly.
    EXPECT_EQ(reports, std::vector<int>{CSgmlCtrl::kSyntaxErrors});
    EXPECT_EQ(ctrl.elements.find("P"), nullptr);
    EXPECT_EQ(ctrl.elements.find("Q"), nullptr);
    EXPECT_EQ(ctrl.entities.find(kEntParameter, "x"), nullptr);
    ASSERT_NE(ctrl.elements.translateTable(), nullptr);
    // The tables are not part of a DTD, so they outlive the discard. The entry "<b></b>" is found
    // as B.
    EXPECT_EQ(ctrl.elements.tableFlags("B"), CSgmlElement::kTranslate);
    EXPECT_EQ(ctrl.elements.tableFlags("Script"), CSgmlElement::kIgnore);
    std::string text = TempDir::read(log);
    EXPECT_NE(text.find("error: "), std::string::npos) << text;
    EXPECT_NE(text.find("(2"), std::string::npos) << "the line of the error: " << text;
    // The log is Shift-JIS: the word for "line" is 0x8D 0x73 0x96 0xDA.
    EXPECT_NE(text.find("\x8d\x73\x96\xda"), std::string::npos);
}

TEST(SgmlDtd, UnreadableFilesAndTooManyDtds) {
    TempDir dir;
    CSgmlCtrl ctrl;
    ctrl.errors.quiet = true;
    SGMLFileSet files;
    std::string missing = dir.path("missing.dtd");
    files.dtd[0] = missing.c_str();
    // An unreadable DTD is a failure of the call itself, unlike a syntax error, after which parse
    // still returns 0.
    EXPECT_EQ(ctrl.parse(files, nullptr, nullptr, false), -1);
    std::vector<std::string> dtds;
    // E0 to E15 are sixteen files, one more than are read, so E15 is left out while parse still
    // returns 0.
    for (int i = 0; i < 16; ++i) {
        dtds.push_back(dir.write("d" + std::to_string(i) + ".dtd",
                                 "<!ELEMENT E" + std::to_string(i) + " - - EMPTY>\n"));
    }
    CSgmlCtrl many;
    parseDtds(many, dtds);
    EXPECT_NE(many.elements.find("E14"), nullptr);
    EXPECT_EQ(many.elements.find("E15"), nullptr) << "only fifteen are read";
}

namespace {

// The HTML DTDs of Debian's sgml-data, each parsed alone.
const char* const kSgmlDataHtml = "/usr/share/sgml/html/dtd";

// The numbers count reports to the callback, not messages in the log.
struct DtdResult {
    long errors = 0;
    long warnings = 0;
    std::string log;
};

// The controller comes from the caller, who can look up what was declared once this returns. The
// log is read before its folder goes away with dir.
DtdResult parseOne(const std::string& path, CSgmlCtrl& ctrl) {
    TempDir dir;
    std::string log = dir.path("log");
    SGMLFileSet files;
    files.dtd[0] = path.c_str();
    files.errorLog = log.c_str();
    std::vector<int> reports;
    EXPECT_EQ(ctrl.parse(files, record, &reports, false), 0) << path;
    DtdResult result;
    // The conditional picks the counter to raise; a code other than kSyntaxErrors counts as a
    // warning.
    for (int r : reports) (r == CSgmlCtrl::kSyntaxErrors ? result.errors : result.warnings)++;
    result.log = TempDir::read(log);
    return result;
}

}  // namespace

TEST(SgmlDtd, DebianHtmlDtds) {
    if (!std::filesystem::exists(kSgmlDataHtml)) GTEST_SKIP() << "sgml-data is not installed";
    // DTDs that log an error, with the construct the grammar's subset lacks.
    const std::map<std::string, std::string> expectedErrors = {
        {"html-mcom.dtd", "a character reference (&#34;) standing for a quote between attribute "
                          "tokens, outside a literal"},
    };
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSgmlDataHtml)) {
        if (entry.path().extension() == ".dtd") paths.push_back(entry.path().string());
    }
    // The order of folder entries is unspecified, and sorting keeps failures in the same order
    // from run to run.
    std::sort(paths.begin(), paths.end());
    ASSERT_GE(paths.size(), 20u);
    for (const std::string& path : paths) {
        CSgmlCtrl ctrl;
        DtdResult result = parseOne(path, ctrl);
        // The + 1 drops the slash, which leaves a name relative to the folder, such as
        // 4.01/loose.dtd.
        std::string name = path.substr(std::strlen(kSgmlDataHtml) + 1);
        bool listed = expectedErrors.count(name) != 0;
        // This holds in both directions: a listed DTD that parses without errors fails as well,
        // and its entry then has to go.
        EXPECT_EQ(result.errors != 0, listed) << name << "\n" << result.log;
        // Missing entity files are warnings only, never errors.
        if (!listed) {
            EXPECT_EQ(result.log.find("error: "), std::string::npos) << name;
        }
    }
}

TEST(SgmlDtd, Html401LooseModels) {
    std::string loose = std::string(kSgmlDataHtml) + "/4.01/loose.dtd";
    if (!std::filesystem::exists(loose)) GTEST_SKIP() << "sgml-data is not installed";
    CSgmlCtrl ctrl;
    DtdResult result = parseOne(loose, ctrl);
    EXPECT_EQ(result.errors, 0) << result.log;
    CSgmlElement* p = ctrl.elements.find("p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->stago, '-');
    EXPECT_EQ(p->etago, 'o');
    // UL is declared as (LI)+, so LI is the one possible first tag.
    EXPECT_EQ(nextTags(ctrl.elements.find("UL"), nullptr), Names{"LI"});
    CSgmlElement* html = ctrl.elements.find("HTML");
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->stago, 'o');
    EXPECT_NE(ctrl.elements.find("BODY")->inclusions.find("INS"), nullptr);
    EXPECT_NE(ctrl.entities.find(kEntParameter, "coreattrs"), nullptr);
}

namespace {

// An entity file that would declare an element if it were read.
const char* const kEvil = "<!ELEMENT EVIL - - EMPTY>\n";

}  // namespace

TEST(SgmlHostile, PagePrologsOpenNoFile) {
    TempDir dir;
    std::string absolute = dir.write("abs.ent", kEvil);
    dir.write("x.ent", kEvil);
    // One target is an absolute path and the other lies beside the page, so both could be opened
    // if the parser tried.
    for (std::string target : {absolute, std::string("x.ent")}) {
        std::string page = dir.write("page.htm", "<!DOCTYPE x [<!ENTITY % x SYSTEM \"" + target +
                                                     "\"> %x;]>\n<p>text");
        CSgmlCtrl ctrl;
        std::string log = dir.path("log");
        // This form of parse takes no log path, so the log is opened by hand, and closed before it
        // is read so that its text is in the file.
        ctrl.errors.open(log.c_str());
        ctrl.g_inst_dtd = true;
        EXPECT_EQ(ctrl.parse(CSgmlCtrl::kParseDtd, page.c_str(), 0), 0);
        ctrl.errors.close();
        EXPECT_EQ(ctrl.elements.find("EVIL"), nullptr) << target;
        EXPECT_EQ(ctrl.errors.errors, 0);
        EXPECT_NE(TempDir::read(log).find("warning: "), std::string::npos);
        // The refused entity does not stop the search for the instance.
        EXPECT_GT(ctrl.doc_pos, 0);
    }
}

TEST(SgmlHostile, DtdFilesReadOnlyRegularFilesBesideThem) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("dtd"));
    std::filesystem::create_directory(dir.path("dtd/sub"));
    dir.write("dtd/x.ent", kEvil);
    dir.write("dtd/sub/y.ent", "<!ELEMENT GOOD - - EMPTY>\n");
    dir.write("outside.ent", kEvil);
    // The link lies beside the DTD but leads out of the folder; its target exists and would
    // declare EVIL.
    std::filesystem::create_symlink(dir.path("outside.ent"), dir.path("dtd/link.ent"));
    // Opening a pipe for reading without a writer blocks, so the test would hang if the parser
    // opened it like a plain file.
    ASSERT_EQ(mkfifo(dir.path("dtd/fifo.ent").c_str(), 0600), 0);
    {
        CSgmlCtrl ctrl;
        std::string dtd = dir.write("dtd/a.dtd",
                                    "<!ENTITY % x SYSTEM \"x.ent\"> %x;\n"
                                    "<!ENTITY % y SYSTEM 'sub/y.ent'> %y;\n");
        DtdResult result = parseOne(dtd, ctrl);
        EXPECT_EQ(result.errors, 0) << result.log;
        // Shows that x.ent is read when named plainly, so "sub/../x.ent" below is refused for its
        // path and not for its content.
        EXPECT_NE(ctrl.elements.find("EVIL"), nullptr);
        EXPECT_NE(ctrl.elements.find("GOOD"), nullptr);
    }
    for (std::string target : {std::string("../outside.ent"), dir.path("outside.ent"),
                               std::string("link.ent"), std::string("fifo.ent"),
                               std::string("sub/../x.ent"), std::string("http://x/x.ent"),
                               std::string("missing.ent")}) {
        CSgmlCtrl ctrl;
        std::string dtd = dir.write("dtd/b.dtd", "<!ENTITY % x SYSTEM \"" + target + "\"> %x;\n");
        DtdResult result = parseOne(dtd, ctrl);
        EXPECT_EQ(result.errors, 0) << target;
        EXPECT_NE(result.log.find("warning: "), std::string::npos) << target;
        EXPECT_EQ(ctrl.elements.find("EVIL"), nullptr) << target;
    }
}

TEST(SgmlHostile, EntityExpansionIsBounded) {
    TempDir dir;
    // Ten levels of ten references each: a billion copies if nothing stopped it.
    std::string laughs = "<!ENTITY % l0 \"lol\">\n";
    // Level 1 holds ten copies of "lol", level 2 a hundred, and level 9 would hold a billion,
    // about 3 GB of text.
    for (int level = 1; level < 10; ++level) {
        laughs += "<!ENTITY % l" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) laughs += "%l" + std::to_string(level - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "<!ELEMENT E - - (#PCDATA)>\n";
    // A 1 MiB entity (a comment) referred to a thousand times.
    std::string repeated = "<!ENTITY % big \"<!--" + std::string((1u << 20) - 7, 'x') + "-->\">\n";
    // The comment's marks take 7 bytes, so the entity is exactly 1 MiB and a thousand references
    // ask for about 1 GiB.
    for (int i = 0; i < 1000; ++i) repeated += "%big;\n";
    for (const std::string& text : {laughs, repeated}) {
        CSgmlCtrl ctrl;
        DtdResult result = parseOne(dir.write("bomb.dtd", text), ctrl);
        EXPECT_GE(result.errors, 1);
        EXPECT_NE(result.log.find("\x8f\xe3\x8c\xc0"), std::string::npos)
            << "the limit error (upper limit, in Shift-JIS)";
        // The count may not pass the total even once, which needs the check before the text is
        // added.
        EXPECT_LE(ctrl.expanded, ctrl.limits.total);
        EXPECT_EQ(ctrl.elements.find("E"), nullptr) << "a pass with errors keeps nothing";
        EXPECT_EQ(ctrl.entities.find(kEntParameter, "l9"), nullptr);
    }
    // Under the limits the same nesting expands.
    CSgmlCtrl ctrl;
    // b becomes "xx" and c "(xx)", as references in a literal are replaced when it is declared.
    DtdResult small = parseOne(dir.write("ok.dtd", "<!ENTITY % a \"x\"><!ENTITY % b \"%a;%a;\">"
                                                  "<!ENTITY % c \"(%b;)\">"),
                               ctrl);
    EXPECT_EQ(small.errors, 0);
    EXPECT_STREQ(ctrl.entities.find_param_lit("%c;", kEntInternal), "(xx)");
}

TEST(SgmlHostile, SelfReferenceStopsAtTheNestingLimit) {
    TempDir dir;
    dir.write("r.ent", "%r;\n");
    // self is not yet declared while its own literal is read, so "%self;" stays in it as text and
    // refers to itself when used. The second text does the same through a file that names itself.
    for (std::string text : {std::string("<!ENTITY % self \"%self;\">\n%self;\n"),
                             std::string("<!ENTITY % r SYSTEM \"r.ent\">\n%r;\n")}) {
        CSgmlCtrl ctrl;
        DtdResult result = parseOne(dir.write("self.dtd", text), ctrl);
        EXPECT_EQ(result.errors, 1) << text << result.log;
        // The message of the expansion stack's overflow, in Shift-JIS.
        EXPECT_NE(result.log.find("\x83\x58\x83\x5e\x83\x62\x83\x4e"), std::string::npos);
    }
}

#include "sjis_util.h"

TEST(SjisHelpers, Cases) {
    const char text[] = "ab\x81\x40";
    // trimRight gives the place where the trailing blanks begin, here the two-byte space 0x81
    // 0x40, and null when there is nothing to trim.
    EXPECT_EQ(sjis::trimRight(text), text + 2);
    EXPECT_EQ(sjis::trimRight("ab"), nullptr);
    const char blanks[] = " \x81\x40";
    EXPECT_EQ(sjis::trimRight(blanks), blanks) << "all white space";
    const char kana[] = "x\x82\xa0y";
    // The bytes are x at 0, a two-byte character at 1 and 2, and y at 3. Going back from 3 has to
    // land on 1, and from the start there is nothing to go back to.
    EXPECT_EQ(sjis::prev(kana + 3, kana), kana + 1);
    EXPECT_EQ(sjis::prev(kana + 2, kana), nullptr) << "the middle of a two-byte character";
    EXPECT_EQ(sjis::prev(kana, kana), nullptr);
    EXPECT_TRUE(sjis::isWhitespace("\x81\x40"));
    EXPECT_FALSE(sjis::isWhitespace("\x81\x41"));
    EXPECT_STREQ(sjis::skipWhitespace(" \x81\x40z"), "z");
    const char rev[] = "a \x81\x40";
    // From the two-byte space at 2 the search passes the blank at 1 and stops at the a.
    EXPECT_EQ(sjis::skipWhitespaceRev(rev + 2, rev), rev);
    // A writable array, not a literal. The second byte of the character is 0x41, which a
    // conversion byte by byte would take for an A and turn into another character.
    char mixed[] = "Ab\x83\x41Z";
    EXPECT_STREQ(sjis::toLower(mixed), "ab\x83\x41z") << "the trail byte A of a kana stays";
    EXPECT_STREQ(sjis::toUpper(mixed), "AB\x83\x41Z");
}

TEST(SgmlCEntries, ParseBehindALock) {
    TempDir dir;
    std::string page = dir.write("p.htm", "<!DOCTYPE x [<!ELEMENT x - - (#PCDATA)>]><x>t</x>");
    EXPECT_EQ(sgml_parse(page.c_str(), 1), 0);
    EXPECT_EQ(sgml_parse(dir.path("missing").c_str(), 1), -1);
    // An include needs a parse in progress to join, and the calls above have already ended.
    EXPECT_EQ(sgml_include_parse(page.c_str()), -1) << "no parse is running";
    EXPECT_EQ(sgml_include_parse(nullptr), -1);
}

TEST(SgmlHostile, ConditionStackOverflowThrows) {
    TempDir dir;
    std::string nested;
    // Sixty sections opened and none closed go past the depth that the condition stack takes.
    for (int i = 0; i < 60; ++i) nested += "<![ INCLUDE [";
    CSgmlCtrl ctrl;
    ctrl.errors.quiet = true;
    std::string path = dir.write("deep.dtd", nested);
    EXPECT_THROW(ctrl.parse(CSgmlCtrl::kParseDtd, path.c_str(), 0), SgmlScanError);
    // The exception must not leave the broken parse behind: the stacks are empty and the
    // controller is no longer marked as running.
    EXPECT_TRUE(ctrl.grammarStacks.empty());
    EXPECT_FALSE(ctrl.running);
}

TEST(SgmlDtd, ExpansionTextMovesNeitherPositionsNorLines) {
    TempDir dir;
    // The entity's text is long and holds line ends; the instance starts where it is in the
    // file, and an error after the expansion is reported on the file's own line.
    std::string prolog = "<!DOCTYPE x [<!ENTITY % e \"<!ELEMENT a - - EMPTY>\n\n\n<!ELEMENT b - - EMPTY>\">\n%e;\n]>";
    std::string page = prolog + "<p>";
    CSgmlCtrl ctrl;
    ctrl.errors.quiet = true;
    ctrl.g_inst_dtd = true;
    std::string path = dir.write("p.htm", page);
    ASSERT_EQ(ctrl.parse(CSgmlCtrl::kParseDtd, path.c_str(), 0), 0);
    // <p> follows the prolog directly, so the prolog's length is the start. Counting the expanded
    // text as well would give a larger number.
    EXPECT_EQ(ctrl.doc_pos, static_cast<long>(prolog.size()));
    EXPECT_NE(ctrl.elements.find("b"), nullptr);
    // The prolog has five line ends, three of them in the entity's literal, so the line is 6.
    // Counting the expansion too would give 9.
    long fileLines = 1 + static_cast<long>(std::count(prolog.begin(), prolog.end(), '\n'));
    EXPECT_EQ(ctrl.lineno, fileLines) << "the file's line ends only, not the expansion's";
}

TEST(SgmlDtd, KeywordCases) {
    TempDir dir;
    // error tells whether a syntax error is reported, not whether the element was declared: the
    // mixed-case row ends the file early and still reports none.
    struct Case {
        const char* dtd;
        bool error;
    } cases[] = {
        {"<!element A - - EMPTY>", false},   // a declaration keyword in lower case
        {"<!ELEMENT A - - empty>", true},    // other keywords in lower case are names
        {"<!ElEMENT A - - EMPTY>", false},   // mixed case: unknown (370), which ends the file
        {"<!ELEMENT A O - - (#PCDATA)>", true},  // "O - -": the name O, then a comment
        {"<!ELEMENT A - - (#PCDATA) -- c -- >", false},
    };
    for (const Case& c : cases) {
        CSgmlCtrl ctrl;
        DtdResult result = parseOne(dir.write("k.dtd", c.dtd), ctrl);
        EXPECT_EQ(result.errors != 0, c.error) << c.dtd << "\n" << result.log;
    }
}

TEST(SgmlHostile, AnUnreadableInputThrowsInsteadOfEndingTheProcess) {
    TempDir dir;
    // A folder opens but cannot be read: the scanner's input fails.
    std::filesystem::create_directory(dir.path("folder.dtd"));
    CSgmlCtrl ctrl;
    ctrl.errors.quiet = true;
    // A missing file makes parse return -1, but here the open succeeds and the reading fails, when
    // the scanner is already at work.
    EXPECT_THROW(ctrl.parse(CSgmlCtrl::kParseDtd, dir.path("folder.dtd").c_str(), 0), SgmlScanError);
}

TEST(SgmlHostile, MarkedSectionsOutOfStepWithDeclarations) {
    // A declaration left open inside a section: the section's end closes it, and the ends that
    // follow find no section open.
    TempDir dir;
    for (const char* text : {"<![ INCLUDE [ <!ELEMENT x - - (a) ]]> ]]> ]]> <![ INCLUDE [ <!ELEMENT y - - EMPTY>",
                             "<![ IGNORE [ ]]> ]]> <![ %e; [ ]]>", "]]> <![ INCLUDE [ <!ENTITY % e 'x' ]]> ]]>"}) {
        CSgmlCtrl ctrl;
        ctrl.errors.quiet = true;
        // The return value is what is checked: the stray ends may be reported, but they must not
        // make the parse fail or throw.
        EXPECT_EQ(ctrl.parse(CSgmlCtrl::kParseDtd, dir.write("ms.dtd", text).c_str(), 0), 0) << text;
    }
}
