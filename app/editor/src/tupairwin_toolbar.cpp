/*
 * Builds and runs the window's toolbar. A table of specs becomes actions, a saved identifier list
 * decides which are shown and in what order, and a click is checked and passed to the controller
 * as selector and tag. Showing, hiding and customizing only store a new configuration and post a
 * notification; the TUPairWinToolbar objects observe it and lay themselves out again. Mail and web
 * search are pull-down buttons that send their current entry on a click and open a menu when held.
 * Prepared items belong to TUPairWinToolbar, so they outlast being taken off the bar.
 */
#include "wb/editor/tupairwin_toolbar.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "wb/editor/cytoolbar.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/plist.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/trapppreference.h"
#include "wb/trprogress.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tudocument_export.h"

namespace wb::editor {

namespace {

QString toolbarText(const QString& key) { return wb::localizedString(QStringLiteral("Toolbar"), key); }
QString mainText(const char* key) {
    return wb::localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
}

// Standard items have no entry in barItems_; makeStandard creates them for each layout, so they
// may be repeated on the bar.
bool isStandard(const QString& identifier) {
    return identifier == QLatin1String(kCYSeparatorItem) || identifier == QLatin1String(kCYSpaceItem) ||
           identifier == QLatin1String(kCYFlexibleSpaceItem) || identifier == QLatin1String(kCYPrintItem);
}

// Empties a menu whose item may be the one being triggered now: the items go afterwards.
void clearMenuLater(QMenu* menu) {
    // actions() returns the list by value, so removing entries from the menu does not disturb the
    // loop.
    for (QAction* a : menu->actions()) {
        menu->removeAction(a);
        a->deleteLater();
    }
}

// Selector and tag travel on the QAction as dynamic properties, so handlers can read them when
// triggered and changeToolbarItem can swap the selector later.
constexpr char kSelectorProperty[] = "selector";
constexpr char kTagProperty[] = "tag";

}  // namespace

// The label columns are keys into the Toolbar string table and the image column is a resource
// name. Only label keys take the edition prefix, as in "EJ Phrase" or "JE Phrase"; identifiers
// stay the same, because saved configurations refer to them. Several rows share doTranslate: and
// differ by tag alone. The two rows with an empty action become pull-down buttons, whose menu
// entries carry the actions.
QList<TUToolbarItemSpec> TUToolbarItemTable(wb::EditionKind edition) {
    const QString lang = edition == wb::EditionKind::EJ ? QStringLiteral("EJ ") : QStringLiteral("JE ");
    auto e = [&](const char* rest) { return lang + QString::fromLatin1(rest); };
    auto s = [](const char* text) { return QString::fromLatin1(text); };
    return {
        {s("Tran"), s("Translate"), s("Translate"), s("ToolbarTranslate"), s("doTranslate:"), 309},
        {s("Sol"), s("Solution"), s("Other Solutions"), s("ToolbarOtherSolution"), s("toggleAnotherInterpret:"), 0},
        {s("Title"), s("Title"), s("Translate Title"), s("ToolbarTranslateTitile"), s("doTranslate:"), 302},
        {s("Item"), s("Item"), s("Translate Item"), s("ToolbarTranslateItems"), s("doTranslate:"), 303},
        {s("Normal"), s("Normal"), s("Translate Normal"), s("ToolbarTranslateNormal"), s("doTranslate:"), 310},
        {s("Phrase"), e("Phrase"), e("Set Phrase"), s("ToolbarPhrase"), s("setPhrase:"), 0},
        {s("Cancel"), s("Cancel"), s("Cancel Pharase"), s("ToolbarPhraseCancel"), s("resetPhrase:"), 0},
        {s("NoTrans"), s("NoTrans"), s("Don't Translate"), s("ToolbarNoTransPhrase"), s("setNoTransPhrase:"), 0},
        {s("Ref"), e("Refer Dictionary"), e("Refer Dictionary"), s("ToolbarReference"), s("doReffer:"), 0},
        {s("Reg"), e("Register Dictionary"), e("Register Dictionary"), s("ToolbarRegistation"), s("doRegister:"), 0},
        {s("Unknown"), s("Unknown"), s("Unknown Word"), s("ToolbarUnknownWord"), s("showUnknownPanel:"), 0},
        {s("Spell"), s("Spell"), s("Spell Check"), s("ToolbarSpellCheck"), s("showGuessPanel:"), 0},
        {s("Pref"), s("Pref"), s("Preferences"), s("ToolbarSetting"), s("showDocPreference:"), 0},
        {s("Speech"), s("Speech"), s("Speech"), s("ToolbarSpeech"), s("startSpeaking:"), 0},
        {s("TransMem"), s("TransMem"), s("TransMem"), s("ToolbarTransMem"), s("tmShowTransMem:"), 0},
        {s("Create Mail"), s("Create Mail"), s("Create Mail"), QString(), QString(), 0},
        {s("WebSearch"), s("WebSearch"), s("WebSearch"), QString(), QString(), 0},
        {s("Side Panel"), s("Side Panel"), s("Side Panel"), s("ToolbarSidePanel"), s("toggleSidePanel:"), 0},
        {s("Rodevura"), e("Rodevura"), e("Rodevura"), s("ToolbarRodevura"), s("toggleRodevura:"), 0},
        {s("New"), s("New"), s("New"), s("ToolbarNew"), s("newDocument:"), 0},
        {s("Open"), s("Open"), s("Open"), s("toolbar_open"), s("openDocument:"), 0},
    };
}

// List order is the order on the bar. The set is used when no saved list exists and when the
// customize dialog goes back to the defaults.
QStringList TUToolbarDefaultItemIdentifiers(wb::EditionKind edition) {
    QStringList ids = {QStringLiteral("Tran"),     QLatin1String(kCYSeparatorItem), QStringLiteral("Phrase"),
                       QStringLiteral("Cancel"),   QStringLiteral("Ref"),           QStringLiteral("Reg"),
                       QStringLiteral("Speech"),   QStringLiteral("TransMem"),      QStringLiteral("Create Mail"),
                       QStringLiteral("WebSearch"), QStringLiteral("Rodevura"),     QStringLiteral("Sol"),
                       QStringLiteral("Side Panel"), QLatin1String(kCYFlexibleSpaceItem), QStringLiteral("Pref")};
    if (edition == wb::EditionKind::JE) ids.removeAll(QStringLiteral("Sol"));
    return ids;
}

// Limits only what the customize dialog offers; setItemIdentifiers does not consult it. The
// fixed-width space is not offered, yet a saved list that names it still gets one.
QStringList TUToolbarAllowedItemIdentifiers(wb::EditionKind edition) {
    QStringList ids = {QStringLiteral("Tran"),      QStringLiteral("Sol"),         QStringLiteral("Title"),
                       QStringLiteral("Normal"),    QStringLiteral("Item"),        QStringLiteral("Unknown"),
                       QStringLiteral("Spell"),     QStringLiteral("Phrase"),      QStringLiteral("NoTrans"),
                       QStringLiteral("Cancel"),    QStringLiteral("Ref"),         QStringLiteral("Reg"),
                       QStringLiteral("Speech"),    QStringLiteral("TransMem"),    QStringLiteral("Pref"),
                       QStringLiteral("Create Mail"), QStringLiteral("WebSearch"), QStringLiteral("Rodevura"),
                       QStringLiteral("Side Panel"), QStringLiteral("New"),        QStringLiteral("Open"),
                       QLatin1String(kCYPrintItem), QLatin1String(kCYSeparatorItem),
                       QLatin1String(kCYFlexibleSpaceItem)};
    if (edition == wb::EditionKind::JE) {
        for (const char* id : {"Sol", "Title", "Normal", "Item", "Unknown"}) ids.removeAll(QString::fromLatin1(id));
    }
    return ids;
}

QIcon TUToolbarImage(const QString& name) {
    if (name.isEmpty()) return {};
    // A png wins over an xpm of the same name; the drawn badge below is used only when neither is
    // found.
    for (const char* type : {"png", "xpm"}) {
        const QString path = wb::resourcePath(name, QString::fromLatin1(type));
        if (!path.isEmpty()) return QIcon(path);
    }
    // Our artwork: a rounded badge in a colour of the name with its initials.
    QString letters = name;
    // "ToolbarTranslateNormal" becomes "TranslateNormal" and gives the initials "TN".
    // "toolbar_open" becomes "open", which has no capitals, so its first letter gives "O".
    letters.remove(QStringLiteral("Toolbar"), Qt::CaseInsensitive);
    letters.remove(u'_');
    QString initials;
    for (const QChar c : letters)
        if (c.isUpper() && initials.size() < 2) initials += c;
    if (initials.isEmpty() && !letters.isEmpty()) initials = letters.left(1).toUpper();
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The remainder lies in 0 to 359, the range fromHsv takes for a hue, and the same name gives
    // the same colour at each call.
    const QColor colour = QColor::fromHsv(int(qHash(name) % 360), 110, 170);
    QPainterPath badge;
    badge.addRoundedRect(QRectF(2, 2, 28, 28), 7, 7);
    p.fillPath(badge, colour);
    p.setPen(QPen(colour.darker(140), 1.5));
    p.drawPath(badge);
    QFont f = p.font();
    f.setBold(true);
    // Two letters need the smaller size to fit the 28-pixel badge.
    f.setPixelSize(initials.size() > 1 ? 12 : 16);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, initials);
    // Painting has to be finished before the pixmap is copied into the icon, since a pixmap should
    // not be shared while a painter is active on it.
    p.end();
    return QIcon(pixmap);
}

