#pragma once
// FakeUnknownWordPairView: a pair view for the unknown-word walk's tests. Displayed pairs are
// plain original texts; the edited row's text is edited in place. Every call is recorded.
// Header-only: the tests that use it link wb_unknown.

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "wb/app/trunknown.h"

namespace wb::apptest {

class FakeUnknownWordPairView : public TUUnknownWordPairView {
public:
    QStringList originals;
    int edited = -1;
    TUTextRange selection;
    QStringList messages;       // every message shown, in order
    QStringList events;         // "end", "start <row>", "select <loc>,<len>", "replace <text>", ...
    int registrations = 0;
    QObject* registerSender = nullptr;
    QWidget* windowWidget = nullptr;

    int editedOriginalRow() const override { return edited; }
    int displayedPairCount() const override { return int(originals.size()); }
    QString originalOfDisplayedPair(int row) const override { return originals.value(row); }
    TUTextRange editorSelection() const override { return selection; }
    void setEditorSelection(TUTextRange range) override {
        selection = range;
        events << QStringLiteral("select %1,%2").arg(range.location).arg(range.length);
    }
    void replaceEditorSelection(const QString& text) override {
        if (edited < 0) return;
        originals[edited].replace(selection.location, selection.length, text);
        events << QStringLiteral("replace ") + text;
    }
    void endEditing() override {
        events << QStringLiteral("end");
        edited = -1;
    }
    void startEditingOriginal(int row) override {
        events << QStringLiteral("start %1").arg(row);
        edited = row;
        selection = {0, 0};
    }
    void resetPairSelection() override { events << QStringLiteral("reset"); }
    void setNeedsDisplay() override { events << QStringLiteral("display"); }
    void setMessage(const QString& message) override { messages << message; }
    void doRegister(QObject* sender) override {
        ++registrations;
        registerSender = sender;
    }
    QWidget* window() const override { return windowWidget; }
};

}  // namespace wb::apptest
