#pragma once
// Word choice in the pair editor: which words of a pair's original and translation correspond
// to the word under the caret, and choosing another translation word or part of speech for
// that word from the word list (TUWordListCon), optionally learned by the engine.
//
//   TUWordChoice& choice = con.wordChoice();
//   QList<wb::TextRange> ranges;
//   if (choice.yakugoTaiou(grid, caret, &ranges)) ...   // sets currWordNo
//   choice.selectYakugo(screenPoint);                     // list, choice, re-translation
//
// The engine keeps one current sentence, and a worker may translate other sentences at any
// moment. So every step that must see one engine state runs in one hold of the engine
// (TUWordEngineHold): a step restores its pair's sentence and asks about its word in the same
// hold, and no hold is kept while the word list is open.
//
// The side panes, the dictionary pane, the verify executor and the list itself are reached
// through TUWordChoiceHooks, whose defaults do nothing (the show-all state is kept by the
// default hooks themselves).
//
// Thread safety: main thread only (holds take the engine lock).

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "wb/attributed_text.h"
#include "wb/tugrid.h"

class QWidget;
class TRSentence;
class TUDocument;
class TUPair;

namespace wb::editor {

class TUPairCon;
class TUPairView;

// The attribute that underlines a corresponding word in a cell's text (value: the style, 2).
inline constexpr char kTUUnderlineAttributeName[] = "NSUnderline";
inline constexpr int kTUTaiouUnderlineStyle = 2;

// A translation taken whole from the memory (exact or similar hit), locked or not.
bool TUIsMatchTransMem(uint16_t status);
// Whether the list holds a learned choice (its first entry has the code "02").
bool TUExistLearnWord(const QStringList& list);
// An entry without its two-character dictionary code (entries without one stay whole).
QString TUWordListEntryName(const QString& entry);
// The part-of-speech class of a name (the localized names of the edition's keys); -1 none.
int TUHinshiID(const QString& name, bool ej);
// The first run carrying the underline attribute, scanning from the start; false for none.
bool TUSearchStringUnderlineAttribute(const wb::AttributedText& text, wb::TextRange* range);
// The Shift-JIS byte offset of a UTF-16 position of text (a position inside a character
// counts from that character's start; past the end: the byte length).
int TUSjisBytePosition(const QString& text, int position);
// The option bits of the translation-word list and of the part-of-speech list.
long TUYakugoListOption(bool learned, int hinshiID, int hinshiCount, bool canLearn, bool showAll,
                        bool styleLearn);
long TUHinshiListOption(bool canLearn, bool learned);

// One hold of the engine: every message sent through it sees the same engine state. Answers
// are the translation manager's (0 or above: done).
class TUWordEngineHold {
public:
    virtual ~TUWordEngineHold() = default;
    // Makes the record the engine's current sentence; negative when it has no analysis data.
    virtual int setInfoWithSentence(const TRSentence& sentence) = 0;
    // Restores the record and asks for the ranges corresponding to the word at the byte
    // position of the original (which 0) or translation (which 1); the word's number.
    virtual int getEquivOrigRanges(QList<wb::TextRange>& origRanges,
                                   QList<wb::TextRange>& tranRanges, int which, int position,
                                   int* wordNum, const TRSentence& sentence) = 0;
    virtual int hinshiList(QStringList& list, int wordNum) = 0;
    virtual QStringList yakugoListOfWordNum(int wordNum, bool showAll) = 0;
    virtual bool canLearn() = 0;
    virtual int setLearn(bool learn) = 0;
    virtual int delLearn(const QString& word) = 0;
    virtual int setWordOfWordNum(int wordNum, int yakuNum) = 0;
    virtual int setHinshiOfWordNum(int wordNum, int hinshiNum) = 0;
    // The engine's translation and analysis of the current sentence into the record.
    virtual int getSentenceAfterTranslate(TRSentence& sentence) = 0;
};

// A document's way to the engine for word choice.
class TUWordEngine {
public:
    virtual ~TUWordEngine() = default;
    virtual std::unique_ptr<TUWordEngineHold> hold() = 0;
};

using TUWordEngineFactory = std::function<std::unique_ptr<TUWordEngine>(TUDocument&)>;

// What the word list is asked to show, and its answer.
struct TUWordListRequest {
    QStringList entries;
    QPoint at;  // screen point of the word
    long option = 0;
    double fontHeight = 0;  // 0: not set
};
struct TUWordListAnswer {
    int code = -1;  // the entry, or a negative code of the list
    bool learn = false;
};

// The panes and services word choice drives; do-nothing defaults.
class TUWordChoiceHooks {
public:
    virtual ~TUWordChoiceHooks() = default;
    // Translation-word pane: rebuild its lists for the word / empty them.
    virtual void setupListAsync(bool /*showAll*/, int /*wordNum*/) {}
    virtual void clearYakugoView() {}
    // The pane's show-all state (kept here while there is no pane).
    virtual bool isYakugoShowAllState() const { return showAll_; }
    virtual void setYakugoShowAllState(bool on) { showAll_ = on; }
    // Dictionary pane.
    virtual bool isMorvPaneActive() const { return false; }
    virtual void searchKeywordAsync(const QString& /*keyword*/) {}
    // A refused search: empty keyword, empty result, the shaded message.
    virtual void refuseKeywordSearch(const QString& /*message*/) {}
    // The lock view over the side drawer while the list is open.
    virtual void setDrawerLocked(bool /*locked*/) {}
    // Verify mode: the verify executor translates the pair again.
    virtual void verifyTranslatePair(TUPair& /*pair*/, bool /*forceMT*/) {}
    // Runs the word list modally over `parent` (the TUWordListCon panel by default).
    virtual TUWordListAnswer runWordList(QWidget* parent, const TUWordListRequest& request);
    virtual void beep();

private:
    bool showAll_ = false;
};

class TUWordChoice {
public:
    explicit TUWordChoice(TUPairCon& con);
    ~TUWordChoice();
    TUWordChoice(const TUWordChoice&) = delete;
    TUWordChoice& operator=(const TUWordChoice&) = delete;

