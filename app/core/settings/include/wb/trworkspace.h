#pragma once
// TRWorkspace: where the workbench's files live. Every folder accessor returns an absolute path
// and first makes sure the folder exists, creating each missing level from the top down, one
// directory per level. A folder that cannot be created is not reported: the path is returned
// and the later file operation fails where it is used.
//
// Two domains (the `locate` argument): 0 is the installation, 1 the current user.
//   installation (L): the data root, dataRoot() below.
//   user (U):         $XDG_DATA_HOME (by default ~/.local/share).
// Below each: "Quintaris"/<product line>/..., with the product line taken from the string
// "TRProductLine" of the table "PackageCommon" (see wb/settings_resources.h).
//
//   homePath              the override when set and not empty, else L/Quintaris/<line>/<EJ|JE>
//   sys/dic/data/bin      homePath/<name>
//   userFolderPath        U/Quintaris/<line>/<EJ|JE>
//   cache, work, Common   U/Quintaris/<line>/<name>
//   commonFolderPath      L/Quintaris/<line>/Common, with sys, dic, data and DTD below it
//   optionDicFolderPath   L/Quintaris/Dic<EJ|JE>
//
// Thread safety: the accessors may be called from any thread (they only compute paths and make
// folders), but setHomePath and setDataRoot belong to start-up on the main thread.

#include <QString>

inline const QString TRCompanyName = QStringLiteral("Quintaris");
inline const QString TRFolderNameSys = QStringLiteral("sys");
inline const QString TRFolderNameDic = QStringLiteral("dic");
inline const QString TRFolderNameData = QStringLiteral("data");
inline const QString TRFolderNameBin = QStringLiteral("bin");
inline const QString TRFolderNameCache = QStringLiteral("cache");
inline const QString TRFolderNameWork = QStringLiteral("work");
inline const QString TRFolderNameCommon = QStringLiteral("Common");
inline const QString TRFolderNameDTD = QStringLiteral("DTD");
inline const QString TRFolderNameOptDic = QStringLiteral("Dic");

class TRWorkspace {
public:
    TRWorkspace() = default;
    virtual ~TRWorkspace() = default;
    TRWorkspace(const TRWorkspace&) = delete;
    TRWorkspace& operator=(const TRWorkspace&) = delete;

    // The installation's data root (the machine-wide domain). Resolved once, in this order:
    // setDataRoot(), the environment variable WB_DATA_ROOT, then share/workbench beside the
    // running program's bin folder (the build tree's WB_DATA_DIR, or the installed prefix).
    static QString dataRoot();
    // Replaces the data root for the rest of the process; an empty path restores the default.
    static void setDataRoot(const QString& path);

    // The per-direction component: "" here, "EJ" or "JE" in the subclasses.
    virtual QString pathString() const { return QString(); }

    // Overrides the engine home; an empty string selects the default home again.
    void setHomePath(const QString& path) { _homePath = path; }

    // The product-line folder name: "TRProductLine" of table "PackageCommon", or the key itself
    // when no table has it.
    static QString productLine();

    QString applicationSupportFolderPathWithLocate(int locate) const;
    QString companyFolderPathWithLocate(int locate) const;
    QString productFolderPathWithLocate(int locate) const;

    QString homePath() const;
    QString sysFolderPath() const;
    QString dicFolderPath() const;
    QString dataFolderPath() const;
    // The folder of the programs the workbench starts (the translation server): the
    // installation's helper folder (wb::helperProgram), not a folder under the home.
    QString binFolderPath() const;

    QString userFolderPath() const;
    QString cacheFolderPath() const;
    QString workFolderPath() const;
    QString userCommonFolderPath() const;

    QString commonFolderPath() const;
    QString commonSysFolderPath() const;
    QString commonDicFolderPath() const;
    QString commonDataFolderPath() const;
    QString commonDTDFolderPath() const;

    QString optionDicFolderPath() const;

    // Ensures one folder: when nothing exists at the path, creates that one directory (no
    // parents). Anything already there, a file included, is left alone.
    virtual void doesFolderExist(const QString& path) const;

    // Whether the path has the shape of a translation-memory database directly inside some
    // user's per-user Common folder, of any product line: <home>/<user data>/Quintaris/<any>/
    // Common/<file>. The user data folder may be this system's (~/.local/share or the current
    // $XDG_DATA_HOME) or the older "Library/Application Support" of documents made elsewhere.
    static bool isUserTMDBPath(const QString& path);

private:
    QString child(const QString& parent, const QString& name) const;

    QString _homePath;
};

class TRWorkspaceEJ : public TRWorkspace {
public:
    static TRWorkspaceEJ& sharedWorkspace();
    QString pathString() const override { return QStringLiteral("EJ"); }
};

class TRWorkspaceJE : public TRWorkspace {
public:
    static TRWorkspaceJE& sharedWorkspace();
    QString pathString() const override { return QStringLiteral("JE"); }
};
