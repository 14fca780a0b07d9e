#pragma once
// Rows for the editor's widgetless classes: a plain list of pairs that answers as a document
// does (rows are the pairs not ignored), and a measurer that counts and scripts its answers.

#include <QList>
#include <memory>
#include <vector>

#include "wb/editor/tupairgeometry.h"
#include "wb/editor/tupairlayout.h"
#include "wb/editor/tupairpainter.h"
#include "wb/tupair.h"

namespace wb::editor::test {

class PairList : public TUPairDrawSource, public TUPairLayoutSource {
public:
    bool head = false;
    bool tail = false;
    std::vector<std::unique_ptr<TUPair>> pairs;

    TUPair& add(const QString& orig = QString(), const QString& tran = QString(),
                bool ignored = false) {
        pairs.push_back(std::make_unique<TUPair>(TUPair::pairWithStrings(orig, tran)));
        if (ignored) pairs.back()->setStatus(kTUStatusIgnore);
        return *pairs.back();
    }
    // Rows of the given heights laid out top to bottom from y = top.
    void addRows(const QList<float>& heights, float top = 0) {
        for (float h : heights) {
            add(QStringLiteral("x")).setBounds({0, top, 470, h});
            top += h;
        }
    }
    const TUPair& row(int r) const { return *rows()[r]; }

    QList<const TUPair*> rows() const {
        QList<const TUPair*> list;
        for (const auto& p : pairs)
            if (!p->isIgnore()) list << p.get();
        return list;
    }
    const TUPair* pairAtRow(int row) const override {
        const auto list = rows();
        return row >= 0 && row < list.size() ? list[row] : nullptr;
    }
    int countPairs() const override { return int(rows().size()); }
    TUPairRect pairBounds(int row) const override { return rows()[row]->bounds(); }
    bool useHeadEditArea() const override { return head; }
    bool useTailEditArea() const override { return tail; }
    qsizetype countAllPairs() const override { return qsizetype(pairs.size()); }
    TUPair& pairAtActualIndex(qsizetype i) const override { return *pairs[size_t(i)]; }
    wb::TextRange actualAllRangeForTest() const { return {0, qsizetype(pairs.size())}; }
};

// Height = 10 per line of the text (an empty text one line); counts the calls.
class CountingMeasurer : public TUTextMeasurer {
public:
    int calls = 0;
    double textHeight(const wb::AttributedText& text, const QFont&, double) override {
        ++calls;
        return 10.0 * (text.text().count(QChar(u'\n')) + 1);
    }
};

}  // namespace wb::editor::test
