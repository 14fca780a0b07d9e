#include "wb/tmwindow/transmem_window_controller.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>

#include "wb/alert.h"
#include "wb/notification_center.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_search_job.h"
#include "wb/tmwindow/tm_window.h"
#include <QAction>
#include <QPlainTextEdit>
#include "wb/string_tables.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/tmwindow/tm_result_adapt.h"
#include "wb/document_managers.h"
#include "wb/trbuffers.h"
#include "wb/trpreference.h"
#include "wb/trworkspace.h"
#include "wb/tudocument.h"
#include "wb/trdocpreference.h"

namespace wb::tmwindow {

namespace {

const QString kDataBase = QStringLiteral("TRDataBase");
const QString kPath = QStringLiteral("TRDataBaseItemPath");
const QString kComment = QStringLiteral("TRDataBaseItemComment");
const QString kKind = QStringLiteral("TRDataBaseItemKind");
const QString kName = QStringLiteral("TRDataBaseItemName");

QString localized(const char* key) {
    return localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
}

}  // namespace

bool isInsideFolder(const QString& path, const QString& folder) {
    if (folder.isEmpty()) return false;
    const QString f = QDir::cleanPath(folder);
    const QString p = QDir::cleanPath(path);
    return p.size() > f.size() && p.startsWith(f) &&
           (f.endsWith(u'/') || p.at(f.size()) == u'/');
}

TransMemWindowController::TransMemWindowController(EditionKind edition)
    : setup_([this] { return getPreferenceObj(); }, edition),
      beep_([] { QApplication::beep(); }),
      job_(std::make_unique<TMSearchJob>(setup_)) {
    QObject::connect(job_.get(), &TMSearchJob::started, [this] { updateToolbarButton(); });
    QObject::connect(job_.get(), &TMSearchJob::finished,
                     [this](const TMSearchOutcome& outcome) { showOutcome(outcome); });
    const TRWorkspace workspace;
    folders_.commonDic = workspace.commonDicFolderPath();
    folders_.userCommon = workspace.userCommonFolderPath();
    folders_.maker = workspace.companyFolderPathWithLocate(1);
}

TransMemWindowController::~TransMemWindowController() {
    job_->join();
    window_.reset();
}

void TransMemWindowController::ensureWindow() {
    if (window_) return;
    window_ = std::make_unique<TransMemWindow>();
    TransMemWindow* w = window_.get();
    QObject::connect(w->agreeAction(), &QAction::triggered, [this] { agreeTBarBtn(); });
    QObject::connect(w->likeAction(), &QAction::triggered, [this] { likeTBarBtn(); });
    QObject::connect(w->keywordAction(), &QAction::triggered, [this] { keywordTBarBtn(); });
    QObject::connect(w->stopAction(), &QAction::triggered, [this] { stopTBarBtn(); });
    QObject::connect(w->deleteAction(), &QAction::triggered, [this] { deleteTBarBtn(); });
    // Return: a keyword search from the original, a similar one from the translation (only
    // while no search runs).
    QObject::connect(w->originalEditor(), &TMTextView::returnPressed, [this] {
        if (!isSearching()) keywordTBarBtn();
    });
    QObject::connect(w->translationEditor(), &TMTextView::returnPressed, [this] {
        if (!isSearching()) likeTBarBtn();
    });
    // A closed window's search is never shown.
    w->onClose = [this] { job_->supersede(); };
}

void TransMemWindowController::showWindow() {
    ensureWindow();
    window_->show();
    window_->raise();
    window_->activateWindow();
    updateToolbarButton();
}

bool TransMemWindowController::isWindowVisible() const { return window_ && window_->isVisible(); }

bool TransMemWindowController::isKeyWindow() const {
    return window_ && window_->isVisible() && window_->isActiveWindow();
}

void TransMemWindowController::closeWindow() {
    if (window_) window_->close();
}

void TransMemWindowController::windowClose() {
    job_->join();
    if (window_) window_->close();
}

bool TransMemWindowController::isSearching() const { return job_->isRunning(); }

bool TransMemWindowController::validateMenuItem(const QString&, int tag) const {
    if (!isWindowVisible()) return false;
    const bool hasText = !window_->originalEditor()->toPlainText().isEmpty();
    switch (tag) {
    // A stopped search still ending: a new one waits for it.
    case 602: case 603: case 604: case 605: return (!isSearching() || job_->stopAsked()) && hasText;
    case 606: return isSearching() && !job_->stopAsked();
    // The search owns the manager that deletion uses.
    case 615: return isKeyWindow() && !isSearching() && window_->selectedRow() >= 0;
    default: return false;  // decision, translate, tags, registration: not yet
    }
}

void TransMemWindowController::setOriginalText(const QString& text) {
    ensureWindow();
    if (window_->originalEditor()->toPlainText() != text) {
        // Another pair: the running search's hits would be for the old text.
        job_->supersede();
        window_->clearHits();
    }
    window_->originalEditor()->setPlainText(text);
    updateToolbarButton();
}

void TransMemWindowController::setTranslateText(const QString& text) {
    ensureWindow();
    window_->translationEditor()->setPlainText(text);
}

void TransMemWindowController::updateToolbarButton() {
    if (window_) window_->updateToolbar(isSearching() && !job_->stopAsked(), !isSearching());
}

void TransMemWindowController::stopTBarBtn() {
    job_->stop();
    updateToolbarButton();
}

bool TransMemWindowController::preferenceCheck() {
    TRPreference* pref = getPreferenceObj();
    if (pref && readSearchSettings(*pref, setup_.edition())) return true;
    NotificationCenter::defaultCenter().post(
        QStringLiteral("TROpenPrePanefNotification"), nullptr,
        {{QStringLiteral("TRPaneLabel"), QStringLiteral("PageMemoryStore")}});
    return false;
}

void TransMemWindowController::search(int kind) {
    if (!preferenceCheck()) return;
    if (!window_ || (isSearching() && !job_->stopAsked())) return;
    TRPreference* pref = getPreferenceObj();
    const std::optional<TMSearchSettings> settings = readSearchSettings(*pref, setup_.edition());
    TMSearchRequest request;
    request.text = window_->originalEditor()->toPlainText();
    if (request.text.isEmpty()) return;
    request.query = String2SJIS(request.text);
    request.kind = kind;
    request.settings = *settings;
    request.bits = searchKindBits(kind, settings->agree, request.text);
    request.sentLang = searchLanguage(request.text, request.bits, setup_.edition());
    const QString mode = QStringLiteral("TRSearchMode");
    request.showTranslate = pref->boolForSection(mode, QStringLiteral("TRTranslateChkBtn"));
    request.showRegistInfo = pref->boolForSection(mode, QStringLiteral("TRRegistInfoChkBtn"));
    job_->start(request);
    updateToolbarButton();
}

void TransMemWindowController::showOutcome(const TMSearchOutcome& outcome) {
    if (window_) {
        TMSearchOutcome adapted = outcome;
        fixResultData(adapted.hits, adapted.request.query.toStdString(),
                      adapted.request.settings.mode, hitTranslator());
        std::vector<TMResultItem> items;
        items.reserve(adapted.hits.size());
        for (TaiyakuInfo& hit : adapted.hits)
            items.emplace_back(std::move(hit), setup_.sharedManager());
        window_->showHits(std::move(items));
        shownSettings_ = adapted.request.settings;
    }
    updateToolbarButton();
}

void TransMemWindowController::deleteTBarBtn() {
    if (!window_ || isSearching()) return;
    const int row = window_->selectedRow();
    const TMResultItem* item = window_->item(row);
    if (!item) return;
    Alert question;
    question.message = localized("Delete Title");
    question.informativeText = localized("Delete Confirmation");
    question.buttons = {QObject::tr("OK"), QObject::tr("Cancel")};
    if (showAlert(question) != 0) return;
    QString message;
    int result = -1;
    {
        // The hit belongs to the list its search applied; a translation run may have applied
        // another one since.
        auto held = setup_.lock();
        if (const auto failure = setup_.apply(shownSettings_)) message = *failure;
        else result = item->deleteFromMemory(&message);
    }
    if (result == 0) {
        window_->removeRow(row);
    } else {
        Alert alert;
        alert.message = localized("Delete Title");
        alert.informativeText = message;
        showAlert(alert);
    }
    updateToolbarButton();
}

HitTranslator TransMemWindowController::hitTranslator() const {
    return [](const std::string& original, const std::string& pattern, std::string& translation,
              TRPhrase& orgPhrs, TRPhrase& traPhrs) {
        TRDocumentTranManager* manager = TUDocument::currentDocument().tranManager();
        if (!manager) return -1;
        std::vector<char> out(kTRTextSize, '\0');
        const int result =
            manager->translateText(original.c_str(), pattern.c_str(), out.data(), &orgPhrs, &traPhrs);
        if (result == 0) translation = out.data();
        return result;
    };
}

void TransMemWindowController::setPreferenceSource(std::function<TRPreference*()> source) {
    source_ = std::move(source);
}

TRPreference* TransMemWindowController::getPreferenceObj() const {
    if (source_) return source_();
    return &TUDocument::currentDocument().pref();
}

QString TransMemWindowController::userDatabasePath() const {
    return QDir(folders_.userCommon).filePath(QStringLiteral("user.ty2"));
}

int TransMemWindowController::tmTranslate(const char* orig, char* pattern, TRPhrase* origPhrase,
                                          TRPhrase* tranPhrase, uint16_t* status) {
    return setup_.tmTranslate(orig, pattern, origPhrase, tranPhrase, status);
}

int TransMemWindowController::tmTranslateJEVerify(const char* orig, char* pattern,
                                                  TRPhrase* origPhrase, TRPhrase* tranPhrase,
                                                  uint16_t* status) {
    return setup_.tmTranslateJEVerify(orig, pattern, origPhrase, tranPhrase, status);
}

int TransMemWindowController::setPhraseTagsFromOriginal(const char* orig, const char* pattern,
                                                        TRPhrase* origPhrase,
                                                        TRPhrase* tranPhrase, char* translate) {
    return setup_.setPhraseTagsFromOriginal(orig, pattern, origPhrase, tranPhrase, translate);
}

void TransMemWindowController::checkUserDatabase() {
    const QString path = userDatabasePath();
    if (QFileInfo::exists(path)) return;
    QDir().mkpath(folders_.userCommon);
    createNewDataBase(path, localized("DbKindUser"), QString(), 1, 1, 0, 0);
}

void TransMemWindowController::dbCorrect(TRPreference* pref, bool isLaunch) {
    if (!pref) return;
    struct Record {
        PlistValue path, comment, kind, name;
    };
    QList<Record> kept;
    const QStringList systemMemories = {QStringLiteral("meddb"), QStringLiteral("bizdb"),
                                        QStringLiteral("techdb"), QStringLiteral("sysdb")};
    for (int n = 0;; ++n) {
        const QString pathKey = TRPreference::numberedEntry(kPath, n);
        const PlistValue stored = pref->objectForSection(kDataBase, pathKey);
        if (stored.isNull()) break;
        QString path = stored.toString();
        const QFileInfo info(path);
        const QString last = info.fileName();
        const QString base = info.completeBaseName();
        const QString suffix = info.suffix();
        if (systemMemories.contains(base) &&
            (suffix == QLatin1String("tyd") || suffix == QLatin1String("ty2"))) {
            path = QDir(folders_.commonDic).filePath(base + QStringLiteral(".ty2"));
        } else if (last == QLatin1String("user.tyd")) {
            path = userDatabasePath();
        } else if (isInsideFolder(path, folders_.maker)) {
            path = QDir(folders_.userCommon).filePath(last);
        }
        Record r{PlistValue(path),
                 pref->objectForSection(kDataBase, TRPreference::numberedEntry(kComment, n)),
                 pref->objectForSection(kDataBase, TRPreference::numberedEntry(kKind, n)),
                 pref->objectForSection(kDataBase, TRPreference::numberedEntry(kName, n))};
        for (const QString& key : {kPath, kComment, kKind, kName})
            pref->removeObjectForSection(kDataBase, TRPreference::numberedEntry(key, n));
        if (!QFileInfo::exists(path)) {
            if (beep_) beep_();
            Alert alert;
            alert.message = localized("Translation memory file %@ was not found.")
                                .replace(QStringLiteral("%@"), r.name.toString());
            alert.informativeText = localized("I delete it from translation memory setting.");
            alert.buttons = {localized("OK")};
            showAlert(alert);
            continue;
        }
        kept.append(r);
    }
    for (int n = 0; n < kept.size(); ++n) {
        const Record& r = kept[n];
        pref->setObject(r.path, kDataBase, TRPreference::numberedEntry(kPath, n));
        if (!r.comment.isNull())
            pref->setObject(r.comment, kDataBase, TRPreference::numberedEntry(kComment, n));
        if (!r.kind.isNull())
            pref->setObject(r.kind, kDataBase, TRPreference::numberedEntry(kKind, n));
        if (!r.name.isNull())
            pref->setObject(r.name, kDataBase, TRPreference::numberedEntry(kName, n));
    }
    if (isLaunch) pref->synchronize();
}

}  // namespace wb::tmwindow
