#pragma once
// A word-property panel of the registration dialog's detail views, without its widgets: the
// controls it has, their state (features, particle, conjugation form, preposition or adverb
// particle), and how its family writes and reads one pattern item of a source line. Text is
// Shift-JIS.

#include <functional>
#include <string>
#include <vector>

#include "wb/dictionary/source_format.h"

// The panel classes; each binds one property table and one item family.
enum class PropertyPanelClass {
    Meishi, Mokutekigo, Tyokusetsu, Kansetsu, Meishihogo, Syusyokusaki, ZenchiMoku,  // nouns
    Doumeishi, Keiyouhogo, Bunshihogo, Huteishi, Thatsetsu,                         // verbs
    Zenchishi,                                                                      // preposition
    Hukushi, Gimonsetsu                                                             // other
};

enum class PropertyFamily { Noun, Verb, Preposition, Other };

class TWordPropertyView {
public:
    // What the noun writer asks of the detail view that owns the panel.
    struct Owner {
        std::function<int()> curSubView;       // the dialog's part-of-speech slot
        std::function<bool()> dicFlagChecked;  // the detail view's flag
    };

    TWordPropertyView(PropertyPanelClass panelClass, int kind);
    virtual ~TWordPropertyView() = default;

    PropertyPanelClass panelClass() const { return class_; }
    PropertyFamily family() const { return family_; }
    int kind() const { return fKind; }
    const EjPropertyRow& row() const { return fMyTable[fKind]; }
    void setOwner(Owner owner) { owner_ = std::move(owner); }
    // Called on every change the user makes (the dialog's change notification).
    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }

    // ---- The controls it has ----
    bool hasFeat() const { return hasFeat_; }
    bool hasList() const { return hasFeat_; }
    bool hasPrep() const { return hasPrep_; }
    bool hasInfl() const { return hasInfl_; }
    bool hasParticle() const { return hasParticle_; }
    // The title of the panel's box (empty: none).
    const std::string& boxTitle() const { return boxTitle_; }
    void setBoxTitle(std::string title) { boxTitle_ = std::move(title); }
    // Forgets the particle field (the noun view's head-feature panel has none).
    void ResetMyEditText() { hasParticle_ = false; particle_.clear(); }

    // ---- State ----
    // The labels shown by the list: the features, or the one placeholder while disabled.
    const std::vector<std::string>& listData() const { return fListData; }
    bool listEnabled() const { return listEnabled_; }
    int selectedRow() const { return selectedRow_; }
    void selectRow(int row);
    bool featEnabled() const { return featEnabled_; }
    bool delEnabled() const { return delEnabled_; }
    // The feature pop-up's items: "追加..." then the features, less those left out.
    std::vector<std::string> featItems() const;
    // Leaves features out of the pop-up (the noun's head features take no "oneself" or "it").
    void leaveOutFeatures(std::vector<std::string> labels) { leftOut_ = std::move(labels); }
    // The preposition pop-up's items: adverb particles when the table's code begins with "D".
    std::vector<std::string> prepItems() const;
    static std::vector<std::string> inflItems();
    int prepIndex() const { return prepIndex_; }
    int inflIndex() const { return inflIndex_; }
    const std::string& particle() const { return particle_; }
    void setPrepIndex(int i);
    void setInflIndex(int i);
    void setParticle(const std::string& text);

    // ---- Operations ----
    virtual bool SetDefault();
    // Adds feature item `index` of featItems() (0 does nothing); a duplicate is left out.
    void OnSelendokDicFeat(int index);
    // Removes the selected feature.
    void OnDicDel();
    void CheckAddAndDel();
    bool GetFeatString(std::string& s) const;
    bool SetFeatString(const std::string& item);
    // The item of this panel, or NO when a feature is not in the table.
    virtual bool GetSetting(std::string& item) const;
    // Takes an item into the controls; NO when this panel cannot represent it.
    virtual bool ParseSrcStr(const std::string& item);

    static const std::string& placeholder();  // "意味素性"

protected:
    bool nounGet(std::string& h) const;
    bool verbGet(std::string& h) const;
    bool prepGet(std::string& h) const;
    bool otherGet(std::string& h) const;
    bool nounParse(const std::string& p);
    bool verbParse(const std::string& p);
    bool prepParse(const std::string& p);
    bool otherParse(const std::string& p);
    void notify() const { if (changed_) changed_(); }

    PropertyPanelClass class_;
    PropertyFamily family_;
    int fKind;
    const EjPropertyRow* fMyTable;
    bool hasFeat_ = false, hasPrep_ = false, hasInfl_ = false, hasParticle_ = false;
    std::vector<std::string> fListData;
    bool listEnabled_ = false;
    int selectedRow_ = -1;
    bool featEnabled_ = true, delEnabled_ = false;
    int prepIndex_ = 0, inflIndex_ = 0;
    std::string particle_;
    std::vector<std::string> leftOut_;
    std::string boxTitle_;
    Owner owner_;
    std::function<void()> changed_;
};
