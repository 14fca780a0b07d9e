#pragma once
// The connection to the outside dictionary server: finds it ("SrvPath" and "IniPath" of the
// string table "Morvik"), starts it when no process of this user runs it, connects to its
// local socket ("MorvPortName" in the user's runtime folder) and forwards the reference
// pane's requests. Wire form: docs/dictionary-server.md.
//
//   TRMorvSrvController& morv = TRMorvSrvController::sharedInstance();
//   if (morv.isAvailable()) morv.initialize();          // at launch
//   if (morv.search(QStringLiteral("cat"), 0, 0x422)) page = morv.getResultHtml();
//   morv.terminate();                                    // at quit
//
// Every call waits for the server's answer (at most 5 s). A connection that breaks makes the
// controller unconnected; then every forwarder answers NO, 0 or nothing at once.
//
// Thread safety: main thread only.

#include <QCborArray>
#include <QCborValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QLocalSocket;

namespace wb::webaids::dictref {

inline constexpr int kMorvSearchOption = 0x422;

struct TRMorvConfig {
    QString srvPath;   // the server program
    QString iniPath;   // its settings file
    QString portName;  // its socket's name in the runtime folder
    // From the string table "Morvik" (a missing key reads as the key itself).
    static TRMorvConfig fromStrings();
};

class TRMorvSrvController {
public:
    // Starts a program without a shell; whether it started.
    using Launcher = std::function<bool(const QString& program)>;

    explicit TRMorvSrvController(TRMorvConfig config = TRMorvConfig::fromStrings());
    ~TRMorvSrvController();
    TRMorvSrvController(const TRMorvSrvController&) = delete;
    TRMorvSrvController& operator=(const TRMorvSrvController&) = delete;

    // The program's one controller.
    static TRMorvSrvController& sharedInstance();

    // Both the server program and its settings file are regular files.
    bool isAvailable() const;
    // Connects (starting the server when needed); nothing when connected already. Tries every
    // 100 ms until the connect limit (20 s) has passed.
    void initialize();
    // Unregisters and disconnects; nothing when unconnected.
    void terminate();
    // Whether a process of this user runs the server program, else whether it could be
    // started.
    bool launchMorvSrv();
    bool isConnectedMorvSrv() const;
    // The server program's folder as a file URL (its pages' base); empty without "SrvPath".
    QUrl baseURL() const;
    QString serverFolder() const;

    // --- forwarders ---
    bool search(const QString& word, int dicID, int option);
    bool searchNext(const QCborValue& index, int dicID, int option, bool backward);
    bool jump(int dicID, int keyID);
    bool playSound(int dicID, int keyID);
    bool playSound(int dicID, const QString& vicIndex);
    bool canPlaySound(int dicID, int keyID);
    bool canPlaySound(int dicID, const QString& vicIndex);
    QCborValue getResultIndex();
    QCborValue getResultTitle();
    QString getResultHtml();
    int getResultDicID();
    int getResultKeyID();
    int numOfDict();
    QCborValue dicInfoAtIndex(int index);
    QStringList dicNames();
    QList<int> dicIDs();
    QCborArray dicTypes();

    // --- for tests ---
    void setConnectLimitMs(int ms) { connectLimitMs_ = ms; }
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    int connectAttempts() const { return connectAttempts_; }
    // The socket path of the port name (empty for a name that is not a plain file name).
    QString socketPath() const;

private:
    bool isServerRunning() const;
    bool openConnection();
    // The answer's result; nullopt (and unconnected) when the call fails.
    std::optional<QCborValue> call(const QString& message, const QCborArray& arguments = {});
    bool writeFrame(const QCborValue& value);
    std::optional<QCborValue> readFrame();
    void drop();

    TRMorvConfig config_;
    std::unique_ptr<QLocalSocket> socket_;
    Launcher launcher_;
    int connectLimitMs_ = 20000;
    int connectAttempts_ = 0;
};

}  // namespace wb::webaids::dictref
