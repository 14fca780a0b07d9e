#pragma once
// Web pages of the running program: WebPage over a Qt WebEngine view.
//
//   int main() {
//       wb::webaids::web::TRPrepareWebEngine();      // before the QApplication exists
//       QApplication app(argc, argv);
//       if (wb::webaids::web::TRWebEngineUsable(&why))
//           wb::webaids::web::TRSetWebPageFactory(wb::webaids::web::TRMakeWebEnginePage);
//   }
//
// The views never read local files (LocalContentCanAccessFileUrls off); translated pages come
// through the private scheme "wbtranslated", which serves only the files handed to
// loadTranslatedPage (as Shift-JIS HTML, size-capped) under unguessable names.
//
// Thread safety: main thread only.

#include <QString>
#include <memory>

#include "wb/webaids/web/webpage.h"

namespace wb::webaids::web {

inline constexpr char kTRTranslatedPageScheme[] = "wbtranslated";

// Registers the private scheme and shares OpenGL contexts. REQUIRES: no QApplication yet.
void TRPrepareWebEngine();
// Whether web views can run here: as root, Chromium refuses to start without its sandbox,
// and this program never switches the sandbox off itself (QTWEBENGINE_DISABLE_SANDBOX=1 in the
// environment does). *why gets the reason when not.
bool TRWebEngineUsable(QString* why);
std::unique_ptr<WebPage> TRMakeWebEnginePage(QWidget* parent);

}  // namespace wb::webaids::web
