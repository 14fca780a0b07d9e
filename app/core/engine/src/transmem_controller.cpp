#include "wb/transmem_controller.h"

#include <mutex>

namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<TransMemController>& installed() {
    static std::shared_ptr<TransMemController> controller =
        std::make_shared<TransMemControllerWithoutDatabases>();
    return controller;
}

}  // namespace

std::shared_ptr<TransMemController> TransMemController::sharedTransMemController() {
    // The pointer is copied under the lock, so a caller's controller stays alive even when another
    // is installed meanwhile.
    std::lock_guard guard(sharedMutex());
    return installed();
}

void TransMemController::setSharedTransMemController(
    std::shared_ptr<TransMemController> controller) {
    if (!controller) controller = std::make_shared<TransMemControllerWithoutDatabases>();
    std::lock_guard guard(sharedMutex());
    // The old controller may be destroyed here, under the lock, so its destructor must not call
    // sharedTransMemController().
    installed() = std::move(controller);
}

int TransMemControllerWithoutDatabases::tmTranslate(const char* orig, char* pattern, TRPhrase*,
                                                    TRPhrase*, uint16_t* status) {
    // -1001 marks a missing argument; on either code pattern and status stay unwritten.
    if (!orig || !pattern || !status) return -1001;
    return -1;
}

int TransMemControllerWithoutDatabases::tmTranslateJEVerify(const char* orig, char* pattern,
                                                            TRPhrase*, TRPhrase*,
                                                            uint16_t* status) {
    if (!orig || !pattern || !status) return -1001;
    return -1;
}

int TransMemControllerWithoutDatabases::setPhraseTagsFromOriginal(const char* orig,
                                                                  const char* pattern, TRPhrase*,
                                                                  TRPhrase*, char* translate) {
    if (!orig || !pattern || !translate) return -1001;
    return -1;
}
