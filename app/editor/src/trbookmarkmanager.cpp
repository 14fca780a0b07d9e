/*
 * Keeps the list of bookmarked grid rows and builds their titles. A reload request empties the
 * list and restarts a single-shot timer, so a burst of requests ends in one scan of the grid. The
 * scan posts an update notification, after which row indexes and titles can be read; the indexes
 * are those of the last scan.
 */
#include "wb/editor/trbookmarkmanager.h"

#include "wb/string_tables.h"

namespace wb::editor {

// Counts a surrogate pair as one character, so a pair is never split: with max 2, a letter
// followed by a pair gives three UTF-16 units.
QString TRCutAtCharacters(const QString& text, int max) {
    qsizetype i = 0;
    for (int n = 0; i < text.size() && n < max; ++n) {
        i += (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
    }
    return text.left(i);
}

TRBookmarkManager::TRBookmarkManager(TUDocument& document) : document_(&document) {
    timer_.setSingleShot(true);
    timer_.setInterval(kReloadDelayMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { reloadDataTask(); });
    observer_ = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTRBookmarkManagerReloadDataNotification), document_,
        [this](const wb::Notification&) { reloadData(); });
}

TRBookmarkManager::~TRBookmarkManager() = default;

// A locked manager or a hidden window cancels the pending scan but keeps the rows already
// collected. Otherwise the list stays empty until the timer fires.
void TRBookmarkManager::reloadData() {
    timer_.stop();
    if (isLockedReloadDataTask()) return;
    ::TUPairCon* con = document_->pairCon();
    if (!con || !con->isWindowVisible()) return;
    infos_.clear();
    titles_.clear();
    timer_.start();
}

// Runs a waiting scan at once; does nothing when none is waiting.
void TRBookmarkManager::flushPendingReload() {
    if (!timer_.isActive()) return;
    timer_.stop();
    reloadDataTask();
}

void TRBookmarkManager::reloadDataTask() {
    timer_.stop();
    infos_.clear();
    const TUDocument::PairList& grid = document_->pairsOfGrid();
    for (qsizetype row = 0; row < grid.size(); ++row) {
        if (grid[row] && grid[row]->hasBookmark()) infos_.append({grid[row], int(row)});
    }
    // Posted only once the list is complete, since observers may read it straight away.
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTRBookmarkManagerUpdateUINotification), document_->pairCon());
}

QList<std::shared_ptr<TUPair>> TRBookmarkManager::pairs() const {
    QList<std::shared_ptr<TUPair>> out;
    for (const TRBookmarkInfo& info : infos_) {
        if (info.pair) out.append(info.pair);
    }
    return out;
}

int TRBookmarkManager::gridIndexFromBookmarkIndex(int i) const {
    if (i < 0 || i >= infos_.size()) return kTRBookmarkNotFound;
    return infos_[i].gridIndex;
}

// Rows are numbered from 1 in titles, so grid index 4 shows as 5. A missing pair or empty text
// gives the title without text.
QStringList TRBookmarkManager::arrayOfBookmarkTitle() {
    const QString table = QStringLiteral("Bookmark");
    const QString withText = wb::localizedString(table, QStringLiteral("%d Sentence (%@)"));
    const QString bare = wb::localizedString(table, QStringLiteral("%d Sentence"));
    const bool head = document_->useHeadEditArea();
    titles_.clear();
    for (const TRBookmarkInfo& info : infos_) {
        QString text;
        if (info.pair) text = head ? info.pair->headEditString().text() : info.pair->origString();
        if (text.isEmpty()) {
            titles_.append(bare.arg(info.gridIndex + 1));
            continue;
        }
        const QString cut = TRCutAtCharacters(text, kTRBookmarkTitleTextMax);
        // Only text that was really shortened gets the dots; text of exactly the maximum length
        // stays whole.
        if (cut.size() < text.size()) text = cut + QStringLiteral("...");
        titles_.append(withText.arg(QString::number(info.gridIndex + 1), text));
    }
    return titles_;
}

}  // namespace wb::editor
