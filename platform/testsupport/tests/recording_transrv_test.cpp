#include "wb/testsupport/recording_transrv.h"

#include <gtest/gtest.h>

#include <cstring>

using wb::testsupport::RecordingTranSrv;

TEST(RecordingTranSrv, RecordsMessagesAndAnswersFromItsScript) {
    RecordingTranSrv srv;
    srv.script.translation = "\x82\xA0";
    srv.script.info = "DATA";
    srv.script.alternatives = {"one", "two", "three"};
    EXPECT_EQ(srv.TS_init("/home"), 0);

    TRPhrase op{};
    TRPhrase tp{};
    op.count = 1;
    op.entries[0] = {1, 0, 2};
    TRText tran;
    uint32_t length = kTRTextSize;
    srv.TS_lock(0);
    EXPECT_EQ(srv.TS_translateSimple(0, 5, "abc", "", &length, tran, &op, &tp), 0);
    srv.TS_unlock();
    EXPECT_STREQ(tran, "\x82\xA0");
    EXPECT_EQ(length, 2u);

    auto info = TRTranInfo::tranInfo();
    uint32_t infoLength = sizeof(TRInfo);
    srv.TS_lock(0);
    srv.TS_getInfo(0, &infoLength, info->info(), &op, &tp);
    srv.TS_unlock();
    // Four bytes is "DATA" without a terminator, hence memcmp rather than a string comparison.
    EXPECT_EQ(infoLength, 4u);
    EXPECT_EQ(std::memcmp(info->info()->data, "DATA", 4), 0);

    int count = 0;
    length = 4096;
    srv.TS_lock(0);
    srv.TS_translate(0, 2, 0, "abc", &count, &length, info->info(), &op);
    srv.TS_setTran(0, 1);
    // The length is in/out: it must hold the buffer's capacity again before each call that fills
    // `tran`.
    length = kTRTextSize;
    srv.TS_getTrnTxt(0, &length, tran);
    srv.TS_unlock();
    EXPECT_EQ(count, 2);
    // Two of the three scripted alternatives come back, each NUL-terminated: 4 + 4 = 8 bytes.
    // Index 1 chosen above is therefore "two".
    EXPECT_EQ(std::memcmp(info->info()->data, "one\0two\0", 8), 0);
    EXPECT_STREQ(tran, "two");

    EXPECT_EQ(srv.lockViolations(), 0);
    // Lock and unlock calls are not logged as messages.
    const std::vector<std::string> expected = {"TS_init",    "TS_translateSimple",
                                               "TS_getInfo", "TS_translate",
                                               "TS_setTran", "TS_getTrnTxt"};
    EXPECT_EQ(srv.messages(), expected);
    const auto* call = srv.last("TS_translateSimple");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args[1], "5");
    EXPECT_EQ(call->args[2], "abc");
    // One entry {1, 0, 2} is logged as count:a/b/c. `op` is the seventh argument but sits at index
    // 5, so log indexes do not follow parameter positions.
    EXPECT_EQ(call->args[5], "1:1/0/2");
}

TEST(RecordingTranSrv, ScriptedErrorsAndLockViolations) {
    RecordingTranSrv srv;
    srv.results["TS_setmode"] = -5;
    EXPECT_EQ(srv.TS_setmode(0, "D"), -5);  // outside a bracket
    EXPECT_EQ(srv.lockViolations(), 1);
    srv.TS_unlock();  // closed without being open
    EXPECT_EQ(srv.lockViolations(), 2);
    srv.clear();
    EXPECT_TRUE(srv.calls().empty());
    EXPECT_EQ(srv.lockViolations(), 0);
}

TEST(RecordingTranSrv, UnknownWordSearch) {
    RecordingTranSrv srv;
    char word[256];
    uint16_t start = 0;
    uint16_t length = 10;
    srv.TS_lock(0);
    EXPECT_EQ(srv.TS_searchUnreg(0, "a qwzx b", &start, &length, word), 0);
    // In "a qwzx b" the word starts at offset 2 and has 4 characters; these replace the 0 and 10
    // passed in.
    srv.script.unregStart = 2;
    srv.script.unregLength = 4;
    srv.script.unregWord = "qwzx";
    EXPECT_EQ(srv.TS_searchUnreg(0, "a qwzx b", &start, &length, word), 1);
    srv.TS_unlock();
    EXPECT_EQ(start, 2);
    EXPECT_EQ(length, 4);
    EXPECT_STREQ(word, "qwzx");
}
