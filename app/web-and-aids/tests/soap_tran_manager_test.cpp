// The server translation manager and its client against a loopback fake server.
#include "wb/webaids/server/soap_tran_manager.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTimer>
#include <QWidget>

#include "fake_soap_server.h"
#include "wb/alert.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trdocpreference.h"
#include "wb/trprogress.h"

using namespace wb::webaids;
using Reply = FakeSoapServer::Reply;
using Request = FakeSoapServer::Request;

namespace {

// The order here fixes the manager's indices. No engine of kOffered serves EN-DE, so the usable
// list is EN-FR at 0 and EN-ES at 1.
const QStringList kSignatures = {"EN-FR", "EN-DE", "EN-ES"};

struct Engine {
    QByteArray id, from, to;
    int flags;
    QList<QByteArray> dicIds;
};

// The values go into the XML as they are, without escaping, so an Engine must hold text free of
// markup characters such as & and <.
QByteArray engines(const QList<Engine>& list) {
    QByteArray xml;
    for (const Engine& e : list) {
        xml += "<engine><id>" + e.id + "</id><title>T " + e.id + "</title><from>" + e.from +
               "</from><to>" + e.to + "</to><flags>" + QByteArray::number(e.flags) + "</flags>";
        // Types count from 1 again for each engine: d1 gets 1, d2 gets 2, and d3 of the next
        // engine gets 1.
        int type = 1;
        for (const QByteArray& d : e.dicIds)
            xml += "<dictionary><id>" + d + "</id><type>" + QByteArray::number(type++) +
                   "</type><name>Name " + d + "</name></dictionary>";
        xml += "</engine>";
    }
    return xml;
}

// e1 and e2 both have the 0x400 bit and a signature of kSignatures. e3 has the bit as well, but
// KO-JA is not in the list, so it must not show up among the usable engines.
const QList<Engine> kOffered = {{"e1", "EN", "FR", 0x400, {"d1", "d2"}},
                                {"e2", "EN", "ES", 0x401, {"d3"}},
                                {"e3", "KO", "JA", 0x400, {}}};

// Collects the log and the alerts of one test; a fresh server per test.
class SoapTest : public ::testing::Test {
protected:
    // The connection settings are static and outlive a test, so each one is set again here.
    // Without this, the proxy or entry point left by one test would carry over into the next.
    void SetUp() override {
        wb::setSystemLogSinkForTesting([this](const QString& line) { log.append(line); });
        SoapTranManager::setEntryPoint(server.url());
        SoapTranManager::setConnectionTimeOut(5);
        SoapTranManager::setSendTimeOut(5);
        SoapTranManager::setReceiveTimeOut(5);
        SoapTranManager::setProxyHost(QString());
        SoapTranManager::setProxyPort(0);
        SoapTranManager::setProxyAccount(QString());
        SoapTranManager::setProxyPassword(QString());
    }
    // The sink captures this fixture, so it must go before the fixture is destroyed; a later log
    // line would otherwise append to a dead list.
    void TearDown() override { wb::setSystemLogSinkForTesting({}); }

    // A server offering kOffered, and answering `other` for every other operation.
    void serve(std::function<Reply(const Request&)> other = {}) {
        // Captures by value, since the handler is kept by the server and runs after serve() has
        // returned.
        server.setHandler([other](const Request& r) {
            if (r.operation == "GetEngineInfoList")
                return FakeSoapServer::answer(r.operation, engines(kOffered));
            if (r.operation == "SetupEngine")
                return FakeSoapServer::answer(r.operation, "<result>0</result>");
            // With no handler given, any further operation gets a well-formed envelope with
            // nothing inside.
            return other ? other(r) : FakeSoapServer::answer(r.operation, "");
        });
    }

    QStringList retryLines() const { return log.filter("Soap Error Retry"); }

