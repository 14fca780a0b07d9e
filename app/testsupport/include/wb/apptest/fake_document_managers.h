#pragma once
// Scriptable recording fakes of a document's managers (wb/document_managers.h) and of the
// server client and verify executor (wb/server_services.h). Calls go to a CallLog.

#include <QColor>
#include <QHash>
#include <QList>
#include <functional>
#include <optional>

#include "wb/apptest/fake_editor.h"
#include "wb/document_managers.h"
#include "wb/server_services.h"

class TRSentence;

namespace wb::apptest {

class FakeTranManager : public TRDocumentTranManager {
public:
    explicit FakeTranManager(CallLog& log) : log_(&log) {}

    // How translateSentence answers: by default "<original>-tr" with status 0x100 and 0; a
    // test may replace it.
    std::function<int(TRSentence&, int hint, bool forceMT)> translator;
    int templateTagAnswer = 0;
    int translations = 0;

    void setPref(TRDocPreference*) override { log_->add(QStringLiteral("tran.setPref")); }
    int setTranMode() override;
    int translateSentence(TRSentence& sentence, int hint, bool forceMT) override;
    int checkTemplateTag(const char*, const char*) override { return templateTagAnswer; }
    int setTranAttributeWithSentence(TRSentence&) override {
        log_->add(QStringLiteral("tran.setTranAttributeWithSentence"));
        return 0;
    }

private:
    CallLog* log_;
};

class FakeDicManager : public TRDocumentDicManager {
public:
    explicit FakeDicManager(CallLog& log) : log_(&log) {}

    QHash<int, QColor> colors;

    wb::PlistArray allSortedInitDics() override { return {}; }
    void setTranManager(TRDocumentTranManager*) override {
        log_->add(QStringLiteral("dic.setTranManager"));
    }
    void setPref(TRDocPreference*) override { log_->add(QStringLiteral("dic.setPref")); }
    int setDictName() override;
    void updateDicColors() override { log_->add(QStringLiteral("dic.updateDicColors")); }
    std::optional<QColor> dicColor(int dicID) const override;
    void versionCheck(const wb::PlistDict& info) override {
        log_->add(QStringLiteral("dic.versionCheck ") +
                  info.value(QStringLiteral("TRApplicationName")).toString());
    }
    void dicCorrect() override { log_->add(QStringLiteral("dic.dicCorrect")); }

private:
    CallLog* log_;
};

class FakeTransMem : public TRDocumentTransMem {
public:
    explicit FakeTransMem(CallLog& log) : log_(&log) {}
    void doSearchKindSetting(bool force) override;
    void doSearchSetting() override { log_->add(QStringLiteral("tm.doSearchSetting")); }

private:
    CallLog* log_;
};

// Makes FakeTranManager / FakeDicManager on the factory's log; keeps the last ones made.
class FakeManagerFactory : public TRDocumentManagerFactory {
public:
    CallLog log;
    FakeTransMem transMem{log};
    FakeTranManager* lastTranManager = nullptr;
    FakeDicManager* lastDicManager = nullptr;
    // Applied to each new translation manager.
    std::function<void(FakeTranManager&)> setUpTranManager;
    QHash<int, QColor> dicColors;

    std::unique_ptr<TRDocumentTranManager> makeTranManager() override;
    std::unique_ptr<TRDocumentDicManager> makeDicManager() override;
    TRDocumentTransMem* transMemController() override { return &transMem; }
};

// A server client: translateText answers from `answers` (a missing key fails) and counts.
class FakeSoapTranManager : public SoapTranManager {
public:
    explicit FakeSoapTranManager(CallLog& log) : log_(&log) {}

    bool engines = true;
    bool echo = true;
    bool validDictionaries = true;
    QHash<QString, QString> answers;

    bool createAvailableEngineInfoList() override;
    bool testEcho() override { return echo; }
    bool isValidDictionaryPreference() override { return validDictionaries; }
    void setupDefaultDictionaryPreference() override {
        log_->add(QStringLiteral("soap.setupDefaultDictionaryPreference"));
    }
    wb::PlistValue defaultDictionaryPreference() override { return QStringLiteral("defaults"); }
    QStringList allEngineSignature() override { return {QStringLiteral("EN-FR")}; }
    std::optional<QString> translateText(const QString& text) override;
    // The server's division: each text into its sentences (none set: the division fails).
    std::function<QStringList(const QString&)> divide;
    std::optional<QList<QStringList>> divideSentenceArray(const QStringList& texts) override;
    bool setupEngineWithSignature(const QString& signature) override;

private:
    CallLog* log_;
};

class FakeVerifyExecutor : public JEVerifyTransExecutor {
public:
    explicit FakeVerifyExecutor(CallLog& log) : log_(&log) {}
    int answer = 0;
    int translatePair(TUPair& pair, bool forceMT) override;
    // Logs the run ("verify.translatePairs N"), then each pair as translatePair does.
    QList<int> translatePairs(const QList<TUPair*>& pairs, bool forceMT) override;
    void sendModeAndDict() override { log_->add(QStringLiteral("verify.setModeAndDict")); }
    void startEJServer() override { log_->add(QStringLiteral("verify.launchEJServer")); }
    void endEJServerUse() override { log_->add(QStringLiteral("verify.quitEJServerIfNeed")); }

private:
    CallLog* log_;
};

}  // namespace wb::apptest
