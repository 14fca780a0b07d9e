#pragma once
// The notification hub: named messages one part of the program posts and others observe.
//
// A notification has a name, a sender (any object, compared by address, or none) and a
// user-info dictionary. Observers register for a name (or every name, with an empty name) and
// optionally one sender; post() calls every matching observer synchronously, on the posting
// thread, in the order they registered.
//
//   // A QObject observer is removed when it is destroyed:
//   wb::NotificationCenter::defaultCenter().addObserver(
//       this, QStringLiteral("TRPreferenceChanged"), nullptr,
//       [this](const wb::Notification& n) { reload(n.userInfo); });
//   // Anything else holds a token; the observation ends when the token is destroyed:
//   token_ = wb::NotificationCenter::defaultCenter().observe(name, sender, handler);
//
//   wb::NotificationCenter::defaultCenter().post(QStringLiteral("TRPreferenceChanged"), this,
//                                                {{"Section", "EditorEJ"}});
//
// Thread safety: every member may be called from any thread. Handlers run on the thread that
// posts, with no lock held, so a handler may post, add or remove observers (an observer removed
// during a post is not called after its removal). A handler that must touch widgets while the
// post comes from a worker thread hands the work to the main thread itself (a queued call).
// A QObject observer must be destroyed on a thread that is not posting to it at the time.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace wb {

struct Notification {
    QString name;
    const void* sender = nullptr;
    QVariantMap userInfo;
};

using NotificationHandler = std::function<void(const Notification&)>;

class NotificationCenter;

// Ends its observation when destroyed or reset. Move-only.
// REQUIRES: the center outlives the token (the default center lives until the process ends).
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken() { reset(); }

    void reset();
    bool isActive() const { return center_ != nullptr; }

private:
    friend class NotificationCenter;
    ObserverToken(NotificationCenter* center, quint64 id) : center_(center), id_(id) {}
    NotificationCenter* center_ = nullptr;
    quint64 id_ = 0;
};

class NotificationCenter {
public:
    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The process-wide hub. Tests may make their own NotificationCenter instead.
    static NotificationCenter& defaultCenter();

    // Calls handler for notifications named `name` (any name when empty) from `sender` (any
    // sender when nullptr) until `observer` is destroyed or removeObserver() is called for it.
    // REQUIRES: observer != nullptr.
    void addObserver(const QObject* observer, const QString& name, const void* sender,
                     NotificationHandler handler);
    // Ends the observations of `observer` that match name (all when empty) and sender (all
    // when nullptr).
    void removeObserver(const QObject* observer, const QString& name = {},
                        const void* sender = nullptr);

    // Same filters; the observation lasts as long as the returned token.
    [[nodiscard]] ObserverToken observe(const QString& name, const void* sender,
                                        NotificationHandler handler);

    void post(const Notification& notification);
    void post(const QString& name, const void* sender = nullptr, const QVariantMap& userInfo = {}) {
        post(Notification{name, sender, userInfo});
    }

    // How many observations are registered (for tests).
    qsizetype observerCount() const;

private:
    friend class ObserverToken;
    struct Entry;
    quint64 add(const QObject* owner, const QString& name, const void* sender,
                NotificationHandler handler);
    void removeId(quint64 id);
    void removeOwner(const QObject* owner, const QString& name, const void* sender);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;  // protected by mutex_; in registration order
    quint64 nextId_ = 1;                           // protected by mutex_
};

}  // namespace wb
