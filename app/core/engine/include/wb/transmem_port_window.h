#pragma once
// TRTransMemPortWindow: the translation memory's import or export window, as the application
// delegate runs it from its menu: for the editor in front, over the memories its document's
// preferences list, application-modal.
//
// Thread safety: main thread only.

class TUPairCon;

namespace wb {

class TRTransMemPortWindow {
public:
    virtual ~TRTransMemPortWindow() = default;
    virtual void setClientTUPairConObj(::TUPairCon* editor) = 0;
    virtual void setDatabaseListfromPrefernce() = 0;
    // Runs the window modally.
    virtual void runModal() = 0;
    virtual bool isVisible() const = 0;
};

}  // namespace wb
