#pragma once
// TransMemWindowController: the program's memory controller. It owns the one memory manager
// (through TMSearchSetup), answers the translation step, creates the user memory at start-up
// and repairs the database list of the preferences.
//
// runWorkbench installs it as the shared controller before the launch and removes it after
// the quit. Main thread, except the translation step's calls (TransMemController).

#include <QString>
#include <functional>
#include <memory>

#include "wb/edition.h"
#include "wb/transmem_controller.h"
#include "wb/tmwindow/tm_search_setup.h"

namespace wb::tmwindow {

class TransMemWindowController : public TransMemController {
public:
    // The folders a memory list refers to (the workspace's, by default).
    struct Folders {
        QString commonDic;   // the common dictionary folder: the system memories
        QString userCommon;  // the user's common folder: the user memory
        QString maker;       // the maker's folder in the user's data folder
    };

    explicit TransMemWindowController(EditionKind edition = Edition::current());
    ~TransMemWindowController() override;

    // The preferences: the client's document, else the current document's.
    TRPreference* getPreferenceObj() const;
    // Tests: the preferences to use instead, and the folders.
    void setPreferenceSource(std::function<TRPreference*()> source);
    void setFolders(const Folders& folders) { folders_ = folders; }
    void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }
    const Folders& folders() const { return folders_; }
    TMSearchSetup& setup() { return setup_; }

    // "user.ty2" in the user's common folder.
    QString userDatabasePath() const;

    // ---- TransMemController ----
    bool bExact() const override { return setup_.bExact(); }
    bool bPattern() const override { return setup_.bPattern(); }
    bool bFuzzy() const override { return setup_.bFuzzy(); }
    bool bMacine() const override { return setup_.bMacine(); }
    int tmTranslate(const char* orig, char* pattern, TRPhrase* origPhrase, TRPhrase* tranPhrase,
                    uint16_t* status) override;
    int tmTranslateJEVerify(const char* orig, char* pattern, TRPhrase* origPhrase,
                            TRPhrase* tranPhrase, uint16_t* status) override;
    int setPhraseTagsFromOriginal(const char* orig, const char* pattern, TRPhrase* origPhrase,
                                  TRPhrase* tranPhrase, char* translate) override;
    bool doSearchKindSetting(bool flag) override { return setup_.doSearchKindSetting(flag); }
    bool doSearchSetting() override { return setup_.doSearchSetting(); }
    void checkUserDatabase() override;
    void dbCorrect(TRPreference* pref, bool isLaunch) override;
    void setClientTUPairConObj(TUPairCon* editor) override { client_ = editor; }
    TUPairCon* getTUPairConObj() const { return client_; }

private:
    std::function<TRPreference*()> source_;
    TMSearchSetup setup_;
    Folders folders_;
    std::function<void()> beep_;
    TUPairCon* client_ = nullptr;
};

// Whether `path` lies inside `folder` (compared by path components, not as text).
bool isInsideFolder(const QString& path, const QString& folder);

}  // namespace wb::tmwindow
