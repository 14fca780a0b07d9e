#pragma once
// The interface of the test plug-in FoundationTestPlugin.

#include <QObject>
#include <QString>

class TestGreeter {
public:
    virtual ~TestGreeter() = default;
    virtual QString greet(const QString& who) const = 0;
};

#define TestGreeter_iid "org.workbench.test.Greeter/1.0"
Q_DECLARE_INTERFACE(TestGreeter, TestGreeter_iid)
