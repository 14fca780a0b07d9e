/*
 * Holds the settings, fonts and hooks that documents share, in one object made on first use. A
 * preference object, key window or modifier hook that is not set falls back to the shared
 * preferences or to Qt. Calling reset() brings back the state in which these fallbacks apply.
 */
#include "wb/tudocument_context.h"

#include <QApplication>
#include <QWidget>

#include "wb/trapppreference.h"
#include "wb/tudocument.h"

TUDocumentContext& TUDocumentContext::instance() {
    static TUDocumentContext context;
    return context;
}

TUDocumentContext::~TUDocumentContext() = default;

void TUDocumentContext::reset() {
    // The ghost goes first: its teardown may read the rest.
    ghostDocument.reset();
    currentDocument = nullptr;
    // -1 stands for no forced mode; loadFromString acts on 2 to 9.
    forceEditMode = -1;
    clearDocumentOnLoadingData = false;
    openDocuments.clear();
    origFont.reset();
    tranFont.reset();
    headEditFont.reset();
    tailEditFont.reset();
    headEditOverflowMessage = false;
    editorFactory = nullptr;
    managerFactory = nullptr;
    appPreference = nullptr;
    fileMenu = nullptr;
    keyWindow = nullptr;
    keyboardModifiers = nullptr;
    documentWriter = nullptr;
    newDocument = nullptr;
    saveDocumentAs = nullptr;
}

TRAppPreference& TUDocumentContext::appPref() const {
    return appPreference ? *appPreference : TRAppPreference::sharedInstance();
}

QObject* TUDocumentContext::currentKeyWindow() const {
    if (keyWindow) return keyWindow();
    // Under a plain QCoreApplication the cast gives null, so the widget call is skipped and null
    // is returned.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeWindow()
                                                                     : nullptr;
}

Qt::KeyboardModifiers TUDocumentContext::currentKeyboardModifiers() const {
    if (keyboardModifiers) return keyboardModifiers();
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::queryKeyboardModifiers()
               : Qt::NoModifier;
}
