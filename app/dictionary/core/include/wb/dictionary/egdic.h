#pragma once
// Handles on whole user dictionaries for the dictionary tool: EGDic (a value handle that
// forwards to the dictionary object and answers -10 when empty) and the manager that opens
// them through Wordkeep (EJ) or through the JE engine's dictionary manager.

#include <string>

#include "wb/dicej/egdic.h"

struct EGDicManagerJEHandle;

class EGDic {
public:
    EGDic() = default;
    explicit EGDic(IEGDic* dic) : dic_(dic) {}

    IEGDic* object() const { return dic_; }
    bool empty() const { return dic_ == nullptr; }
    void reset() { dic_ = nullptr; }

    int count();
    int wordnum();
    int yakunum();
    std::string get_desc();
    int set_desc(const std::string& text);
    int clear();
    int compile(const std::string& source, DicProcCallback cb, DicProcInfo_t& info,
                EGDicConst::DIC_SRCFILE_TYPE type);
    int decompile(const std::string& target, DicProcCallback cb, DicProcInfo_t& info,
                  EGDicConst::DIC_SRCFILE_TYPE type);
    int set_logfile(const std::string& path);
    int getrecord(long from, int reserved, char* buffer, int size);
    int delrecord(int reserved, const char* const* lines, int count);
    // Every record replaced by those of other in one commit, the description kept; on failure
    // the records stay. -10 when either handle is empty.
    int takeRecordsOf(EGDic& other);
    int geterror() const { return dic_ ? dic_->geterror() : -10; }

private:
    IEGDic* dic_ = nullptr;  // not owned: the manager's close releases it
};

class IEGDicManager {
public:
    virtual ~IEGDicManager() = default;
    virtual EGDic open(const std::string& path, int mode) = 0;
    virtual int close(EGDic& dic) = 0;
    virtual int close_all() = 0;
    virtual int get_kind(const std::string& path) const = 0;
};

class EGDicManagerEJ : public IEGDicManager {
public:
    EGDicManagerEJ(const std::string& home, const std::string& temporary);
    ~EGDicManagerEJ() override;
    EGDic open(const std::string& path, int mode) override;
    int close(EGDic& dic) override;
    int close_all() override;
    int get_kind(const std::string& path) const override;
};

// JE user dictionaries (".jdc") through the JE engine's dictionary-manager functions.
class EGDicManagerJE : public IEGDicManager {
public:
    EGDicManagerJE(const std::string& home, const std::string& temporary);
    ~EGDicManagerJE() override;
    EGDicManagerJE(const EGDicManagerJE&) = delete;
    EGDicManagerJE& operator=(const EGDicManagerJE&) = delete;
    EGDic open(const std::string& path, int mode) override;
    int close(EGDic& dic) override;
    int close_all() override;
    int get_kind(const std::string& path) const override;

private:
    EGDicManagerJEHandle* handle_;  // owned
};
