// The decoder the edition installs for its translation manager: data holding fewer than the
// four header words gives -1 and no attributes, whatever an earlier sentence left in the
// decoder's table.

#include <gtest/gtest.h>

#include <QByteArray>

#include "wb/edition_je/install_engine.h"
#include "wb/trsentence.h"
#include "wb/trtranmanager.h"

namespace wb {
namespace {

// Analysis data as the engine writes it: bytes 0 and 1, a count, the words, two strings.
QByteArray analysis(const QList<int>& words) {
    QByteArray data("\0\0", 2);
    data.append(char(words.size()));
    for (int w : words) data.append(char(w));
    data.append("\0\0", 2);
    return data;
}

TEST(InstalledDecoder, FewerThanFourWordsGiveNoAttributes) {
    installJeEngine();
    TRTranManagerJE manager;
    // One record (dictionary 1) with one translation range over "TRAN"'s first three bytes:
    // header words 1, 0, records at 14, ranges at 28 (bytes), as td_get_data lays them out
    // one after the other.
    const QList<int> whole = {1, 0, 14, 28, 40, 40, 40, 0, 1, 1, 0, 0, 1, 8, 0, 3, 0, 3};
    TRSentence good;
    good.setOrigText("ORIG");
    good.setTranText("TRAN");
    const QByteArray data = analysis(whole);
    good.setInfoData(data, uint32_t(data.size()));
    ASSERT_EQ(manager.setTranAttributeWithSentence(good), 0);
    ASSERT_EQ(good.tranAttributes().size(), 1);
    for (const QList<int>& words : {QList<int>{}, QList<int>{1}, QList<int>{1, 0, 14}}) {
        SCOPED_TRACE(words.size());
        TRSentence s;
        s.setOrigText("ORIG");
        s.setTranText("TRAN");
        const QByteArray damaged = analysis(words);
        s.setInfoData(damaged, uint32_t(damaged.size()));
        EXPECT_EQ(manager.setTranAttributeWithSentence(s), -1);
        EXPECT_TRUE(s.tranAttributes().isEmpty());
    }
    // A count of -1 is below four too.
    TRSentence minus;
    minus.setTranText("TRAN");
    minus.setInfoData(QByteArray("\0\0\xFF\0\0", 5), 5);
    EXPECT_EQ(manager.setTranAttributeWithSentence(minus), -1);
    TRTranManagerJE::setDecoder({});
}

}  // namespace
}  // namespace wb
