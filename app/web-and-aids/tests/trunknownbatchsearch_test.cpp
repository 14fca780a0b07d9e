// The unknown-word batch search panel over a real pair editor (fake engine managers, a fake
// unknown-word search and a recording registration sheet).
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>

#include "pair_con_fixture.h"
#include "wb/apptest/fake_webaids.h"
#include "wb/string_tables.h"
#include "wb/webaids/unknown/trunknownbatchsearchcontroller.h"

namespace wb::editor {
namespace {

using Panel = wb::webaids::unknown::TRUnknownBatchSearchController;

// Expected labels come from the string table itself, so the checks compare keys and not fixed
// English words.
QString localized(const char* key) {
    return wb::localizedString(QStringLiteral("Localizable"), QLatin1String(key));
}

// Fixture that drives the panel by hand: extractTask() is called directly where the panel's timer
// would call it, so the number of steps is exact. The search, dictionary and sheet doubles read
// and write the members below, which a test changes to set the scene and then reads as a record.
class UnknownBatchSearchTest : public PairDocTest {
protected:
    void SetUp() override {
        PairDocTest::SetUp();
        // The engine's contract: the first unknown word at or after range->location.
        TUPairCon::setUnknownWordSearchFactory([this](TUDocument&) {
            return TUPairCon::UnknownWordSearch(
                [this](const QString& text, TRTranManagerDict::Range* range) {
                    // Counted before an answer is chosen, so a search that finds nothing also
                    // counts toward the limit a test sets.
                    ++searches;
                    // This answer ignores range->location, so moving the start forward brings no
                    // end; the panel has to give up by itself.
                    if (foreverWord) {
                        *range = {0, 3};
                        return QStringLiteral("foo");
                    }
                    static const QRegularExpression word(QStringLiteral("\\w+"));
                    // Matching starts at range->location, but offsets still count from the start
                    // of the text: in "baz foo" a search from 3 answers {4, 3}.
                    auto it = word.globalMatch(text, range->location);
                    while (it.hasNext()) {
                        const auto m = it.next();
                        if (unknown.contains(m.captured())) {
                            *range = {m.capturedStart(), m.capturedLength()};
                            return m.captured();
                        }
                    }
                    // The null string means no further unknown word; range is left as it was
                    // passed in.
                    return QString();
                });
        });
        wb::webaids::unknown::TRUnknownBatchDictionaryAccess access;
        access.writableUserDictName = [this](TUDocument&, const QString& section) {
            // The section name goes into the answer so that a test can see which section was asked
            // for. An empty name stands for no writable dictionary.
            return writable ? section + QStringLiteral(" user") : QString();
        };
        access.dictList = [this](TUDocument&) { return dictList; };
        // The current list is replaced and each write is also kept in order, so a test can tell a
        // list lent and given back from one left alone.
        access.setDictList = [this](TUDocument&, const QString& list) {
            dictList = list;
            dictLists.append(list);
        };
        Panel::setDictionaryAccess(access);
        wb::webaids::TRDicRegSheet::install(&sheet);
        // Created last, once the search, the dictionary access and the sheet are all in place.
        panel = std::make_unique<Panel>();
    }
    void TearDown() override {
        // The panel goes first, while what it calls is still installed. The hooks are then emptied
        // because their lambdas hold a pointer to this fixture, which is about to be destroyed.
        panel.reset();
        wb::webaids::TRDicRegSheet::install(nullptr);
        Panel::setDictionaryAccess({});
        TUPairCon::setUnknownWordSearchFactory({});
        PairDocTest::TearDown();
    }
    void open(const QStringList& pairs) {
        setPairs(pairs);
        panel->openPanelWithPairCon(con(doc()));
    }
    // Starts an extraction and runs its steps until it ends; the number of steps.
    int extract(int limit = 50) {
        panel->extractAction();
        int steps = 0;
        // The limit turns an extraction that does not end into a wrong step count instead of a
        // hanging test.
        while (panel->isSearching() && steps < limit) {
            panel->extractTask();
            ++steps;
        }
        return steps;
    }
    // Written as word@pair:location,length, record by record. All places of one word stand
    // together, even when another word was found between them.
    QStringList places() const {
        QStringList out;
        for (const Panel::Record& r : panel->records())
            for (const Panel::Place& p : r.places)
                out << QStringLiteral("%1@%2:%3,%4")
                           .arg(r.word)
                           .arg(p.gridIndex)
                           .arg(p.range.location)
                           .arg(p.range.length);
        return out;
    }
    void select(int row) { panel->unknownTableView().setCurrentRow(row); }
    // Makes the jump and then reads row and selection back from the editor. Each call moves on to
    // the next place, so the order of calls in a test matters.
    QString jumpedTo() {
        panel->jumpAction();
        return QStringLiteral("%1:%2,%3")
            .arg(view().editGrid().y)
            .arg(view().selectedRange().location)
            .arg(view().selectedRange().length);
    }

