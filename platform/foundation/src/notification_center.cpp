/*
 * Keeps a mutex-guarded list of registrations and calls the matching handlers when a notification
 * is posted. A registration ends through an owner object, whose destruction removes it, or through
 * a movable token that holds its id; both kinds enter through add and can leave through removeId.
 * Posting collects its matches under the lock and runs them after releasing it, so the flag in
 * each entry is what stops one that was removed in between.
 */
#include "wb/notification_center.h"

#include <atomic>

namespace wb {

struct NotificationCenter::Entry {
    quint64 id;
    const QObject* owner;  // null for token observations
    // An empty name matches every notification and a null sender matches every sender; the sender
    // is only compared as an address.
    QString name;
    const void* sender;
    NotificationHandler handler;
    QMetaObject::Connection destroyedConnection;
    // Cleared on removal, so that a post already under way skips the entry.
    std::atomic<bool> active{true};
};

// ---- ObserverToken ------------------------------------------------------------------------

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : center_(std::exchange(other.center_, nullptr)), id_(std::exchange(other.id_, 0)) {}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        // The registration held so far has to go first: once its id is overwritten, this token
        // could no longer remove it.
        reset();
        center_ = std::exchange(other.center_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// Empties the token too, so a second call does nothing. A token that is not empty needs its center
// to be still alive here.
void ObserverToken::reset() {
    if (center_) center_->removeId(id_);
    center_ = nullptr;
    id_ = 0;
}

// ---- NotificationCenter -------------------------------------------------------------------

NotificationCenter::NotificationCenter() = default;

NotificationCenter::~NotificationCenter() {
    std::lock_guard lock(mutex_);
    // The destroyed hooks capture this center, so they are cut before it goes.
    for (auto& e : entries_) QObject::disconnect(e->destroyedConnection);
}

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: observers may outlive static destruction order.
    static auto* center = new NotificationCenter();
    return *center;
}

quint64 NotificationCenter::add(const QObject* owner, const QString& name, const void* sender,
                                NotificationHandler handler) {
    auto entry = std::make_shared<Entry>();
    entry->owner = owner;
    entry->name = name;
    entry->sender = sender;
    entry->handler = std::move(handler);
    std::lock_guard lock(mutex_);
    // Numbering and appending under one lock keeps the list in registration order, which is also
    // the order in which post calls the handlers.
    entry->id = nextId_++;
    entries_.push_back(entry);
    return entry->id;
}

void NotificationCenter::addObserver(const QObject* observer, const QString& name,
                                     const void* sender, NotificationHandler handler) {
    if (!observer) return;
    const quint64 id = add(observer, name, sender, std::move(handler));
    // Direct connection: the entry goes as the observer dies, whatever thread that is on.
    auto connection = QObject::connect(
        observer, &QObject::destroyed, observer, [this, id] { removeId(id); },
        Qt::DirectConnection);
    // The hook needs the id that add returns, so the connection can only be stored in a second
    // locked step.
    std::lock_guard lock(mutex_);
    for (auto& e : entries_) {
        if (e->id == id) e->destroyedConnection = connection;
    }
}

ObserverToken NotificationCenter::observe(const QString& name, const void* sender,
                                          NotificationHandler handler) {
    return ObserverToken(this, add(nullptr, name, sender, std::move(handler)));
}

void NotificationCenter::removeId(quint64 id) {
    // Holds the entry beyond the locked block, so that its handler, with whatever it captured, is
    // not destroyed under the mutex.
    std::shared_ptr<Entry> removed;
    {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                removed = *it;
                entries_.erase(it);
                break;
            }
        }
    }
    if (removed) {
        // Removal does not wait: a handler already running finishes, while a post that has not yet
        // reached the entry skips it.
        removed->active = false;
        QObject::disconnect(removed->destroyedConnection);
    }
}

void NotificationCenter::removeObserver(const QObject* observer, const QString& name,
                                        const void* sender) {
    std::vector<std::shared_ptr<Entry>> removed;
    {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end();) {
            const Entry& e = **it;
            // The null check keeps token entries, whose owner is null, out of reach. A given name
            // must equal the registered one, so asking for "A" leaves an entry registered under
            // the empty name in place.
            const bool match = e.owner == observer && observer != nullptr &&
                               (name.isEmpty() || e.name == name) &&
                               (sender == nullptr || e.sender == sender);
            if (match) {
                removed.push_back(*it);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& e : removed) {
        e->active = false;
        QObject::disconnect(e->destroyedConnection);
    }
}

void NotificationCenter::post(const Notification& n) {
    // A snapshot: handlers registered while the post runs are first called by a later one.
    std::vector<std::shared_ptr<Entry>> matching;
    {
        std::lock_guard lock(mutex_);
        for (const auto& e : entries_) {
            if ((e->name.isEmpty() || e->name == n.name) &&
                (e->sender == nullptr || e->sender == n.sender)) {
                matching.push_back(e);
            }
        }
    }
    // No lock held: handlers may post and (un)register. The shared_ptr keeps each handler
    // alive while it runs even if it removes itself.
    for (const auto& e : matching) {
        if (e->active) e->handler(n);
    }
}

qsizetype NotificationCenter::observerCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<qsizetype>(entries_.size());
}

}  // namespace wb
