/*
 * Opens and closes dictionaries through a JE engine handle that the manager creates, initialises
 * with the two folders and deletes, so it must outlive the dictionaries it opens.
 */
#include "wb/dictionary/egdic.h"
#include "wb/engine/je/dic_manager_je.h"

EGDicManagerJE::EGDicManagerJE(const std::string& home, const std::string& temporary)
    : handle_(EGDicManagerJE_new()) {
    EGDicManagerJE_init(handle_, home.c_str(), temporary.c_str());
}

EGDicManagerJE::~EGDicManagerJE() { EGDicManagerJE_delete(handle_); }

EGDic EGDicManagerJE::open(const std::string& path, int mode) {
    return EGDic(EGDicManagerJE_open(handle_, path.c_str(), mode));
}

// Unlike EGDicManagerEJ::close, this passes an empty dic on too, so the engine decides the result.
int EGDicManagerJE::close(EGDic& dic) {
    const int rc = EGDicManagerJE_close(handle_, dic.object());
    dic.reset();
    return rc;
}

int EGDicManagerJE::close_all() { return EGDicManagerJE_close_all(handle_); }

int EGDicManagerJE::get_kind(const std::string& path) const {
    return EGDicManagerJE_get_kind(handle_, path.c_str(), 1);
}
