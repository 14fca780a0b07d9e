// Registers the compiled-in resource files; callers run it before reading ":/workbench/...".
// Static libraries drop unreferenced initialisers, so the registration is an explicit call.
#include <QtCore/qresource.h>

#include <QtGlobal>

void wbInitResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(workbench_resources);
        return true;
    }();
    (void)done;
}