// ---- The shared configuration ----

QStringList TUToolbarSavedItemIdentifiers(wb::EditionKind edition) {
    if (TRAppPreference* pref = TUDocumentContext::instance().appPreference) {
        const wb::PlistValue v = pref->objectForSection(QLatin1String(kTUToolbarSection),
                                                        QLatin1String(kTUToolbarItemsEntry));
        // A saved array is taken as it is, even when empty. The edition matters only for the
        // fallback, used when there is no preference object or the entry is not an array.
        if (v.isArray()) {
            QStringList ids;
            for (const wb::PlistValue& id : v.toArray()) ids << id.toString();
            return ids;
        }
    }
    return TUToolbarDefaultItemIdentifiers(edition);
}

bool TUToolbarSavedVisible() {
    if (TRAppPreference* pref = TUDocumentContext::instance().appPreference) {
        const wb::PlistValue v = pref->objectForSection(QLatin1String(kTUToolbarSection),
                                                        QLatin1String(kTUToolbarShownEntry));
        // A value of another type is ignored, and the toolbar then counts as visible.
        if (v.isBoolean()) return v.toBool();
    }
    return true;
}

void TUToolbarSaveConfiguration(const QStringList& identifiers, bool visible) {
    if (TRAppPreference* pref = TUDocumentContext::instance().appPreference) {
        wb::PlistArray ids;
        for (const QString& id : identifiers) ids.append(wb::PlistValue(id));
        pref->setObject(wb::PlistValue(ids), QLatin1String(kTUToolbarSection), QLatin1String(kTUToolbarItemsEntry));
        pref->setBool(visible, QLatin1String(kTUToolbarSection), QLatin1String(kTUToolbarShownEntry));
    }
    // Posted after both entries are stored, because observers read them back from the preferences.
    // It is posted without a preference object too; observers then fall back to the defaults.
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTUToolbarConfigurationChangedNotification), nullptr);
}

