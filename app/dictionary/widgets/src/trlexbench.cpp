#include "wb/dictionary/trlexbench.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

#include "wb/alert.h"
#include "wb/dictionary/dicname_saver.h"
#include "wb/dictionary/egdic_controller.h"
#include "wb/dictionary/trdicmain.h"
#include "wb/edition.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/textconv.h"
#include "wb/trdicmanager.h"
#include "wb/trworkspace.h"

namespace {

constexpr int kLineBufferSize = 10000;
const char* const kColumns[] = {"Number", "Midashi", "Hinshi", "Yakugo", "YakuID"};

QString lexbench(const char* key) {
    return wb::localizedString(QStringLiteral("Lexbench"), QString::fromLatin1(key));
}

// The listing lines of an open dictionary, in order; stops early when `each` answers false.
template <typename Each>
void forEachListingLine(EGDic& dic, Each each) {
    const int n = dic.yakunum();
    std::vector<char> buffer(kLineBufferSize);
    for (int i = 0; i < n; ++i) {
        std::fill(buffer.begin(), buffer.end(), '\0');
        if (dic.getrecord(i == 0 ? 0 : -1, 1, buffer.data(), kLineBufferSize) < 0) continue;
        buffer.back() = '\0';
        if (!each(i, std::string(buffer.data()))) return;
    }
}

}  // namespace

TRLexbenchWindowController* TRLexbenchWindowController::sharedWindowController() {
    static TRLexbenchWindowController* shared = [] {
        EGDicController* controller = sharedEGDicController();
        return controller ? new TRLexbenchWindowController(controller) : nullptr;
    }();
    return shared;
}

TRLexbenchWindowController::TRLexbenchWindowController(EGDicController* controller) : controller_(controller) {
    setObjectName(QStringLiteral("TRLexbenchWindow"));
    setWindowTitle(wb::localizedString(QStringLiteral("Product"), QStringLiteral("Lexbench")));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    dicNamePopup_ = new QComboBox(this);
    searchField_ = new QLineEdit(this);
    searchField_->setPlaceholderText(lexbench("Search"));
    searchField_->setClearButtonEnabled(true);
    top->addWidget(dicNamePopup_, 1);
    top->addWidget(searchField_, 1);
    layout->addLayout(top);

    // The table, and over it the cover shown when there is no user dictionary.
    auto* stack = new QStackedLayout;
    stack->setStackingMode(QStackedLayout::StackAll);
    model_ = new QStandardItemModel(0, 5, this);
    QStringList headers;
    for (const char* c : kColumns) headers << lexbench(c);
    model_->setHorizontalHeaderLabels(headers);
    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(0, Qt::AscendingOrder);  // the listing's order to start with
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    shade_ = new QLabel(lexbench("No user dictionary"), this);
    shade_->setAlignment(Qt::AlignCenter);
    shade_->setAutoFillBackground(true);
    QPalette shadePalette = shade_->palette();
    QColor cover = shadePalette.color(QPalette::Window);
    cover.setAlphaF(0.5);
    shadePalette.setColor(QPalette::Window, cover);
    shade_->setPalette(shadePalette);
    stack->addWidget(shade_);
    stack->addWidget(table_);
    layout->addLayout(stack, 1);

    auto* bottom = new QHBoxLayout;
    count_ = new QLabel(this);
    register_ = new QPushButton(lexbench("Register Word"), this);
    edit_ = new QPushButton(lexbench("Edit"), this);
    delete_ = new QPushButton(lexbench("Delete"), this);
    bottom->addWidget(count_, 1);
    for (QPushButton* b : {register_, edit_, delete_}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    resize(640, 420);

    connect(dicNamePopup_, &QComboBox::activated, this, [this] { changeUserDic(); });
    connect(searchField_, &QLineEdit::textChanged, this, [this] { rebuildDisplayRecords(); });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateButtons(); });
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) editEntryWord();
    });
    connect(register_, &QPushButton::clicked, this, [this] { registerWord(); });
    connect(edit_, &QPushButton::clicked, this, [this] { editEntryWord(); });
    connect(delete_, &QPushButton::clicked, this, [this] { deleteEntryWord(); });
}

