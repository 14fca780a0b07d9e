/*
 * Checks the string conversions, the byte-limit validator and the routing of messages to alerts. A
 * ScriptedAlerts object stands in for the user: it supplies the button answers and records each
 * alert, so the tests can compare texts, button counts and the number of alerts shown.
 */
#include "wb/dictionary/dicreg_qt.h"

#include <gtest/gtest.h>

#include "wb/alert.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/string_tables.h"

namespace {

TEST(DicRegQt, ConversionsAndTheLimitValidator) {
    const QByteArray bytes = SJISString(QStringLiteral("あい"));
    EXPECT_EQ(bytes.size(), 6);  // four bytes, the converter's zero and one more
    EXPECT_EQ(bytes.at(5), '\0');
    EXPECT_EQ(StdStringWithNSString(QStringLiteral("ab")), "ab");
    EXPECT_EQ(NSStringWithCString("a\\b"), QString::fromUtf8("a¥b"));
    EXPECT_EQ(NSStringWithStdString(StdStringWithNSString(QStringLiteral("行く"))), QStringLiteral("行く"));

    // あいう takes six bytes, seven with the converter's zero, against the five that a limit of 4
    // allows. One character is cut, and the cursor moves back to the new end.
    TRTextLimitFormatter limit(4);
    QString text = QStringLiteral("あいう");
    int pos = 3;
    EXPECT_EQ(limit.validate(text, pos), QValidator::Acceptable);
    EXPECT_EQ(text, QStringLiteral("あい"));
    EXPECT_EQ(pos, 2);
    // Four bytes and the zero make exactly five, the largest size that is left alone.
    text = QStringLiteral("abcd");
    EXPECT_EQ(limit.validate(text, pos), QValidator::Acceptable);
    EXPECT_EQ(text, QStringLiteral("abcd"));
}

TEST(DicRegQt, MessagesGoThroughTheOneAlertFunction) {
    wb::ScriptedAlerts alerts;
    // The answer is a button position: 0 is OK and 1 is Cancel, which is why the two questions
    // return true and then false.
    alerts.answer(0);
    EXPECT_TRUE(DialogMessagef(2, 20502, 1, "run"));
    alerts.answer(1);
    EXPECT_FALSE(DialogMessagef(3, 20502, 1, "run"));
    EXPECT_FALSE(DialogMessagef(0, 20502, 5));
    EXPECT_FALSE(DialogMessagef(9, 20502, 5));  // shows nothing
    // Four calls have been made but only three alerts recorded, because kind 9 returns before any
    // dialog.
    ASSERT_EQ(alerts.shown().size(), 3);
    EXPECT_EQ(alerts.shown()[0].message,
              QStringLiteral("見出し語“run”をユーザ辞書より削除します\nよろしいですか？"));
    EXPECT_EQ(alerts.shown()[0].buttons.size(), 2);
    EXPECT_EQ(alerts.shown()[2].message, QStringLiteral("見出し語が入力されていません。"));
    // Covers the three ways through SrvErrMessage: a parse code with its own text, a parse code
    // that gets the general text, and a code above -9999 that uses the table message given by the
    // caller.
    SrvErrMessage(-10014, 0, 20502, 5);
    SrvErrMessage(-10003, 0, 20502, 5);
    SrvErrMessage(-4016, 0, 20502, 6);
    ASSERT_EQ(alerts.shown().size(), 6);
    EXPECT_EQ(alerts.shown()[3].message,
              wb::localizedString(QStringLiteral("DicReg"),
                                  QStringLiteral("This index word can not be registed.")));
    EXPECT_EQ(alerts.shown()[4].message,
              wb::localizedString(QStringLiteral("DicReg"), QStringLiteral("An error occurred.")));
    EXPECT_EQ(alerts.shown()[5].message, QStringLiteral("見出し語  はユーザ辞書に登録されていません。"));
    // A long argument is not cut.
    const std::string longWord(3000, 'w');
    AlertDialog(wb::dictionary::messageFormat(20502, 2).c_str(), longWord.c_str());
    // The format puts other text around the word, so the test looks for the whole word inside the
    // message instead of comparing for equality.
    EXPECT_TRUE(alerts.shown().back().message.contains(QString::fromStdString(longWord)));
}

}  // namespace