// The number is only compared with the button's documentState, to tell whether the mail menu has
// to be rebuilt. multiLangEuro wins: with both flags set the result is 13.
int TUMailToolbarState(bool multiLangEuro, bool verify) {
    if (multiLangEuro) return 13;
    return verify ? 21 : 5;
}

// Entry 3 needs multiLangEuro and entry 4 needs verify. A remembered choice whose condition no
// longer holds falls back to entry 0, so (3, false, true) gives 0.
int TUMailToolbarCheckedTag(int buttonTag, bool multiLangEuro, bool verify) {
    if (buttonTag == 3 && !multiLangEuro) return 0;
    if (buttonTag == 4 && !verify) return 0;
    return buttonTag;
}

// ---- Pull-down button ----

TRPullDownToolbarButton::TRPullDownToolbarButton(const QString& iconName, QWidget* parent)
    : QToolButton(parent), iconName_(iconName) {
    setAutoRaise(true);
    setFixedSize(48, 32);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The timer tells a click from a hold: a press starts it, and if it runs out before the
    // release the menu opens and the current entry is not sent.
    hold_.setSingleShot(true);
    hold_.setInterval(kHoldMs);
    connect(&hold_, &QTimer::timeout, this, &TRPullDownToolbarButton::holdElapsed);
}

// The substitute menu has no parent, so it is deleted here. The menu passed to setPullDownMenu
// stays with its owner.
TRPullDownToolbarButton::~TRPullDownToolbarButton() { delete substitute_.data(); }

void TRPullDownToolbarButton::setPullDownMenu(QMenu* menu, bool useMark) {
    // Null leaves the present menu in place.
    if (!menu) return;
    menu_ = menu;
    // A choice from the old substitute may be what rebuilds the menu: it goes after the choice.
    if (substitute_) substitute_->deleteLater();
    substitute_ = nullptr;
    if (!useMark) return;
    // With marks wanted, the user sees a checkable copy of the menu, and a choice there is passed
    // on to the matching original action.
    substitute_ = new QMenu(menu->title());
    QAction* checked = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            substitute_->addSeparator();
            continue;
        }
        // Copy and original are matched by text alone, so entries need distinct texts; of two
        // equal ones, the first original would be triggered.
        QAction* s = substitute_->addAction(a->text());
        s->setCheckable(true);
        s->setChecked(a->isChecked());
        connect(s, &QAction::triggered, this, [this, s] { substituteAction(s); });
        if (a->isChecked()) checked = a;
    }
    // With nothing checked, the first real entry becomes current, so that a plain click has
    // something to send. A menu without entries leaves the current item unchanged.
    if (!checked) {
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator()) {
                checked = a;
                break;
            }
        }
    }
    if (checked) takeItem(checked);
}

