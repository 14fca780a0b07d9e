// A verify plug-in for the executor's tests: it records each call in its root object's
// properties ("verify", "verifyPairs", "setModeAndDict", "terminate" counts; "useDicColor", "forceMT" of the
// last back-translation) and answers "result".
#include <QObject>
#include <QVariant>

#include "wb/verify/ostrel_plugin.h"

// All results live in dynamic properties of the root object, so a test that has only the plug-in's
// QObject can set the answer and read the counts without knowing this class.
class FakeVerifyManager : public JEVerifyTransManagerInterface {
public:
    explicit FakeVerifyManager(QObject& root) : root_(root) {}
    int verifyTranslate(TUPair&, bool useDicColor, bool forceMT) override {
        bump("verify");
        root_.setProperty("useDicColor", useDicColor);
        root_.setProperty("forceMT", forceMT);
        // Until a test sets "result" the property is an invalid QVariant, which toInt() turns into
        // 0.
        return root_.property("result").toInt();
    }
    QList<int> verifyTranslatePairs(const QList<TUPair*>& pairs, bool useDicColor,
                                    bool forceMT) override {
        bump("verifyPairs");
        QList<int> codes;
        // Each pair goes through verifyTranslate(), so a call with two pairs adds 1 to
        // "verifyPairs" and 2 to "verify".
        for (TUPair* pair : pairs) codes << verifyTranslate(*pair, useDicColor, forceMT);
        return codes;
    }
    void setModeAndDict() override { bump("setModeAndDict"); }
    void terminate() override { bump("terminate"); }

private:
    // A missing property reads as 0, so the first call stores 1.
    void bump(const char* name) { root_.setProperty(name, root_.property(name).toInt() + 1); }
    QObject& root_;
};

class FakeOstrelPlugin : public QObject, public OstrelInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OstrelInterface_iid)
    Q_INTERFACES(OstrelInterface)

public:
    QString principalClassName() const override { return QStringLiteral("JEVerifyTransManager"); }
    // The manager is a member of the plug-in: callers must not delete it, nor use it once the
    // plug-in is gone.
    JEVerifyTransManagerInterface* sharedVerifyTransManager() override { return &manager_; }

private:
    FakeVerifyManager manager_{*this};
};

#include "fake_ostrel_plugin.moc"