void TRLexbenchWindowController::showWindow() {
    DicNameSaver saver(TRDicManager::currentDicManager());
    refreshBrowser();
    setWindowModality(Qt::ApplicationModal);
    exec();
}

void TRLexbenchWindowController::refreshBrowser() {
    updateUserDicInfo();
    dicNamePopup_->clear();
    for (const UserDic& d : userDics_) dicNamePopup_->addItem(d.desc);
    const bool any = !userDics_.empty();
    shade_->setVisible(!any);
    for (QWidget* w : std::initializer_list<QWidget*>{dicNamePopup_, searchField_, register_, edit_, delete_})
        w->setEnabled(any);
    searchField_->clear();
    rebuildDisplayRecords();
}

void TRLexbenchWindowController::closeWindow() { done(0); }

void TRLexbenchWindowController::updateUserDicInfo() {
    userDics_.clear();
    const QString folder = TRWorkspaceEJ::sharedWorkspace().userFolderPath();
    for (const QString& path : controller_->dicNameArrayInDirectory(folder)) {
        EGDic dic;
        if (!controller_->open(path, 2, &dic)) {
            controller_->close(&dic);
            continue;
        }
        if (dic.object() && dic.object()->dickind() == 2) {
            UserDic entry;
            entry.path = path;
            entry.desc = controller_->userDicDescAtPath(path);
            if (entry.desc.isEmpty()) entry.desc = path.section(u'/', -1);
            dic.count();
            forEachListingLine(dic, [&](int i, const std::string& line) {
                Record r;
                r.number = i + 1;
                const QStringList fields = sjis2unicode(line.c_str(), qsizetype(line.size())).split(u'\t');
                if (fields.size() == 4) {
                    r.midashi = fields[0];
                    r.hinshi = fields[1];
                    r.yakugo = fields[2];
                    r.yakuID = fields[3];
                    r.fourFields = true;
                }
                entry.records.push_back(r);
                return true;
            });
            entry.displayed = entry.records;
            userDics_.push_back(std::move(entry));
        }
        controller_->close(&dic);
    }
}

void TRLexbenchWindowController::rebuildDisplayRecords() {
    const QString search = searchField_->text();
    for (UserDic& d : userDics_) {
        d.displayed.clear();
        for (const Record& r : d.records) {
            if (search.isEmpty() || r.midashi.startsWith(search, Qt::CaseInsensitive) ||
                r.yakugo.startsWith(search, Qt::CaseInsensitive))
                d.displayed.push_back(r);
        }
    }
    fillTable();
    updateRecordCountText();
}

void TRLexbenchWindowController::changeUserDic() {
    fillTable();
    updateRecordCountText();
}

void TRLexbenchWindowController::fillTable() {
    const int column = table_->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = table_->horizontalHeader()->sortIndicatorOrder();
    model_->removeRows(0, model_->rowCount());
    if (const UserDic* d = selectedDic()) {
        for (size_t i = 0; i < d->displayed.size(); ++i) {
            const Record& r = d->displayed[i];
            auto* number = new QStandardItem;
            number->setData(r.number, Qt::DisplayRole);
            number->setData(int(i), Qt::UserRole);
            model_->appendRow({number, new QStandardItem(r.midashi), new QStandardItem(r.hinshi),
                               new QStandardItem(r.yakugo), new QStandardItem(r.yakuID)});
        }
    }
    // The table's sort applies to the new rows too.
    if (column >= 0) model_->sort(column, order);
    table_->resizeColumnsToContents();
    updateButtons();
}

void TRLexbenchWindowController::updateRecordCountText() {
    const UserDic* d = selectedDic();
    count_->setText(lexbench("RecordCount:%d").replace(QStringLiteral("%d"), QString::number(d ? d->displayed.size() : 0)));
}

void TRLexbenchWindowController::updateButtons() {
    const bool any = !userDics_.empty();
    const bool chosen = selectedRecord() != nullptr;
    edit_->setEnabled(any && chosen);
    delete_->setEnabled(any && chosen);
}

