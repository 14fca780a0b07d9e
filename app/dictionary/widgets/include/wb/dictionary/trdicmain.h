#pragma once
// The word registration dialog: TRDicMain, the controller of one headword's entry in the
// writable English-to-Japanese user dictionary, over TRDicMainView, what it needs of its
// window (TRDicMainWindow in the program, a fake in tests). Another edition's dialog is a
// subclass overriding the steps (registerMaker).
//
//   TRDicMain& dialog = TRDicMain::sharedInstanse();
//   dialog.setWindowTitle(title);
//   dialog.setUserDicName(description);
//   dialog.setWord(word, hinshi);
//   dialog.showWindow(parent);          // application-modal: returns when closed
//
// Looking a headword up loads its lines into the source-line store (srcmng.h); lines are
// added, replaced and deleted there and written back to the dictionary when another headword
// is looked up or the dialog ends. Work that follows a change (the idle pass, a look-up, the
// end of editing) is queued: one pending flag per kind, run once from the event loop.
//
// Text is Shift-JIS inside, QString at the window. Every message goes through the helpers of
// dicreg_qt.h, so through wb::showAlert. Main thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wb/dictionary/inflects.h"
#include "wb/dictionary/detail_patterns.h"
#include "wb/dictionary/source_format.h"
#include "wb/dictionary/word_property.h"
#include "wb/edition.h"

class QDialog;
class QWidget;
class TRTranManager;
class TRDicMain;

// Cleans a Shift-JIS word in place for registration: stripped of blanks (at most 2 x limit
// bytes looked at), cut to limit bytes at a character boundary (message 20510/6 for a limit of
// 200, else 20510/7), half-width katakana made full width (message 20502/8 naming the word, or
// "MO_JI_RE_TU" from 33 bytes) and cut again. Null for an empty word, else word.
// REQUIRES: word has room for limit + 1 bytes; work is not used (kept for the callers).
char* TranDicWord(char* word, int limit, char* work);

// What the dialog needs of its window.
class TRDicMainView {
public:
    enum class Control {
        Headword, Translation, LookUp, Register, Replace, DeleteLine, DeleteHeadword, Source,
        PartOfSpeech, Forms, LineList, Detail
    };
    virtual ~TRDicMainView() = default;

    virtual void setTitle(const QString& title) = 0;
    virtual void setUserDicName(const QString& name) = 0;
    virtual QString headword() const = 0;
    virtual void setHeadword(const QString& text) = 0;
    virtual QString translation() const = 0;
    virtual void setTranslation(const QString& text) = 0;
    virtual QString source() const = 0;
    virtual void setSource(const QString& text) = 0;
    // The four inflected-form fields; labels of the current part of speech (an empty label:
    // the field is not used and hidden).
    virtual QString form(int i) const = 0;
    virtual void setForm(int i, const QString& text) = 0;
    virtual void setFormLabels(const QStringList& labels) = 0;
    virtual void setFormEnabled(int i, bool on) = 0;
    virtual void setPartsOfSpeech(const QStringList& names) = 0;
    virtual void setPartOfSpeech(int index) = 0;
    // The line list: its rows, its selection (0-based, -1 none).
    virtual void setLines(const QStringList& rows) = 0;
    virtual int selectedLine() const = 0;
    virtual void deselectLines() = 0;
    virtual void setEnabled(Control control, bool on) = 0;
    virtual bool isEnabled(Control control) const = 0;
    virtual void setDefaultButton(Control control) = 0;
    virtual void setFocus(Control control) = 0;
    virtual bool insertAtTop() const = 0;
    // The simple or the detailed layout, with the switch button's title; the top edge stays.
    virtual void setDetailed(bool detailed, const QString& buttonTitle) = 0;
    // Ends the editing of the focused field (its text is taken as it stands).
    virtual void endEditing() = 0;
    // Application-modal: returns when endModal() is called. As a sheet on a window: returns
    // at once.
    virtual void runModal(QWidget* parent) = 0;
    virtual void runSheet(QWidget* window) = 0;
    virtual void endModal() = 0;
};

// The detail view of one part of speech: its pattern, its flag and the property panels of the
// pattern's positions; it writes the line of its part of speech from them and reads a line
// back, recognising the pattern from the items it finds. A line it cannot represent exactly is
// refused, and the dialog edits it raw.
class TDetailSettingView : public DicDetailView {
public:
    TDetailSettingView(TRDicMain& dialog, int slot);
    int slot() const { return slot_; }
    bool GetSetting(std::string& line, std::string& setting) override;
    bool ParseSrcStr(const std::string& line) override;
    void SetDefault() override;
    bool DontGetSetting() const override { return dontGetSetting_; }
    void SetDontGetSetting(bool on) override { dontGetSetting_ = on; }

