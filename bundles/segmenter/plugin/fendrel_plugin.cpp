// The Qt plug-in face of the segmentation bundle.
#include "wb/segmenter/fendrel_plugin.h"

#include <QObject>

#include "plane_text_rep.h"

class FendrelPlugin : public QObject, public FendrelInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FendrelInterface_iid FILE "fendrel.json")
    Q_INTERFACES(FendrelInterface)

public:
    // Each call makes a new TRPlaneTextRep and hands its ownership to the caller; the plug-in
    // object itself keeps no state between calls.
    std::unique_ptr<TRPlaneTextRepInterface> createPlaneTextRep() override {
        return std::make_unique<TRPlaneTextRep>();
    }
};

#include "fendrel_plugin.moc"
