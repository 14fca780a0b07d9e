/*
 * Shows dictionary results in a web page and keeps a history of what was shown. A search or jump
 * makes the server hold a current result; recordResultAndShow() reads it piece by piece, registers
 * it and loads its HTML, and pageLoaded() then runs the page's scripts and posts a notification.
 * Links with the app scheme come back through the navigation hook to handleAppLink(), which starts
 * the next lookup. History entries store ids or an image path, not HTML, so moving through the
 * history asks the server again.
 */
#include "wb/webaids/dictref/trmorvdicrefcontorller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/webaids/dictref/trmorvsrvcontroller.h"

namespace wb::webaids::dictref {
namespace {

// A larger NotFound.html is not read, and an empty page is shown instead.
constexpr qint64 kMaxNotFoundBytes = 1024 * 1024;
// Longest word or sound index accepted from a link, in UTF-16 units.
constexpr int kMaxLinkWord = 256;

QString defaultString(const char* key) {
    return wb::localizedString(QStringLiteral("Localizable"), QLatin1String(key));
}

// A hexadecimal dictionary or key id of at most six digits; nullopt otherwise.
std::optional<int> hexField(const QString& text) {
    // "1F" gives 31. Six digits reach at most 0xFFFFFF, or 16777215, so the conversion itself
    // cannot overflow an int.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{1,6}$"));
    if (!hex.match(text).hasMatch()) return std::nullopt;
    return text.toInt(nullptr, 16);
}

// Values that are neither string nor integer become an empty text.
QString cborText(const QCborValue& v) {
    if (v.isString()) return v.toString();
    if (v.isInteger()) return QString::number(v.toInteger());
    return {};
}

}  // namespace

TRMorvDicRefContorller::TRMorvDicRefContorller(QWidget* container, TRMorvSrvController& server,
                                               web::WebPageFactory makePage)
    : container_(container), server_(server), makePage_(std::move(makePage)) {}

TRMorvDicRefContorller::~TRMorvDicRefContorller() = default;

bool TRMorvDicRefContorller::connected() const { return server_.isConnectedMorvSrv(); }

// Needs a connected server and a page factory. On false no page has been put to use, and the show
// methods return early as long as page_ is null.
bool TRMorvDicRefContorller::setup() {
    if (!connected() || !makePage_) return false;
    page_ = makePage_(container_);
    if (!page_) return false;
    if (container_ && page_->view()) {
        // A layout already on the container is reused, since a widget can have just one.
        auto* layout = container_->layout() ? container_->layout() : new QVBoxLayout(container_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page_->view());
    }
    page_->setLocalFolder(server_.serverFolder());
    page_->setContextMenuEnabled(false);
    page_->loadFinished = [this](bool) { pageLoaded(); };
    // Decides on each navigation: app links are carried out here and never loaded, file URLs are
    // refused, and other schemes go through. The path is passed on still encoded, so
    // handleAppLink() splits it before decoding.
    page_->acceptNavigation = [this](const QUrl& url, web::WebPage::NavigationType, bool mainFrame) {
        if (url.scheme() == u"app") {
            // Handled here, never loaded; from the main frame only.
            if (mainFrame) handleAppLink(url.path(QUrl::FullyEncoded));
            return false;
        }
        return url.scheme() != u"file";
    };
    return true;
}

// The automatic choice comes first, so the server's dictionary i stands at position i + 1 in this
// list.
QStringList TRMorvDicRefContorller::dicNames() const {
    QStringList names{defaultString("AutoSelect")};
    if (connected()) names += server_.dicNames();
    return names;
}

void TRMorvDicRefContorller::searchKeyword(const QString& word) {
    if (!connected()) return;
    int dicID = 0;
    // curDictIndex_ counts the server's dictionaries from 0, without the automatic entry. A
    // negative index leaves dicID at 0; one past the end, as after a change in the server's list,
    // drops the search.
    if (curDictIndex_ >= 0) {
        const QList<int> ids = server_.dicIDs();
        if (curDictIndex_ >= ids.size()) return;
        dicID = ids[curDictIndex_];
    }
    if (server_.search(word, dicID, kMorvSearchOption))
        recordResultAndShow();
    else
        showNotFound();
}

// Call it right after a successful search or jump: the getters take no arguments and return
// whatever result the server holds at that moment. The entry is registered before the page loads,
// so that listeners told by pageLoaded() find the history up to date.
void TRMorvDicRefContorller::recordResultAndShow() {
    Entry entry;
    entry.dicID = server_.getResultDicID();
    entry.keyID = server_.getResultKeyID();
    entry.index = server_.getResultIndex();
    entry.title = server_.getResultTitle();
    registerHistory(entry);
    showHtml(server_.getResultHtml());
}

// Continues from the index stored with the current entry. If the server finds nothing, page and
// history stay as they are.
void TRMorvDicRefContorller::searchNext(bool backward) {
    if (!hasHistory() || !connected()) return;
    const Entry& current = history_[pageIndex_];
    if (!current.dicID) return;
    if (server_.searchNext(current.index, *current.dicID, kMorvSearchOption, backward))
        recordResultAndShow();
}

void TRMorvDicRefContorller::goNextWord(bool previous) {
    if (!canGoNextWord(previous)) return;
    const Entry& current = history_[pageIndex_];
    // Neighbouring words are neighbouring key ids in the same dictionary: from key 43 it goes to
    // 42 or 44.
    if (server_.jump(*current.dicID, *current.keyID + (previous ? -1 : 1))) recordResultAndShow();
}

// Every control is off while the server is gone.
bool TRMorvDicRefContorller::canSearchNext(bool) const {
    if (!connected() || !hasHistory()) return false;
    const Entry& current = history_[pageIndex_];
    // An entry made from an image link has no ids, so there is no place in a dictionary to
    // continue from.
    return current.dicID && current.keyID && current.imagePath.isEmpty();
}

// Guards the accesses to history_[pageIndex_]; check it before reading the current entry.
bool TRMorvDicRefContorller::hasHistory() const {
    return !history_.isEmpty() && pageIndex_ >= 0 && pageIndex_ < history_.size();
}

bool TRMorvDicRefContorller::canGoBackHistory() const {
    return connected() && !history_.isEmpty() && pageIndex_ >= 1 && pageIndex_ <= history_.size() - 1;
}

bool TRMorvDicRefContorller::canGoForwardHistory() const {
    return connected() && !history_.isEmpty() && pageIndex_ < history_.size() - 1;
}

bool TRMorvDicRefContorller::canPlaySound() const {
    if (!connected() || !hasHistory()) return false;
    const Entry& current = history_[pageIndex_];
    return current.dicID && current.keyID && server_.canPlaySound(*current.dicID, *current.keyID);
}

void TRMorvDicRefContorller::playSound() {
    if (!hasHistory()) return;
    const Entry& current = history_[pageIndex_];
    if (current.dicID && current.keyID) server_.playSound(*current.dicID, *current.keyID);
}

QString TRMorvDicRefContorller::curHeaderText() const {
    if (hasHistory()) {
        const Entry& current = history_[pageIndex_];
        // The title is undefined when the server gave no answer. Such an entry falls through to
        // the image text or the general heading.
        if (!current.title.isUndefined() && !current.title.isNull())
            return defaultString("Search Result Format").replace(QStringLiteral("%@"), cborText(current.title));
        if (!current.imagePath.isEmpty()) return defaultString("Display Image");
    }
    return defaultString("Search Result");
}

// Adds an entry after the current one unless it shows the same thing, so that a repeated lookup
// neither doubles an entry nor cuts off the forward ones.
void TRMorvDicRefContorller::registerHistory(const Entry& entry) {
    if (hasHistory()) {
        const Entry& current = history_[pageIndex_];
        bool same;
        if (current.dicID && current.keyID && entry.dicID) {
            same = entry.keyID ? (*current.dicID == *entry.dicID && *current.keyID == *entry.keyID)
                               : (!current.imagePath.isEmpty() && current.imagePath == entry.imagePath);
        } else {
            // The check for an empty path keeps two entries without an image from counting as
            // equal.
            same = !current.imagePath.isEmpty() && current.imagePath == entry.imagePath;
        }
        if (same) return;
    }
    while (history_.size() > pageIndex_ + 1) history_.removeLast();
    history_.append(entry);
    pageIndex_ = int(history_.size()) - 1;
}

// Moves the index and shows that entry again. Nothing is registered here, so the entries ahead
// survive and going forward stays possible.
void TRMorvDicRefContorller::moveHistory(bool back) {
    if (back && pageIndex_ > 0)
        --pageIndex_;
    else if (!back && pageIndex_ < history_.size() - 1)
        ++pageIndex_;
    else
        return;
    const Entry& entry = history_[pageIndex_];
    if (entry.dicID && entry.keyID) {
        if (server_.jump(*entry.dicID, *entry.keyID)) showHtml(server_.getResultHtml());
    } else if (!entry.imagePath.isEmpty()) {
        showImage(entry.imagePath);
    }
}

void TRMorvDicRefContorller::showHtml(const QString& html) {
    if (!page_) return;
    // Set before setHtml(), because pageLoaded() reads the flag when the load finishes.
    needCallJavaScript_ = true;
    page_->setHtml(html, QUrl(QStringLiteral("%1:/").arg(QLatin1String(web::kTRLocalFolderScheme))));
}

// Returns the resolved path of a regular file below the server's folder, or an empty string.
// Canonical paths have links and ".." resolved and are empty for missing files, so the comparison
// is made on real locations.
QString TRMorvDicRefContorller::imageInsideServerFolder(const QString& path) const {
    const QString folder = QFileInfo(server_.serverFolder()).canonicalFilePath();
    const QFileInfo image(path);
    const QString resolved = image.canonicalFilePath();
    // The added slash matters: with the folder /opt/dic, the file /opt/dic2/a.png would otherwise
    // pass as being inside.
    if (folder.isEmpty() || resolved.isEmpty() || !resolved.startsWith(folder + u'/') ||
        !QFileInfo(resolved).isFile())
        return {};
    return resolved;
}

void TRMorvDicRefContorller::showImage(const QString& path) {
    if (!page_) return;
    needCallJavaScript_ = false;
    const QString resolved = imageInsideServerFolder(path);
    if (resolved.isEmpty()) return;
    const QString folder = QFileInfo(server_.serverFolder()).canonicalFilePath();
    QUrl source;
    source.setScheme(QLatin1String(web::kTRLocalFolderScheme));
    // Cuts the folder off, leaving the path as seen from the scheme's root: /opt/dic/img/a.png
    // below /opt/dic becomes /img/a.png.
    source.setPath(resolved.mid(folder.size()));
    const QString html =
        QStringLiteral("<html><head><title>Qorlin Vastlex</title><meta http-equiv=\"Content-Type\" "
                       "content=\"text/html; charset=UTF-8\"></head><body><img name=\"image\" "
                       "src=\"%1\" align=\"middle\"></body></html>")
            .arg(source.toString(QUrl::FullyEncoded).toHtmlEscaped());
    // The image comes from the server's folder scheme, so that is the page's base.
    page_->setHtml(html, QUrl(QStringLiteral("%1:/").arg(QLatin1String(web::kTRLocalFolderScheme))));
}

// A failed search leaves no history entry, so the back and forward positions are unaffected.
void TRMorvDicRefContorller::showNotFound() {
    if (!page_) return;
    needCallJavaScript_ = false;
    QFile file(QDir(server_.serverFolder()).filePath(QStringLiteral("NotFound.html")));
    QString html;
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxNotFoundBytes)
        html = QString::fromUtf8(file.readAll());
    page_->setHtml(html, QUrl());
}