QMenu* TRPullDownToolbarButton::pullDownMenu() const { return substitute_ ? substitute_.data() : menu_.data(); }

// The tag is kept beside the action because it outlasts a rebuilt menu: the mail menu uses it to
// find the entry to check again.
void TRPullDownToolbarButton::takeItem(QAction* original) {
    current_ = original;
    tag_ = original->property(kTagProperty).toInt();
}

void TRPullDownToolbarButton::substituteAction(QAction* substituteItem) {
    if (!menu_ || !substitute_ || !substituteItem) return;
    const QList<QAction*> subs = substitute_->actions();
    const QList<QAction*> originals = menu_->actions();
    QAction* original = nullptr;
    for (QAction* a : originals) {
        if (!a->isSeparator() && a->text() == substituteItem->text()) {
            original = a;
            break;
        }
    }
    if (!original) return;
    QPointer<TRPullDownToolbarButton> guard(this);
    takeItem(original);
    const qsizetype position = subs.indexOf(substituteItem);
    // Qt toggles a checkable action when it is chosen, so choosing the marked entry would clear
    // its mark. Setting all the marks anew leaves exactly one.
    for (qsizetype i = 0; i < subs.size(); ++i) subs[i]->setChecked(i == position);
    // Triggered last, because the action may rebuild the menu and make the two lists above out of
    // date.
    original->trigger();
    Q_UNUSED(guard);
}

// A plain click repeats the entry chosen last, without opening the menu.
void TRPullDownToolbarButton::sendCurrent() {
    if (current_ && isEnabled()) current_->trigger();
}

void TRPullDownToolbarButton::holdElapsed() {
    hold_.stop();
    if (!pressed_) return;
    // Clearing pressed_ and setting menuShown_ keep the release that follows from also sending the
    // current entry. This holds even when the menu is empty and nothing opens.
    pressed_ = false;
    menuShown_ = true;
    setDown(false);
    if (QMenu* m = pullDownMenu(); m && !m->isEmpty()) m->popup(QCursor::pos());
}

void TRPullDownToolbarButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QToolButton::mousePressEvent(event);
        return;
    }
    // The base class is not called for a left press, so QToolButton's own click and menu handling
    // stay out of the way.
    menuShown_ = false;
    pressed_ = true;
    setDown(true);
    // Without a menu there is no hold to wait for, and a release goes straight to sendCurrent().
    if (menu_) hold_.start();
}

// Leaving the button stops the wait for good, and coming back does not restart it. pressed_ stays
// set, though, so a release inside the button still counts as a click.
void TRPullDownToolbarButton::mouseMoveEvent(QMouseEvent* event) {
    // A drag ends the wait like a release does.
    if (pressed_ && hold_.isActive() && !rect().contains(event->position().toPoint())) hold_.stop();
    QToolButton::mouseMoveEvent(event);
}

void TRPullDownToolbarButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QToolButton::mouseReleaseEvent(event);
        return;
    }
    const bool wasPressed = pressed_;
    pressed_ = false;
    hold_.stop();
    setDown(false);
    // The press must have begun here and the pointer must still be inside, so sliding off the
    // button cancels the click.
    if (wasPressed && !menuShown_ && rect().contains(event->position().toPoint())) sendCurrent();
}

void TRPullDownToolbarButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.save();
    const auto* bar = qobject_cast<QToolBar*>(parentWidget());
    // Only a parent toolbar with icons wider than 24 gives the large size. With 24-pixel icons in
    // the fixed 48 by 32 button, the icon's corner lies at (12, 4).
    const int side = bar && bar->iconSize().width() > 24 ? 32 : 24;
    const QRectF frame = rect();
    const QRectF iconRect(frame.center().x() - side / 2.0, frame.center().y() - side / 2.0, side, side);
    const QPixmap pixmap = TUToolbarImage(iconName_).pixmap(side, side);
    // The disabled and pressed looks are composed from the one pixmap, so they need no artwork of
    // their own.
    if (!isEnabled()) {
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.drawPixmap(iconRect.toRect(), pixmap);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setOpacity(0.5);
        p.drawPixmap(iconRect.toRect(), pixmap);
    } else if (isDown()) {
        p.setCompositionMode(QPainter::CompositionMode_Xor);
        p.drawPixmap(iconRect.toRect(), pixmap);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setOpacity(0.5);
        p.drawPixmap(iconRect.toRect(), pixmap);
    } else {
        p.drawPixmap(iconRect.toRect(), pixmap);
    }
    // The corner triangle that tells a pull-down.
    p.setOpacity(1.0);
    // For the 48 by 32 button the inner right and bottom edges are 45 and 29. The triangle runs
    // from its tip at (42, 29) to (39, 24) and (45, 24), so it points down.
    const QRectF in = frame.adjusted(3, 3, -3, -3);
    QPainterPath triangle;
    triangle.moveTo(in.right() - 3, in.bottom());
    triangle.lineTo(in.right() - 6, in.bottom() - 5);
    triangle.lineTo(in.right(), in.bottom() - 5);
    triangle.closeSubpath();
    const double white = isEnabled() ? 0.2 : 0.5;
    p.fillPath(triangle, QColor::fromRgbF(float(white), float(white), float(white)));
    p.restore();
}

