/*
 * Answers memory searches with preset results and records what was searched. Forward and verifying
 * searches keep separate lists, results and texts but share the preset phrase counts. One mutex
 * guards the lists and the counters, so a test can read them while another thread searches. The
 * preset answers are read outside that lock, so set them before such a search starts.
 */
#include "wb/apptest/recording_transmem.h"

#include <cstring>

namespace wb::apptest {

std::vector<std::string> RecordingTransMemController::lookups() const {
    // The copy is made while the lock is held, so the caller's list does not change with later
    // searches.
    std::lock_guard guard(mutex_);
    return lookups_;
}

std::vector<std::string> RecordingTransMemController::verifyLookups() const {
    std::lock_guard guard(mutex_);
    return verifyLookups_;
}

int RecordingTransMemController::searchKindSettings() const {
    std::lock_guard guard(mutex_);
    return searchKindSettings_;
}

int RecordingTransMemController::searchSettings() const {
    std::lock_guard guard(mutex_);
    return searchSettings_;
}

int RecordingTransMemController::tmTranslate(const char* orig, char* patternOut,
                                             TRPhrase* origPhrase, TRPhrase* tranPhrase,
                                             uint16_t* statusOut) {
    // Checked before recording, so a call refused here leaves no entry. The two phrase tables may
    // be null.
    if (!orig || !patternOut || !statusOut) return -1001;
    {
        std::lock_guard guard(mutex_);
        lookups_.push_back(orig);
    }
    // A negative result leaves every output as it was, though the search has been recorded.
    if (result >= 0) {
        // The buffer must hold kTRTextSize bytes, since strncpy pads a short text with zeros. It
        // adds no terminator to a text that fills the limit, hence the next line.
        std::strncpy(patternOut, patternText.c_str(), kTRTextSize - 1);
        patternOut[kTRTextSize - 1] = '\0';
        *statusOut = uint16_t(status);
        // A negative preset keeps the caller's count, while 0 overwrites it; the table's entries
        // are not filled in.
        if (origPhrase && origPhraseCount >= 0) origPhrase->count = int16_t(origPhraseCount);
        if (tranPhrase && tranPhraseCount >= 0) tranPhrase->count = int16_t(tranPhraseCount);
    }
    return result;
}

int RecordingTransMemController::tmTranslateJEVerify(const char* orig, char* patternOut,
                                                     TRPhrase* origPhrase, TRPhrase* tranPhrase,
                                                     uint16_t* statusOut) {
    if (!orig || !patternOut || !statusOut) return -1001;
    {
        std::lock_guard guard(mutex_);
        verifyLookups_.push_back(orig);
    }
    if (verifyResult >= 0) {
        std::strncpy(patternOut, verifyPatternText.c_str(), kTRTextSize - 1);
        patternOut[kTRTextSize - 1] = '\0';
        *statusOut = verifyStatus;
        if (origPhrase && origPhraseCount >= 0) origPhrase->count = int16_t(origPhraseCount);
        if (tranPhrase && tranPhraseCount >= 0) tranPhrase->count = int16_t(tranPhraseCount);
    }
    return verifyResult;
}

int RecordingTransMemController::setPhraseTagsFromOriginal(const char* orig, const char* pattern,
                                                           TRPhrase*, TRPhrase*, char* translate) {
    // Unlike the searches, this call is not recorded, and both phrase tables are ignored.
    if (!orig || !pattern || !translate) return -1001;
    if (tagsResult >= 0) {
        std::strncpy(translate, tagsText.c_str(), kTRTextSize - 1);
        translate[kTRTextSize - 1] = '\0';
    }
    return tagsResult;
}

// Counts the call whatever the flag says; the flag itself is not kept.
bool RecordingTransMemController::doSearchKindSetting(bool) {
    std::lock_guard guard(mutex_);
    ++searchKindSettings_;
    return true;
}

bool RecordingTransMemController::doSearchSetting() {
    std::lock_guard guard(mutex_);
    ++searchSettings_;
    return true;
}

}  // namespace wb::apptest
