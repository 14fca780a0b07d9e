/*
 * Builds a scrolling column of titled setting boxes and moves their entries between the preference
 * store, a map of held values and the widgets. updateUI reads the store into values_, and
 * showValues pushes values_ into the controls. User input goes the other way, from a control's
 * signal into values_, and reaches the store only through commitDisplayedValues. The table in
 * entries() drives the loading, showing, storing and resetting loops, so an entry missing there is
 * skipped by them even if it has a control. While showValues runs, showing_ keeps the check box
 * and pop-up handlers from taking displayed values for user input.
 */
#include "trpagelookfeel.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QObject>
#include <QVBoxLayout>

#include "wb/string_tables.h"
#include "wb/trpreference.h"

namespace {

using Kind = TRPageLookFeel::Kind;

const QString kAppearance = QStringLiteral("TRAppearance");
const QString kSystem = QStringLiteral("TRSystem");
const QString kWorkSpace = QStringLiteral("TRWorkSpace");
const QString kRodevura = QStringLiteral("TRRodevura");
const QString kWebSearch = QStringLiteral("TRWebSearch");

QString text(const QString& key) { return wb::localizedString(QStringLiteral("PageLookFeel"), key); }

// The two entries lie in different sections of the store, so they are recognised by name alone.
bool isVerifyEntry(const QString& name) {
    return name == QLatin1String("TRVerifyTransUseEJDicColor") || name == QLatin1String("TRVerifyTranOnApplying");
}

}  // namespace

QList<TRPageLookFeel::Entry> TRPageLookFeel::entries() const {
    // The table is built once, but the filters below run on each call, so the result follows what
    // useVerifyTrans() and useFlipmotion() return at that moment. The section given here is where
    // an entry is stored, not the box it appears in: TRTransMemUseOnAppServiceMenu is stored under
    // TRSystem but shown in the TransMemSetting box.
    static const QList<Entry> all = {
        {kAppearance, QStringLiteral("TRShowProgress"), Kind::Negated},
        {kAppearance, QStringLiteral("TRChangePage"), Kind::Negated},
        {kAppearance, QStringLiteral("TREditorShowHorizontalLine"), Kind::Check},
        {kAppearance, QStringLiteral("TREditorShowAlternativeColor"), Kind::Check},
        {kAppearance, QStringLiteral("TREditorAlternativeColor1"), Kind::Color},
        {kAppearance, QStringLiteral("TREditorAlternativeColor2"), Kind::Color},
        {kAppearance, QStringLiteral("TRVerifyTransUseEJDicColor"), Kind::Check},
        {kAppearance, QStringLiteral("TRUseFlipmotion"), Kind::Check},
        {kSystem, QStringLiteral("TROpenUntitledFile"), Kind::Check},
        {kSystem, QStringLiteral("TRShowSplashWindow"), Kind::Check},
        {kSystem, QStringLiteral("TRTransMemPrepareOnAppLaunch"), Kind::Negated},
        {kSystem, QStringLiteral("TRTransMemUseOnAppServiceMenu"), Kind::Check},
        {kWorkSpace, QStringLiteral("TRHideApplyMessage"), Kind::Check},
        {kRodevura, QStringLiteral("TRVerifyTranOnApplying"), Kind::Check},
        {kWebSearch, QStringLiteral("TRUserInterfaceType"), Kind::Index},
        {kWebSearch, QStringLiteral("TRWebTranDisplayType"), Kind::Index},
        {kWebSearch, QStringLiteral("TRWebTranColor"), Kind::Color},
        {kWebSearch, QStringLiteral("TRWebTranUseTMDB"), Kind::Check},
    };
    QList<Entry> shown;
    for (const Entry& e : all) {
        // A filtered entry is neither read, written nor reset by the loops over this list, so the
        // pane leaves its stored value as it is.
        if (isVerifyEntry(e.name) && !useVerifyTrans()) continue;
        if (e.name == QLatin1String("TRUseFlipmotion") && !useFlipmotion()) continue;
        shown.append(e);
    }
    return shown;
}

QWidget* TRPageLookFeel::addElemmentView(QWidget* section) {
    // makeView must have created documentView_ and its QVBoxLayout before the first call. The
    // first section finds the layout empty and gets no separator; later ones get a line above
    // them.
    auto* column = static_cast<QVBoxLayout*>(documentView_->layout());
    if (column->count() > 0) {
        auto* separator = new QFrame(documentView_);
        separator->setFrameShape(QFrame::HLine);
        column->addWidget(separator);
    }
    column->addWidget(section);
    return section;
}

