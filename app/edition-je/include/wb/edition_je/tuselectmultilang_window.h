#pragma once
// The chooser of a multi-language translation mode: the program's icon and a pop-up of the six
// directions from Japanese ("Translation Mode:%@-%@" with "Japanese" first), English first.
// The dialog is window-modal over the window it is shown for; the controller holds the rules
// (the titles, the mode each answers) and is tested without showing anything.
//
//   TUSelectMultiLangWindowController chooser;
//   chooser.beginSheet(documentWindow, [](std::optional<int> mode) { ... });
//
// The answer is an edit mode: 0 for English, 2 to 6 for French, German, Spanish, Portuguese
// and Italian; nothing when the user cancels.
//
// Thread safety: main thread only.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QWidget;

namespace wb {

class TUSelectMultiLangWindowController {
public:
    TUSelectMultiLangWindowController();
    ~TUSelectMultiLangWindowController();
    TUSelectMultiLangWindowController(const TUSelectMultiLangWindowController&) = delete;
    TUSelectMultiLangWindowController& operator=(const TUSelectMultiLangWindowController&) = delete;

    // The edit modes of the pop-up, in its order.
    static const std::vector<int>& modes();
    // The pop-up's titles, in the same order.
    static QStringList directionTitles();

    // The dialog "TUSelectMultiLangWindow" (made on first use).
    QDialog* window();
    QComboBox* modePopUp();
    QLabel* imageView();

    // The mode of the pop-up's selection.
    int selectedMode();
    // Selects the item of `mode`; NO (selection unchanged) for a mode the pop-up lacks.
    bool selectMode(int mode);

    // Shows the dialog window-modal over `parent` (application-modal without one). `done` gets
    // the chosen mode on OK, nothing on Cancel.
    void beginSheet(QWidget* parent, std::function<void(std::optional<int>)> done);

private:
    void load();

    // Owned here, or by the window it was last shown over once that closes first.
    QPointer<QDialog> window_;
    QComboBox* popUp_ = nullptr;
    QLabel* image_ = nullptr;
};

}  // namespace wb