// ---- The window's toolbar ----

TUPairWinToolbar::TUPairWinToolbar(TUPairCon& con, QMainWindow& window) : con_(con), window_(&window) {
    toolbar_ = new QToolBar(&window);
    toolbar_->setObjectName(QStringLiteral("tran"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(24, 24));
    toolbar_->setMovable(false);
    window.addToolBar(toolbar_);
    // The items must exist before the identifiers are applied, because setItemIdentifiers looks
    // them up in barItems_.
    prepareItems();
    setItemIdentifiers(TUToolbarSavedItemIdentifiers(wb::Edition::current()));
    toolbar_->setVisible(TUToolbarSavedVisible());
    // This brings a change made through any window's toolbar to this one. The handler uses this
    // object, so the destructor has to release the observer.
    configObserver_ = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTUToolbarConfigurationChangedNotification), nullptr,
        [this](const wb::Notification&) {
            setItemIdentifiers(TUToolbarSavedItemIdentifiers(wb::Edition::current()));
            toolbar_->setVisible(TUToolbarSavedVisible());
        });
}

TUPairWinToolbar::~TUPairWinToolbar() {
    // Released first, so that no configuration change can start a new layout while the items are
    // being taken down.
    configObserver_.reset();
    for (QAction* a : std::as_const(barItems_)) {
        if (toolbar_) toolbar_->removeAction(a);
    }
    // The items were made without a parent, so nothing else deletes them. A QWidgetAction takes
    // its default widget along, which covers the two pull-down buttons.
    qDeleteAll(barItems_);
    delete mailMenu_;
    delete webMenu_;
}

void TUPairWinToolbar::prepareItems() {
    for (const TUToolbarItemSpec& spec : TUToolbarItemTable(wb::Edition::current())) {
        QAction* item = nullptr;
        if (spec.identifier == QLatin1String("Create Mail") || spec.identifier == QLatin1String("WebSearch")) {
            const bool mail = spec.identifier == QLatin1String("Create Mail");
            auto* button = new TRPullDownToolbarButton(
                mail ? QStringLiteral("ToolbarMail") : QStringLiteral("ToolbarWebSearch"));
            button->setObjectName(spec.identifier);
            button->setIconSize(QSize(24, 24));
            auto* widgetItem = new QWidgetAction(nullptr);
            widgetItem->setDefaultWidget(button);
            item = widgetItem;
            (mail ? mailButton_ : webButton_) = button;
            (mail ? mailMenu_ : webMenu_) = new QMenu(toolbarText(spec.labelKey));
        } else {
            item = new QAction(TUToolbarImage(spec.image), toolbarText(spec.labelKey));
            const QString selector = spec.action;
            const int tag = spec.tag;
            // Selector and tag are read at the click and not captured from the spec, because
            // changeToolbarItem may have replaced the selector since.
            connect(item, &QAction::triggered, this, [this, item] {
                const QString sel = item->property(kSelectorProperty).toString();
                const int t = item->property(kTagProperty).toInt();
                // Checked again at the click, because the state may have changed since the item
                // was last enabled; performing it may change the state once more, hence the
                // validation after it.
                if (con_.validateToolbarItem(sel, t)) con_.performMenuItem(sel, t);
                validateVisibleItems();
            });
            item->setProperty(kSelectorProperty, selector);
            item->setProperty(kTagProperty, tag);
        }
        item->setObjectName(spec.identifier);
        item->setText(toolbarText(spec.labelKey));
        item->setIconText(toolbarText(spec.labelKey));
        // Kept for the customize dialog, which lists items by this longer label.
        item->setProperty("paletteLabel", toolbarText(spec.paletteLabelKey));
        barItems_.insert(spec.identifier, item);
    }
    // The menus are filled only now, because both methods look up their finished item in barItems_
    // to attach the menu.
    updateMailToolbarPullDownMenu();
    updateWebSearchToolbarPullDownMenu();
}

