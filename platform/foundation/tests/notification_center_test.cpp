/*
 * Posts notifications to short-lived centers and checks which handlers ran, in what order, and
 * when an observation ends. Handlers record into locals that they capture by reference, and the
 * expectations read those locals right after post returns, so the tests rely on a post having
 * called its handlers by then. An observation is held either by the token that observe returns or
 * by a QObject given to addObserver; both ways of ending one are covered, also from inside a
 * running handler.
 */
#include "wb/notification_center.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using wb::Notification;
using wb::NotificationCenter;

TEST(NotificationCenter, DeliversByNameAndSender) {
    NotificationCenter center;
    int senderA = 0, senderB = 0;
    QStringList seen;
    auto any = center.observe("Changed", nullptr, [&](const Notification& n) {
        seen << "any:" + n.userInfo.value("Section").toString();
    });
    auto onlyA = center.observe("Changed", &senderA, [&](const Notification& n) {
        EXPECT_EQ(n.sender, &senderA);
        seen << "A";
    });
    auto all = center.observe({}, nullptr, [&](const Notification& n) { seen << "all:" + n.name; });

    // Matches all three filters, and the handlers run in the order of registration. The next post
    // has another sender and so misses the "A" handler; "Other" reaches just the observer with the
    // empty name.
    center.post("Changed", &senderA, {{"Section", "EditorEJ"}});
    center.post("Changed", &senderB, {{"Section", "TM"}});
    center.post("Other", &senderA);
    EXPECT_EQ(seen, (QStringList{"any:EditorEJ", "A", "all:Changed", "any:TM", "all:Changed",
                                 "all:Other"}));
}

TEST(NotificationCenter, DestroyedObserverIsRemoved) {
    NotificationCenter center;
    int calls = 0;
    auto observer = std::make_unique<QObject>();
    center.addObserver(observer.get(), "N", nullptr, [&](const Notification&) { ++calls; });
    center.post("N");
    EXPECT_EQ(calls, 1);
    // Destroying the QObject must be enough to drop its registration: removeObserver is not called
    // here.
    observer.reset();
    EXPECT_EQ(center.observerCount(), 0);
    center.post("N");
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, RemoveObserverFiltersByNameAndSender) {
    NotificationCenter center;
    QObject observer;
    int s1 = 0, s2 = 0;
    QStringList seen;
    center.addObserver(&observer, "A", &s1, [&](const Notification&) { seen << "A1"; });
    center.addObserver(&observer, "A", &s2, [&](const Notification&) { seen << "A2"; });
    center.addObserver(&observer, "B", nullptr, [&](const Notification&) { seen << "B"; });
    // Name and sender must both match, so the same observer keeps its "A" registration for s2 and
    // the one for "B".
    center.removeObserver(&observer, "A", &s1);
    center.post("A", &s1);
    center.post("A", &s2);
    center.post("B");
    EXPECT_EQ(seen, (QStringList{"A2", "B"}));
    center.removeObserver(&observer);
    EXPECT_EQ(center.observerCount(), 0);
}

TEST(NotificationCenter, TokenEndsTheObservation) {
    NotificationCenter center;
    int calls = 0;
    wb::ObserverToken token = center.observe("N", nullptr, [&](const Notification&) { ++calls; });
    wb::ObserverToken moved = std::move(token);
    EXPECT_FALSE(token.isActive());
    center.post("N");
    moved.reset();
    center.post("N");
    EXPECT_EQ(calls, 1);
    {
        auto scoped = center.observe("N", nullptr, [&](const Notification&) { ++calls; });
    }
    center.post("N");
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, HandlersMayPostAndUnregisterDuringAPost) {
    NotificationCenter center;
    QStringList seen;
    auto second = std::make_unique<QObject>();
    // Declared before the assignment because the handler captures it by reference and resets it
    // while running.
    wb::ObserverToken self;
    self = center.observe("N", nullptr, [&](const Notification&) {
        seen << "first";
        self.reset();    // removes itself while running
        second.reset();  // destroys a later observer: it must not be called
        center.post("Nested");
    });
    center.addObserver(second.get(), "N", nullptr, [&](const Notification&) { seen << "second"; });
    auto nested = center.observe("Nested", nullptr, [&](const Notification&) { seen << "nested"; });
    center.post("N");
    center.post("N");
    EXPECT_EQ(seen, (QStringList{"first", "nested"}));
}

TEST(NotificationCenter, PostsFromSeveralThreads) {
    NotificationCenter center;
    std::atomic<int> calls{0};
    auto token = center.observe("N", nullptr, [&](const Notification&) { ++calls; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                center.post("N");
                // Ends its observation at the close of each pass, so observers come and go while
                // other threads post. Just token is left afterwards, hence a count of 1 and 4 x
                // 1000 calls.
                auto extra = center.observe("M", nullptr, [](const Notification&) {});
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(calls, 4000);
    EXPECT_EQ(center.observerCount(), 1);
}

TEST(NotificationCenter, DefaultCenterIsOne) {
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}
