#pragma once
// The program's registration dialog in the Japanese-to-English edition: the shared TRDicMain
// (its modal and sheet showing, the queued idle pass and look-up, the simple and detailed
// layouts, the register, replace and delete actions) with this edition's steps. The rules
// (the source line, its checks, the look-up, writing and deleting through the engine's
// buffer) are the model's, TRDicMainJE; the window, TRDicMainJEWindow, shows the model and
// hands every user action here.
//
//   wb::je::TRDicMain::install();              // before anything asks TRDicMain::sharedInstanse()
//   ::TRDicMain& dialog = ::TRDicMain::sharedInstanse();
//   dialog.setWord(word, 0);                  // looked up at once
//   dialog.showWindow(parent);
//
// Main thread only.

#include <memory>
#include <string>

#include "wb/dictionary/trdicmain.h"
#include "wb/je/dicreg_main.h"

namespace wb::je {

class TRDicMainJEWindow;

class TRDicMain : public ::TRDicMain {
public:
    // Registers this dialog as the JE edition's shared one.
    static void install();
    // The shared dialog when it is this edition's, else null.
    static TRDicMain* shared();
    ~TRDicMain() override;

    TRDicMainJE& jeModel();
    // The window, made by the first prepareWindow.
    TRDicMainJEWindow* window() const { return window_.get(); }

    // ---- Steps of the shared dialog ----
    void prepareWindow() override;
    void setWord(const QString& word, int hinshi) override;
    bool EndDialog() override { return true; }
    bool DoIdle() override;
    void OnSanshou() override;
    int OnDictWrite(int mode) override;
    int OnSakujoMode(int mode) override;
    void SetEditSrcNow(bool on) override;
    void SetSubView() override;
    bool CheckWord() override;
    bool CheckKatsuyouWord(int i) override;
    void initializeData() override;
    void initializeDisplay() override;
    void OnUpdateDicSrc() override;
    void OnSelchangeHinshi(int index) override;
    void OnKillfocusEword() override;
    void OnKillfocusJword() override;
    std::string GetEWord() override;
    std::string GetJWord() override;

    // ---- This edition's actions ----
    void OnDicReset();
    // A text of the window changed (the translation field: its inflection view starts again
    // from the engine's forms, unless the noun takes no forms).
    void controlTextDidChange(bool translationField);
    // A control of the detail views changed (the model has taken it).
    void detailChanged() { postChanged(); }

protected:
    TRDicMain();
    void OnInitDialog() override;

private:
    class Model;
    void changeButtons(int line);
    std::unique_ptr<Model> je_;
    std::unique_ptr<TRDicMainJEWindow> window_;
};

}  // namespace wb::je