QAction* TUPairWinToolbar::makeStandard(const QString& identifier) {
    if (identifier == QLatin1String(kCYSeparatorItem)) return toolbar_->addSeparator();
    if (identifier == QLatin1String(kCYFlexibleSpaceItem) || identifier == QLatin1String(kCYSpaceItem)) {
        auto* spacer = new QWidget(toolbar_);
        if (identifier == QLatin1String(kCYFlexibleSpaceItem)) {
            // An expanding spacer takes up the free width and pushes the items after it to the far
            // end.
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        } else {
            spacer->setFixedWidth(16);
        }
        return toolbar_->addWidget(spacer);
    }
    if (identifier == QLatin1String(kCYPrintItem)) {
        QAction* print = toolbar_->addAction(TUToolbarImage(QStringLiteral("ToolbarPrint")), toolbarText(QStringLiteral("Print")));
        // Print goes directly to the controller. It is not in barItems_, so validateVisibleItems
        // does not reach it.
        connect(print, &QAction::triggered, this, [this] { con_.performMenuItem(QStringLiteral("printDocument:"), 0); });
        return print;
    }
    return nullptr;
}

void TUPairWinToolbar::setItemIdentifiers(const QStringList& identifiers) {
    // Standard items are made afresh each time; prepared items are only taken out.
    for (QAction* a : toolbar_->actions()) {
        // An action found in barItems_ is needed for later layouts; one that is not came from
        // makeStandard and goes for good.
        if (barItems_.values().contains(a)) {
            toolbar_->removeAction(a);
        } else {
            toolbar_->removeAction(a);
            a->deleteLater();
        }
    }
    shown_.clear();
    for (const QString& id : identifiers) {
        if (isStandard(id)) {
            if (makeStandard(id)) shown_ << id;
            continue;
        }
        QAction* item = barItems_.value(id);
        // Unknown identifiers and repeated prepared items are skipped, so shown_ lists what is
        // really on the bar. A saved list of Tran, Tran and an unknown name leaves just Tran.
        if (!item || toolbar_->actions().contains(item)) continue;
        toolbar_->addAction(item);
        shown_ << id;
    }
    validateVisibleItems();
}

void TUPairWinToolbar::changeToolbarItem(const QString& identifier, const QString& action, const QString& labelKey,
                                         const QString& imageName) {
    QAction* item = barItems_.value(identifier);
    // The pull-down buttons have no single selector to change, so they are left alone, as are
    // unknown identifiers.
    if (!item || qobject_cast<QWidgetAction*>(item)) return;
    // Identifier, tag and palette label stay as they were, so the item keeps its place in saved
    // configurations and its name in the customize dialog.
    item->setProperty(kSelectorProperty, action);
    item->setText(toolbarText(labelKey));
    item->setIconText(toolbarText(labelKey));
    item->setIcon(TUToolbarImage(imageName));
    validateVisibleItems();
}

void TUPairWinToolbar::updateMailToolbarPullDownMenu() {
    if (!mailButton_ || !mailMenu_) {
        validateVisibleItems();
        return;
    }
    const TUDocument& d = con_.document();
    const bool euro = d.useMultiLang() && d.useMultiLangEuro();
    const bool verify = d.useVerifyTranslation();
    const int state = TUMailToolbarState(euro, verify);
    // The entries depend only on this state, so an unchanged one needs no rebuild. Going from
    // neither flag to verify changes it from 5 to 21.
    if (mailButton_->documentState() == state) return;
    mailButton_->setDocumentState(state);
    // The tag has to be read before setPullDownMenu, which makes the checked entry current and
    // overwrites it.
    const int checkedTag = TUMailToolbarCheckedTag(mailButton_->tag(), euro, verify);
    clearMenuLater(mailMenu_);
    // The entries hold the document's address and call the mail functions without going through
    // the controller, so the document must outlive them.
    TUDocument* doc = &con_.document();
    auto add = [&](const char* title, int tag, bool table) {
        QAction* a = mailMenu_->addAction(mainText(title));
        a->setProperty(kTagProperty, tag);
        a->setProperty(kSelectorProperty,
                       table ? QStringLiteral("createMailWithTableOfPairs:") : QStringLiteral("createMailWithText:"));
        a->setCheckable(true);
        a->setChecked(tag == checkedTag);
        connect(a, &QAction::triggered, mailMenu_, [doc, tag, table] {
            if (table) ::createMailWithTableOfPairs(*doc);
            else ::createMailWithText(*doc, tag);
        });
    };
    // Tags name the kind of mail and do not follow the menu order, which runs 0, 2, then 3 or 4 if
    // present, then 1. The euro entry takes precedence over the verified one.
    add("Translated Text Mail...", 0, false);
    add("Original Text Mail...", 2, false);
    if (euro) add("English Translated Text Mail...", 3, false);
    else if (verify) add("Verified Translated Text Mail...", 4, false);
    add("Side-by-Side Translated Text Mail...", 1, true);
    mailButton_->setPullDownMenu(mailMenu_, true);
    // setPullDownMenu has just made a new substitute, so the item must be pointed at that one.
    if (QAction* item = barItems_.value(QStringLiteral("Create Mail"))) item->setMenu(mailButton_->pullDownMenu());
    validateVisibleItems();
}

