/*
 * Tests version comparison, the once-a-day date file and the reading of update offers, with a
 * scripted fetcher in place of the network. The fetcher answers inside the call, so results can be
 * checked on the next line without an event loop. Time comes from a function, which lets a test
 * step over the edge of a day. An offer is matched to the installed components by signature and
 * reported under their names.
 */
#include "wb/app/trversionchecker.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers from a script; counts fetches.
class ScriptedFetcher : public wb::TRUpdateFetcher {
public:
    // Empty stands for a fetch that failed or timed out.
    std::optional<QByteArray> answer;
    int fetches = 0;
    void fetch(const QUrl&, std::function<void(std::optional<QByteArray>)> done) override {
        ++fetches;
        // Calls back before returning, so the locals captured by the tests' lambdas are still
        // alive.
        done(answer);
    }
};

QByteArray offer(const QString& version, const QString& page) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>Latest Version</key><dict><key>WBED</key><string>%1</string></dict>"
               "<key>Download Page URL</key><string>%2</string></dict></plist>")
        .arg(version, page)
        .toUtf8();
}

TEST(VersionChecker, VersionsCompareComponentByComponent) {
    // Components compare as numbers: 10 is above 9, although "1.2.10" sorts before "1.2.9" as
    // text.
    EXPECT_GT(wb::TRCompareVersions(QStringLiteral("1.2.10"), QStringLiteral("1.2.9")), 0);
    EXPECT_LT(wb::TRCompareVersions(QStringLiteral("1.2"), QStringLiteral("1.2.1")), 0);
    // A missing component counts as zero, so "2" equals "2.0", while "1.2" is below "1.2.1"
    // because 0 is below 1.
    EXPECT_EQ(wb::TRCompareVersions(QStringLiteral("2.0"), QStringLiteral("2")), 0);
}

TEST(VersionChecker, TheDateFileDecidesOncePerDay) {
    QTemporaryDir dir;
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    ScriptedFetcher fetcher;
    wb::TRVersionChecker checker(dir.filePath(QStringLiteral("sub/VersionCheckDate.plist")),
                                 [&] { return now; }, fetcher);
    EXPECT_FALSE(checker.isExistVersionCheckDateFile());
    // With no date stored, the check is due.
    EXPECT_TRUE(checker.isOneDayPassed());
    // Creates the folder "sub" as well. The date written lies far back, so making the file does
    // not pass for a check.
    checker.createDateFileIfMissing();
    EXPECT_TRUE(checker.isExistVersionCheckDateFile());
    EXPECT_TRUE(checker.isOneDayPassed());  // the distant past
    // Stores the clock's present time; the day is counted from here, and 86399 s later it is still
    // one second short.
    checker.synchronizeCheckedDate();
    now = now.addSecs(86399);
    EXPECT_FALSE(checker.isOneDayPassed());
    now = now.addSecs(1);
    EXPECT_TRUE(checker.isOneDayPassed());
}

TEST(VersionChecker, TheOfferIsReadOnlyAsAnXmlListAndOpensOnlyWebPages) {
    QTemporaryDir dir;
    ScriptedFetcher fetcher;
    wb::TRVersionChecker checker(dir.filePath(QStringLiteral("d.plist")),
                                 [] { return QDateTime::currentDateTimeUtc(); }, fetcher);
    const QList<wb::TRInstalledComponent> installed{
        {QStringLiteral("Editor"), QStringLiteral("WBED"), QStringLiteral("1.2.9")}};
    const QUrl url(QStringLiteral("https://updates.invalid/info.plist"));
    const QUrl fallback(QStringLiteral("https://example.invalid/download"));

    // Starts with an entry in it, so an empty list afterwards proves that the callback ran.
    QList<wb::TRUpdateEntry> got{{QStringLiteral("x"), QStringLiteral("y")}};
    checker.arrayOfUpdateInfo(QUrl(), installed, [&](auto entries) { got = entries; });
    EXPECT_TRUE(got.isEmpty());
    EXPECT_EQ(fetcher.fetches, 0);  // an empty address fetches nothing

    fetcher.answer = offer(QStringLiteral("1.2.10"), QStringLiteral("https://example.invalid/new"));
    checker.arrayOfUpdateInfo(url, installed, [&](auto entries) { got = entries; });
    EXPECT_EQ(got, (QList<wb::TRUpdateEntry>{{QStringLiteral("Editor"), QStringLiteral("1.2.10")}}));
    QUrl page;
    checker.downloadPage(url, fallback, [&](QUrl u) { page = u; });
    EXPECT_EQ(page, QUrl(QStringLiteral("https://example.invalid/new")));

    // page still holds an earlier result, so the test also shows that the fallback is handed over
    // each time and not just left out.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x.invalid/"}) {
        fetcher.answer = offer(QStringLiteral("9"), QString::fromLatin1(bad));
        checker.downloadPage(url, fallback, [&](QUrl u) { page = u; });
        EXPECT_EQ(page, fallback) << bad;
    }
    // Not an XML property list, or too big: nothing.
    fetcher.answer = QByteArray("bplist00garbage");
    checker.arrayOfUpdateInfo(url, installed, [&](auto entries) { got = entries; });
    EXPECT_TRUE(got.isEmpty());
    // One byte above the size limit.
    fetcher.answer = QByteArray(wb::kTRUpdateInfoMaxBytes + 1, ' ');
    checker.arrayOfUpdateInfo(url, installed, [&](auto entries) { got = entries; });
    EXPECT_TRUE(got.isEmpty());
    fetcher.answer = std::nullopt;  // failed or timed out
    checker.arrayOfUpdateInfo(url, installed, [&](auto entries) { got = entries; });
    EXPECT_TRUE(got.isEmpty());
}

}  // namespace
