// The word classes the Japanese-to-English engine names (TS_getHinshi) are the ones the
// editor maps to its seven class numbers; "FUTEI" maps to none.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>
#include <set>

#include "wb/editor/tuwordchoice.h"
#include "wb/engine/je/tran_engine_je.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"

namespace wb {
namespace {

// Runs five sentences through one engine and walks each result word by word, turning the class
// names into editor numbers. TS_getHinshi is given no text, so it has to follow the translation it
// asks about. Names without a number are gathered, so that a failure lists them together.
TEST(JapaneseToEnglishWordClasses, EveryNameTheEngineAnswersIsAnEditorClass) {
    engine::je::TRTranEngineJE engine;
    ASSERT_EQ(engine.TS_init(WB_ENGINE_HOME_JE), 0);
    std::set<int> seen;
    QStringList unknown;
    for (const char* japanese :
         {"私の部屋はとても静かです。", "高い山が見えます。", "彼は毎日日本語を勉強しています。",
          "ファイルを保存してから、プログラムを終了してください。", "三千五百円です。"}) {
        const QByteArray sjis = unicode2sjis(QString::fromUtf8(japanese));
        TRText out{};
        uint32_t length = sizeof out;
        TRPhrase a{}, b{};
        ASSERT_GE(engine.TS_translateSimple(0, 0, sjis.constData(), "", &length, out, &a, &b), 0) << japanese;
        // No word count is known beforehand: kTSErrWordRange ends the walk, and any other non-zero
        // code fails the test.
        for (int word = 0;; ++word) {
            char names[1024];
            uint32_t namesLength = sizeof names;
            int count = 0;
            const int rc = engine.TS_getHinshi(0, word, &count, &namesLength, names);
            if (rc == kTSErrWordRange) break;
            ASSERT_EQ(rc, 0);
            // The names lie back to back, each ending in NUL: "AB", "C" with count 2 are read at
            // offsets 0 and 3.
            for (const char* p = names; count-- > 0; p += std::strlen(p) + 1) {
                const QString name = sjis2unicode(QByteArray(p));
                const int id = editor::TUHinshiID(name, false);
                if (id < 0) unknown << name;
                else seen.insert(id);
            }
        }
    }
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u' ').toStdString();
    // The sentences must cover all seven classes between them, so dropping or rewording one can
    // fail here.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(editor::TUHinshiID(localizedString(QStringLiteral("Localizable"), QStringLiteral("FUTEI")), false), -1);
}

}  // namespace
}  // namespace wb
