#pragma once
// The object the dictionary tool holds: it owns one dictionary manager and adds the folder
// scan and the description look-up. sharedEGDicController() makes the edition's controller
// once (the edition registers how).

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "wb/dictionary/egdic.h"
#include "wb/edition.h"

class EGDicController {
public:
    EGDicController() = default;
    virtual ~EGDicController() = default;

    // NO without a manager; otherwise opens path (its extension stripped) in mode into
    // *openedDic and answers whether the object's error code is 0 (a NO answer still leaves
    // the object in the handle, to be closed).
    bool open(const QString& path, int mode, EGDic* openedDic);
    void close(EGDic* dic);
    // The paths, without extension, of the folder's dictionary files (extension in any
    // letter case), in localized order.
    QStringList dicNameArrayInDirectory(const QString& folder) const;
    // The dictionary manager's name of the dictionary at path (its extension replaced).
    QString userDicDescAtPath(const QString& path) const;

    IEGDicManager* manager() const { return manager_.get(); }

    // What the current document's dictionary manager answers for nameAtPath:kind:.
    using NameProvider = std::function<QString(const QString& path, int kind)>;
    static void setNameProvider(NameProvider provider);

protected:
    virtual QString dictionaryExtension() const { return QStringLiteral("udc"); }
    virtual QString descriptionExtension() const { return QStringLiteral("key"); }
    std::unique_ptr<IEGDicManager> manager_;
};

class EGDicControllerEJ : public EGDicController {
public:
    // The manager over the English-to-Japanese workspace's home folder; home empty: the
    // workspace's.
    explicit EGDicControllerEJ(const QString& home = QString());
};

class EGDicControllerJE : public EGDicController {
public:
    // The manager over the Japanese-to-English workspace's home folder; home empty: the
    // workspace's. Its dictionaries are ".jdc" files described by ".dic" files.
    explicit EGDicControllerJE(const QString& home = QString());

protected:
    QString dictionaryExtension() const override { return QStringLiteral("jdc"); }
    QString descriptionExtension() const override { return QStringLiteral("dic"); }
};

// The edition's controller, made on first use and kept for the life of the program.
EGDicController* sharedEGDicController();
// How an edition makes its controller (the EJ edition's is registered from the start).
void registerEGDicController(wb::EditionKind edition, std::function<EGDicController*()> make);
