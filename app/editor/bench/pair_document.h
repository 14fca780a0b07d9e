#pragma once
// The document the editor benchmarks share: 49,999 pairs of real English sentences (manual
// pages, licences and copyright files found on the machine) opened in the real pair editor,
// made once for the run and released before the application object goes. By default the
// pairs hold the originals only; a benchmark may fill them otherwise (with translations).
//
// Thread safety: main thread only.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "wb/apptest/fake_document_managers.h"
#include "wb/editor/tupaircon.h"
#include "wb/edition.h"
#include "wb/testsupport/prose_corpus.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

namespace wb::editor::bench {

inline constexpr int kPairs = 49999;

// Sentences of 6 to 30 words without long tokens; the list cycles when the machine has fewer
// than n.
inline QStringList sentences(int n) {
    QStringList out;
    for (const std::string& s : wb::testsupport::proseSentences({.wanted = std::size_t(n),
                                                                 .minWords = 6,
                                                                 .maxWords = 30,
                                                                 .copyrightFiles = true,
                                                                 .maxWordLength = 20})) {
        out.append(QString::fromStdString(s));
    }
    for (qsizetype i = 0; !out.isEmpty() && out.size() < n; ++i) out.append(out[i]);
    return out;
}

// Pairs of the originals alone.
inline void fillWithOriginals(TUDocument& doc) {
    for (const QString& s : sentences(kPairs)) {
        doc.pairs().append(std::make_shared<TUPair>(TUPair::pairWithStrings(s, QString())));
    }
    doc.updatePairsOfGrid();
    doc.markNumOfPairsStale();
}

// The document with its editor window (not shown, not yet displayed).
struct PairDocument {
    // Fills the empty document (its context set up, its window made).
    using Filler = std::function<void(TUDocument&)>;

    QTemporaryDir dir;
    wb::UserDefaults defaults{dir.path() + QStringLiteral("/prefs.plist")};
    TRAppPreference app{defaults};
    TUPairEditorFactory editors;
    wb::apptest::FakeManagerFactory managers;
    std::unique_ptr<TUDocument> doc;

    explicit PairDocument(const Filler& fill = fillWithOriginals) {
        wb::Edition::set(wb::EditionKind::EJ);
        TUDocumentContext& c = TUDocumentContext::instance();
        c.reset();
        c.appPreference = &app;
        c.editorFactory = &editors;
        c.managerFactory = &managers;
        doc = std::make_unique<TUDocument>();
        doc->makeWindowControllers();
        con().gridView()->endEditing();
        doc->clearDocument();
        fill(*doc);
    }
    ~PairDocument() {
        doc.reset();
        TUDocumentContext::instance().reset();
    }
    PairDocument(const PairDocument&) = delete;
    PairDocument& operator=(const PairDocument&) = delete;

    wb::editor::TUPairCon& con() { return static_cast<wb::editor::TUPairCon&>(*doc->pairCon()); }

    // Made on first use; main() releases it before the application object goes.
    static std::unique_ptr<PairDocument>& held() {
        static std::unique_ptr<PairDocument> document;
        return document;
    }
    static PairDocument& instance(const Filler& fill = fillWithOriginals) {
        if (!held()) held() = std::make_unique<PairDocument>(fill);
        return *held();
    }
};

}  // namespace wb::editor::bench