void TRMorvDicRefContorller::pageLoaded() {
    // The scripts belong to dictionary HTML; images and the not-found page clear the flag
    // beforehand. It is reset after use, so one showHtml() runs them once.
    if (needCallJavaScript_ && page_) {
        page_->runJavaScript(QStringLiteral("SetShowLayers(%1);").arg(5));
        page_->runJavaScript(QStringLiteral("HideLayer();"));
        page_->runJavaScript(QStringLiteral(
            "var elmViewPos = document.getElementById('viewpos');elmViewPos.scrollIntoView(true);"));
        needCallJavaScript_ = false;
    }
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTRMorvDicRefPageChangeNotification), container_.data());
}

// Handles links of the form kind.type.fields. True means that the link was well formed, even if
// the server then finds nothing; false means an unknown form or a field that was refused.
bool TRMorvDicRefContorller::handleAppLink(const QString& specifier) {
    const QStringList parts = specifier.split(u'.');
    // value() gives an empty string for a missing part, so a short link matches no form instead of
    // reading past the list.
    const QString form = parts.value(0) + u'.' + parts.value(1);
    if (form == u"indexlink.keyid" && parts.size() >= 4) {
        const auto dic = hexField(parts[2]);
        const auto key = hexField(parts[3]);
        if (!dic || !key) return false;
        // For indexlink.keyid.1A.2B this asks for dictionary 26 * 256 = 6656 and key 43.
        if (server_.jump(*dic * 256, *key)) recordResultAndShow();
        return true;
    }
    if (form == u"indexlink.index" && parts.size() >= 4) {
        const auto dic = hexField(parts[2]);
        QString word = parts[3];
        word.replace(QStringLiteral("%20"), QStringLiteral(" "));
        if (!dic || word.isEmpty() || word.size() > kMaxLinkWord) return false;
        if (server_.search(word, *dic * 256, kMorvSearchOption)) recordResultAndShow();
        return true;
    }
    if (form == u"datalink.image" && parts.size() >= 3) {
        // The 15 characters of "datalink.image." are skipped and the rest is taken whole, because
        // a file name has dots of its own and the split above has broken it up.
        const QString path = QUrl::fromPercentEncoding(specifier.mid(15).toUtf8());
        if (imageInsideServerFolder(path).isEmpty()) {
            wb::systemLog(QStringLiteral("TRMorvDicRefContorller : an image outside the dictionary's folder refused."));
            return false;
        }
        Entry entry;
        entry.imagePath = path;
        registerHistory(entry);
        showImage(path);
        return true;
    }
    if (form == u"datalink.audio" && parts.size() >= 4) {
        const auto dic = hexField(parts[2]);
        const QString vic = parts[3];
        if (!dic || vic.isEmpty() || vic.size() > kMaxLinkWord) return false;
        // Sound leaves the page and the history alone.
        if (server_.canPlaySound(*dic * 256, vic)) server_.playSound(*dic * 256, vic);
        return true;
    }
    return false;
}

}  // namespace wb::webaids::dictref
