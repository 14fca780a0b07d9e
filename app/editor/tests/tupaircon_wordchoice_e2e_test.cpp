// Word choice on our real engine: a translated sentence, the correspondence of one word and
// another translation word chosen from its list.
#include "engine_doc_fixture.h"

namespace wb::editor {
namespace {

// Takes the place of the on-screen list: it keeps the entries it was offered and answers at once,
// so the test needs no user.
class ScriptedList : public TUWordChoiceHooks {
public:
    QStringList shown;
    TUWordListAnswer runWordList(QWidget*, const TUWordListRequest& request) override {
        shown = request.entries;
        return {int(request.entries.size()) - 1, false};  // the last candidate, not learned
    }
};

using WordChoiceEngineTest = EngineDocTest;

TEST_F(WordChoiceEngineTest, AWordOfATranslatedSentenceGetsAnotherTranslation) {
    setPairs({QStringLiteral("The program reads the file.|")});
    {
        CurrentDocumentSaver current(&doc());
        ASSERT_EQ(doc().translateAll(), 0);
    }
    TUPair& pair = *doc().pair(0);
    ASSERT_TRUE(pair.translated());
    const QString before = pair.tranString();
    auto list = std::make_unique<ScriptedList>();
    // setHooks takes the list over, so a plain pointer is kept first to read what was shown; it
    // holds only while the controller keeps these hooks.
    ScriptedList* hooks = list.get();
    con(doc()).wordChoice().setHooks(std::move(list));

    // "file" in the original.
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0));
    // A caret without a selection, between "f" and "i": "file" covers positions 22 to 25.
    view().setSelectedRange({23, 0});
    ASSERT_TRUE(con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("yakugoTaiou:")))
        << con(doc()).messageText().toStdString();
    EXPECT_GE(con(doc()).wordChoice().equiv().origCount, 1);
    EXPECT_TRUE(view().isInTaiou());
    ASSERT_EQ(view().taiouNum().first, 1);
    EXPECT_EQ(
        pair.origString().mid(view().taiouRanges()[0].location, view().taiouRanges()[0].length),
        QStringLiteral("file"));

    const int answer = con(doc()).wordChoice().selectYakugo(QPoint());
    ASSERT_FALSE(hooks->shown.isEmpty());
    // With a single candidate the last entry is also the only one, so there is no other
    // translation to change to.
    if (hooks->shown.size() < 2)
        GTEST_SKIP() << "the dictionary offers one translation of \"file\"";
    // The 1 says that the choice was applied; it is not the entry's index, which is the list's
    // size less one.
    ASSERT_EQ(answer, 1);
    EXPECT_TRUE(pair.isLock());
    EXPECT_NE(pair.tranString(), before);
    EXPECT_TRUE(pair.tranString().contains(TUWordListEntryName(hooks->shown.last())))
        << pair.tranString().toStdString();
}

}  // namespace
}  // namespace wb::editor
