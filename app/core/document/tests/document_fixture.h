#pragma once
// A fresh document context for each test: fake editor and managers, an application store of
// its own (the resource defaults over an empty user file), alerts answered from a script, the
// English-to-Japanese edition. Everything is reset afterwards.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "wb/alert.h"
#include "wb/apptest/fake_document_managers.h"
#include "wb/apptest/fake_editor.h"
#include "wb/edition.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        wb::Edition::set(wb::EditionKind::EJ);
        defaults_ =
            std::make_unique<wb::UserDefaults>(dir_.path() + QStringLiteral("/prefs.plist"));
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
        SoapTranManager::setFactory({});
        JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(nullptr);
        JEVerifyTransExecutor::setTransReadyOK(false);
        wb::Edition::set(wb::EditionKind::EJ);
    }

    // A document with the fake editor; the test keeps it until its end.
    TUDocument& newDocument() {
        docs_.push_back(std::make_unique<TUDocument>());
        return *docs_.back();
    }
    wb::apptest::FakePairCon& pairCon(TUDocument& doc) {
        return static_cast<wb::apptest::FakePairCon&>(*doc.pairCon());
    }

    static TUDocument::PairPtr makePair(const QString& orig, uint16_t status = 0) {
        auto p = std::make_shared<TUPair>(TUPair::pairWithStrings(orig, QString()));
        p->setStatus(status);
        return p;
    }
    // n pairs "s0", "s1", ...; the indexes in `ignored` are ignored.
    static TUDocument::PairList makePairs(int n, const QList<int>& ignored = {}) {
        TUDocument::PairList list;
        list.reserve(n);
        for (int i = 0; i < n; ++i) {
            list.append(makePair(QStringLiteral("s%1").arg(i), ignored.contains(i) ? 0x8 : 0));
        }
        return list;
    }
    // Appends pairs the way the file loaders do.
    static void load(TUDocument& doc, const TUDocument::PairList& pairs) {
        doc.pairs().append(pairs);
        doc.updatePairsOfGrid();
        doc.markNumOfPairsStale();
    }

    TRAppPreference& app() { return *app_; }
    wb::ScriptedAlerts& alerts() { return *alerts_; }
    wb::apptest::CallLog& editorLog() { return editors_.log; }
    wb::apptest::CallLog& managerLog() { return managers_.log; }
    wb::apptest::FakeManagerFactory& managers() { return managers_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<wb::UserDefaults> defaults_;
    std::unique_ptr<TRAppPreference> app_;
    wb::apptest::FakeEditorFactory editors_;
    wb::apptest::FakeManagerFactory managers_;
    std::unique_ptr<wb::ScriptedAlerts> alerts_;
    std::vector<std::unique_ptr<TUDocument>> docs_;
};
