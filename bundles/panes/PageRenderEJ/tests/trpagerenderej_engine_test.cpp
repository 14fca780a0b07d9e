// The options pane's entries reach the engine: each changed through the pane's widgets and
// committed with OK, then the translation manager's setTranMode over the same store, recorded
// by a fake engine: the switches give their mode letters, every choice sends its item (a user
// text exactly when item 1 is chosen).
#include "../trpagerenderej.h"

#include <gtest/gtest.h>

#include "pane_test.h"
#include "wb/apptest/recording_transmem.h"
#include "wb/plist_xml.h"
#include "wb/testsupport/recording_transrv.h"
#include "wb/textconv.h"
#include "wb/trpreference.h"
#include "wb/trsentence.h"
#include "wb/trtranmanager.h"
#include "wb/trtransrvcontroller.h"

namespace {

// A text as the engine receives it.
std::string sjis(const QString& text) { return unicode2sjis(text).constData(); }

class RenderEJEngineTest : public ::testing::Test, protected wb::panetest::DocStore {
protected:
    void SetUp() override {
        TRTranSrvControllerEJ::sharedTranSrvController().setTranSrvProxyForTesting(&fake);
        manager.setPref(&pref);
        pane.loadUI();
        pane.updateUI();
    }
    void TearDown() override { TRTranSrvControllerEJ::sharedTranSrvController().setTranSrvProxyForTesting(nullptr); }
    // OK in the pane, then the document's mode set-up; the calls the engine received.
    void commitAndSend() {
        pane.ok();
        fake.clear();
        manager.setTranMode();
    }
    std::string modeLetters() const {
        const auto* call = fake.last("TS_setmode");
        return call ? call->args[1] : std::string("(none)");
    }
    // The renderings sent for a word (each TS_setYakuMode's translation argument).
    std::vector<std::string> sentFor(const QString& word) const {
        std::vector<std::string> out;
        for (const auto& call : fake.calls())
            if (call.message == "TS_setYakuMode" && call.args[0] == sjis(word))
                out.push_back(call.args[3]);
        return out;
    }
    static wb::PlistDict yakuMode() {
        return wb::readPlistFile(qEnvironmentVariable("WB_SOURCE_DIR") + "/resources/YakuModeEJ.plist").toDict();
    }
    void pick(const QString& entry, int index) {
        QComboBox* popup = pane.choicePopup(entry);
        popup->setCurrentIndex(index);
        emit popup->activated(index);
    }

    wb::testsupport::RecordingTranSrv fake;
    TRTranManagerEJ manager;
    TRPageRenderEJ pane{&pref};
};

}  // namespace

TEST_F(RenderEJEngineTest, EachSwitchGivesItsModeLetter) {
    const struct {
        const char* entry;
        char letter;
    } cases[] = {{"TRUpperCase", 'C'}, {"TRSeparate", 'O'},   {"TRHeijyobun", 'I'},    {"TRDesumasu", 'D'},
                 {"TRNakaguro", 'K'},  {"TRProperNoun", 'E'}, {"TRCompoundWord", 'X'}, {"TRApostropheS", 'Y'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        QCheckBox* box = pane.switchBox(c.entry);
        box->click();
        commitAndSend();
        EXPECT_EQ(modeLetters().find(c.letter) != std::string::npos, box->isChecked()) << modeLetters();
        box->click();
        commitAndSend();
        EXPECT_EQ(modeLetters().find(c.letter) != std::string::npos, box->isChecked()) << modeLetters();
    }
    // The letters keep the engine's order.
    for (const auto& c : cases)
        if (!pane.switchBox(c.entry)->isChecked()) pane.switchBox(c.entry)->click();
    commitAndSend();
    pref.setBool(false, "TRDictionaryEJ", "TRLearn");  // its letters lead the string
    commitAndSend();
    EXPECT_EQ(modeLetters(), "COIDKEXY");
}

TEST_F(RenderEJEngineTest, EveryChoiceSendsItsItemAndAUserTextOnlyForItemOne) {
    const wb::PlistDict lists = yakuMode();
    for (const QString& entry : TRPageRenderEJ::choiceEntries()) {
        SCOPED_TRACE(entry.toStdString());
        const wb::PlistDict record = lists.value(entry).toDict();
        const wb::PlistArray items = record.value("YakuList").toArray();
        const QString word = record.value("Word").toString();
        const bool userText = TRPageRenderEJ::userTextEntries().contains(entry);
        // The last item (never the shipped 0), or the user's own text at item 1.
        const int index = userText ? 1 : int(items.size()) - 1;
        pick(entry, index);
        const QString own = QStringLiteral("own-") + entry;
        if (userText) pane.userTextField(entry)->setText(own);
        commitAndSend();
        const std::string expected = sjis(userText ? own : items.at(index).toString());
        bool found = false;
        for (const std::string& sent : sentFor(word)) found |= sent.find(expected) != std::string::npos;
        EXPECT_TRUE(found) << word.toStdString();
        if (userText) {
            // Another item: the text no longer goes out.
            pick(entry, 2);
            commitAndSend();
            for (const std::string& sent : sentFor(word)) EXPECT_EQ(sent.find(expected), std::string::npos);
        }
        pick(entry, 0);
    }
}

TEST_F(RenderEJEngineTest, TheMemoryOptionDecidesWhetherATitleConsultsTheMemory) {
    auto memory = std::make_shared<wb::apptest::RecordingTransMemController>();
    memory->exact = true;
    TransMemController::setSharedTransMemController(memory);
    const struct {
        bool option;
        uint16_t kind;  // 1: a title pair, 0: an ordinary one
        std::size_t lookups;
    } cases[] = {{true, 1, 1}, {false, 1, 0}, {false, 0, 1}, {true, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " kind " << c.kind);
        if (pane.tranWithTMBox()->isChecked() != c.option) pane.tranWithTMBox()->click();
        pane.ok();
        const std::size_t before = memory->lookups().size();
        TRSentence pair;
        pair.setOrigText("Introduction");
        pair.setTranKind(c.kind);
        manager.translateSentence(pair, -1);
        EXPECT_EQ(memory->lookups().size() - before, c.lookups);
    }
    TransMemController::setSharedTransMemController(nullptr);
}
