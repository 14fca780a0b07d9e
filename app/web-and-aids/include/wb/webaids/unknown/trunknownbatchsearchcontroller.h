#pragma once
// Unknown-word batch search: an application-modal panel that steps through one pair editor's
// pairs (one pair per 0.1 s timer step), lists each word the engine does not know once with all
// its places, jumps from place to place in the editor and opens the registration sheet for the
// selected word.
//
//   TRUnknownBatchSearchController::sharedWinController().openPanelWithPairCon(pairCon);
//
// Thread safety: main thread only.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "wb/attributed_text.h"
#include "wb/trtranmanager_dict.h"
#include "wb/webaids/webaids_services.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class TUDocument;

namespace wb::editor {
class TUPairCon;
}

namespace wb::webaids::unknown {

// What the panel asks of a document's dictionary manager. The default reaches the engine's
// dictionary manager behind the document; a document without one has no writable dictionary.
struct TRUnknownBatchDictionaryAccess {
    // The writable user dictionary's name in the section; empty when there is none.
    std::function<QString(TUDocument&, const QString& section)> writableUserDictName;
    // The dictionary list in use, and setting another one.
    std::function<QString(TUDocument&)> dictList;
    std::function<void(TUDocument&, const QString& list)> setDictList;
};

class TRUnknownBatchSearchController : public wb::webaids::TRUnknownBatchSearchController {
public:
    struct Place {
        qsizetype gridIndex = 0;
        wb::TextRange range;
    };
    struct Record {
        QString word;
        QList<Place> places;
    };

    TRUnknownBatchSearchController();
    ~TRUnknownBatchSearchController() override;

    static TRUnknownBatchSearchController& sharedWinController();
    // Tests put their own in; an empty access restores the engine's.
    static void setDictionaryAccess(TRUnknownBatchDictionaryAccess access);

    // Resets the panel for the editor and shows it application-modal.
    void openPanelWithPairCon(TUPairCon& con) override;
    void extractAction();
    void jumpAction();
    void dicRegAction();
    void closeAction();
    // One step of an extraction (the timer's).
    void extractTask();

    bool isSearching() const { return nowSearching_; }
    const QList<Record>& records() const { return records_; }
    bool hasWritableUserDic() const { return isSetupWritableUserDic_; }
    QDialog& window() { return *window_; }
    QPushButton& extractButton() { return *extractButton_; }
    QPushButton& jumpButton() { return *jumpButton_; }
    QPushButton& dicRegButton() { return *dicRegButton_; }
    QListWidget& unknownTableView() { return *unknownTableView_; }
    QLabel& recordCountText() { return *recordCountText_; }
    QLabel& processText() { return *processText_; }
    QLabel& messageText() { return *messageText_; }
    const QTimer& timer() const { return timer_; }

private:
    editor::TUPairCon* pairCon() const;
    void reset();
    void finishExtract();
    void reloadTable();
    void updateRecordCountText();
    void updateButtonState();
    void regSheetDidEnd();
    qsizetype pairCount() const;

    QPointer<QObject> pairConGuard_;
    editor::TUPairCon* pairCon_ = nullptr;
    std::unique_ptr<QDialog> window_;
    QLabel* docTitleText_ = nullptr;
    QPushButton* extractButton_ = nullptr;
    QPushButton* jumpButton_ = nullptr;
    QPushButton* dicRegButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLabel* recordCountText_ = nullptr;
    QProgressBar* progressIndicator_ = nullptr;
    QListWidget* unknownTableView_ = nullptr;
    QLabel* processText_ = nullptr;
    QLabel* messageText_ = nullptr;
    QTimer timer_;

    QList<Record> records_;
    // Row of each listed word in records_.
    QHash<QString, qsizetype> recordRows_;
    bool nowSearching_ = false;
    qsizetype indexOfPair_ = 0;
    // The engine's search while extracting.
    std::function<QString(const QString&, TRTranManagerDict::Range*)> search_;
    // The dictionary list saved while the registration sheet is open.
    std::optional<QString> curDicNames_;
    QString lastJumpWord_;
    qsizetype lastJumpIndex_ = 0;
    bool isSetupWritableUserDic_ = false;
};

}  // namespace wb::webaids::unknown