    // How every document reaches the engine (none: no correspondence is ever found).
    static void setEngineFactory(TUWordEngineFactory factory);
    void setHooks(std::unique_ptr<TUWordChoiceHooks> hooks);
    TUWordChoiceHooks& hooks() { return *hooks_; }

    // ---- State ----
    int currWordNo() const { return currWordNo_; }
    struct Equiv {
        int origCount = 0;
        int tranCount = 0;
        int hinshiID = -1;
    };
    Equiv equiv() const { return equiv_; }
    TUPair* curPair() const { return curPair_; }
    bool yakugoPanelOpened() const { return yakugoPanelOpened_; }
    // The show-all state (none in the Japanese-to-English edition).
    bool isYakugoShowAllState() const;
    void setYakugoShowAllState(bool on);

    // ---- Correspondence ----
    // Finds the words corresponding to the character position of the cell (original or
    // translation column): true once the engine answered, also with no range. `ranges` gets
    // at most 6 ranges, the original's first; the counts in equiv() match what it got.
    bool yakugoTaiou(const TUGrid& grid, int position, QList<wb::TextRange>* ranges);
    // Marks the correspondence again from the position in the edited row's original.
    void yakugoTaiouByOriginal(int position);

    // ---- Choice ----
    // Shows the list at the screen point and applies the choice: 1 done, 0 nothing changed,
    // -1 the part-of-speech list follows.
    int selectYakugo(const QPoint& at);
    int selectHinshi(const QPoint& at);
    // The follow-up of a list's negative answer; false only when it schedules a command.
    bool afterPanelClosed(int code, int row);

    // ---- The editor's commands (the edit delegate routes them here) ----
    // true when a correspondence is shown.
    bool yakugoTaiou(TUPairView& view);
    void searchKeywordWithSelectedText(TUPairView& view);
    void chooseYakugo(TUPairView& view);
    void chooseHinshi(TUPairView& view);
    void noTaiou(TUPairView& view);
    // Menu commands on the edited cell (`shift`: the part-of-speech list instead).
    void doYakugoTaiou();
    void doChooseYakugo(bool shift);
    void doChooseHinshi();
    // The correspondence dropped and show-all off (a change of a cell starts).
    void dropCorrespondence();
    // The editor's selector, when it is one of word choice: handled and what to answer.
    bool performEditorCommand(TUPairView& view, const QString& selector, bool* answer);

    void pairViewStartEditing(TUPairView& view);
    void pairViewEndEditing(TUPairView& view);

private:
    std::unique_ptr<TUWordEngine> engine();
    void message(const QString& key, const QString& table);
    // The character index the editor's commands use: the clicked index when there is a
    // selection, else the caret.
    int commandIndex(TUPairView& view) const;
    QPoint screenPointForIndex(TUPairView& view, int index) const;
    // Shows the word list over the drawer's lock. A chosen entry comes back with the word's
    // position (its correspondence underlines dropped); otherwise nullopt and *result holds
    // what the select command answers (the other list opens 0.01 s later on "change").
    std::optional<TUWordListAnswer> runList(TUPairView& view, TUPair& pair, int row,
                                            const TUWordListRequest& request, bool otherIsHinshi,
                                            int* result, int* wordPosition);
    // The steps after a successful choice.
    int finishChoice(TUPair& pair, int row, int wordPosition, bool learn);
    void later(const std::function<void()>& f);

    TUPairCon& con_;
    std::unique_ptr<TUWordChoiceHooks> hooks_;
    int currWordNo_ = -1;
    Equiv equiv_;
    TUPair* curPair_ = nullptr;
    bool yakugoPanelOpened_ = false;
};

}  // namespace wb::editor