const TRLexbenchWindowController::UserDic* TRLexbenchWindowController::selectedDic() const {
    const int i = dicNamePopup_->currentIndex();
    return i >= 0 && size_t(i) < userDics_.size() ? &userDics_[size_t(i)] : nullptr;
}

const TRLexbenchWindowController::Record* TRLexbenchWindowController::selectedRecord() const {
    const UserDic* d = selectedDic();
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (!d || rows.isEmpty()) return nullptr;
    const int i = model_->item(rows.first().row(), 0)->data(Qt::UserRole).toInt();
    return i >= 0 && size_t(i) < d->displayed.size() ? &d->displayed[size_t(i)] : nullptr;
}

void TRLexbenchWindowController::registerWord() { openDicRegWindowWithWord(QString(), 0); }

void TRLexbenchWindowController::editEntryWord() {
    const Record* r = selectedRecord();
    if (!r) return;
    const QStringList names =
        wb::localizedString(QStringLiteral("Product"), QStringLiteral("Hinshi Array")).split(u',');
    openDicRegWindowWithWord(r->midashi, int(std::max<qsizetype>(0, names.indexOf(r->hinshi))));
}

void TRLexbenchWindowController::openDicRegWindowWithWord(const QString& word, int hinshi) {
    const UserDic* d = selectedDic();
    if (!d) return;
    const QString path = d->path;
    const QString name = dicNamePopup_->currentText();
    const int keep = dicNamePopup_->currentIndex();
    {
        // The dialog writes the chosen dictionary, whatever the document's writable one is,
        // and the engine holds none of the user's while it does.
        DicNameSaver saver(TRDicManager::currentDicManager());
        TRDicMain::setWritablePathProvider([path](const QString&) { return path; });
        struct Restore {
            ~Restore() { TRDicMain::setWritablePathProvider({}); }
        } restore;
        TRDicMain& dialog = TRDicMain::sharedInstanse();
        dialog.setWindowTitle(wb::localizedString(QStringLiteral("DicReg"), wb::Edition::current() == wb::EditionKind::JE
                                                                                ? QStringLiteral("JE Dictionary registration")
                                                                                : QStringLiteral("EJ Dictionary registration")));
        dialog.setUserDicName(name);
        dialog.setWord(word, hinshi);
        dialog.showWindow(this);
    }
    updateUserDicInfo();
    if (keep >= 0 && keep < dicNamePopup_->count()) dicNamePopup_->setCurrentIndex(keep);
    rebuildDisplayRecords();
}

void TRLexbenchWindowController::deleteEntryWord() {
    wb::Alert question;
    question.message = lexbench("Delete Record Title");
    question.informativeText = lexbench("Delete Record Message");
    question.buttons = {lexbench("OK"), lexbench("Cancel")};
    question.window = this;
    if (wb::showAlert(question) != 0) return;
    const UserDic* d = selectedDic();
    const Record* r = selectedRecord();
    if (d && r && !d->path.isEmpty()) {
        const QByteArray wanted =
            unicode2sjis(QStringLiteral("%1\t%2\t%3\t%4").arg(r->midashi, r->hinshi, r->yakugo, r->yakuID));
        const std::string line(wanted.constData());
        DicNameSaver saver(TRDicManager::currentDicManager());
        EGDic dic;
        if (controller_->open(d->path, 1, &dic)) {
            bool found = false;
            forEachListingLine(dic, [&](int, const std::string& listed) {
                found = listed == line;
                return !found;
            });
            if (found) {
                const char* lines[] = {line.c_str()};
                const int rc = dic.delrecord(0, lines, 1);
                if (rc != 0) {
                    wb::systemLog(QStringLiteral("EGDicError = %1").arg(rc));
                    wb::Alert failed;
                    failed.message = lexbench("Delete Record Error");
                    failed.informativeText = QStringLiteral("%1 (%2)").arg(r->midashi).arg(rc);
                    failed.window = this;
                    wb::showAlert(failed);
                }
            }
        }
        controller_->close(&dic);
    }
    const int keep = dicNamePopup_->currentIndex();
    updateUserDicInfo();
    if (keep >= 0 && keep < dicNamePopup_->count()) dicNamePopup_->setCurrentIndex(keep);
    rebuildDisplayRecords();
}
