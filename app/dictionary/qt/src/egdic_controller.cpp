/*
 * Opens, lists and describes user dictionaries for the edition in use. Paths lose their extension
 * before they reach the manager, and the two derived controllers supply the manager and the
 * extensions used for listing and description. The name provider and the table of factories are
 * process-wide state behind accessor functions. Factories have to be registered before
 * sharedEGDicController is first called, since its result is then fixed.
 */
#include "wb/dictionary/egdic_controller.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <map>
#include <mutex>

#include "wb/trworkspace.h"

namespace {

// A function-local static exists from its first use, so a provider can be set even while other
// static objects are still being initialized.
EGDicController::NameProvider& nameProvider() {
    static EGDicController::NameProvider provider;
    return provider;
}

std::map<wb::EditionKind, std::function<EGDicController*()>>& factories() {
    static std::map<wb::EditionKind, std::function<EGDicController*()>> f{
        {wb::EditionKind::EJ, [] { return new EGDicControllerEJ(); }}};
    return f;
}

// Cuts after the last dot only, and the extra 1 removes the dot: "/a/my.dic.udc" becomes
// "/a/my.dic". A path without a suffix comes back unchanged.
QString withoutExtension(const QString& path) {
    const QFileInfo info(path);
    if (info.suffix().isEmpty()) return path;
    return path.left(path.size() - info.suffix().size() - 1);
}

}  // namespace

void EGDicController::setNameProvider(NameProvider provider) { nameProvider() = std::move(provider); }

bool EGDicController::open(const QString& path, int mode, EGDic* openedDic) {
    if (!manager_ || !openedDic) return false;
    *openedDic = manager_->open(QFile::encodeName(withoutExtension(path)).toStdString(), mode);
    return openedDic->geterror() == 0;
}

void EGDicController::close(EGDic* dic) {
    if (manager_ && dic) manager_->close(*dic);
}

QStringList EGDicController::dicNameArrayInDirectory(const QString& folder) const {
    QStringList paths;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        if (info.suffix().compare(dictionaryExtension(), Qt::CaseInsensitive) != 0) continue;
        paths << withoutExtension(info.filePath());
    }
    if (!paths.isEmpty()) {
        // The paths share the same folder part, so comparing them whole orders them by file name.
        QCollator collator;
        std::sort(paths.begin(), paths.end(),
                  [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    }
    return paths;
}

// In the EJ controller "/u/my.udc" is asked for as "/u/my.key". With no provider set the
// description is empty.
QString EGDicController::userDicDescAtPath(const QString& path) const {
    const QString keyPath = withoutExtension(path) + QLatin1Char('.') + descriptionExtension();
    return nameProvider() ? nameProvider()(keyPath, 2) : QString();
}

EGDicControllerEJ::EGDicControllerEJ(const QString& home) {
    // The shared workspace is touched only when no home is given, so a caller that passes a folder
    // does not depend on it.
    const QString folder = home.isEmpty() ? TRWorkspaceEJ::sharedWorkspace().homePath() : home;
    manager_ = std::make_unique<EGDicManagerEJ>(QFile::encodeName(folder).toStdString(),
                                                QFile::encodeName(QDir::tempPath()).toStdString());
}

EGDicControllerJE::EGDicControllerJE(const QString& home) {
    const QString folder = home.isEmpty() ? TRWorkspaceJE::sharedWorkspace().homePath() : home;
    manager_ = std::make_unique<EGDicManagerJE>(QFile::encodeName(folder).toStdString(),
                                                QFile::encodeName(QDir::tempPath()).toStdString());
}

// Replaces an earlier entry for the same edition. It has no effect on a controller that
// sharedEGDicController has already made.
void registerEGDicController(wb::EditionKind edition, std::function<EGDicController*()> make) {
    factories()[edition] = std::move(make);
}

// The edition is read once, on the first call. A null result for an edition without a factory is
// kept as well, so registering one afterwards does not help.
EGDicController* sharedEGDicController() {
    static EGDicController* shared = [] {
        auto it = factories().find(wb::Edition::current());
        return it == factories().end() ? nullptr : it->second();
    }();
    return shared;
}