    // The pattern pop-up: its number of patterns (0: the view has none), the current one
    // (1-based), and choosing one (resets the panels of its positions).
    int patternCount() const;
    int pattern() const { return fCurSubView; }
    virtual void OnSelchangePattern(int pattern);
    // The flag box: whether the view has one, its title key, its state and whether the
    // current pattern allows it.
    bool hasFlag() const { return slot_ <= 4; }
    bool DicFlag() const { return flag_; }
    virtual void OnChangeSetting(bool checked);
    bool flagEnabled() const;
    // The panel of a position (1 to 3), or null; the numbered panel n (1 to 17), or null.
    TWordPropertyView* positionPanel(int position) const;
    TWordPropertyView* panel(int n) const;
    int positionPanelNumber(int position) const;

    // Swaps the panels of two positions (1 to 3).
    virtual void ExchangePriority(int a, int b);

    // The recognition steps, open for tests of the line rules.
    virtual int ParsePttn() const;
    virtual bool ParseBySubview(const std::string& items);

protected:
    void SetSubView();
    void ClearSubView();
    bool nounParse(std::string line);
    bool verbParse(const std::string& line);
    bool adjParse(const std::string& line);
    bool prepParse(const std::string& line);
    bool conjParse(const std::string& line);
    void changed();

    TRDicMain& dialog_;
    int slot_;
    bool dontGetSetting_ = false;
    bool flag_ = false;
    int fCurSubView = 1;
    const PanelPatternRow* fPanelPat = nullptr;
    std::array<std::unique_ptr<TWordPropertyView>, 18> fWordProp;
    std::array<int, 4> fWordPriority{};   // panel numbers of positions 1 to 3 (0 none)
    std::array<short, 3> fPriorityIndex{};
};

// The seven detail views of the English-to-Japanese dialog, made once for the shared dialog.
class TRDetailSettingViews {
public:
    static TRDetailSettingViews& sharedInstanse();
    TRDetailSettingViews(const TRDetailSettingViews&) = delete;
    TRDetailSettingViews& operator=(const TRDetailSettingViews&) = delete;

    // The view of a part-of-speech slot (1 to 7), or null.
    TDetailSettingView* view(int slot) const;
    TDetailSettingView* TEjNounSettingView() const { return view(1); }
    TDetailSettingView* TEjVerbSettingView() const { return view(2); }
    TDetailSettingView* TEjAdjSettingView() const { return view(3); }
    TDetailSettingView* TEjAdvSettingView() const { return view(4); }
    TDetailSettingView* TEjConjSettingView() const { return view(5); }
    TDetailSettingView* TEjPrepSettingView() const { return view(6); }
    TDetailSettingView* TEjUnitSettingView() const { return view(7); }
    // The window of the feature list (TRDicFeatList), made on first use; it goes when the
    // application quits.
    QDialog* FeatList();

private:
    TRDetailSettingViews();
    ~TRDetailSettingViews();
    std::array<std::unique_ptr<TDetailSettingView>, 7> views_;
    QPointer<QDialog> featList_;
};

class TRDicMain : public QObject, public InflectsDialog {
    Q_OBJECT

public:
    static TRDicMain& sharedInstanse();
    ~TRDicMain() override;

    // The shared dialog of another edition (this class is the English-to-Japanese one): a
    // subclass overriding the steps, made by the maker its program registers before anything
    // asks sharedInstanse(), which keeps its first answer.
    using Maker = std::function<TRDicMain*()>;
    static void registerMaker(wb::EditionKind edition, Maker make);

    // The window: made on first preparation through the factory (the program's installs the
    // real window); a view set here is used instead (not owned).
    using ViewFactory = std::function<std::unique_ptr<TRDicMainView>(TRDicMain&)>;
    static void setViewFactory(ViewFactory factory);
    void setView(TRDicMainView* view);
    TRDicMainView* view() const { return view_; }
    // Where the lines of an entry that cannot be stored are saved; empty: the Documents
    // folder.
    static void setFallbackFolder(const QString& folder);
    // The writable dictionary's path for a section; by default the current document's
    // dictionary manager's.
    using WritablePath = std::function<QString(const QString& section)>;
    static void setWritablePathProvider(WritablePath provider);
    // The provider's answer when one is set, else the current dictionary manager's.
    static QString writableUserDictPath(const QString& section);
    // The translation manager of the current document, as the program gives it (null before
    // it does): for an edition's dialog opened from the dictionary tool.
    using TranManagerSource = std::function<TRTranManager*()>;
    static void setTranManagerSource(TranManagerSource source);
    static TRTranManager* currentTranManager();

    // ---- Opening and closing ----
    void setWindowTitle(const QString& title);
    void setUserDicName(const QString& name);
    void setTranManager(TRTranManager* manager) { _tranManager = manager; }
    TRTranManager* tranManager() const { return _tranManager; }
    virtual void setWord(const QString& word, int hinshi);
    // Application-modal; returns when the dialog has ended.
    virtual void showWindow(QWidget* parent);
    // As a sheet on window; didEnd gets the sheet's end (code 0) once the dialog has ended.
    virtual void showModalSheet(QWidget* window, std::function<void(int)> didEnd);
    virtual void prepareWindow();
    // Ends the dialog (its lines written back); false when they could be neither stored nor
    // saved to a file, and the dialog stays open.
    bool close();
    bool OnCancel() { return close(); }
    bool windowShouldClose() { return close(); }
    virtual bool EndDialog();
    bool isOpen() const { return open_; }

