#pragma once
// TUBookmark: the bookmark of one pair: whether it is set, and an optional title the user gave
// it (the bookmark list shows the pair's text when there is none). Plain data.

#include <QString>

class TUBookmark {
public:
    // Disabled, without title.
    TUBookmark() = default;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    // Disabled, custom title dropped.
    void clearData() {
        enabled_ = false;
        title_.clear();
    }

private:
    bool enabled_ = false;
    QString title_;
};
