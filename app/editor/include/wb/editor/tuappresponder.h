#pragma once
// The end of an editor window's command chain: the application. A selector that no window
// answers (the translation-memory window, the bookmark palette, the preferences ...) goes on
// to the application's responder, which validates and performs it; the application installs
// its delegate here at start. Without one such selectors stay disabled and do nothing.
//
// The application's selectors are its own: no window answers one of them, so a window hands
// them over before looking at its own.
//
// Thread safety: main thread only.

#include <QString>
#include <initializer_list>

class QAction;

namespace wb::editor {

// Whether a selector is one of the names given.
inline bool TUSelectorIsOneOf(const QString& selector, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (selector == QLatin1String(name)) return true;
    return false;
}

class TUApplicationResponder {
public:
    virtual ~TUApplicationResponder() = default;
    // Whether the application answers the selector at all.
    virtual bool respondsToSelector(const QString& selector) const = 0;
    virtual bool validateMenuItem(const QString& selector, int tag) const = 0;
    // Performs it; false when the application does not know it.
    virtual bool performMenuItem(const QString& selector, int tag) = 0;
    // The item's title after validation (e.g. the bookmark palette's show or close).
    virtual void decorateMenuItem(QAction& /*item*/) const {}
};

// Process-wide; null removes it. The caller keeps ownership.
void TUSetApplicationResponder(TUApplicationResponder* responder);
// Null while none is installed.
TUApplicationResponder* TUApplicationResponderInstance();
// The installed responder when it answers the selector, else null.
TUApplicationResponder* TUApplicationResponderFor(const QString& selector);

}  // namespace wb::editor