    FakeSoapServer server;
    QStringList log;
    wb::ScriptedAlerts alerts;
};

// A signature is from and to joined by a hyphen. The list keeps the order of kSignatures and
// leaves out what the server does not offer, so lookups by index and by name must agree on the
// shortened list.
TEST_F(SoapTest, UsableEnginesFollowTheSignatureList) {
    serve();
    TRSoapTranManager manager(nullptr, kSignatures);
    ASSERT_TRUE(manager.createAvailableEngineInfoList());
    EXPECT_EQ(manager.allEngineSignature(), (QStringList{"EN-FR", "EN-ES"}));
    EXPECT_EQ(manager.indexOfSignature("EN-DE"), -1);
    EXPECT_EQ(manager.indexOfSignature("EN-ES"), 1);
    // Two engines are usable, so index 2 is one past the end and gives no value.
    EXPECT_EQ(manager.signatureAtIndex(2), std::nullopt);
    EXPECT_EQ(manager.allDicIDListAtIndex(0), (QStringList{"d1", "d2"}));
    EXPECT_EQ(manager.allDicNameListAtIndex(1), (QStringList{"Name d3"}));
    EXPECT_FALSE(manager.setupEngineWithSignature("EN-DE"));
    EXPECT_TRUE(manager.setupEngineWithSignature("EN-ES"));
    // The refused EN-DE setup ran first, so the last request is the one for EN-ES, which must name
    // the engine's id e2 and not the signature.
    const Request setup = server.requests().last();
    EXPECT_EQ(setup.operation, "SetupEngine");
    EXPECT_EQ(setup.fields.value("engineId"), "e2");
    EXPECT_EQ(setup.fields.value("to"), "ES");
    EXPECT_EQ(setup.fields.value("dictionaries"), "SYSTEM");
    // 1024 is 0x400 in decimal. The flag is matched as a bit and not for equality: e2 has 0x401
    // and is usable, as 0x401 & 0x400 is 0x400.
    EXPECT_EQ(server.requests().first().fields.value("flags"), "1024");
    // An index outside the list falls back to the same SYSTEM value that was sent with the setup
    // above.
    EXPECT_EQ(manager.stringPrefDictionariesAtIndex(7), "SYSTEM");
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(SoapTest, OnlyTheFirstEngineOfASignatureCountsAndNothingUsableKeepsTheOldList) {
    TRSoapTranManager manager(nullptr, kSignatures);
    serve();
    ASSERT_TRUE(manager.createAvailableEngineInfoList());
    // Replaces the script after a good first list, so that the second call has an older list to
    // keep.
    server.setHandler([](const Request& r) {
        return FakeSoapServer::answer(
            r.operation, engines({{"x1", "EN", "FR", 0x1, {}}, {"x2", "EN", "FR", 0x400, {}}}));
    });
    // x1 comes first for EN-FR and lacks the needed bit (0x1 & 0x400 is 0). It still uses up the
    // signature, so x2 does not step in, and 0 of the 3 signatures are usable.
    EXPECT_FALSE(manager.createAvailableEngineInfoList());
    EXPECT_TRUE(log.contains(
        "createAvailableEngineInfoList [usableEngineInfoArray count]=0, engineSignatureCount=3"));
    // The failed call leaves the result of the first one in place, so callers keep working
    // indices.
    EXPECT_EQ(manager.allEngineSignature(), (QStringList{"EN-FR", "EN-ES"}));
}

TEST_F(SoapTest, SetupEngineRefusedByTheServerIsNo) {
    // Does not use serve(), which answers SetupEngine with result 0. Here the HTTP and SOAP layers
    // succeed and the non-zero result alone makes the setup fail.
    server.setHandler([](const Request& r) {
        if (r.operation == "GetEngineInfoList")
            return FakeSoapServer::answer(r.operation, engines(kOffered));
        return FakeSoapServer::answer(r.operation, "<result>3</result>");
    });
    TRSoapTranManager manager(nullptr, kSignatures);
    ASSERT_TRUE(manager.createAvailableEngineInfoList());
    EXPECT_FALSE(manager.setupEngineWithSignature("EN-FR"));
}

// Each list of ranges is answered per sent text: "A. B." → two sentences, the markers one.
Reply divideAnswer(const Request& r, int lists, bool twoRangesForMarker) {
    QByteArray xml;
    for (int i = 0; i < lists; ++i) {
        // value() gives an empty string past the end of the list, so asking for more lists than
        // texts yields empty sentence lists instead of an index error.
        const QString text = r.texts.value(i);
        xml += "<sentences>";
        // In the five characters of "A. B.", range 0+2 is "A." and 3+2 is "B.". The third, 4+9,
        // would end at 13, past the text, and the client is expected to drop it.
        if (text == "A. B.")
            xml +=
                "<range><location>0</location><length>2</length></range>"
                "<range><location>3</location><length>2</length></range>"
                "<range><location>4</location><length>9</length></range>";
        else if (text == kNonTranslationMarker)
            xml += QByteArray("<range><location>0</location><length>28</length></range>")
                       .repeated(twoRangesForMarker ? 2 : 1);
        xml += "</sentences>";
    }
    return FakeSoapServer::answer(r.operation, xml);
}

// Blank texts travel as the marker so that the server still returns one list per text. On the way
// back the client puts the caller's own text in that place, so the spaces and the empty string
// return unchanged.
TEST_F(SoapTest, DivideSentenceArrayKeepsEachTextInItsPlace) {
    TRSoapTranManager manager(nullptr, kSignatures);
    const QStringList texts = {"A. B.", "   ", ""};
    struct Case {
        const char* name;
        int lists;
        bool twoRanges;
        std::optional<QList<QStringList>> expected;
        int alertsShown;
    } cases[] = {
        {"one list per text", 3, false, QList<QStringList>{{"A.", "B."}, {"   "}, {""}}, 0},
        {"a marker with two ranges", 3, true, QList<QStringList>{{"A.", "B."}, {"   "}, {""}}, 0},
        {"two lists for three texts", 2, false, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        // A new collector per case, so the alerts of one case are not counted in the next.
        wb::ScriptedAlerts local;
        // Holds c by reference, which is sound because the call that uses the handler ends within
        // this pass of the loop.
        server.setHandler([&c](const Request& r) { return divideAnswer(r, c.lists, c.twoRanges); });
        // However many ranges a marker gets, the original text stands for it once. Two lists for
        // three texts cannot be matched up, so the whole call gives no value and one alert, not a
        // partial result.
        EXPECT_EQ(manager.divideSentenceArray(texts), c.expected) << c.name;
        EXPECT_EQ(local.shown().size(), c.alertsShown) << c.name;
        // Checked for the failing case too: what is sent does not depend on how the answer turns
        // out.
        EXPECT_EQ(server.requests().last().texts,
                  (QStringList{"A. B.", kNonTranslationMarker, kNonTranslationMarker}))
            << c.name;
    }
}

TEST_F(SoapTest, DictionaryPreferenceValidity) {
    serve();
    TRDocPreference pref(nullptr);
    TRSoapTranManager manager(&pref, kSignatures);
    ASSERT_TRUE(manager.createAvailableEngineInfoList());
    // Nothing is stored yet, and an absent section counts as invalid, which is what calls for the
    // defaults.
    EXPECT_FALSE(manager.isValidDictionaryPreference());
    manager.setupDefaultDictionaryPreference();
    ASSERT_TRUE(manager.isValidDictionaryPreference());
    // The section maps a signature to an array of dictionaries in the engine's order. By default
    // the first is in use and the second is not: d1 on, d2 off.
    const wb::PlistDict stored = pref.objectForSection("TRMultiLangDictionary").toDict();
    const wb::PlistDict first = stored.value("EN-FR").toArray().at(0).toDict();
    EXPECT_TRUE(first.value(STMEngineDicUseKey).toBool());
    EXPECT_FALSE(stored.value("EN-FR").toArray().at(1).toDict().value(STMEngineDicUseKey).toBool());

    // Holds the id without the use flag. As the first case below is valid with such entries,
    // validity rests on the ids.
    const auto dic = [](const char* id) { return wb::PlistDict{{STMEngineDicIDKey, id}}; };
    struct Case {
        const char* name;
        wb::PlistDict section;
        bool valid;
    } cases[] = {
        {"another order",
         {{"EN-ES", wb::PlistArray{dic("d3")}}, {"EN-FR", wb::PlistArray{dic("d2"), dic("d1")}}},
         true},
        {"a signature less", {{"EN-FR", wb::PlistArray{dic("d1"), dic("d2")}}}, false},
        {"a signature more",
         {{"EN-ES", wb::PlistArray{dic("d3")}},
          {"EN-FR", wb::PlistArray{dic("d1"), dic("d2")}},
          {"EN-DE", wb::PlistArray{}}},
         false},
        {"a dictionary more",
         {{"EN-ES", wb::PlistArray{dic("d3"), dic("d4")}},
          {"EN-FR", wb::PlistArray{dic("d1"), dic("d2")}}},
         false},
        {"a twice for a and b",
         {{"EN-ES", wb::PlistArray{dic("d3")}}, {"EN-FR", wb::PlistArray{dic("d1"), dic("d1")}}},
         false},
    };
    for (const Case& c : cases) {
        // Writes the whole section, so each case stands by itself. The signatures must match the
        // usable ones exactly, and so must the ids under each, in any order.
        pref.setObject(c.section, "TRMultiLangDictionary");
        EXPECT_EQ(manager.isValidDictionaryPreference(), c.valid) << c.name;
    }
    // Both lists have two elements and every element of the first occurs in the second, so a test
    // of size and membership would pass. Repeats have to be counted.
    EXPECT_FALSE(isSameStringElementArray({"a", "a"}, {"a", "b"}));
    EXPECT_TRUE(isSameStringElementArray({}, {}));
}

TEST_F(SoapTest, DefaultDictionariesKeepEntriesOfSignaturesNoLongerUsable) {
    serve();
    TRDocPreference pref(nullptr);
    // Stores an entry for EN-DE, a signature without an engine in kOffered, before the defaults
    // are written.
    pref.setObject(wb::PlistArray{}, "TRMultiLangDictionary", "EN-DE");
    TRSoapTranManager manager(&pref, kSignatures);
    ASSERT_TRUE(manager.createAvailableEngineInfoList());
    manager.setupDefaultDictionaryPreference();
    // EN-FR and EN-ES are added next to the stored EN-DE, which makes three. A setup that replaced
    // the section would leave two.
    EXPECT_EQ(pref.objectForSection("TRMultiLangDictionary").toDict().keys().size(), 3);
}

TEST_F(SoapTest, ALostAnswerIsAskedOnceMore) {
    int calls = 0;
    // The counter is changed on the server's thread and needs no lock here, because the test's
    // thread is blocked in the call meanwhile.
    server.setHandler([&calls](const Request& r) {
        Reply reply = FakeSoapServer::answer(r.operation, "<translation>Bonjour.</translation>");
        // The first answer breaks off and the second arrives whole, so the caller sees a normal
        // result; the retry shows in the log but raises no alert.
        if (calls++ == 0) reply.kind = Reply::Kind::CloseMidAnswer;
        return reply;
    });
    TRSoapTranManager manager(nullptr, kSignatures);
    EXPECT_EQ(manager.translateText("Hello."), QString("Bonjour."));
    EXPECT_EQ(retryLines(), QStringList{"--- translateText Soap Error Retry!! result=0"});
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(SoapTest, TransportFailures) {
    // Finds a port that refuses connections: listening on port 0 lets the system pick a free one,
    // and closing frees it again. The number must be read before close(), as a closed server
    // reports port 0.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refusedUrl = QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort());
    closed.close();
    struct Case {
        const char* name;
        QString entryPoint;  // empty: the fake server; "-": no entry point
        std::function<Reply(const Request&)> reply;
        int code;      // the alert's code; 0: no alert
        int requests;  // requests the server saw
    };
    // The body is captured by value because the handler outlives this call.
    const auto answer = [](QByteArray body) {
        return [body](const Request& r) { return FakeSoapServer::answer(r.operation, body); };
    };
    // Sends the body without an envelope, for HTTP errors and for answers that do not parse.
    const auto raw = [](int status, QByteArray body) {
        return [status, body](const Request&) {
            Reply reply;
            reply.status = status;
            reply.body = body;
            return reply;
        };
    };
    // An answer that never came whole (-1) is asked for twice, hence 2 requests. A complete but
    // bad answer is final after 1. A refused connection, a missing entry point or a rejected
    // certificate fails before any HTTP request, hence 0. The text that is not UTF-8 also gives no
    // value, but without an alert.
    const Case cases[] = {
        {"refused", refusedUrl, {}, 21, 0},
        {"no entry point", "-", {}, 21, 0},
        {"closed mid-answer",
         {},
         [](const Request& r) {
             Reply reply = FakeSoapServer::answer(r.operation, "<translation>x</translation>");
             reply.kind = Reply::Kind::CloseMidAnswer;
             return reply;
         },
         -1,
         2},
        {"past the receive time-out",
         {},
         [](const Request&) {
             Reply reply;
             reply.kind = Reply::Kind::Silent;
             return reply;
         },
         -1,
         2},
        {"HTTP 404", {}, raw(404, "<html>Not here</html>"), 404, 1},
        {"HTTP 500", {}, raw(500, "oops"), 500, 1},
        {"SOAP Fault", {}, [](const Request&) { return FakeSoapServer::fault(); }, 12, 1},
        {"broken XML", {}, raw(200, "<SOAP-ENV:Envelope><unclosed>"), 5, 1},
        {"a DTD", {}, raw(200, "<!DOCTYPE x [<!ENTITY a 'b'>]><x>&a;</x>"), 5, 1},
        {"missing element", {}, answer("<nothing/>"), 6, 1},
        {"past the cap",
         {},
         answer("<translation>" + QByteArray(5000, 'a') + "</translation>"),
         38,
         1},
        {"not UTF-8", {}, answer("<translation>caf\xe9</translation>"), 0, 1},
        {"self-signed https", "tls", answer("<translation>x</translation>"), 23, 0},
    };
    for (const Case& c : cases) {
        // A server of its own for each case, so the request count starts at 0 and the TLS case
        // alone uses a certificate.
        FakeSoapServer own(c.entryPoint == "tls");
        own.setHandler(c.reply);
        SoapTranManager::setEntryPoint(c.entryPoint == "-" ? QString()
                                       : c.entryPoint.isEmpty() || c.entryPoint == "tls"
                                           ? own.url()
                                           : c.entryPoint);
        // The case is picked by its name, so renaming it would bring back the longer limit. It is
        // short because the silent server is waited out twice.
        SoapTranManager::setReceiveTimeOut(QString(c.name).contains("time-out") ? 1 : 5);
        wb::ScriptedAlerts local;
        TRSoapTranManager manager(nullptr, kSignatures);
        // Must be set before the call. The 5000 letters of the "past the cap" case exceed it,
        // while the other answers are far smaller.
        manager.client().setAnswerCap(4096);
        EXPECT_EQ(manager.translateText("Hello."), std::nullopt) << c.name;
        // Stops here on a mismatch, since first() below needs a non-empty list.
        ASSERT_EQ(local.shown().size(), c.code ? 1 : 0) << c.name;
        if (c.code) {
            EXPECT_TRUE(local.shown().first().informativeText.contains(
                TRSoapTranManager::soapErrorDetail(c.code)))
                << c.name;
            // The number is looked for as well as the text, because several codes share one text.
            EXPECT_TRUE(local.shown().first().informativeText.contains(QString::number(c.code)))
                << c.name;
        }
        EXPECT_EQ(own.requests().size(), c.requests) << c.name;
    }
}

TEST_F(SoapTest, AlertTexts) {
    // The expected texts come from the same string tables, so the test does not depend on their
    // wording.
    const QString common = wb::localizedString("SoapError", "SOAP_COMMON_ERROR_MESSAGE");
    const QString http = wb::localizedString("SoapError", "SOAP_HTTP_ERROR") + "\n\n  " + common;
    // Code 22 and an HTTP status such as 404 get the HTTP text followed by the common one. Codes
    // without a text of their own, such as 17 and -1, get the common one by itself.
    EXPECT_EQ(TRSoapTranManager::soapErrorDetail(22), http);
    EXPECT_EQ(TRSoapTranManager::soapErrorDetail(404), http);
    EXPECT_EQ(TRSoapTranManager::soapErrorDetail(17), common);
    EXPECT_EQ(TRSoapTranManager::soapErrorDetail(-1), common);
    EXPECT_EQ(TRSoapTranManager::soapErrorDetail(5),
              wb::localizedString("SoapError", "SOAP_SYNTAX_ERROR"));
    TRSoapTranManager::showSoapAlert(404);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().buttons,
              QStringList{wb::localizedString("SoapError", "confirm")});
}

TEST(SoapAlert, OneOnScreenAtATimeAndTheModalSessionEndsFirst) {
    QWidget progress;
    TRModalSession::sharedModalSession().beginWithWindow(&progress);
    int shown = 0;
    // Starts as true so that the check below fails if the presenter is never called.
    bool sessionRunningAtAlert = true;
    wb::setAlertPresenter([&](const wb::Alert&) {
        ++shown;
        sessionRunningAtAlert = TRModalSession::sharedModalSession().session();
        // Reenters while the first alert is still up. The inner call must return without
        // presenting; otherwise the presenter would call itself without end.
        TRSoapTranManager::showSoapAlert(5);  // a second failure while this one shows
        return 0;
    });
    TRSoapTranManager::showSoapAlert(21);
    // The presenter refers to locals of this test, so it is removed before they go out of scope.
    wb::setAlertPresenter({});
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(sessionRunningAtAlert);
}

TEST_F(SoapTest, TimersOfTheCallingThreadDoNotFireDuringACall) {
    server.setHandler([](const Request& r) {
        // Sleeps on the server's thread, ten times as long as the timer below, so the timer is
        // long due while the call is still waiting.
        QThread::msleep(100);
        return FakeSoapServer::answer(r.operation, "<translation>ok</translation>");
    });
    bool fired = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&fired] { fired = true; });
    timer.start(10);
    TRSoapTranManager manager(nullptr, kSignatures);
    EXPECT_EQ(manager.translateText("Hello."), QString("ok"));
    // A Qt timer fires from its thread's event loop. It stays silent here as long as the client
    // waits without running that loop; a nested loop would let other code of the caller run in
    // mid-call.
    EXPECT_FALSE(fired);
}

TEST_F(SoapTest, EchoAndLists) {
    server.setHandler([](const Request& r) {
        if (r.operation == "TestEcho")
            return FakeSoapServer::answer(r.operation,
                                          "<echo>" + r.fields.value("echo").toUtf8() + "</echo>");
        if (r.operation == "TranslateTextArray") {
            QByteArray xml;
            // Marks each text with brackets, so the check shows that the answers are the server's
            // and in the order sent.
            for (const QString& t : r.texts)
                xml += "<translation>[" + t.toUtf8() + "]</translation>";
            return FakeSoapServer::answer(r.operation, xml);
        }
        if (r.operation == "TranslateHTML")
            return FakeSoapServer::answer(
                r.operation, "<html>" + r.fields.value("url").toUtf8().toPercentEncoding() +
                                 r.fields.value("displayBoth").toUtf8() + "</html>");
        return FakeSoapServer::answer(r.operation,
                                      "<range><location>0</location><length>3</length></range>"
                                      "<range><location>2</location><length>9</length></range>");
    });
    TRSoapTranManager manager(nullptr, kSignatures);
    EXPECT_TRUE(manager.testEcho());
    EXPECT_EQ(manager.translateTextArray({"a", "日本"}), (QStringList{"[a]", "[日本]"}));
    // "One two" has 7 characters. Range 0+3 is "One"; range 2+9 would end at 11 and is dropped.
    EXPECT_EQ(manager.divideSentence("One two"), QStringList{"One"});
    // The handler returns the url followed by displayBoth, so "u1" shows that the url arrived and
    // that true is sent as 1.
    EXPECT_EQ(manager.translateHTMLString(QString("<p>x"), QString("u"), true), QString("u1"));
    // Without HTML there is nothing to translate and the result has no value, even though a url is
    // given.
    EXPECT_EQ(manager.translateHTMLString(std::nullopt, QString("u"), true), std::nullopt);
    server.setHandler(
        [](const Request& r) { return FakeSoapServer::answer(r.operation, "<echo>other</echo>"); });
    // The answer is well formed but does not repeat what was sent. That counts as a failure and
    // raises an alert with code 100.
    EXPECT_FALSE(manager.testEcho());
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_TRUE(alerts.shown().first().informativeText.contains("100"));
}

TEST_F(SoapTest, AProxyWithAnAccountSeesItAndThePasswordIsNeverLogged) {
    FakeSoapServer proxy;
    const QByteArray expected = "Basic " + QByteArray("joe:s3cret-pw").toBase64();
    proxy.setHandler([expected](const Request& r) {
        // Basic credentials are the account and password joined by a colon, in Base64. The header
        // is looked up in lower case, as Request stores the names.
        if (r.headers.value("proxy-authorization") != expected) {
            Reply reply;
            reply.status = 407;
            reply.extraHeaders = "Proxy-Authenticate: Basic realm=\"proxy\"\r\n";
            return reply;
        }
        return FakeSoapServer::answer(r.operation, "<translation>via proxy</translation>");
    });
    // Names under .invalid never resolve, so an answer can come through the proxy alone.
    SoapTranManager::setEntryPoint("http://translation.invalid:12000/qxsoap/qxsoap.cgi");
    SoapTranManager::setProxyHost("127.0.0.1");
    SoapTranManager::setProxyPort(proxy.port());
    SoapTranManager::setProxyAccount("joe");
    SoapTranManager::setProxyPassword("s3cret-pw");
    TRSoapTranManager manager(nullptr, kSignatures);
    EXPECT_EQ(manager.translateText("Hello."), QString("via proxy"));
    // The proxy keeps replying 407 to this password, so the call must end without a value.
    SoapTranManager::setProxyPassword("wrong");
    EXPECT_EQ(manager.translateText("Hello."), std::nullopt);
    ASSERT_FALSE(proxy.requests().isEmpty());
    // A proxy gets the full URL in the request line, which is how it learns the host.
    EXPECT_TRUE(proxy.requests().first().requestLine.contains("translation.invalid"));
    // Covers the log of both calls, the accepted and the refused one.
    for (const QString& line : log) EXPECT_FALSE(line.contains("s3cret")) << qPrintable(line);
    for (const wb::Alert& a : alerts.shown()) {
        EXPECT_FALSE(a.informativeText.contains("wrong"));
        EXPECT_FALSE(a.message.contains("wrong"));
    }
}

}  // namespace
