#pragma once
// The one application of the widget tests' program, made by whichever test needs it first.

#include <QApplication>

inline QApplication& app() {
    static int argc = 1;
    static char name[] = "dictionary_widgets_tests";
    static char* argv[] = {name, nullptr};
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}
