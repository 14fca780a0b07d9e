#pragma once
// The test plug-ins PrefTestPaneA, PrefTestPaneB (recording panes), PrefTestNoClass (names
// another class) and PrefTestNoPane (makes no pane): one source built under four labels.
// A recording pane writes "<label> <call>" into the log its plug-in was handed, commits the
// value of its option "commit" into section "PrefTest", entry <label>, answers its options
// "OK" and "Default" ("NO") as its button states, and PrefTestPaneA takes font changes.

#include <QObject>
#include <QStringList>

class PrefTestRecorder {
public:
    virtual ~PrefTestRecorder() = default;
    virtual void setLog(QStringList* log) = 0;
};

#define PrefTestRecorder_iid "org.workbench.test.PrefTestRecorder/1.0"
Q_DECLARE_INTERFACE(PrefTestRecorder, PrefTestRecorder_iid)
