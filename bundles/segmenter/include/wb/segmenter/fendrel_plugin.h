#pragma once
// The Qt plug-in interface of the segmentation bundle "Fendrel". The application loads the
// plug-in by name and asks it for segmenters:
//     auto* bundle = qobject_cast<FendrelInterface*>(loader.instance());
//     std::unique_ptr<TRPlaneTextRepInterface> rep = bundle->createPlaneTextRep();

#include <QtPlugin>
#include <memory>

#include "wb/segmenter/fendrel.h"

class FendrelInterface {
public:
    virtual ~FendrelInterface() = default;
    // A new plain-text segmenter (the principal class TRPlaneTextRep).
    virtual std::unique_ptr<TRPlaneTextRepInterface> createPlaneTextRep() = 0;
};

#define FendrelInterface_iid "org.workbench.Fendrel/1.0"
Q_DECLARE_INTERFACE(FendrelInterface, FendrelInterface_iid)
