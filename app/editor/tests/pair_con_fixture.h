#pragma once
// Documents made with the real pair editor (its factory installed), over fake managers, a
// preference store of their own and scripted alerts; the English-to-Japanese edition.

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "wb/alert.h"
#include "wb/apptest/fake_document_managers.h"
#include "wb/editor/tupaircon.h"
#include "wb/edition.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"
#include "wb/tucommand.h"

namespace wb::editor {

// Documents made with the real pair editor, over fake managers and a store of their own.
class PairConTest : public ::testing::Test {
protected:
    void SetUp() override {
        wb::Edition::set(wb::EditionKind::EJ);
        defaults_ = std::make_unique<wb::UserDefaults>(dir_.path() + QStringLiteral("/prefs.plist"));
        app_ = std::make_unique<TRAppPreference>(*defaults_);
        TUDocumentContext& c = TUDocumentContext::instance();
        c.reset();
        c.appPreference = app_.get();
        c.editorFactory = &editors_;
        c.managerFactory = &managers_;
        alerts_ = std::make_unique<wb::ScriptedAlerts>();
    }
    void TearDown() override {
        docs_.clear();
        TUDocumentContext::instance().reset();
    }
    TUDocument& newDocument() {
        docs_.push_back(std::make_unique<TUDocument>());
        return *docs_.back();
    }
    static TUPairCon& con(TUDocument& doc) { return static_cast<TUPairCon&>(*doc.pairCon()); }
    wb::ScriptedAlerts& alerts() { return *alerts_; }
    // Appends pairs the way the file loaders do; "" for an ignored pair (a paragraph gap).
    static void load(TUDocument& doc, const QStringList& originals) {
        for (const QString& o : originals) {
            auto p = std::make_shared<TUPair>(TUPair::pairWithStrings(o, QString()));
            if (o.isEmpty()) p->setStatus(kTUStatusIgnore);
            doc.pairs().append(p);
        }
        doc.updatePairsOfGrid();
        doc.markNumOfPairsStale();
    }
    static void load(TUDocument& doc, int n) {
        for (int i = 0; i < n; ++i) {
            doc.pairs().append(std::make_shared<TUPair>(
                TUPair::pairWithStrings(QStringLiteral("s%1").arg(i), QString())));
        }
        doc.updatePairsOfGrid();
        doc.markNumOfPairsStale();
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<wb::UserDefaults> defaults_;
    std::unique_ptr<TRAppPreference> app_;
    TUPairEditorFactory editors_;
    wb::apptest::FakeManagerFactory managers_;
    std::unique_ptr<wb::ScriptedAlerts> alerts_;
    std::vector<std::unique_ptr<TUDocument>> docs_;
};

// One document with the editor open on it, and helpers to set and read its pairs.
class PairDocTest : public PairConTest {
protected:
    TUDocument& doc() {
        if (!doc_) {
            doc_ = &newDocument();
            doc_->makeWindowControllers();  // one empty pair, editing it
        }
        return *doc_;
    }
    // Replaces the pairs: "" is an ignored pair; "orig|tran" gives a translation.
    void setPairs(const QStringList& specs) {
        TUDocument& d = doc();
        view().endEditing();
        d.clearDocument();
        for (const QString& spec : specs) {
            const QStringList parts = spec.split(u'|');
            auto p = std::make_shared<TUPair>(
                TUPair::pairWithStrings(parts[0], parts.value(1, QString())));
            if (spec.isEmpty()) p->setStatus(kTUStatusIgnore);
            d.pairs().append(p);
        }
        d.updatePairsOfGrid();
        d.markNumOfPairsStale();
        con(d).widthWasChanged(true);
    }
    // Every pair in document order as "orig|tran" ("" for an ignored pair).
    QStringList pairs() {
        QStringList out;
        for (const auto& p : doc().pairs()) {
            if (p->isIgnore()) out << QString();
            else out << p->origString() + u'|' + p->tranString();
        }
        return out;
    }
    TUPairView& view() { return *con(doc()).gridView(); }
    template <typename Cmd, typename... Args>
    Cmd* post(Args&&... args) {
        auto cmd = std::make_unique<Cmd>(doc(), con(doc()), std::forward<Args>(args)...);
        Cmd* raw = cmd.get();
        doc().postCommand(std::move(cmd), true);
        return raw;
    }
    QUndoStack& undo() { return doc().undoManager(); }

private:
    TUDocument* doc_ = nullptr;
};

}  // namespace wb::editor
