/*
 * Thin layer over the dictionary engines: an EGDic holds one engine pointer and passes its calls
 * on to it, turning std::string arguments into C strings. With no pointer held, those calls answer
 * -10, or an empty text for the description, so an EGDic can still be called after it was closed.
 * The manager starts the engine in its constructor and ends it in its destructor, so it must
 * outlive the dictionaries it opens.
 */
#include "wb/dictionary/egdic.h"
#include "wb/engine/je/dic_manager_je.h"

#include <cstring>

int EGDic::count() { return dic_ ? dic_->count() : -10; }
int EGDic::wordnum() { return dic_ ? dic_->wordnum() : -10; }
int EGDic::yakunum() { return dic_ ? dic_->yakunum() : -10; }

std::string EGDic::get_desc() {
    if (!dic_) return {};
    char buf[256] = {};
    dic_->get_desc(buf, sizeof buf);
    // The last byte is forced to zero, so a description that fills all 256 bytes is cut to 255
    // instead of being read past the array.
    buf[sizeof buf - 1] = '\0';
    return buf;
}

int EGDic::set_desc(const std::string& text) { return dic_ ? dic_->set_desc(text.c_str()) : -10; }
int EGDic::clear() { return dic_ ? dic_->clear() : -10; }

int EGDic::compile(const std::string& source, DicProcCallback cb, DicProcInfo_t& info,
                   EGDicConst::DIC_SRCFILE_TYPE type) {
    return dic_ ? dic_->compile(source.c_str(), cb, info, type) : -10;
}

int EGDic::decompile(const std::string& target, DicProcCallback cb, DicProcInfo_t& info,
                     EGDicConst::DIC_SRCFILE_TYPE type) {
    return dic_ ? dic_->decompile(target.c_str(), cb, info, type) : -10;
}

int EGDic::set_logfile(const std::string& path) { return dic_ ? dic_->set_logfile(path.c_str()) : -10; }

int EGDic::getrecord(long from, int reserved, char* buffer, int size) {
    return dic_ ? dic_->getrecord(from, reserved, buffer, size) : -10;
}

int EGDic::delrecord(int reserved, const char* const* lines, int count) {
    return dic_ ? dic_->delrecord(reserved, lines, count) : -10;
}

EGDicManagerEJ::EGDicManagerEJ(const std::string& home, const std::string& temporary) {
    DICEJ_init(home.c_str(), temporary.c_str());
}

EGDicManagerEJ::~EGDicManagerEJ() {
    DICEJ_close_all();
    DICEJ_end();
}

EGDic EGDicManagerEJ::open(const std::string& path, int mode) { return EGDic(DICEJ_open(path.c_str(), mode)); }

// The pointer is dropped whatever the engine answers, so a second close of the same dic returns 0
// without reaching the engine.
int EGDicManagerEJ::close(EGDic& dic) {
    const int rc = dic.object() ? DICEJ_close(dic.object()) : 0;
    dic.reset();
    return rc;
}

// Does not reset the EGDic objects that open gave out, unlike close, so they must not be used
// afterwards.
int EGDicManagerEJ::close_all() { return DICEJ_close_all(); }

int EGDicManagerEJ::get_kind(const std::string& path) const { return DICEJ_getkind(path.c_str(), true); }

int EGDic::takeRecordsOf(EGDic& other) {
    if (!dic_ || !other.dic_) return -10;
    // The JE dictionaries answer -1001 when the objects are not theirs.
    const int rc = EGDicManagerJE_takerecords(dic_, other.dic_);
    return rc != -1001 ? rc : DICEJ_takerecords(dic_, other.dic_);
}