void TUPairWinToolbar::updateWebSearchToolbarPullDownMenu() {
    if (!webButton_ || !webMenu_) return;
    clearMenuLater(webMenu_);
    bool found = false;
    const QByteArray bytes = wb::readResource(QStringLiteral("WebSearch"), QStringLiteral("plist"), &found);
    wb::PlistArray engines;
    // A missing resource, or one whose root is not an array, leaves the list and the menu empty.
    if (found) {
        const wb::PlistValue root = wb::readPlistXml(bytes);
        if (root.isArray()) engines = root.toArray();
    }
    // The first engine is the default. A stored index beyond the list checks no entry, and
    // setPullDownMenu then makes the first one current.
    int selected = 0;
    if (TRAppPreference* pref = TUDocumentContext::instance().appPreference) {
        selected = pref->intForSection(QLatin1String(kTRWebSearchSection), QLatin1String(kTRSelectedEngineIndexEntry));
    }
    for (qsizetype i = 0; i < engines.size(); ++i) {
        const QString name = engines[i].toDict().value(QStringLiteral("SearchEngineName")).toString();
        QAction* a = webMenu_->addAction(name);
        a->setProperty(kTagProperty, int(i));
        a->setProperty(kSelectorProperty, QStringLiteral("doWebSearch:"));
        a->setCheckable(true);
        a->setChecked(i == selected);
        // The tag is the engine's position in the list, so the stored index and doWebSearch:
        // depend on the order in the resource.
        const int tag = int(i);
        connect(a, &QAction::triggered, this, [this, tag] { con_.performMenuItem(QStringLiteral("doWebSearch:"), tag); });
    }
    webButton_->setPullDownMenu(webMenu_, true);
    if (QAction* item = barItems_.value(QStringLiteral("WebSearch"))) item->setMenu(webButton_->pullDownMenu());
    validateVisibleItems();
}

bool TUPairWinToolbar::validateItem(const QString& identifier) const {
    QAction* item = barItems_.value(identifier);
    if (!item) return false;
    // TransMem is an ordinary action, but like the two buttons it is judged by the window's state
    // and not by the controller's toolbar validation.
    const bool pullDown = identifier == QLatin1String("Create Mail") || identifier == QLatin1String("WebSearch") ||
                          identifier == QLatin1String("TransMem");
    if (!pullDown) {
        return con_.validateToolbarItem(item->property(kSelectorProperty).toString(),
                                        item->property(kTagProperty).toInt());
    }
    // The view items: not during a modal session or this window's run; only in the key window.
    const TUPairConValidationState s = con_.windowPart().validationState();
    if (s.modalSession || s.translating) return false;
    // Mail and the other two differ: a shown web search disables mail, while asianMode disables
    // web search and TransMem but not mail.
    if (identifier == QLatin1String("Create Mail") && s.webSearchShown) return false;
    if (identifier != QLatin1String("Create Mail") && s.asianMode) return false;
    // A web search needs the window that shows it.
    if (identifier == QLatin1String("WebSearch") && !TUPairConWindowServicesInstance().provides(QStringLiteral("doWebSearch:")))
        return false;
    QWidget* active = QApplication::activeWindow();
    // When the application has no active window at all, the items are not disabled on that
    // account.
    return !active || active == window_;
}

// Covers prepared items that are off the bar too, not just those shown.
void TUPairWinToolbar::validateVisibleItems() {
    for (auto it = barItems_.cbegin(); it != barItems_.cend(); ++it) {
        const bool enabled = validateItem(it.key());
        it.value()->setEnabled(enabled);
        // The button tests its own enabled state for presses and painting, so it is set along with
        // the action.
        if (auto* w = qobject_cast<QWidgetAction*>(it.value())) w->defaultWidget()->setEnabled(enabled);
    }
}

// Flips the stored flag and leaves the bar itself alone; the observer applies the change. The
// shown list goes along because both entries are saved together.
void TUPairWinToolbar::showhide() {
    TUToolbarSaveConfiguration(shown_, !TUToolbarSavedVisible());
}