    QSet<QString> unknown{QStringLiteral("foo"), QStringLiteral("baz")};
    bool foreverWord = false;
    int searches = 0;
    bool writable = true;
    // The list has two entries; while a word is being registered only the first, S01, is expected
    // to remain.
    QString dictList = QStringLiteral("\tS01\tU02");
    QStringList dictLists;
    wb::apptest::RecordingDicRegSheet sheet;
    std::unique_ptr<Panel> panel;
};

TEST_F(UnknownBatchSearchTest, ListsEachWordOnceWithAllItsPlacesAndJumpsThroughThem) {
    open({QStringLiteral("foo bar"), QStringLiteral("baz foo"), QStringLiteral("foo")});
    EXPECT_TRUE(panel->window().isVisible());
    EXPECT_EQ(extract(), 4);  // three pairs, then the step that finishes
    EXPECT_FALSE(panel->timer().isActive());
    // The second pair yields baz at 0 and then foo at 4. That foo joins the record made by the
    // first pair, so there are two records with four places.
    EXPECT_EQ(places(), (QStringList{"foo@0:0,3", "foo@1:4,3", "foo@2:0,3", "baz@1:0,3"}));
    EXPECT_EQ(panel->unknownTableView().count(), 2);
    EXPECT_EQ(panel->recordCountText().text(), QStringLiteral("2") + localized("SearchResultCount"));
    EXPECT_EQ(panel->extractButton().text(), localized("Detection"));

    select(0);
    EXPECT_TRUE(panel->jumpButton().isEnabled());
    EXPECT_EQ(jumpedTo(), QStringLiteral("0:0,3"));
    EXPECT_EQ(view().editGrid().x, kTUColumnOriginal);
    EXPECT_EQ(jumpedTo(), QStringLiteral("1:4,3"));
    EXPECT_EQ(jumpedTo(), QStringLiteral("2:0,3"));
    EXPECT_EQ(jumpedTo(), QStringLiteral("0:0,3"));  // round again
    select(1);
    EXPECT_EQ(jumpedTo(), QStringLiteral("1:0,3"));
    select(0);
    // The last jump for foo was to pair 0, so carrying on would give 1:4,3. Getting 0:0,3 shows
    // that a change of row starts the places from the first again.
    EXPECT_EQ(jumpedTo(), QStringLiteral("0:0,3"));  // another word chosen in between
}

// New words come as rows at the end while the user has one selected.
TEST_F(UnknownBatchSearchTest, NewWordsAreAddedBelowTheSelectedRow) {
    open({QStringLiteral("foo"), QStringLiteral("baz foo"), QStringLiteral("qux")});
    // Added after open() but before the first step; the fake looks at this set during each search.
    unknown << QStringLiteral("qux");
    panel->extractAction();
    panel->extractTask();
    // Selected between two steps, while the extraction is still running and foo is the sole row.
    select(0);
    panel->extractTask();
    panel->extractTask();
    QStringList rows;
    for (int i = 0; i < panel->unknownTableView().count(); ++i) rows << panel->unknownTableView().item(i)->text();
    EXPECT_EQ(rows, (QStringList{"foo", "baz", "qux"}));
    EXPECT_EQ(panel->unknownTableView().currentRow(), 0);
    EXPECT_EQ(places(), (QStringList{"foo@0:0,3", "foo@1:4,3", "baz@1:0,3", "qux@2:0,3"}));
}

TEST_F(UnknownBatchSearchTest, EndsWithoutWordsOrWithoutEndlessSearches) {
    // The steps include the one that finishes, so no pairs take 1 and one pair takes 2.
    // maxSearches is an upper bound and not an exact count.
    struct Case {
        const char* name;
        QStringList pairs;
        bool endless;
        int steps;
        int maxSearches;
    } cases[] = {
        {"zero pairs", {}, false, 1, 0},
        {"no unknown word", {QStringLiteral("bar")}, false, 2, 1},
        // An engine that answers the same word for ever: length + 2 searches a pair.
        {"one word for ever", {QStringLiteral("foo bar")}, true, 2, 9},
    };
    for (const Case& c : cases) {
        // All cases share one fixture and one panel, so the counter has to start from zero for
        // each.
        searches = 0;
        foreverWord = c.endless;
        open(c.pairs);
        EXPECT_EQ(extract(), c.steps) << c.name;
        EXPECT_FALSE(panel->isSearching()) << c.name;
        // "foo bar" has 7 characters, so the endless case may search at most 7 + 2 = 9 times.
        EXPECT_LE(searches, c.maxSearches) << c.name;
        EXPECT_FALSE(panel->jumpButton().isEnabled()) << c.name;
        panel->closeAction();
    }
}

TEST_F(UnknownBatchSearchTest, StopAndCloseDuringAnExtraction) {
    open({QStringLiteral("foo"), QStringLiteral("baz"), QStringLiteral("foo")});
    panel->extractAction();
    EXPECT_EQ(panel->extractButton().text(), localized("Stop"));
    EXPECT_TRUE(panel->timer().isActive());
    EXPECT_FALSE(panel->processText().isHidden());
    panel->extractTask();
    panel->extractAction();  // the button again: stop
    // The second press only asks for the stop. The title stays until the following extractTask()
    // takes up the request.
    EXPECT_EQ(panel->extractButton().text(), localized("Stop"));
    panel->extractTask();  // the next step sees it
    EXPECT_EQ(panel->extractButton().text(), localized("Detection"));
    EXPECT_FALSE(panel->timer().isActive());
    // Stopping keeps what was found so far; the step that saw the request did not search the
    // second pair, or baz would be listed.
    EXPECT_EQ(places(), QStringList{"foo@0:0,3"});

    panel->extractAction();
    panel->extractTask();
    // Unlike a stop, closing takes effect without another step and throws the records and rows
    // away.
    panel->window().close();  // the close box
    EXPECT_FALSE(panel->timer().isActive());
    EXPECT_FALSE(panel->isSearching());
    EXPECT_TRUE(panel->records().isEmpty());
    EXPECT_EQ(panel->unknownTableView().count(), 0);
}

TEST_F(UnknownBatchSearchTest, RegisteringLendsTheSheetTheSystemDictionaryAlone) {
    open({QStringLiteral("foo")});
    EXPECT_TRUE(panel->messageText().isHidden());
    extract();
    select(0);
    ASSERT_TRUE(panel->dicRegButton().isEnabled());
    // Keeps the sheet open until finish(), so the shortened list can be checked while it is lent.
    sheet.endAtOnce = false;
    panel->dicRegAction();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_EQ(dictList, QStringLiteral("\tS01"));
    ASSERT_EQ(sheet.shown.size(), 1);
    // Only the end of the entry is compared: the user dictionary's name, built by the fake from
    // the section, then the selected word.
    EXPECT_TRUE(sheet.shown[0].endsWith(QStringLiteral("|TRDictionaryEJ user|foo|0")))
        << sheet.shown[0].toStdString();
    sheet.finish(1);
    EXPECT_EQ(dictList, QStringLiteral("\tS01\tU02"));
    // A sheet that ends at once gives the list back too.
    sheet.endAtOnce = true;
    panel->dicRegAction();
    // Two registrations make two writes each: the shortened list, then the full one.
    EXPECT_EQ(dictLists, (QStringList{"\tS01", "\tS01\tU02", "\tS01", "\tS01\tU02"}));
}

TEST_F(UnknownBatchSearchTest, WithoutAWritableDictionaryTheNoticeShowsAndRegisteringIsOff) {
    // Set before open(), since the notice is checked as soon as the panel is up.
    writable = false;
    open({QStringLiteral("foo")});
    EXPECT_FALSE(panel->messageText().isHidden());
    extract();
    select(0);
    EXPECT_TRUE(panel->jumpButton().isEnabled());
    EXPECT_FALSE(panel->dicRegButton().isEnabled());
    // Called directly, past the disabled button: the action itself must neither open the sheet nor
    // touch the dictionary list.
    panel->dicRegAction();
    EXPECT_TRUE(sheet.shown.isEmpty());
    EXPECT_TRUE(dictLists.isEmpty());
}

}  // namespace
}  // namespace wb::editor
