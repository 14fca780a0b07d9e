#pragma once
// TUWordListCon: the small list popped up under a word of the original to pick another
// translation word or part of speech. Below the entries come extra lines (delete learned,
// change list, register); the answer is the chosen entry's index or a negative code. The
// rules (rows, texts, the digit keys, placement) are plain functions of TUWordListModel; the
// panel is a frameless application-modal dialog over a table.
//
// Thread safety: main thread only.

#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>

#include "wb/plist.h"

class QCheckBox;
class QTableWidget;

namespace wb::editor {

// Option bits of a list.
inline constexpr long kTUWordListYakugo = 0x1;
inline constexpr long kTUWordListChangeLine = 0x2;
inline constexpr long kTUWordListRegisterLine = 0x4;
inline constexpr long kTUWordListEnableLearn = 0x10;
inline constexpr long kTUWordListCheckLearn = 0x20;
inline constexpr long kTUWordListDeleteLearnLine = 0x40;
inline constexpr long kTUWordListHinshi = 0x100;

// Answers of the list.
inline constexpr int kTUWordListCancel = -1;
inline constexpr int kTUWordListChange = -2;
inline constexpr int kTUWordListRegister = -3;
inline constexpr int kTUWordListLookUp = -4;
inline constexpr int kTUWordListDeleteLearned = -5;

// The names of the user dictionaries by identifier from a style's dictionary section
// ("TRDic00", "TRDic01", ... up to the first one missing; "TRDicID" -> "TRName").
QHash<QString, QString> TUWordListDictionaryNames(const wb::PlistDict& section);

class TUWordListModel {
public:
    static constexpr int kVisibleRows = 10;

    void setWordList(const QStringList& entries, long option,
                     const QHash<QString, QString>& dictionaryNames = {});
    int numItems() const { return numItems_; }
    int changeLine() const { return chgLine_; }
    int registerLine() const { return regiLine_; }
    int deleteLearnLine() const { return delLearnLine_; }
    bool isYakuList() const { return yakuList_; }
    bool isHinshi() const { return isHinshi_; }
    bool learnEnabled() const { return option_ & kTUWordListEnableLearn; }
    bool learnChecked() const { return option_ & kTUWordListCheckLearn; }
    // The text a row shows.
    QString displayText(int row) const;
    // The answer for a chosen row: the entry's index or the extra line's code.
    int codeForRow(int row) const;
    // The row a digit picks: the first whole row visible at the top (the top of the visible
    // area over the row pitch, row height + 2) plus the digit; -1 past the end.
    int rowForDigit(double visibleTop, double rowHeight, int digit) const;

    // The panel's top-left for a word at `point`: (x - 12, y - 5), moved above the word (by
    // the font height and the panel's height) when the panel would leave the available area.
    static QPoint placement(const QPoint& point, const QSize& panelSize, double fontHeight,
                            const QRect& available);

private:
    QStringList words_;
    QHash<QString, QString> names_;
    long option_ = 0;
    int numItems_ = 0;
    int chgLine_ = -1;
    int delLearnLine_ = -1;
    int regiLine_ = -1;
    bool yakuList_ = false;
    bool isHinshi_ = false;
};

class TUWordListCon : public QDialog {
    Q_OBJECT

public:
    explicit TUWordListCon(QWidget* parent = nullptr);

    // Fills the list, sizes the panel (at most 10 rows visible) and places it under the word.
    void setWordList(const QStringList& entries, const QPoint& at, long option,
                     const QHash<QString, QString>& dictionaryNames = {});
    void setFontHeight(double height) { fontHeight_ = height; }
    // Runs the panel application-modal and answers the code.
    int showDialog();
    // Opens the panel and calls back with the code when it closes (no nested event loop).
    void showDialogAsync(std::function<void(int)> done);
    bool wantLearn() const;
    // Ends the panel with -1 when it is shown.
    void forceClosePanel();

    const TUWordListModel& model() const { return model_; }
    QTableWidget* list() const { return list_; }
    QTableWidget* numberColumn() const { return numbers_; }
    QCheckBox* learnButton() const { return learn_; }
    QPoint origin() const { return origin_; }
    // Acts as a digit key: picks the row at the top plus n (nothing past the end).
    void hitSelNumber(int n);
    void selectYakugo(int row);
    // Cancel, Escape and closing answer -1 (never 0, which is the first entry).
    void reject() override { done(kTUWordListCancel); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QSize maxSize() const;

    TUWordListModel model_;
    QTableWidget* list_;
    QTableWidget* numbers_;
    QCheckBox* learn_;
    QPoint origin_;
    QPoint dragOffset_;
    double fontHeight_ = 0;
    std::function<void(int)> done_;
};

}  // namespace wb::editor
