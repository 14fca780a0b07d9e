#pragma once
// The inflection fields of the registration dialog without their window: the model of
// TInflectsView (its kind, default forms and the three conversions) over an interface to the
// dialog, and GetConjList.

#include <array>
#include <string>

// The engine's regular forms of word as consecutive NUL-terminated strings in out, the word
// first: kind 2 (verb) 5 strings, 3 (adjective) and 4 (adverb) 3, 5 and 6 none (0), others
// (noun) 2. -1002 when they do not fit *size bytes. Forms use the word's first 104 bytes.
int GetConjList(short kind, const char* word, unsigned* size, char* out);

// What the inflection model needs of the dialog.
class InflectsDialog {
public:
    virtual ~InflectsDialog() = default;
    // The English headword, trimmed, at most 255 bytes (Shift-JIS).
    virtual std::string GetECWord() = 0;
    // The current part-of-speech slot, 1 to 7.
    virtual int CurSubView() = 0;
    virtual void SetCurPosCode(int slot) = 0;
    // Form field i (0 to 3): its text, and showing a text.
    virtual std::string InfEditText(int i) = 0;
    virtual void SetInfEditText(int i, const std::string& text) = 0;
    // SrvErrMessage and DialogMessagef of the registration helpers.
    virtual void SrvErrMessage(int code, int kind, int table, int n) = 0;
    // The English-to-Japanese system folder (where irreg.skx and irreg.skd are).
    virtual std::string SysFolderPath() = 0;
    // Form field i (0 to 3) laid out with its label; an empty label takes the field away.
    virtual void ShowInfEdit(int /*i*/, const std::string& /*label*/) {}
    virtual void EnableInfEdit(int /*i*/, bool /*on*/) {}
};

class TInflectsView {
public:
    TInflectsView(InflectsDialog* parent, int kind);
    virtual ~TInflectsView() = default;

    int kind() const { return fKind; }
    const char* pos() const { return fPos; }
    // Labels of the form fields for a slot (1 to 7), Shift-JIS; empty where there is none.
    static std::string label(int slot, int field);
    // How many form fields the kind uses.
    int fieldCount() const;

    // Lays the four form fields out for the dialog's current slot: labelled, or taken away
    // where the slot has no such form. The fields' texts are left as they are.
    virtual bool ShowWindow(bool show);
    // Enables or disables the fields this kind uses.
    virtual void SetEnable(bool on);

    virtual bool SetDefault();
    virtual bool ParseSrcStr(const std::string& line);
    virtual bool GetSetting(std::string& out);
    virtual void Clear();
    void SetInfEditText(const std::array<std::string, 4>& texts);
    const std::array<std::string, 4>& options() const { return m_Options; }

protected:
    InflectsDialog* m_pParent;
    char fPos[4] = {};
    short fKind;
    std::array<std::string, 4> m_Options;
};
