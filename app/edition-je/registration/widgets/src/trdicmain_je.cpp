/*
 * Drives the Japanese-to-English registration dialog: it joins the window, the rules in the model
 * and the engine's dictionary buffer. User actions arrive from the window; a typical step copies
 * the controls into the model, lets the model work on it, and refreshes the window from the
 * result. DoIdle is the recurring pass that follows the list selection, decides which controls are
 * usable and has the source line generated again. The window has to exist before these steps run,
 * which prepareWindow sees to. The selected line, the slot shown and the direct-editing state live
 * in the model, with fSelectedLine copied from it.
 */
#include "wb/je/trdicmain_je.h"

#include <QFile>
#include <QListWidget>

#include "wb/dictionary/dicreg_qt.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/edition.h"
#include "wb/je/dicreg_engine.h"
#include "wb/je/trdicmain_je_window.h"
#include "wb/string_tables.h"
#include "wb/trtranmanager_dict.h"
#include "wb/trworkspace.h"
#include "wb/user_defaults.h"

namespace wb::je {

namespace {

// The buffer is made on the first call and owned by the static here until the program ends;
// callers get a plain pointer that they must not delete.
DicBuffer* engineBuffer() {
    static const std::unique_ptr<DicBuffer> buffer = makeEngineDicBuffer();
    return buffer.get();
}

std::string s(const QString& text) { return StdStringWithNSString(text); }

}  // namespace

// The rules of the edition over the engine's buffer; its messages shown, its English forms
// from the dialog's translation manager.
class TRDicMain::Model : public TRDicMainJE {
public:
    explicit Model(TRDicMain& owner) : TRDicMainJE(engineBuffer()), owner_(owner) {
        // The lookup key itself contains %@, so the placeholder can only be changed to %s after
        // the localized text has been found.
        notRegisteredFormat = s(localizedString(QStringLiteral("DicReg"),
                                                QStringLiteral("Entry %@ isn't registered with a user's dictionary"))
                                    .replace(QStringLiteral("%@"), QStringLiteral("%s")));
    }
    int DialogMessagef(int kind, int table, int number, const std::string& text) override {
        // Only kinds 2 and 3 can answer 1; for another kind the result is 0 whatever the message
        // box returned.
        const bool ok = ::DialogMessagef(kind, table, number, text.c_str());
        return (kind == 2 || kind == 3) && ok ? 1 : 0;
    }
    void SrvErrMessage(int code, int kind, int table, int number) override {
        ::SrvErrMessage(code, kind, table, number);
    }
    int GetConjList(const char* pos, const char* word, unsigned* size, char* result) override {
        TRTranManager* manager = owner_.tranManager();
        // Without a translation manager there is nothing to ask for English forms, and the caller
        // gets -1.
        if (!manager) return -1;
        TRTranManagerDict dictionary(*manager);
        return wb::je::GetConjList(dictionary, pos, word, size, result);
    }
    void Changed() override { owner_.postChanged(); }

private:
    TRDicMain& owner_;
};

void TRDicMain::install() {
    ::TRDicMain::registerMaker(EditionKind::JE, [] { return new TRDicMain(); });
}

// Null when the shared dialog belongs to another edition, because the cast then fails.
TRDicMain* TRDicMain::shared() { return dynamic_cast<TRDicMain*>(&::TRDicMain::sharedInstanse()); }

// This object is still under construction when the model receives it; the Model constructor only
// stores the reference and must not call through it.
TRDicMain::TRDicMain() : je_(std::make_unique<Model>(*this)) { je_->selectSlot(1); }

TRDicMain::~TRDicMain() = default;

TRDicMainJE& TRDicMain::jeModel() { return *je_; }

// ---- Set-up ----

void TRDicMain::prepareWindow() {
    // The window is built once and kept for later openings; only the dictionary, title and
    // dictionary name are renewed each time.
    if (!window_) {
        window_ = std::make_unique<TRDicMainJEWindow>(*this, *je_);
        setView(window_.get());
    }
    if (!loaded_) OnInitDialog();
    // The document's writable dictionary, or the one the dictionary tool registers into;
    // without one the buffer stays as it was.
    const QString system = TRWorkspaceJE::sharedWorkspace().sysFolderPath() + QLatin1Char('/');
    const QString user = writableUserDictPath(QStringLiteral("TRDictionaryJE"));
    // The engine takes byte strings, so both paths go through the platform's file name encoding.
    if (!user.isEmpty()) initEngineDicBuffer(QFile::encodeName(system).toStdString(), QFile::encodeName(user).toStdString());
    view_->setTitle(title_);
    view_->setUserDicName(userDicName_);
}

void TRDicMain::OnInitDialog() {
    loaded_ = true;
    fPrevSelectedLine = -1;
    view_->setEnabled(TRDicMainView::Control::Source, false);
    window_->refresh();
    // The stored layout opens: ResizeWindow switches from the other one.
    fShrinkNow = UserDefaults::standard().boolean(QStringLiteral("TRShousai"));
    ResizeWindow();
}

// Empties the model only. The controls keep their old text until a refresh, so a fromControls call
// in between would bring the old entry back.
void TRDicMain::initializeData() {
    TRDicMainJE& m = *je_;
    m.fCurSubView = 1;
    m_Hinshi = 0;
    m.insertFirst = true;
    m.midashi.clear();
    m.yakugo.clear();
    m.reg1.clear();
    m.reg2.clear();
    m.source.clear();
    m.lines.clear();
    m.fMidashiStr.clear();
    m.fMidashigoLine.clear();
    m.fLastRefEntry.clear();
    m.fBackupMidashi.clear();
    m.fBackupSrc.clear();
    m.fBackupSrc2.clear();
    m.fBackupMidashiBlock.clear();
    m.fBackupReg1Text.clear();
    m.fBackupReg2Text.clear();
    for (int i = 0; i < 6; ++i)
        if (auto* inf = m.InflectsView(i)) inf->Clear();
}

void TRDicMain::initializeDisplay() {
    je_->lines.clear();
    if (window_) window_->refresh();
}

void TRDicMain::setWord(const QString& word, int /*hinshi*/) {
    prepareWindow();
    if (!view_) return;
    TRDicMainJE& m = *je_;
    m.SetEditSrcNow(false);
    initializeData();
    m.resetEnabled = true;
    m.linesEnabled = false;
    m.fSelectedLine = -1;
    m.midashi = s(word);
    m.selectSlot(1);
    // The controls must show the new headword before OnSanshou, whose first step copies them into
    // the model; otherwise the previous text would replace m.midashi.
    initializeDisplay();
    if (m.midashi.empty()) {
        view_->setFocus(TRDicMainView::Control::Headword);
        SetSubView();
    } else {
        // The part of speech is the one the headword's ending suggests.
        OnSanshou();
        view_->setFocus(TRDicMainView::Control::Translation);
    }
    postChanged();
}

// ---- The shared steps ----

void TRDicMain::OnSanshou() {
    TRDicMainJE& m = *je_;
    // The typed text is taken in first, the headword is checked next, and only then does the model
    // look it up; the refresh comes last so that it shows the result.
    window_->fromControls();
    CheckWord();
    m.SetEditSrcNow(false);
    m.resetEnabled = true;
    m.lookUpsQueued = 0;
    m.OnSanshou();
    m.backUp();
    fSelectedLine = m.fSelectedLine;
    // With -1 here the next DoIdle treats any selected row as newly selected and fetches it.
    fPrevSelectedLine = -1;
    window_->refresh();
    SetEditSrcNow(false);
    postChanged();
}

bool TRDicMain::DoIdle() {
    using C = TRDicMainView::Control;
    TRDicMainJE& m = *je_;
    gNowIdle = true;
    // The model is brought up to date first, since the decisions below compare its headword,
    // translation and selection.
    window_->fromControls();
    const int row = view_->isEnabled(C::LineList) ? view_->selectedLine() : -1;
    const int line = row < 0 ? -1 : row + 1;
    if (line == -1) {
        if (m.fSelectedLine > 0) m.fSelectedLine = -1;
        if (m.fEditSrcNow) SetEditSrcNow(false);
    } else if (line != fPrevSelectedLine) {
        // A newly selected line is fetched and shown; one no view can show is edited directly.
        m.selectLine(line);
        SetEditSrcNow(m.fEditSrcNow);
    }
    fSelectedLine = m.fSelectedLine;
    // Kept so that the next pass fetches a line only when the selection has moved; fetching the
    // same line again would replace what the user has edited since.
    fPrevSelectedLine = line;
    changeButtons(m.fSelectedLine);

    const std::string headword = m.midashi;
    const bool changed = headword != m.fMidashiStr;
    const bool present = !headword.empty();
    const bool raw = m.fEditSrcNow;
    const bool lookUp = EnableForEntry(changed, present, raw, IsStringEmpty(m.yakugo.c_str()) != 0);
    // While a look-up is called for, a selected line no longer belongs to the headword typed, and
    // the source line is not generated.
    if (lookUp && m.fSelectedLine > 0) m.fSelectedLine = -1;
    // The conjugation type of a verb or an adjective follows the part of speech.
    if (m.fCurSubView == 2 || m.fCurSubView == 3) {
        // The views are indexed from 0 and the slots from 1, so slot 2 asks for view 1.
        if (TKatsuyoView* k = m.KatsuyoView(m.fCurSubView - 1)) k->SetEnable(!changed && present && !raw);
    }
    if (!lookUp) {
        m.GetSetting();
        // The line as generated, its headword block and both fragments: what reset brings back.
        if (!raw) m.backUp();
    }
    window_->refresh();
    gNowIdle = false;
    return true;
}

void TRDicMain::changeButtons(int line) {
    using C = TRDicMainView::Control;
    // Lines count from 1, so both 0 and -1 mean that there is nothing to delete or replace.
    view_->setEnabled(C::DeleteLine, line >= 1);
    view_->setEnabled(C::Replace, line >= 1 && (je_->fEditSrcNow || !IsStringEmpty(je_->yakugo.c_str())));
}

// Stops with 0 when the source line fails its check. A result of 1 starts a new look-up, so that
// the list shows the dictionary as it is after the write.
int TRDicMain::OnDictWrite(int mode) {
    TRDicMainJE& m = *je_;
    window_->fromControls();
    m.GetSetting();
    if (!m.CheckSrc()) {
        window_->refresh();
        return 0;
    }
    const int done = m.OnDictWrite(mode);
    if (done == 1) {
        m.lookUpsQueued = 0;
        dicRegSanshou();
    }
    window_->refresh();
    return done;
}

int TRDicMain::OnSakujoMode(int mode) {
    TRDicMainJE& m = *je_;
    const int done = m.OnSakujoMode(mode);
    if (done == 1) {
        // Once the deletion is done the dialog falls back to the first slot before the headword is
        // looked up again.
        m.fCurSubView = 1;
        m.lookUpsQueued = 0;
        dicRegSanshou();
    }
    window_->refresh();
    return done;
}

void TRDicMain::SetEditSrcNow(bool on) {
    using C = TRDicMainView::Control;
    TRDicMainJE& m = *je_;
    m.SetEditSrcNow(on);
    // The detail area needs both conditions: the detailed layout, and no direct editing of the
    // source line.
    view_->setEnabled(C::Detail, !fShrinkNow && !on);
    view_->setEnabled(C::Translation, !on);
    view_->setEnabled(C::PartOfSpeech, !on);
    view_->setEnabled(C::Forms, !on);
    window_->setConjugationAreaEnabled(!on);
    if (!on)
        if (auto* d = m.DetailView(m.fCurSubView - 1)) d->SetDontGetSetting(false);
}

void TRDicMain::SetSubView() {
    je_->SetSubView();
    je_->GetSetting();
    window_->refresh();
}

bool TRDicMain::CheckWord() {
    const bool whole = je_->CheckWord();
    if (!whole && window_) window_->refresh();
    return whole;
}

bool TRDicMain::CheckKatsuyouWord(int i) {
    const bool whole = je_->CheckKatsuyouWord(i);
    if (!whole && window_) window_->refresh();
    return whole;
}

void TRDicMain::OnUpdateDicSrc() {
    // Expects the model's source to hold the typed text already; the window's handler stores it
    // just before calling.
    je_->OnUpdateDicSrc();
    SetEditSrcNow(je_->fEditSrcNow);
    // A line typed directly can be registered at once, translation or not.
    if (je_->fEditSrcNow) view_->setEnabled(TRDicMainView::Control::Register, true);
    changeButtons(je_->fSelectedLine);
    window_->refresh();
}

void TRDicMain::OnDicReset() {
    je_->OnDicReset();
    SetEditSrcNow(je_->fEditSrcNow);
    window_->refresh();
    view_->setFocus(TRDicMainView::Control::Source);
}

void TRDicMain::OnSelchangeHinshi(int index) {
    TRDicMainJE& m = *je_;
    // The form fields are read while the old slot is still current, so their texts go to the slot
    // they were typed for; only then does row 2, for example, open slot 3.
    window_->fromControls();
    m_Hinshi = index;
    SetEditSrcNow(false);
    m.selectSlot(index + 1);
    m.GetSetting();
    window_->refresh();
    postChanged();
}

void TRDicMain::controlTextDidChange(bool translationField) {
    TRDicMainJE& m = *je_;
    // Runs on each edit, so the words are checked and the source line is generated from the text
    // as it now stands.
    window_->fromControls();
    for (int i = 0; i < 4; ++i) je_->CheckKatsuyouWord(i);
    je_->CheckWord();
    // A noun that takes no English forms keeps its fields as they are.
    if (translationField && (m.fCurSubView != 1 || m.noun().IsEnableIT()))
        if (auto* inf = m.InflectsView(m.fCurSubView - 1)) inf->SetDefault();
    m.GetSetting();
    window_->refresh();
    postChanged();
}

void TRDicMain::OnKillfocusJword() {
    TRDicMainJE& m = *je_;
    // Leaving the field starts a look-up only if the headword differs from the one kept in
    // fMidashiStr.
    if (s(view_->headword()) != m.fMidashiStr) dicRegSanshou();
    if (auto* inf = m.InflectsView(m.fCurSubView - 1)) inf->SetDefault();
}

void TRDicMain::OnKillfocusEword() {
    TRDicMainJE& m = *je_;
    if (auto* inf = m.InflectsView(m.fCurSubView - 1)) inf->SetDefault();
    m.GetSetting();
    window_->refresh();
}

std::string TRDicMain::GetEWord() { return je_->GetEWord(); }

std::string TRDicMain::GetJWord() { return je_->GetJWord(); }

}  // namespace wb::je