QWidget* TRPageLookFeel::makeView() {
    auto* view = new QWidget;
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(10, 0, 10, 10);
    auto* scroll = new QScrollArea(view);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(scroll);
    documentView_ = new QWidget;
    auto* column = new QVBoxLayout(documentView_);
    // The column widget takes its minimum and maximum size from its contents. The resizable scroll
    // area therefore cannot squeeze it below what the sections need and scrolls instead.
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    scroll->setWidget(documentView_);

    // A section view: a titled box of rows.
    const auto section = [&](const QString& name) {
        auto* box = new QGroupBox(text(name), documentView_);
        box->setObjectName(name);
        // Constructing the layout with the box as parent installs it there. The helpers below add
        // their rows through box->layout(), and popup and well cast it to QVBoxLayout.
        new QVBoxLayout(box);
        sections_.insert(name, box);
        return box;
    };
    const auto check = [&](QWidget* box, const QString& entry) {
        auto* c = new QCheckBox(text(entry), box);
        c->setObjectName(entry);
        box->layout()->addWidget(c);
        controls_.insert(entry, c);
        // With view as the context object, the connection ends when the view is destroyed. entry
        // is captured by value because the parameter is only a reference, while the handler runs
        // long after this call.
        QObject::connect(c, &QCheckBox::toggled, view, [this, entry](bool on) {
            if (!showing_) values_.insert(entry, on);
        });
        return c;
    };
    const auto popup = [&](QWidget* box, const QString& entry, const QStringList& items, bool negated) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(text(entry), box));
        auto* p = new QComboBox(box);
        p->setObjectName(entry);
        for (const QString& item : items) p->addItem(text(item));
        row->addWidget(p, 1);
        static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
        controls_.insert(entry, p);
        QObject::connect(p, &QComboBox::currentIndexChanged, view, [this, entry, negated](int i) {
            // The index is -1 when nothing is selected; ignoring it keeps the held value instead
            // of replacing it with a meaningless one.
            if (showing_ || i < 0) return;
            // Picking item 0 of TRChangePage holds true and item 1 holds false, while item 1 of
            // TRWebTranDisplayType holds the number 1. showValues applies the reverse mapping, so
            // the two must change together.
            values_.insert(entry, negated ? QVariant(i == 0) : QVariant(i));
        });
    };
    const auto well = [&](QWidget* box, const QString& entry) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(text(entry), box));
        auto* w = new ColorWell(box);
        w->setObjectName(entry);
        row->addWidget(w);
        row->addStretch(1);
        static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
        controls_.insert(entry, w);
        w->action = [this, entry](const QColor& c) { values_.insert(entry, c); };
    };

    QWidget* trans = section(QStringLiteral("TransDisplaySetting"));
    // The ids given to the buttons arrive as tag in idClicked, so 0 means show and 1 means hide.
    // Being in one exclusive group, checking either button clears the other.
    auto* cells = new QButtonGroup(trans);
    showProgress_ = new QRadioButton(text(QStringLiteral("ShowProgress")), trans);
    hideProgress_ = new QRadioButton(text(QStringLiteral("HideProgress")), trans);
    showProgress_->setObjectName(QStringLiteral("TRShowProgress"));
    cells->addButton(showProgress_, 0);
    cells->addButton(hideProgress_, 1);
    trans->layout()->addWidget(showProgress_);
    trans->layout()->addWidget(hideProgress_);
    controls_.insert(QStringLiteral("TRShowProgress"), showProgress_.data());
    QObject::connect(cells, &QButtonGroup::idClicked, view, [this](int tag) {
        if (showing_) return;
        values_.insert(QStringLiteral("TRShowProgress"), tag == 0);
        // A click does not pass through showValues, so the page pop-up's enabled state has to be
        // brought up to date here.
        changeAppearance();
    });
    popup(trans, QStringLiteral("TRChangePage"), {QStringLiteral("ChangePage"), QStringLiteral("KeepPage")}, true);
    addElemmentView(trans);

    QWidget* editor = section(QStringLiteral("EditorDisplaySetting"));
    check(editor, QStringLiteral("TREditorShowHorizontalLine"));
    check(editor, QStringLiteral("TREditorShowAlternativeColor"));
    well(editor, QStringLiteral("TREditorAlternativeColor1"));
    well(editor, QStringLiteral("TREditorAlternativeColor2"));
    if (useFlipmotion()) check(editor, QStringLiteral("TRUseFlipmotion"));
    addElemmentView(editor);

    QWidget* launch = section(QStringLiteral("LaunchSetting"));
    // The splash window is never offered; its box stays hidden and keeps the stored value.
    check(launch, QStringLiteral("TRShowSplashWindow"))->hide();
    check(launch, QStringLiteral("TROpenUntitledFile"));
    addElemmentView(launch);

    QWidget* workSpace = section(QStringLiteral("WorkSpaceSetting"));
    // Only the visible title changes; the object name and the key in sections_ stay
    // WorkSpaceSetting.
    if (!isEJ()) static_cast<QGroupBox*>(workSpace)->setTitle(text(QStringLiteral("JE WorkSpace Setting Title")));
    check(workSpace, QStringLiteral("TRHideApplyMessage"));
    addElemmentView(workSpace);

    QWidget* web = section(QStringLiteral("WebSearchSetting"));
    popup(web, QStringLiteral("TRUserInterfaceType"),
          {QStringLiteral("WebSearchInPanel"), QStringLiteral("WebSearchInBrowser")}, false);
    popup(web, QStringLiteral("TRWebTranDisplayType"),
          {QStringLiteral("WebTranBelow"), QStringLiteral("WebTranReplace")}, false);
    well(web, QStringLiteral("TRWebTranColor"));
    check(web, QStringLiteral("TRWebTranUseTMDB"));
    addElemmentView(web);

    QWidget* memory = section(QStringLiteral("TransMemSetting"));
    popup(memory, QStringLiteral("TRTransMemPrepareOnAppLaunch"),
          {QStringLiteral("PrepareOnLaunch"), QStringLiteral("PrepareOnUse")}, true);
    check(memory, QStringLiteral("TRTransMemUseOnAppServiceMenu"));
    addElemmentView(memory);

    // entries() filters on the same condition, so these boxes are built in the case where their
    // entries are also loaded and stored.
    if (useVerifyTrans()) {
        QWidget* verify = section(QStringLiteral("VerifyTransSetting"));
        check(verify, QStringLiteral("TRVerifyTranOnApplying"));
        check(verify, QStringLiteral("TRVerifyTransUseEJDicColor"));
        addElemmentView(verify);
    }
    // The stretch must come after the last section: it takes up spare height and keeps the boxes
    // together at the top.
    static_cast<QVBoxLayout*>(documentView_->layout())->addStretch(1);
    // New controls start with Qt's own defaults, so they are filled from whatever values_ holds by
    // now.
    showValues();
    return view;
}

