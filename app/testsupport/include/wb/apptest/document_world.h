// The documents' world for the document benchmarks: the fake pair editor, the real
// translation manager, a fake dictionary manager (with the colours given), and an
// application store of its own; and a main() that runs the benchmarks under a
// QApplication.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QTemporaryDir>
#include <memory>

#include "wb/apptest/fake_document_managers.h"
#include "wb/apptest/fake_editor.h"
#include "wb/document_engine_adapters.h"
#include "wb/testsupport/bench_main.h"
#include "wb/trapppreference.h"
#include "wb/trsentence.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

namespace wb::apptest {

struct DocumentWorld {
    QTemporaryDir dir;
    wb::UserDefaults defaults{dir.path() + QStringLiteral("/prefs.plist")};
    TRAppPreference app{defaults};
    FakeEditorFactory editors;
    CallLog dicLog;
    QHash<int, QColor> dicColors;
    TRDocumentEngineFactory managers{[this] {
        auto dic = std::make_unique<FakeDicManager>(dicLog);
        dic->colors = dicColors;
        return dic;
    }};
    explicit DocumentWorld(QHash<int, QColor> colors = {}) : dicColors(std::move(colors)) {
        TUDocumentContext& c = TUDocumentContext::instance();
        c.reset();
        c.appPreference = &app;
        c.editorFactory = &editors;
        c.managerFactory = &managers;
    }
    ~DocumentWorld() { TUDocumentContext::instance().reset(); }
};

// New pairs with these originals, in order.
inline TUDocument::PairList pairsWithOriginals(const QStringList& texts) {
    TUDocument::PairList pairs;
    pairs.reserve(texts.size());
    for (const QString& t : texts) {
        TRSentence s;
        s.setOrigString(t);
        pairs.append(std::make_shared<TUPair>(std::move(s)));
    }
    return pairs;
}

inline int runBenchmarksWithApplication(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return wb::testsupport::runBenchmarks(argc, argv);
}

}  // namespace wb::apptest
