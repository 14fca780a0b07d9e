#pragma once
// The pairs leaving the workbench: copy and paste (property lists of pair records and plain
// text, through the system clipboard with one MIME type per pasteboard type), text export in
// five kinds with the save panel and its encoding pop-up, the HTML forms, and mail (a
// mailto: address with the text, or the HTML table handed to the mail program as a file).
//
// Pasteboard data is untrusted: types are checked, counts stop at the sentence maximum.
//
// Thread safety: main thread only.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "wb/plist.h"
#include "wb/tudocument.h"

class QComboBox;
class QMimeData;
class QWidget;

inline constexpr char TROneSidePboardType[] = "One Side Pasteboard Type";
inline constexpr char TRSerialTransPboardType[] = "TRSerialTransType";
// The clipboard's MIME types of the pasteboard types (the payload: the XML property list in
// UTF-8, the same in both editions).
inline constexpr char kTRContentsMimeType[] = "application/x-workbench-trcontents";
inline constexpr char kTROneSideMimeType[] = "application/x-workbench-onesidepboardtype";
inline constexpr char kTRSerialTransMimeType[] = "application/x-workbench-trserialtranstype";

// Side bits: 1 head edit, 2 original, 4 translation, 8 tail edit.
wb::PlistDict propertyListForPairs(TUDocument& document, const TUDocument::PairList& pairs,
                                   int sideBits);
wb::PlistDict propertyListForPairs(TUDocument& document);
QString stringForPairs(const TUDocument::PairList& pairs, int sideBits);
// Pasting into the column being edited (2 to 5).
TUDocument::PairList pairsFromPropertyList(TUDocument& document, const wb::PlistDict& list,
                                           int editingGridX);
TUDocument::PairList pairsFromPropertyList(TUDocument& document, const wb::PlistDict& list);
// The one-side list (side 3 original, 4 translation) and its reading.
wb::PlistDict propertyListForPairsSide(TUDocument& document, const TUDocument::PairList& pairs,
                                       int side);
TUDocument::PairList pairsFromPropertyListSide(TUDocument& document, const wb::PlistDict& list,
                                               int side);

// The system clipboard: the copied pairs (with their plain text beside) and a paste of them.
void copyPairsToClipboard(TUDocument& document, const TUDocument::PairList& pairs, int sideBits);
// nullopt when the clipboard holds no copied pairs or they are not a valid list.
std::optional<TUDocument::PairList> pairsFromClipboard(TUDocument& document, int editingGridX);
// The copied-pairs list of clipboard data, checked: nullopt for anything else.
std::optional<wb::PlistDict> copiedPairsFromMimeData(const QMimeData* data);

// Text makers of the edition.
QString makeTranText(TUDocument& document);
QString makeOrigText(TUDocument& document);
QString makeEnglishTranText(TUDocument& document);
QString makeVerifyTranText(TUDocument& document);
QString makeTranTextForServiceProvider(TUDocument& document);
// nullopt without the resource "HTMLHeader". Texts are escaped.
std::optional<QString> makeTranTextAsHTML(TUDocument& document);
std::optional<QString> makeHTMLTableOfPairs(TUDocument& document);
// The text of a kind (0 translation, 1 side-by-side, 2 original, 3 English, 4 verify); nullopt
// for another kind.
std::optional<QString> textOfKind(TUDocument& document, int kind, bool* folded = nullptr);

// Export encodings: the numbers stored in documents and preferences (8 Shift-JIS, 4 UTF-8,
// the default on this platform).
inline constexpr int kTRShiftJISEncoding = 8;
inline constexpr int kTRUTF8Encoding = 4;
QList<int> enabledEncodings();
QString encodingName(int encoding);
void setupPopUp(QComboBox& popUp, int selectedEncoding);
// The proposed export name: the display name without extension and the kind's suffix.
QString exportFileName(const TUDocument& document, int kind);
// Writes the text of the kind to path atomically in the encoding; when the text does not fit
// the encoding, as UTF-16 with a byte-order mark and a notice. NO with an alert when the write
// failed (the old file stays whole) or the kind is unknown.
bool saveTextAsKind(TUDocument& document, int kind, const QString& path,
                    int encoding = kTRUTF8Encoding);
// The save panel with its encoding pop-up ("TRTextEncoding", "NSDefaultOpenDirectory"), then
// saveTextAsKind. The panel's answer can be replaced for tests (path and encoding; empty path:
// cancelled).
struct TUExportPanelAnswer {
    QString path;
    int encoding = kTRUTF8Encoding;
};
extern std::function<TUExportPanelAnswer(const QString& folder, const QString& name, int encoding)>
    TUExportPanelRunner;
bool saveText(TUDocument& document, int kind);

// Mail.
QString makeMailTextWithType(TUDocument& document, int kind);
// How mail leaves the program: the desktop's default mail program (empty: none) and the
// launch of a URL or of xdg-email with arguments. Tests replace them.
struct TUMailHandOff {
    std::function<QString()> defaultMailer;
    std::function<bool(const QString& program, const QStringList& arguments)> launch;
    static TUMailHandOff& shared();
};
// The mailto: address with the text as its body (percent-encoded UTF-8).
QString mailtoURLWithBody(const QString& body);
bool createMailWithText(TUDocument& document, int kind);
// The HTML table written to a temporary file and attached through xdg-email. The file is
// removed at once when the hand-off fails, else when the program quits.
bool createMailWithTableOfPairs(TUDocument& document);
// The mail tables still waiting for the quit, and their removal (done at quit).
QStringList TUMailTableFiles();
void TURemoveMailTableFiles();
