#pragma once
// DicNameSaver: while it lives, the engine looks words up in the system dictionary alone, so
// that it does not hold the writable user dictionary that registration writes. It keeps the
// dictionary manager's list and sets it again on every way out of its scope (an exception
// too).
//
//   {
//       DicNameSaver saver(TRDicManager::currentDicManager());
//       TRDicMain::sharedInstanse().showWindow(parent);
//   }   // the document's list again
//
// Thread safety: main thread, like the manager.

#include <QString>

class TRDicManager;

class DicNameSaver {
public:
    // The list of the system dictionary alone.
    static QString systemOnlyList() { return QStringLiteral("\tS01"); }

    // A null manager: nothing is switched or restored.
    explicit DicNameSaver(TRDicManager* manager);
    ~DicNameSaver();
    DicNameSaver(const DicNameSaver&) = delete;
    DicNameSaver& operator=(const DicNameSaver&) = delete;

    const QString& savedList() const { return saved_; }

private:
    TRDicManager* manager_;
    QString saved_;
};
