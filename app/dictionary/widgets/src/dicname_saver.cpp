/*
 * Scoped guard that switches the manager to the system-only dictionary list and restores the saved
 * names on destruction.
 */
#include "wb/dictionary/dicname_saver.h"

#include "wb/trdicmanager.h"

DicNameSaver::DicNameSaver(TRDicManager* manager) : manager_(manager) {
    if (!manager_) return;
    saved_ = manager_->restoredDictName();
    manager_->setDictName(systemOnlyList());
}

DicNameSaver::~DicNameSaver() {
    if (manager_) manager_->setDictName(saved_);
}
