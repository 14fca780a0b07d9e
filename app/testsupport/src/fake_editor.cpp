#include "wb/apptest/fake_editor.h"

#include "wb/tugrid.h"

namespace wb::apptest {

namespace {
// Location 3 and length 5 give "{3, 5}"; tests that compare whole log lines depend on this exact
// form, space included.
QString range(const wb::TextRange& r) {
    return QStringLiteral("{%1, %2}").arg(r.location).arg(r.length);
}
}  // namespace

// Keeps the order of the calls and respects case. A short prefix catches several methods: "show"
// matches showWindow, showEditor and showDocPreferenceWithLabel. An empty prefix returns the whole
// log.
QStringList CallLog::matching(const QString& prefix) const {
    QStringList out;
    for (const QString& c : calls) {
        if (c.startsWith(prefix)) out.append(c);
    }
    return out;
}

void FakePairView::setSelectedRange(const wb::TextRange& r) {
    selection = r;
    log_->add(QStringLiteral("setSelectedRange ") + range(r));
}

void FakePairView::endEditing() {
    // The nil grid stands for no cell being edited, until startEditing stores another.
    grid = TUNilGrid;
    log_->add(QStringLiteral("endEditing"));
}

void FakePairView::startEditing(const TUGrid& g) {
    grid = g;
    log_->add(QStringLiteral("startEditing ") + TUStringFromGrid(g));
}

void FakePairView::lockUpdateToolTip(bool lock) {
    log_->add(QStringLiteral("lockUpdateToolTip %1").arg(lock ? 1 : 0));
}

// The text is made from the position, so column 2, row 7 reads "2,7" and shows which cell was
// asked for. Nothing is logged.
QString FakePairView::pairText(int column, int row) const {
    return QStringLiteral("%1,%2").arg(column).arg(row);
}

void FakePairView::hideEditor() {
    editorHidden = true;
    log_->add(QStringLiteral("hideEditor"));
}

void FakePairView::showEditor() {
    editorHidden = false;
    log_->add(QStringLiteral("showEditor"));
}

void FakePairCon::showWindow() {
    visible = true;
    log_->add(QStringLiteral("showWindow"));
}

void FakePairCon::setSidePanelInfo(const TUSidePanelInfo& info) {
    sidePanel = info;
    log_->add(QStringLiteral("setSidePanelInfo"));
}

void FakePairCon::updateActBounds(const wb::TextRange& r) {
    log_->add(QStringLiteral("updateActBounds ") + range(r));
}

void FakePairCon::widthWasChanged(bool force) {
    log_->add(QStringLiteral("widthWasChanged %1").arg(force ? 1 : 0));
}

void FakePairCon::jumpTo(const TUGrid& grid, const wb::TextRange& r, bool flush) {
    log_->add(QStringLiteral("jumpTo %1 %2 %3").arg(TUStringFromGrid(grid), range(r)).arg(flush));
}

void FakePairCon::forceDisplayPairAtIndex(int gridIndex) {
    log_->add(QStringLiteral("forceDisplayPairAtIndex %1").arg(gridIndex));
}

void FakePairCon::showDocPreferenceWithLabel(const QString& label) {
    log_->add(QStringLiteral("showDocPreferenceWithLabel ") + label);
}

void FakePairCon::startProgress(int total, int delta, const QString& title, int effective) {
    log_->add(QStringLiteral("startProgress %1 %2 %3 %4")
                  .arg(total)
                  .arg(delta)
                  .arg(title)
                  .arg(effective));
}

bool FakePairCon::continueProgress() {
    log_->add(QStringLiteral("continueProgress"));
    // Starting progress does not change this flag; the answer is whatever the test left in it.
    return progressActive;
}

void FakePairCon::setEditMode(int mode) { log_->add(QStringLiteral("setEditMode %1").arg(mode)); }

std::unique_ptr<TUPairCon> FakeEditorFactory::makePairCon(TUDocument&) {
    auto con = std::make_unique<FakePairCon>(log);
    // Taken before the return moves ownership to the caller; it does not keep the controller
    // alive.
    lastPairCon = con.get();
    return con;
}

std::unique_ptr<TRBookmarkManager> FakeEditorFactory::makeBookmarkManager(TUDocument&) {
    // Logged here because the bookmark manager is given no log of its own.
    log.add(QStringLiteral("makeBookmarkManager"));
    return std::make_unique<FakeBookmarkManager>();
}

}  // namespace wb::apptest
