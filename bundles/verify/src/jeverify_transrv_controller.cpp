#include "jeverify_transrv_controller.h"

#include <QDir>

#include "wb/string_tables.h"
#include "wb/trworkspace.h"

JEVerifyTranSrvController::JEVerifyTranSrvController() {
    _tranSrvName = QDir(workspace().binFolderPath())
                       .filePath(wb::localizedString(QStringLiteral("Product"),
                                                     QStringLiteral("TRNameTranSrvEJ")));
    _portName =
        wb::localizedString(QStringLiteral("Product"), QStringLiteral("TRPortNameTranSrvEJ"));
}

JEVerifyTranSrvController& JEVerifyTranSrvController::sharedTranSrvController() {
    static JEVerifyTranSrvController* shared = new JEVerifyTranSrvController;  // lives to the end
    return *shared;
}

TRWorkspace& JEVerifyTranSrvController::workspace() const {
    return TRWorkspaceEJ::sharedWorkspace();
}
