// TUPairCon as the responder of its window's menus: validation and the commands of the File
// and Edit menus.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "wb/editor/trbookmarkmanager.h"
#include "wb/editor/trbookmarkmenu.h"
#include "wb/editor/trfindctlr.h"
#include "wb/editor/tuappresponder.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/editor/tupaircon_validation.h"
#include "wb/editor/tupairscmd.h"
#include "wb/editor/tupairview_unknown.h"
#include "wb/editor/tuphrase.h"
#include "wb/webaids/webaids_services.h"
#include "wb/edition.h"
#include "wb/sjis.h"
#include "wb/string_tables.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tudocument_export.h"

namespace wb::editor {

// Answers the window's menus for one pair document: validateMenuItem says whether a command is
// enabled, performMenuItem carries it out, and both know commands by the same selector strings.
// Both ask the application's responder first, then the bookmark and window parts, and then go
// through their own list. Below them are the actions: phrase marks, pasting, speech, the spelling
// check, and copying or deleting a block of cells. The phrase commands change a copy of the
// editor's attributed text and write it back only on success. The paste divider and the spelling
// and speech factories are shared by all controllers.
bool TUPairCon::validateMenuItem(const QString& selector, int tag, const QString& title) const {
    // Application fall-through: the application's own commands are validated there.
    if (TUApplicationResponder* app = TUApplicationResponderFor(selector)) return app->validateMenuItem(selector, tag);
    // The Bookmark menu's entries are retitled before its remove command is validated.
    if (selector == QLatin1String("removeBookmark:") && bookmarkMenu_) bookmarkMenu_->manager.updateTitles();
    // Translation run: only its stop command.
    if (isLoop()) return selector == QLatin1String("stopTranslate:");
    if (selector == QLatin1String("stopTranslate:")) return false;
    // Commands over the bookmarked pairs: none without bookmarks.
    if (TUSelectorIsOneOf(selector, {"jumpNextBookmark:", "jumpPreviousBookmark:", "translateAtBookMark:",
                                     "lockAtBookMark:", "unlockAtBookMark:", "registerTransMemAtBookMark:",
                                     "removeAllBookmark:"})) {
        const TRBookmarkManager* list = bookmarkList();
        // Only the refusal is decided here. With bookmarks present, the command goes on to the
        // rules below.
        if (!list || list->bookmarkInfoArray().isEmpty()) return false;
    }
    // window and toolbar: the controller's rules (modal session, run) and its commands
    if (windowPart_) {
        // An empty optional means "not my command" and the search goes on. A set value ends it,
        // even when it is false.
        if (const std::optional<bool> v = windowPart_->validateMenuItem(selector, tag, title)) return *v;
    }
    // Printing
    if (const std::optional<bool> print = validatePrintMenuItem(selector)) return *print;
    // Bookmarks
    if (const std::optional<bool> bookmark = validateBookmarkMenuItem(selector)) return *bookmark;
    const wb::editor::TUPairView* view = gridView();
    const TUEditView* editor = view ? view->editor() : nullptr;
    QUndoStack& stack = document_->undoManager();
    const TUDocumentContext& c = TUDocumentContext::instance();
    // The action is a hook in the document context, so the entry is off while no hook is
    // installed. Save and Save As depend on their hook in the same way.
    if (selector == QLatin1String("newDocument:")) return bool(c.newDocument);
    if (selector == QLatin1String("performClose:")) return true;
    if (selector == QLatin1String("saveDocument:") || selector == QLatin1String("saveDocumentAs:"))
        return document_->validateMenuItem(selector) && bool(c.saveDocumentAs);
    // There are two undo histories, the typing in the open cell and the document's stack. Either
    // one enables the command, and performMenuItem uses up the cell's first.
    if (selector == QLatin1String("undo:"))
        return (editor && editor->document()->isUndoAvailable()) || stack.canUndo();
    if (selector == QLatin1String("redo:"))
        return (editor && editor->document()->isRedoAvailable()) || stack.canRedo();
    // While a cell is being edited, only its text selection counts. Otherwise the selected block
    // of cells does.
    if (selector == QLatin1String("copy:") || selector == QLatin1String("cut:"))
        return editor ? editor->textCursor().hasSelection() : view && view->isAnySelected();
    if (selector == QLatin1String("delete:"))
        return editor ? editor->textCursor().hasSelection() : view && view->isAnySelected();
    if (selector == QLatin1String("paste:"))
        return editor && editor->canPaste();
    if (selector == QLatin1String("selectAll:")) return view && countPairs() > 0;
    if (selector == QLatin1String("selectBothAll:"))
        return view && countPairs() > 0 && view->validateMenuItem(selector);
    // Find and jump: the one find panel acts on the front document's editor.
    if (selector == QLatin1String("orderFrontFindPanel:")) return view != nullptr;
    if (TUSelectorIsOneOf(selector, {"findNext:", "findPrevious:", "replaceAll:"}))
        return view && countPairs() > 0 && !TRFindCtlr::currentFindString().isEmpty();
    if (selector == QLatin1String("loadFindText:")) return editor && editor->textCursor().hasSelection();
    if (selector == QLatin1String("replace:"))
        return editor && !editor->isReadOnly() && editor->textCursor().hasSelection();
    if (selector == QLatin1String("doJump:")) return view && view->validateMenuItem(selector);
    if (selector == QLatin1String("doExample:"))
        return wb::Edition::current() == wb::EditionKind::JE && view && view->validateMenuItem(selector);
    // Locks: the selected rows, or the edited one.
    if (TUSelectorIsOneOf(selector, {"doLock:", "doUnlock:", "doNextLock:", "doEnglishTrnsLock:"})) {
        const wb::TextRange rows = view ? view->getSelectedSent() : wb::TextRange{};
        if (!view || rows.length <= 0 || !pairAtRow(int(rows.location))) return false;
        // Stepping the lock changes the first row whatever its state, so the rows need not be
        // scanned.
        if (selector == QLatin1String("doNextLock:")) return true;
        // Enabled when one of the rows would change.
        for (qsizetype r = rows.location; r < rows.end(); ++r) {
            const TUPair* pair = pairAtRow(int(r));
            if (!pair) continue;
            if (selector == QLatin1String("doLock:") && !pair->isLock()) return true;
            if (selector == QLatin1String("doUnlock:") && (pair->isLock() || pair->isEnglishTrnsLock())) return true;
            if (selector == QLatin1String("doEnglishTrnsLock:") && !pair->isEnglishTrnsLock()) return true;
        }
        return false;
    }
    // The document's text exports (the File menu's submenus).
    if (TUSelectorIsOneOf(selector, {"saveText:", "createMailWithText:", "createMailWithTableOfPairs:"}))
        return countPairs() > 0 && document_->validateMenuItem(selector);
    if (selector == QLatin1String("checkSpelling:")) return editor != nullptr;
    if (selector == QLatin1String("showUnknownPanel:")) return validateShowUnknownPanel();
    if (selector == QLatin1String("showUnknownBatchSearchPanel:")) return view && view->validateMenuItem(selector);
    if (selector == QLatin1String("showGuessPanel:")) return editor && view->validateMenuItem(selector);
    // Word choice: a translated pair's original or translation being edited.
    if (selector == QLatin1String("doYakugoTaiou:") || selector == QLatin1String("doChooseYakugo:") ||
        selector == QLatin1String("doChooseHinshi:")) {
        // Without an editor the column is -1, which matches neither of the two columns, and the
        // pair is null.
        const int column = editor ? view->editGrid().x : -1;
        const TUPair* pair = editor ? pairAtRow(view->editGrid().y) : nullptr;
        return (column == kTUColumnOriginal || column == kTUColumnTranslation) && pair && pair->translated() &&
               !isShowWebSearchOnEditor();
    }
    if (selector == QLatin1String("startSpeaking:") || selector == QLatin1String("stopSpeaking:"))
        return view && view->validateMenuItem(selector);
    // True only with an open editor, so the phrase rules below may use editor and view without
    // testing them again.
    const bool original = editor && view->editGrid().x == kTUColumnOriginal;
    if (selector == QLatin1String("setPhrase:") || selector == QLatin1String("setNoTransPhrase:"))
        return original && !document_->useMultiLangAsia() && editor->textCursor().hasSelection();
    if (selector == QLatin1String("resetPhrase:") || selector == QLatin1String("setPhraseType:")) {
        // These two act on the phrase at the caret, so a selection turns them off. Level 0 means
        // that there is no phrase at that position.
        if (!original || editor->textCursor().hasSelection()) return false;
        const TUPair* pair = pairAtRow(view->editGrid().y);
        return pair && TUGetPhrase(pair->originalString(), editor->textCursor().position()).level > 0;
    }
    // A selector that nobody claimed is disabled.
    return false;
}

// The result says whether the selector was known, not whether something happened: paste without an
// editor still returns true.
bool TUPairCon::performMenuItem(const QString& selector, int tag) {
    // Application fall-through
    if (TUApplicationResponder* app = TUApplicationResponderFor(selector)) return app->performMenuItem(selector, tag);
    if (performBookmarkMenuItem(selector)) return true;
    // window and toolbar: mode commands and commands reaching other windows
    if (windowPart_ && windowPart_->performMenuItem(selector, tag)) return true;
    wb::editor::TUPairView* view = gridView();
    TUEditView* editor = view ? view->editor() : nullptr;
    QUndoStack& stack = document_->undoManager();
    if (selector == QLatin1String("newDocument:")) {
        TUDocument::newDocument();
    } else if (selector == QLatin1String("performClose:")) {
        if (window_) window_->close();
    } else if (selector == QLatin1String("saveDocument:")) {
        // The open cell is closed first, so that the document is not written in the middle of an
        // edit. The text export and mail commands below do the same.
        if (view) view->endEditing();
        document_->saveDocument();
    } else if (selector == QLatin1String("saveDocumentAs:")) {
        if (view) view->endEditing();
        if (const auto& saveAs = TUDocumentContext::instance().saveDocumentAs) saveAs(*document_);
    } else if (selector == QLatin1String("undo:")) {
        // Takes back typing in the cell as long as there is some. Only then is the cell closed and
        // the document's stack undone, so that no editor stays open over pairs the stack may
        // change. Redo mirrors this.
        if (editor && editor->document()->isUndoAvailable()) {
            editor->undo();
        } else {
            if (view) view->endEditing();
            stack.undo();
        }
    } else if (selector == QLatin1String("redo:")) {
        if (editor && editor->document()->isRedoAvailable()) {
            editor->redo();
        } else {
            if (view) view->endEditing();
            stack.redo();
        }
    } else if (selector == QLatin1String("copy:")) {
        if (editor) editor->copy();
        else if (view) copyTaiyaku(view->pairSelection());
    } else if (selector == QLatin1String("cut:")) {
        if (editor) {
            editor->cut();
        } else if (view) {
            // Copy and delete work on the same saved rectangle, and the copy must come first
            // because it reads the pairs that the delete removes.
            const TUIRect selection = view->pairSelection();
            copyTaiyaku(selection);
            deleteTaiyaku(selection);
        }
    } else if (selector == QLatin1String("delete:")) {
        // textCursor() returns a copy of the cursor, but removing text through it changes the
        // editor's document all the same.
        if (editor) editor->textCursor().removeSelectedText();
        else deleteSelection();
    } else if (selector == QLatin1String("paste:")) {
        if (editor) editor->paste();
    } else if (selector == QLatin1String("selectAll:")) {
        if (view) view->selectAll();
    } else if (selector == QLatin1String("selectBothAll:")) {
        if (view) view->selectBothAll();
    } else if (selector == QLatin1String("orderFrontFindPanel:")) {
        TRFindCtlr::sharedInstance().orderFrontFindPanel();
    } else if (selector == QLatin1String("findNext:") || selector == QLatin1String("findPrevious:")) {
        TRFindCtlr& find = TRFindCtlr::sharedInstance();
        if (selector == QLatin1String("findNext:")) find.findNext();
        else find.findPrevious();
    } else if (selector == QLatin1String("loadFindText:")) {
        TRFindCtlr::sharedInstance().loadFindText();
    } else if (selector == QLatin1String("replace:")) {
        TRFindCtlr::sharedInstance().replace();
    } else if (selector == QLatin1String("replaceAll:")) {
        TRFindCtlr::sharedInstance().replaceAll();
    } else if (selector == QLatin1String("doJump:")) {
        doJump();
    } else if (selector == QLatin1String("doLock:")) {
        doLock();
    } else if (selector == QLatin1String("doUnlock:")) {
        doUnlock();
    } else if (selector == QLatin1String("doNextLock:")) {
        doNextLock();
    } else if (selector == QLatin1String("doEnglishTrnsLock:")) {
        doEnglishTrnsLock();
    } else if (selector == QLatin1String("saveText:")) {
        if (view) view->endEditing();
        ::saveText(*document_, tag);
    } else if (selector == QLatin1String("createMailWithText:")) {
        if (view) view->endEditing();
        ::createMailWithText(*document_, tag);
    } else if (selector == QLatin1String("createMailWithTableOfPairs:")) {
        if (view) view->endEditing();
        ::createMailWithTableOfPairs(*document_);
    } else if (selector == QLatin1String("setPhrase:")) {
        // Holding Shift while choosing the command marks exactly the selected characters instead
        // of widening to words.
        const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        setPhrase(tag, !shift);
    } else if (selector == QLatin1String("setNoTransPhrase:")) {
        setPhrase(100, !(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier));
    } else if (selector == QLatin1String("resetPhrase:")) {
        resetPhrase();
    } else if (selector == QLatin1String("setPhraseType:")) {
        setPhraseType(tag);
    } else if (selector == QLatin1String("doYakugoTaiou:") || selector == QLatin1String("doChooseYakugo:") ||
               selector == QLatin1String("doChooseHinshi:")) {
        // Word choice.
        if (view) wordChoice().performEditorCommand(*view, selector, nullptr);
    } else if (selector == QLatin1String("checkSpelling:")) {
        checkSpelling();
    } else if (selector == QLatin1String("showUnknownPanel:")) {
        if (TUPairViewUnknownBridge* unknown = unknownWords()) unknown->showUnknownPanel();
    } else if (selector == QLatin1String("showUnknownBatchSearchPanel:")) {
        wb::webaids::TRWebAndAidsServices::instance().unknownBatchSearchController().openPanelWithPairCon(*this);
    } else if (selector == QLatin1String("showGuessPanel:")) {
        showGuessPanel();
    } else if (selector == QLatin1String("startSpeaking:")) {
        startSpeaking();
    } else if (selector == QLatin1String("stopSpeaking:")) {
        stopSpeaking();
    } else if (performPrintMenuItem(selector)) {
        // Printing
    } else {
        // Reached only when the printing commands, tried in the last condition above, did not know
        // the selector either.
        return false;
    }
    return true;
}

void TUPairCon::setPhrase(int tag, bool widenToWords) {
    wb::editor::TUPairView* view = gridView();
    TUEditView* editor = view ? view->editor() : nullptr;
    if (!editor || view->editGrid().x != kTUColumnOriginal) return;
    const bool ej = wb::Edition::current() == wb::EditionKind::EJ;
    // The menu tag becomes a phrase kind and then the type stored in the text. That last step
    // depends on the edition, so a type has to be read back with the same edition flag, as
    // checkPhrase does.
    const int type = GetTHint(uint16_t(TUPhraseKindFromTag(tag)), ej ? 1 : 0);
    wb::AttributedText text = editor->attributedText();
    // The Japanese-to-English edition never widens to words.
    const TUPutPhraseResult result = TUPutPhrase(text, editor->selectedRange(), type, widenToWords && ej);
    // On failure the marked copy is dropped and the editor stays as it was. The message and the
    // beep are independent: a result may ask for both, one or neither.
    if (!result.marked) {
        if (!result.messageKey.isEmpty()) TUMessage(window_.data(), result.messageKey, QStringLiteral("Message"));
        if (result.beep) QApplication::beep();
        return;
    }
    editor->replaceAttributedText(text);
    // Replaces the selection by a caret at the start of the marked range.
    view->setSelectedRange({result.range.location, 0});
}

void TUPairCon::checkPhrase(qsizetype index) {
    const wb::editor::TUPairView* view = gridView();
    if (!view || view->editGrid().x != kTUColumnOriginal) return;
    const TUPair* pair = pairAtRow(view->editGrid().y);
    if (!pair) return;
    const TUPhraseInfo p = TUGetPhrase(pair->originalString(), index);
    // No phrase at the clicked position: the message line stays as it is.
    if (p.level == 0) return;
    const bool ej = wb::Edition::current() == wb::EditionKind::EJ;
    // The reverse of GetTHint: the stored type goes back to its kind, which forms the key of the
    // name. Kind 3 looks up "PhraseType3".
    const int kind = GetEHint(uint16_t(p.type), ej ? 1 : 0);
    const QString message = QStringLiteral("Message");
    const QString kindName = wb::localizedString(message, QStringLiteral("PhraseType%1").arg(kind));
    // The string table writes %d and %@, while QString::arg needs numbered places. "%d %@" becomes
    // "%1 %2", filled with the level and the kind's name.
    const QString text = wb::localizedString(message, QStringLiteral("PhraseInfoFmt"))
                             .replace(QStringLiteral("%d"), QStringLiteral("%1"))
                             .replace(QStringLiteral("%@"), QStringLiteral("%2"));
    // A table text without %d has no place for the level, so level and name are appended to it
    // instead.
    TUMessage(window_.data(), text.contains(QLatin1String("%1"))
                                  ? text.arg(p.level).arg(kindName)
                                  : text + u' ' + QString::number(p.level) + u' ' + kindName);
}

void TUPairCon::pairViewClickedInEditor(wb::editor::TUPairView&, int index) {
    // Clearing comes before checkPhrase. The other way round, it would wipe the phrase description
    // just written.
    TUMessage(window_.data(), QString());  // a click clears the message line
    checkPhrase(index);
}

void TUPairCon::setPhraseType(int tag) {
    wb::editor::TUPairView* view = gridView();
    TUEditView* editor = view ? view->editor() : nullptr;
    if (!editor || view->editGrid().x != kTUColumnOriginal) return;
    const bool ej = wb::Edition::current() == wb::EditionKind::EJ;
    const int type = GetTHint(uint16_t(TUPhraseKindFromTag(tag)), ej ? 1 : 0);
    wb::AttributedText text = editor->attributedText();
    const wb::TextRange kept = editor->selectedRange();
    // The phrase is the one at the start of the selection. The text is written back only if its
    // type was changed, and the selection is set again because the whole text was replaced.
    if (TUChangePhraseType(text, kept.location, type)) {
        editor->replaceAttributedText(text);
        view->setSelectedRange(kept);
    }
}

void TUPairCon::resetPhrase() {
    wb::editor::TUPairView* view = gridView();
    TUEditView* editor = view ? view->editor() : nullptr;
    if (!editor || view->editGrid().x != kTUColumnOriginal) return;
    wb::AttributedText text = editor->attributedText();
    const wb::TextRange kept = editor->selectedRange();
    if (TURemovePhrase(text, kept.location)) {
        editor->replaceAttributedText(text);
        view->setSelectedRange(kept);
    }
    // The message line is cleared whether or not a phrase was removed, since it may still describe
    // that phrase.
    TUMessage(window_.data(), QString());
}

namespace {
TUPairCon::PlainTextDivider& divider() {
    // Created on first use and empty until setPlainTextDivider is called. Until then
    // pairViewPastePlainText declines every paste.
    static TUPairCon::PlainTextDivider d;
    return d;
}
}  // namespace

void TUPairCon::setPlainTextDivider(PlainTextDivider d) { divider() = std::move(d); }

TUPairCon::PlainTextDivider& TUPairCon::plainTextDivider() { return divider(); }

bool TUPairCon::pairViewPastePlainText(wb::editor::TUPairView& view, const QString& text) {
    // False hands the paste back to the caller, true says it is dealt with. Without a divider or
    // an edited cell there is nothing to do here.
    if (!divider() || TUIsNilGrid(view.editGrid())) return false;
    const QList<std::shared_ptr<TUPair>> pairs = pairsFromPlainText(text, view.editGrid().x);
    if (pairs.isEmpty()) return true;  // nothing could be made: nothing happens
    qsizetype shown = 0;
    // Ignored pairs do not count as sentences. Two pairs of which one is ignored give 1 and are
    // pasted as text, while three pairs with one shown are still inserted as pairs below.
    for (const auto& p : pairs)
        if (p && !p->isIgnore()) ++shown;
    // One sentence goes into the cell as text: as it stands in the head column and in the Asian
    // modes (the foreign-language text is not run through the English column's filters),
    // cleaned by the editor elsewhere.
    if (pairs.size() <= 2 && shown == 1) {
        if (view.editGrid().x != kTUColumnHeadEdit && !document_->useMultiLangAsia()) return false;
        if (TUEditView* editor = view.editor()) editor->insertTyped(text);
        return true;
    }
    insertTaiyaku(pairs, view.editGrid());
    return true;
}

namespace {
TUPairCon::SpellCheckerFactory& spellFactory() {
    // An empty factory means Hunspell dictionaries. Setting one replaces the checker of both
    // checkSpelling and makeSpellChecker.
    static TUPairCon::SpellCheckerFactory factory;
    return factory;
}
}  // namespace

void TUPairCon::setSpellCheckerFactory(SpellCheckerFactory factory) {
    spellFactory() = std::move(factory);
}

namespace {
std::function<std::unique_ptr<TUSpeaker>()>& speakerFactory() {
    static std::function<std::unique_ptr<TUSpeaker>()> factory;
    return factory;
}
}  // namespace

void TUPairCon::setSpeakerFactory(std::function<std::unique_ptr<TUSpeaker>()> factory) {
    speakerFactory() = std::move(factory);
}

TUSpeaker& TUPairCon::speaker() {
    // Made on first use and then kept, so a factory set later has no effect on a controller that
    // has already spoken.
    if (!speaker_) speaker_ = speakerFactory() ? speakerFactory()() : TUMakeSystemSpeaker();
    return *speaker_;
}

// Looks at the member directly, because speaker() would create a speaker just to learn that it is
// silent. stopSpeaking does likewise.
bool TUPairCon::isSpeaking() const { return speaker_ && speaker_->isSpeaking(); }

void TUPairCon::startSpeaking() {
    const wb::editor::TUPairView* view = gridView();
    if (!view) return;
    const int column = wb::Edition::current() == wb::EditionKind::EJ ? kTUColumnOriginal
                                                                     : kTUColumnTranslation;
    // Without a selection, reading runs from the edited row to the last one: with 10 pairs and row
    // 4 edited, that is 6 rows, 4 to 9.
    int first = view->editGrid().y, count = countPairs() - first;
    // A selection supplies only its rows. The column read is still the one set by the edition.
    if (view->isAnySelected()) {
        first = view->pairSelection().loc.y;
        count = view->pairSelection().sz.h;
    }
    QStringList texts;
    for (int row = first; row < first + count; ++row)
        if (const TUPair* pair = pairAtRow(row)) texts << pair->stringOfGridX(column).value_or(QString());
    if (texts.isEmpty()) return;
    speaker().speak(TUSpeechText(texts));
}

void TUPairCon::stopSpeaking() {
    if (speaker_ && speaker_->isSpeaking()) speaker_->stop();
}

void TUPairCon::checkSpelling() {
    wb::editor::TUPairView* view = gridView();
    TUEditView* editor = view ? view->editor() : nullptr;
    if (!editor) return;
    const TUGrid g = view->editGrid();
    // The language follows the edited column, and the whole search stays in that column.
    const QString language = TUSpellLanguage(wb::Edition::current() == wb::EditionKind::EJ, g.x,
                                             document_->useMultiLang(), document_->indexOfLang());
    std::unique_ptr<TUSpellChecker> checker =
        spellFactory() ? spellFactory()(language) : TUHunspellChecker::forLanguage(language);
    if (!checker) {
        // Korean, Chinese and Japanese text have no spelling dictionary here.
        TUMessage(window_.data(), QStringLiteral("NoSpellDictionary"), QStringLiteral("Message"));
        return;
    }
    const wb::TextRange selection = view->selectedRange();
    auto cellText = [&](int row) {
        const TUPair* pair = pairAtRow(row);
        return pair ? pair->stringOfGridX(g.x).value_or(QString()) : QString();
    };
    // This cell after the selection.
    const QString text = editor->toPlainText();
    // Starting behind the selection makes repeated calls move on, as the word found last time is
    // still selected.
    wb::TextRange hit = TUCheckSpellWithString(*checker, text, selection.end());
    if (hit.length > 0) {
        view->setSelectedRange(hit);
        return;
    }
    // The rows after it, then from row 0 back to the start of the selection.
    const int rows = countPairs();
    for (int step = 1; step <= rows; ++step) {
        // With 5 rows and row 3 edited, the steps visit 4, 0, 1, 2 and then 3 again. With no rows
        // the loop does not run, so there is no division by zero.
        const int row = (g.y + step) % rows;
        const bool back = row == g.y;
        const QString t = back ? text : cellText(row);
        // Back in the starting cell, only the part before the old selection is left to check. The
        // other rows pass -1 as the end and so have no such limit.
        hit = TUCheckSpellWithString(*checker, t, 0, back ? selection.location : -1);
        if (hit.length > 0) {
            jumpTo(TUMakeGrid(g.x, row), hit, false);
            return;
        }
    }
    TUMessage(window_.data(), QStringLiteral("Finished checking"), QStringLiteral("Message"));
}

QString TUPairCon::stringForSelection(const TUIRect& selection) const {
    QStringList rows;
    for (int row = selection.loc.y; row < selection.loc.y + selection.sz.h; ++row) {
        const TUPair* pair = pairAtRow(row);
        // Rows beyond the last pair end the text, so a selection reaching too far adds no blank
        // lines.
        if (!pair) break;
        QStringList cells;
        for (int column = kTUColumnHeadEdit; column <= kTUColumnTailEdit; ++column) {
            if (!TULocXInGRect(column, selection)) continue;
            // Head and tail cells that are not in use are left out even if the rectangle covers
            // them, so they add no empty tab column.
            if (column == kTUColumnHeadEdit && !useHeadEditArea()) continue;
            if (column == kTUColumnTailEdit && !useTailEditArea()) continue;
            // A cell without a text still adds an empty string, which keeps the tab-separated
            // columns aligned.
            cells << pair->stringOfGridX(column).value_or(QString());
        }
        rows << cells.join(u'\t');
    }
    return rows.join(u'\n');
}

void TUPairCon::copyTaiyaku(const TUIRect& selection) {
    if (TUIsEmptyGRect(selection) || selection.loc.y == kTUNilGridValue) return;
    // Our own type (records and side bits) and plain text for other programs.
    const wb::TextRange rows{selection.loc.y, selection.sz.h};
    // The selection counts displayed rows. actualRange turns them into the document's own range
    // before the pairs are fetched.
    copyPairsToClipboard(*document_, document_->pairsForRange(document_->actualRange(rows)),
                         sideBitsForSelection(selection));
}

void TUPairCon::deleteSelection() {
    const wb::editor::TUPairView* view = gridView();
    if (!view || !view->isAnySelected()) return;
    TUIRect r = view->pairSelection();
    // A selection starting in the lock or number column stands for whole rows. There is no text to
    // delete in those columns, so the rectangle is moved to two columns beginning at the original.
    if (r.loc.x == kTUColumnLock || r.loc.x == kTUColumnNumber) {
        r.loc.x = kTUColumnOriginal;
        r.sz.w = 2;
    }
    deleteTaiyaku(r);
}

// ---- Guess panel: the checker of a dictionary ----

std::unique_ptr<TUSpellChecker> TUPairCon::makeSpellChecker(const QString& dictionary) {
    // Uses the same factory as checkSpelling, but with a dictionary named by the caller. The
    // result may be null, and guessPanelFindNext then shows no guesses.
    return spellFactory() ? spellFactory()(dictionary) : TUHunspellChecker::forLanguage(dictionary);
}

}  // namespace wb::editor