    // ---- Actions of the window ----
    virtual void OnSanshouButton();  // the look-up button
    virtual void OnOK();
    virtual void OnReplace();
    void OnDel() { endRawOn(OnSakujoMode(3)); }
    void OnSakujo() { endRawOn(OnSakujoMode(4)); }
    void OnShousai() { ResizeWindow(); }
    virtual void OnSelchangeHinshi(int index);
    virtual void OnChangeEword();
    virtual void OnChangeJword();
    virtual void OnChangeOpt(int i);
    virtual void OnKillfocusEword();
    virtual void OnKillfocusJword();
    virtual void OnUpdateDicSrc();
    // The headword form lost the focus, or its editing ended while looking up is possible.
    void headwordEditingEnded();

    // ---- Change plumbing ----
    // Posts "DicReg Changed Notification" (sender: the dialog).
    void postChanged();
    void dicRegChanged();
    void dicRegSanshou();
    void dicRegResigned();
    // Runs what is queued now (tests; the event loop runs it otherwise).
    void runQueued();

    // ---- The steps ----
    virtual bool DoIdle();
    virtual void OnSanshou();
    virtual int OnChangeEntry();
    virtual bool GetSelectedSrc(int line);
    virtual int OnDictWrite(int mode);
    virtual int OnSakujoMode(int mode);
    virtual int WriteDictFile(const std::string& headword);
    virtual void SetEditSrcNow(bool on);
    virtual void SetSubView();
    void ChangeButton(int line);
    // The idle pass's buttons for the headword field (changed since its look-up, not empty),
    // direct editing and a blank translation; true when the look-up button is enabled.
    bool EnableForEntry(bool changed, bool present, bool raw, bool blankTranslation);
    void DeselectList();
    void SetDeselect();
    virtual bool CheckWord();
    virtual bool CheckKatsuyouWord(int i);
    virtual void ResizeWindow();
    virtual void initializeData();
    virtual void initializeDisplay();

    // ---- Services to the views ----
    virtual std::string GetEWord();
    virtual std::string GetJWord();
    virtual void GetEWord(std::string& first, std::string& other);
    std::string OnGetSrc() const { return model_.fReg1Text; }
    TInflectsView* InflectsView(int i) const;
    DicDetailView* DetailView(int i) const;
    std::string& KatsuyoType() { return model_.fKatsuyoType; }
    TRDicMainEJ& model() { return model_; }
    void setTranslationText(const std::string& text);

    // InflectsDialog
    std::string GetECWord() override;
    int CurSubView() override { return model_.fCurSubView; }
    void SetCurPosCode(int slot) override { fCurPosCode = static_cast<short>(slot); }
    std::string InfEditText(int i) override;
    void SetInfEditText(int i, const std::string& text) override;
    void SrvErrMessage(int code, int kind, int table, int n) override;
    std::string SysFolderPath() override;
    void ShowInfEdit(int i, const std::string& label) override;
    void EnableInfEdit(int i, bool on) override;

    // ---- State (read by tests and the window) ----
    bool fShrinkNow = true;
    std::string fBackupSrc2;
    std::string fMidashiStr;
    std::string fLastRefEntry;
    short fCurPosCode = 0;
    int fSelectedLine = -1;
    int fPrevSelectedLine = -1;
    int m_Hinshi = 0;
    bool isSheet() const { return __showAsModalSheet; }
    bool detailedShown() const { return !fShrinkNow; }

    static bool gNowIdle;
    static bool gbChangeSrc;
    static bool gbRefInf;

    // The file the lines of headword were last saved to (empty: none).
    const QString& lastFallbackFile() const { return lastFallbackFile_; }

protected:
    // Made by sharedInstanse (an edition's dialog derives from this one and keeps its steps).
    TRDicMain();
    virtual void OnInitDialog();
    void endRawOn(int result) {
        if (result == 1) SetEditSrcNow(false);
    }
    void showCurrentSlot(bool reset);
    // The lines of the store saved to a new file named after headword; empty when it failed.
    QString writeFallbackFile(const std::string& headword);
    // That, told to the user (the file, or why there is none); false when it failed.
    bool saveToFallbackFile(const std::string& headword);
    void queue(int kind);
    std::string sjis(const QString& text) const;
    QString text(const std::string& bytes) const;

    TRTranManager* _tranManager = nullptr;
    bool __showAsModalSheet = false;
    TRDicMainEJ model_;
    std::array<std::unique_ptr<TInflectsView>, 4> inflectsStorage_;
    std::array<TInflectsView*, 7> fInflectsView{};
    std::array<TDetailSettingView*, 7> fDetailView{};
    std::unique_ptr<TRDicMainView> ownedView_;
    TRDicMainView* view_ = nullptr;
    bool loaded_ = false;
    bool open_ = false;
    bool updatingSource_ = false;
    std::function<void(int)> sheetEnd_;
    QString title_, userDicName_;
    QStringList formLabels_{QString(), QString(), QString(), QString()};
    QString lastFallbackFile_;
    // The queued kinds in the order they were queued (each once).
    std::vector<int> queued_;
    bool scheduled_ = false;
};
