#pragma once
// RecordingTransMemController: a scriptable translation-memory controller for tests. It
// answers its four switches and one scripted tmTranslate (and tmTranslateJEVerify) result, and records each call.
//
//   auto memory = std::make_shared<wb::apptest::RecordingTransMemController>();
//   memory->exact = true;
//   memory->result = 0; memory->status = TMMatchStatus::Exact; memory->pattern = "...";
//   TransMemController::setSharedTransMemController(memory);
//
// Thread-safe for the calls it records (a mutex).

#include <mutex>
#include <string>
#include <vector>

#include "wb/transmem_controller.h"

namespace wb::apptest {

class RecordingTransMemController : public TransMemController {
public:
    bool exact = false, pattern = false, fuzzy = false, machine = true;
    // What tmTranslate answers: its result, the status it reports and the pattern it writes
    // (Shift-JIS), and the phrase counts it leaves (negative: unchanged).
    int result = -1;
    TMMatchStatus status = TMMatchStatus::None;
    std::string patternText;
    int origPhraseCount = -1;
    int tranPhraseCount = -1;
    // What tmTranslateJEVerify answers, like tmTranslate's script; verifyStatus is the
    // sentence status it reports (512, 768 or 1024).
    int verifyResult = -1;
    uint16_t verifyStatus = 0;
    std::string verifyPatternText;
    // setPhraseTagsFromOriginal's result and the text it writes.
    int tagsResult = 0;
    std::string tagsText;

    // The originals tmTranslate was asked about, in order.
    std::vector<std::string> lookups() const;
    // The originals tmTranslateJEVerify was asked about, in order.
    std::vector<std::string> verifyLookups() const;
    int searchKindSettings() const;
    int searchSettings() const;

    // Whether it stands for a controller with its window (the delegate then enables the
    // window's commands).
    bool window = true;
    bool hasWindow() const override { return window; }
    bool bExact() const override { return exact; }
    bool bPattern() const override { return pattern; }
    bool bFuzzy() const override { return fuzzy; }
    bool bMacine() const override { return machine; }
    int tmTranslate(const char* orig, char* pattern, TRPhrase* origPhrase, TRPhrase* tranPhrase,
                    uint16_t* status) override;
    int tmTranslateJEVerify(const char* orig, char* pattern, TRPhrase* origPhrase,
                            TRPhrase* tranPhrase, uint16_t* status) override;
    int setPhraseTagsFromOriginal(const char* orig, const char* pattern, TRPhrase* origPhrase,
                                  TRPhrase* tranPhrase, char* translate) override;
    bool doSearchKindSetting(bool flag) override;
    bool doSearchSetting() override;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lookups_;
    std::vector<std::string> verifyLookups_;
    int searchKindSettings_ = 0;
    int searchSettings_ = 0;
};

}  // namespace wb::apptest