QDialog* TUPairWinToolbar::customize() {
    auto* dialog = new QDialog(window_);
    dialog->setObjectName(QStringLiteral("TUToolbarCustomize"));
    dialog->setWindowTitle(toolbarText(QStringLiteral("Customize Toolbar")));
    dialog->setWindowModality(Qt::WindowModal);
    // The dialog deletes itself when closed, so a caller must not keep the returned pointer beyond
    // that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* allowed = new QListWidget(dialog);
    allowed->setObjectName(QStringLiteral("allowed"));
    auto* shown = new QListWidget(dialog);
    shown->setObjectName(QStringLiteral("shown"));
    const wb::EditionKind edition = wb::Edition::current();
    // Prepared items use their palette label, and an identifier without any label, such as the
    // fixed-width space, is shown as it stands.
    auto labelOf = [this](const QString& id) {
        if (QAction* a = barItems_.value(id)) return a->property("paletteLabel").toString();
        if (id == QLatin1String(kCYSeparatorItem)) return toolbarText(QStringLiteral("Separator"));
        if (id == QLatin1String(kCYFlexibleSpaceItem)) return toolbarText(QStringLiteral("Flexible Space"));
        if (id == QLatin1String(kCYPrintItem)) return toolbarText(QStringLiteral("Print"));
        return id;
    };
    auto fill = [labelOf](QListWidget* list, const QStringList& ids) {
        list->clear();
        for (const QString& id : ids) {
            auto* row = new QListWidgetItem(labelOf(id), list);
            // Labels are localized text, so the identifier is stored with the row; saving and the
            // duplicate test use it.
            row->setData(Qt::UserRole, id);
        }
    };
    fill(allowed, TUToolbarAllowedItemIdentifiers(edition));
    fill(shown, shown_);
    auto* add = new QPushButton(toolbarText(QStringLiteral("Add")), dialog);
    auto* remove = new QPushButton(toolbarText(QStringLiteral("Remove")), dialog);
    auto* up = new QPushButton(toolbarText(QStringLiteral("Up")), dialog);
    auto* down = new QPushButton(toolbarText(QStringLiteral("Down")), dialog);
    auto* defaults = new QPushButton(toolbarText(QStringLiteral("Default Set")), dialog);
    connect(add, &QPushButton::clicked, dialog, [allowed, shown, labelOf] {
        QListWidgetItem* chosen = allowed->currentItem();
        if (!chosen) return;
        const QString id = chosen->data(Qt::UserRole).toString();
        // Only the separator and the spaces may stand more than once.
        if (!isStandard(id) || id == QLatin1String(kCYPrintItem)) {
            for (int i = 0; i < shown->count(); ++i)
                if (shown->item(i)->data(Qt::UserRole).toString() == id) return;
        }
        auto* row = new QListWidgetItem(labelOf(id));
        row->setData(Qt::UserRole, id);
        // A new row goes after the current one, so with row 2 current it lands at 3; with no
        // current row it goes to the end.
        shown->insertItem(shown->currentRow() < 0 ? shown->count() : shown->currentRow() + 1, row);
    });
    // takeItem gives up ownership, so the row must be deleted here. With no current row it returns
    // null, and the delete does nothing.
    connect(remove, &QPushButton::clicked, dialog, [shown] { delete shown->takeItem(shown->currentRow()); });
    auto move = [shown](int by) {
        const int row = shown->currentRow();
        // Refuses a missing current row and moves past either end, such as up from row 0.
        if (row < 0 || row + by < 0 || row + by >= shown->count()) return;
        QListWidgetItem* item = shown->takeItem(row);
        shown->insertItem(row + by, item);
        // The moved row is made current again, so repeated clicks carry the same item on.
        shown->setCurrentRow(row + by);
    };
    connect(up, &QPushButton::clicked, dialog, [move] { move(-1); });
    connect(down, &QPushButton::clicked, dialog, [move] { move(1); });
    // Only refills the list in the dialog; nothing is stored until OK.
    connect(defaults, &QPushButton::clicked, dialog,
            [shown, fill, edition] { fill(shown, TUToolbarDefaultItemIdentifiers(edition)); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, shown] {
        QStringList ids;
        for (int i = 0; i < shown->count(); ++i) ids << shown->item(i)->data(Qt::UserRole).toString();
        // The visible flag is passed through unchanged. Saving also notifies the toolbars, so they
        // take over the new layout without further calls here.
        TUToolbarSaveConfiguration(ids, TUToolbarSavedVisible());
        dialog->accept();
    });
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {add, remove, up, down, defaults}) side->addWidget(b);
    side->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(allowed);
    lists->addLayout(side);
    lists->addWidget(shown);
    auto* box = new QVBoxLayout(dialog);
    box->addLayout(lists);
    box->addWidget(buttons);
    // open() returns at once, so the handlers run after this method has ended. That is why the
    // lambdas capture by value.
    dialog->open();
    return dialog;
}

}  // namespace wb::editor
