#include "jeverify_transrv_controller.h"

#include <QDir>

#include "wb/localized.h"
#include "wb/trworkspace.h"

namespace {

// The bundle's own string tables, compiled into the plug-in; the program's tables stand in
// where the plug-in's are not there (the tests that link the bundle's code).
QString productString(const char* key) {
    return localizedStringForClass(QStringLiteral(":/ostrel/strings"), QString::fromLatin1(key),
                                   QStringLiteral("Product"));
}

}  // namespace

JEVerifyTranSrvController::JEVerifyTranSrvController() {
    _tranSrvName = QDir(workspace().binFolderPath()).filePath(productString("TRNameTranSrvEJ"));
    _portName = productString("TRPortNameTranSrvEJ");
}

JEVerifyTranSrvController& JEVerifyTranSrvController::sharedTranSrvController() {
    static JEVerifyTranSrvController* shared = new JEVerifyTranSrvController;  // lives to the end
    return *shared;
}

TRWorkspace& JEVerifyTranSrvController::workspace() const {
    return TRWorkspaceEJ::sharedWorkspace();
}
