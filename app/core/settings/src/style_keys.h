#pragma once
// Keys of style templates and template databases, shared by the stores and the style manager.
// Persistent format: these names are stored in preferences and documents; do not change.

#include <QString>

#include "wb/plist.h"

namespace style_keys {

inline const QString kStyleName = QStringLiteral("StyleName");
inline const QString kStyleType = QStringLiteral("StyleType");
inline const QString kSignature = QStringLiteral("Signature");
inline const QString kStyleData = QStringLiteral("StyleData");
inline const QString kTemplateArray = QStringLiteral("TRTemplateArray");
inline const QString kSelectedIndex = QStringLiteral("TRSelectedTemplateIndex");
inline const QString kNoStyle = QStringLiteral("NoStyle");

// Position of the first template whose "Signature" is "NoStyle"; -1 when there is none.
inline qsizetype indexOfNoStyleTemplate(const wb::PlistArray& templates) {
    for (qsizetype i = 0; i < templates.size(); ++i) {
        if (templates.at(i).toDict().value(kSignature).toString() == kNoStyle) return i;
    }
    return -1;
}

}  // namespace style_keys
