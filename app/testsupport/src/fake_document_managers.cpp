#include "wb/apptest/fake_document_managers.h"

#include "wb/trsentence.h"
#include "wb/tupair.h"

namespace wb::apptest {

int FakeTranManager::setTranMode() {
    log_->add(QStringLiteral("tran.setTranMode"));
    return 0;
}

int FakeTranManager::translateSentence(TRSentence& sentence, int hint, bool forceMT) {
    ++translations;
    log_->add(QStringLiteral("tran.translateSentence %1 %2 %3")
                  .arg(sentence.origString())
                  .arg(hint)
                  .arg(forceMT ? 1 : 0));
    // A preset translator replaces everything below, the lock check included; the call is already
    // counted and logged by then.
    if (translator) return translator(sentence, hint, forceMT);
    // A status of 0x102 has the bit and keeps its text; 0x100, set below, lacks it, so a repeated
    // call writes the same "-tr" text again.
    if (sentence.tranStatus() & 0x2) return 0;  // locked: left as it is
    sentence.setTranString(sentence.origString() + QStringLiteral("-tr"));
    sentence.setTranStatus(0x100);
    return 0;
}

int FakeDicManager::setDictName() {
    log_->add(QStringLiteral("dic.setDictName"));
    return 0;
}

std::optional<QColor> FakeDicManager::dicColor(int dicID) const {
    if (auto it = colors.find(dicID); it != colors.end()) return *it;
    return std::nullopt;
}

void FakeTransMem::doSearchKindSetting(bool force) {
    log_->add(QStringLiteral("tm.doSearchKindSetting %1").arg(force ? 1 : 0));
}

std::unique_ptr<TRDocumentTranManager> FakeManagerFactory::makeTranManager() {
    auto manager = std::make_unique<FakeTranManager>(log);
    // Runs before the caller sees the manager, so the preset answers are in place for its first
    // call.
    if (setUpTranManager) setUpTranManager(*manager);
    lastTranManager = manager.get();
    return manager;
}

std::unique_ptr<TRDocumentDicManager> FakeManagerFactory::makeDicManager() {
    auto manager = std::make_unique<FakeDicManager>(log);
    manager->colors = dicColors;
    lastDicManager = manager.get();
    return manager;
}

bool FakeSoapTranManager::createAvailableEngineInfoList() {
    log_->add(QStringLiteral("soap.createAvailableEngineInfoList"));
    return engines;
}

std::optional<QString> FakeSoapTranManager::translateText(const QString& text) {
    log_->add(QStringLiteral("soap.translateText ") + text);
    // A text with no entry gives nullopt, which differs from an entry holding an empty string.
    if (auto it = answers.find(text); it != answers.end()) return *it;
    return std::nullopt;
}

std::optional<QList<QStringList>> FakeSoapTranManager::divideSentenceArray(
    const QStringList& texts) {
    // With no divider set the whole call fails; with one, an empty input still succeeds, with an
    // empty list.
    if (!divide) return std::nullopt;
    QList<QStringList> out;
    for (const QString& text : texts) out.append(divide(text));
    return out;
}

bool FakeSoapTranManager::setupEngineWithSignature(const QString& signature) {
    log_->add(QStringLiteral("soap.setupEngineWithSignature ") + signature);
    return !signature.isEmpty();
}

int FakeVerifyExecutor::translatePair(TUPair& pair, bool forceMT) {
    log_->add(QStringLiteral("verify.translatePair %1 %2").arg(pair.tranString()).arg(forceMT));
    // Any answer but 0 leaves the pair untouched; on 0, "abc" gets the tail edit "abc-back".
    if (answer == 0) pair.setTailEdit(pair.tranString() + QStringLiteral("-back"), true);
    return answer;
}

QList<int> FakeVerifyExecutor::translatePairs(const QList<TUPair*>& pairs, bool forceMT) {
    log_->add(QStringLiteral("verify.translatePairs %1").arg(pairs.size()));
    return JEVerifyTransExecutor::translatePairs(pairs, forceMT);
}

}  // namespace wb::apptest
