#pragma once
// TRBookmarkManager: the list of one document's bookmarked pairs in row order, with their rows
// at the time it was built. A reload request empties the list and rebuilds it 30 ms later, so
// a burst of requests costs one rebuild; commands that read the list flush a pending rebuild
// first, so they never act on the empty list of a request still waiting.
// "TRBookmarkManagerUpdateUINotification" (sender: the document's ::TUPairCon) follows each
// rebuild.
//
// Thread safety: main thread only.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "wb/editor_services.h"
#include "wb/notification_center.h"
#include "wb/tudocument.h"

namespace wb::editor {

inline constexpr char kTRBookmarkInfoPairKey[] = "Pair";
inline constexpr char kTRBookmarkInfoGridIndexKey[] = "GridIndex";
inline constexpr char kTRBookmarkManagerUpdateUINotification[] =
    "TRBookmarkManagerUpdateUINotification";
// No row: an index outside the list.
inline constexpr int kTRBookmarkNotFound = 0x7FFFFFFF;
// Titles show at most this many characters of the pair's text.
inline constexpr int kTRBookmarkTitleTextMax = 30;

struct TRBookmarkInfo {
    std::shared_ptr<TUPair> pair;
    int gridIndex = 0;
};

class TRBookmarkManager : public ::TRBookmarkManager {
public:
    static constexpr int kReloadDelayMs = 30;

    explicit TRBookmarkManager(TUDocument& document);
    ~TRBookmarkManager() override;
    TRBookmarkManager(const TRBookmarkManager&) = delete;
    TRBookmarkManager& operator=(const TRBookmarkManager&) = delete;

    // A rebuild request: cancels a pending one; unless the process-wide flag is set and only
    // while the document's editor window is visible, empties the list and schedules the
    // rebuild.
    void reloadData();
    bool isReloadPending() const { return timer_.isActive(); }
    // Runs a pending rebuild now.
    void flushPendingReload();
    // The rebuild: the displayed pairs with an enabled bookmark, then the update notification.
    void reloadDataTask();
    // Cancels a pending rebuild.
    void forceStopCurrentTask() { timer_.stop(); }

    const QList<TRBookmarkInfo>& bookmarkInfoArray() const { return infos_; }
    QList<std::shared_ptr<TUPair>> pairs() const override;
    // The row of the i-th bookmark; kTRBookmarkNotFound outside the list.
    int gridIndexFromBookmarkIndex(int i) const;
    // Builds the titles (kept as the cached ones): "%d Sentence (%@)" with row + 1 and the
    // head edit text or original (cut at 30 characters, "..." added), "%d Sentence" without
    // text.
    QStringList arrayOfBookmarkTitle();
    const QStringList& cachedArrayOfBookmarkTitle() const { return titles_; }

private:
    TUDocument* document_;
    QList<TRBookmarkInfo> infos_;
    QStringList titles_;
    QTimer timer_;
    wb::ObserverToken observer_;
};

// The first `max` characters (code points) of the text; a surrogate pair is never split.
QString TRCutAtCharacters(const QString& text, int max);

}  // namespace wb::editor