void TRPageLookFeel::setShownValue(const QString& entry, const QVariant& value) {
    // Changes the held value and the controls only; the store waits for commitDisplayedValues. A
    // name outside entries() stays in the map and reaches neither a control nor the store.
    values_.insert(entry, value);
    showValues();
}

void TRPageLookFeel::changeAppearance() {
    // The lookup gives null before makeView has run, and again once the pop-up is destroyed,
    // because the map holds QPointers. A missing TRShowProgress converts to false and so leaves
    // the pop-up enabled.
    if (QWidget* page = controls_.value(QStringLiteral("TRChangePage"))) {
        page->setEnabled(!values_.value(QStringLiteral("TRShowProgress")).toBool());
    }
}

void TRPageLookFeel::showValues() {
    // Must be raised before the first setter, since setChecked and setCurrentIndex emit the same
    // signals as a user's choice. A return added before the flag is cleared at the end would leave
    // those handlers ignoring the user.
    showing_ = true;
    for (const Entry& e : entries()) {
        const QVariant v = values_.value(e.name);
        // Null while the view has not been built. The casts below then fail and the entry is
        // passed over, so this can run before makeView.
        QWidget* c = controls_.value(e.name);
        // Handled by name ahead of the type tests, because controls_ keeps just one of the two
        // radio buttons and either may need checking.
        if (e.name == QLatin1String("TRShowProgress")) {
            if (showProgress_ && hideProgress_) (v.toBool() ? showProgress_ : hideProgress_)->setChecked(true);
        } else if (auto* box = qobject_cast<QCheckBox*>(c)) {
            box->setChecked(v.toBool());
        } else if (auto* p = qobject_cast<QComboBox*>(c)) {
            // An index the pop-up does not have selects nothing; the pane keeps the stored one.
            p->setCurrentIndex(e.kind == Kind::Negated ? (v.toBool() ? 0 : 1)
                                                       : (v.toInt() < p->count() ? v.toInt() : -1));
        } else if (auto* w = dynamic_cast<ColorWell*>(c)) {
            w->setColor(v.value<QColor>());
        }
    }
    changeAppearance();
    showing_ = false;
}

void TRPageLookFeel::updateUI() {
    for (const Entry& e : entries()) {
        switch (e.kind) {
        case Kind::Check:
        case Kind::Negated:
            // Negated entries are read like plain switches: the inversion lies only in the
            // pop-up's index mapping, and values_ keeps the stored sense.
            values_.insert(e.name, _pref->boolForSection(e.section, e.name));
            break;
        case Kind::Color:
            values_.insert(e.name, _pref->colorForSection(e.section, e.name));
            break;
        case Kind::Index:
            values_.insert(e.name, _pref->intForSection(e.section, e.name));
            break;
        }
    }
    showValues();
    TRPrefPane::updateUI();
}

void TRPageLookFeel::commitDisplayedValues() {
    for (const Entry& e : entries()) {
        // An entry absent from values_ gives an invalid QVariant, which would be written as false,
        // 0 or an invalid colour. updateUI therefore has to run before the first commit.
        const QVariant v = values_.value(e.name);
        switch (e.kind) {
        case Kind::Check:
        case Kind::Negated:
            _pref->setBool(v.toBool(), e.section, e.name);
            break;
        case Kind::Color:
            _pref->setColor(v.value<QColor>(), e.section, e.name);
            break;
        case Kind::Index:
            _pref->setInt(v.toInt(), e.section, e.name);
            break;
        }
    }
    TRPrefPane::commitDisplayedValues();
}

void TRPageLookFeel::revertToDefault() {
    // Resetting name by name leaves other entries of these sections alone, such as the verify
    // entries when they are filtered out.
    for (const Entry& e : entries()) _pref->setDefaultObjectForSection(e.section, e.name);
    TRPrefPane::revertToDefault();
}
