/*
 * Implements the user dictionary workbench, one modal window with panes to browse, register into,
 * export and convert. Browsing loads the found dictionaries' listings into memory, and the search
 * and the table work with indexes into those records. The three long runs share one path: a method
 * checks the input and fills a Job, startJob runs its work on a thread, and jobEnded joins that
 * thread and calls the finish method on the main one. One job exists at a time; while job_ is set,
 * the panes are disabled and the window refuses to close. A dictionary opened through the
 * controller is closed through it, even after a failed open.
 */
#include "wb/dictionary/trlexbench.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QAbstractTableModel>
#include <QStyle>
#include <QToolBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <atomic>
#include <pthread.h>
#include <functional>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "wb/alert.h"
#include "wb/dictionary/dicname_saver.h"
#include "wb/dictionary/egdic_controller.h"
#include "wb/dicje/convert.h"
#include "wb/dictionary/trdicmain.h"
#include "wb/dictionary/trselectuserdic.h"
#include "wb/sjis_convert.h"
#include "wb/edition.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/textconv.h"
#include "wb/trdicmanager.h"
#include "wb/trworkspace.h"
#include "wb/user_defaults.h"

namespace {

constexpr int kLineBufferSize = 10000;
// The string table keys of the headings. Their order must match the column numbers in
// RecordTable::data and its kColumnCount of 5.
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
        // Cleared for each line so that nothing of a longer one before it is left; the terminator
        // set after the call bounds the string_view.
        std::fill(buffer.begin(), buffer.end(), '\0');
        // The first call passes 0 and the later ones -1, with no index of their own, so the place
        // in the listing is kept by the dictionary and `each` must not disturb it. A line that
        // fails is skipped while i counts on, so the numbers of the lines after it do not shift.
        if (dic.getrecord(i == 0 ? 0 : -1, 1, buffer.data(), kLineBufferSize) < 0) continue;
        buffer.back() = '\0';
        if (!each(i, std::string_view(buffer.data()))) return;
    }
}

// Each identifier serves three times: to find the pane, as the object name of its toolbar action
// and as the string table key of the action's title.
const QString kBrowser = QStringLiteral("LexbenchBrowser");
const QString kRegister = QStringLiteral("LexbenchRegister");
const QString kSrcExport = QStringLiteral("LexbenchSrcExport");
const QString kConverter = QStringLiteral("LexbenchConverter");
// The panes in toolbar order.
const QString* const kPanes[] = {&kBrowser, &kRegister, &kSrcExport, &kConverter};

// Set by the stop key, read by the job's stop callback on the worker.
std::atomic<bool> gStopRequested{false};

int stopRequested(DicProcInfo_t*) { return gStopRequested.load() ? 1 : 0; }
int registerStopFunc(DicProcInfo_t* info) { return stopRequested(info); }
int srcOutStopFunc(DicProcInfo_t* info) { return stopRequested(info); }
int convertStopFunc(DicProcInfo_t* info) { return stopRequested(info); }

// The result panel's heights without and with its log.
constexpr int kResultHeight = 149;
constexpr int kResultHeightWithLog = 376;

// The message with each "%d" replaced by the next number, in order.
QString filled(QString format, std::initializer_list<int> numbers) {
    // The search goes on behind the inserted number. "%d errors, %d warnings" with 2 and 5 gives
    // "2 errors, 5 warnings": after the first replacement from is 1. Surplus numbers are dropped,
    // and a surplus "%d" stays in the text.
    qsizetype from = 0;
    for (int n : numbers) {
        const qsizetype at = format.indexOf(QStringLiteral("%d"), from);
        if (at < 0) break;
        const QString text = QString::number(n);
        format.replace(at, 2, text);
        from = at + text.size();
    }
    return format;
}

QString withName(const char* key, const QString& name) {
    // Replaces each "%@" in the text, so a message may use the name more than once.
    return lexbench(key).replace(QStringLiteral("%@"), name);
}

bool isJE() { return wb::Edition::current() == wb::EditionKind::JE; }

// The running edition's user dictionary folder.
QString userFolder() {
    return isJE() ? TRWorkspaceJE::sharedWorkspace().userFolderPath() : TRWorkspaceEJ::sharedWorkspace().userFolderPath();
}

// The folder a file panel starts in: the one kept for its context, else `fallback`.
QString panelFolder(const QString& context, const QString& fallback) {
    // The key is the context and "Path", for example "addInputDicPath". A kept folder that has
    // been removed since is not used.
    const QString kept = wb::UserDefaults::standard().string(context + QStringLiteral("Path"));
    return !kept.isEmpty() && QFileInfo(kept).isDir() ? kept : fallback;
}

// Every panel's end keeps its folder, Cancel too.
void keepPanelFolder(const QString& context, const QFileDialog& panel) {
    wb::UserDefaults& defaults = wb::UserDefaults::standard();
    defaults.setObject(context + QStringLiteral("Path"), wb::PlistValue(panel.directory().absolutePath()));
    defaults.synchronize();
}

}  // namespace

// What one run needs and brings back. Both job_ and the worker hold a shared pointer to it, so it
// lives until the last of them lets go. There is no lock: the main thread fills it before the
// thread starts and reads the results after the join.
struct TRLexbenchWindowController::Job {
    std::function<void(Job&)> work;  // on the worker
    TRLexbenchWindowController* owner = nullptr;
    void (TRLexbenchWindowController::*done)(Job&) = nullptr;  // on the main thread, after the join
    pthread_t thread{};
    bool joinable = false;
    QProgressBar* spin = nullptr;    // the pane's progress
    QLabel* message = nullptr;
    // Opened on the main thread before the run and closed there by the finish method; the worker
    // has it to itself in between.
    EGDic dic;
    std::string target;
    EGDicConst::DIC_SRCFILE_TYPE type = EGDicConst::FORMAL;
    // The counts of the run; a registration adds up the figures of its files here.
    DicProcInfo_t info{};
    int result = 0;
    // Register: the files and how each is read; a replacement's new dictionary and its folder;
    // the first failure that keeps a replacement from being taken over.
    std::vector<std::pair<std::string, EGDicConst::DIC_SRCFILE_TYPE>> inputs;
    bool replace = false;
    bool stopped = false;
    int failure = 0;
    int replaceResult = 0;
    EGDic fresh;
    std::unique_ptr<QTemporaryDir> freshFolder;
    std::unique_ptr<DicNameSaver> saver;
    // Register and Converter: the log, private to the user and removed after the run.
    std::unique_ptr<QTemporaryFile> log;
    // Converter
    std::string source;
    bool toJE = true;
    int entries = 0, errors = 0, warnings = 0;
};

namespace {

// A private temporary file for a job's log (created empty), or null.
std::unique_ptr<QTemporaryFile> makeLogFile() {
    auto log = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/TRLexbenchLog-XXXXXX.txt"));
    // open() creates the file under a unique name, and close() leaves it on the disk for the
    // engine to write by name. The QTemporaryFile object deletes it when it is destroyed, so a job
    // dropped early leaves no log behind.
    if (!log->open()) return nullptr;
    log->close();
    return log;
}

// The log's text (Shift-JIS), nullopt when there is no log; the file goes.
std::optional<QString> takeLog(std::unique_ptr<QTemporaryFile>& log) {
    if (!log) return std::nullopt;
    QFile file(log->fileName());
    // Stays nullopt if the file cannot be read, which differs from an empty log: openResultAlert
    // shows a different text for each.
    std::optional<QString> text;
    if (file.open(QIODevice::ReadOnly)) text = sjis2unicode(file.readAll());
    log->remove();
    log.reset();
    return text;
}

}  // namespace

// The chosen dictionary's shown records as the table's rows, in the table's order. The rows
// are the records themselves, not copies in items: a dictionary of 100,000 translations is
// shown and sorted at once. Each row's first column answers its record's place in the records
// under Qt::UserRole.
class TRLexbenchWindowController::RecordTable : public QAbstractTableModel {
public:
    RecordTable(QStringList headers, QObject* parent) : QAbstractTableModel(parent), headers_(std::move(headers)) {}

    // The records of the places shown from now on (null: none), sorted as the table is; both
    // must stay unchanged until the next call.
    void setRecords(const std::vector<Record>* records, const std::vector<int>* shown, int column,
                    Qt::SortOrder order) {
        // The rows are replaced and sorted inside one reset, so the view never sees them unsorted.
        // A null `shown` drops the records too. Callers pass column -1 to empty the table, which
        // skips the sort.
        beginResetModel();
        records_ = shown ? records : nullptr;
        rows_ = records_ ? *shown : std::vector<int>();
        if (column >= 0) sortRows(column, order);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumnCount; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!records_ || !index.isValid() || index.row() >= int(rows_.size())) return {};
        const int at = rows_[size_t(index.row())];
        // A row number says nothing about the record once the table is sorted or searched;
        // selectedRecord uses this value to get from the one to the other.
        if (role == Qt::UserRole && index.column() == 0) return at;
        if (role != Qt::DisplayRole) return {};
        const Record& r = (*records_)[size_t(at)];
        switch (index.column()) {
        case 0: return r.number;
        case 1: return r.midashi;
        case 2: return r.hinshi;
        case 3: return r.yakugo;
        case 4: return r.yakuID;
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
            return headers_[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    void sort(int column, Qt::SortOrder order) override {
        if (column < 0 || column >= kColumnCount) return;
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // The view's selection is held in persistent indexes, which name rows. The records behind
        // them are noted before the sort and found again after it: if the selected row 0 showed
        // record 7 and the sort puts record 7 in row 3, the index is moved to row 3.
        const QModelIndexList kept = persistentIndexList();
        std::vector<int> recordsKept;
        for (const QModelIndex& i : kept) recordsKept.push_back(rows_[size_t(i.row())]);
        sortRows(column, order);
        // The selection follows its records.
        std::unordered_map<int, int> rowOf;
        // Only the noted records go into the map, so the pass over the rows stores a handful of
        // entries even for a large dictionary.
        for (const int place : recordsKept) rowOf[place] = 0;
        for (size_t row = 0; row < rows_.size(); ++row)
            if (const auto it = rowOf.find(rows_[row]); it != rowOf.end()) it->second = int(row);
        // Must have the length and order of `kept`, because changePersistentIndexList pairs the
        // two lists by position.
        QModelIndexList moved;
        for (size_t k = 0; k < size_t(kept.size()); ++k)
            moved << index(rowOf[recordsKept[k]], kept[qsizetype(k)].column());
        changePersistentIndexList(kept, moved);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    static constexpr int kColumnCount = 5;

    // Stable, as a table's sort is: equal rows keep their order.
    void sortRows(int column, Qt::SortOrder order) {
        if (!records_) return;  // no rows (the table sorts once before it has any)
        const std::vector<Record>& records = *records_;
        // Covers the text columns; column 0 does not come here, since less compares the numbers
        // directly.
        auto field = [column](const Record& r) -> const QString& {
            switch (column) {
            case 1: return r.midashi;
            case 2: return r.hinshi;
            case 3: return r.yakugo;
            default: return r.yakuID;
            }
        };
        auto less = [&](int a, int b) {
            const Record& x = records[size_t(a)];
            const Record& y = records[size_t(b)];
            // Compared as numbers, so 9 comes before 10; as text it would be the other way round.
            if (column == 0) return x.number < y.number;
            return QString::compare(field(x), field(y), Qt::CaseSensitive) < 0;
        };
        // The descending order swaps the arguments instead of reversing the result, so equal rows
        // keep their order in both directions.
        if (order == Qt::AscendingOrder)
            std::stable_sort(rows_.begin(), rows_.end(), less);
        else
            std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) { return less(b, a); });
    }

    QStringList headers_;
    // Not owned: it points into an entry of userDics_. Code that rebuilds that list first calls
    // setRecords with null, or the table would read freed records.
    const std::vector<Record>* records_ = nullptr;
    std::vector<int> rows_;  // the shown records' places in records_, in row order
};

TRLexbenchWindowController* TRLexbenchWindowController::sharedWindowController() {
    // The result of the first call is kept, null included. The shared EGDicController must
    // therefore exist before this is called for the first time.
    static TRLexbenchWindowController* shared = [] {
        EGDicController* controller = sharedEGDicController();
        return controller ? new TRLexbenchWindowController(controller) : nullptr;
    }();
    return shared;
}

TRLexbenchWindowController::TRLexbenchWindowController(EGDicController* controller) : controller_(controller) {
    setObjectName(QStringLiteral("TRLexbenchWindow"));
    setWindowTitle(wb::localizedString(QStringLiteral("Product"), QStringLiteral("Lexbench")));
    auto* outer = new QVBoxLayout(this);
    toolbar_ = new QToolBar(this);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    panes_ = new QStackedWidget(this);
    outer->addWidget(toolbar_);
    outer->addWidget(panes_, 1);
    auto* browser = new QWidget(panes_);
    auto* layout = new QVBoxLayout(browser);
    layout->setContentsMargins(0, 0, 0, 0);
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
    // Both pages are visible together with the current one on top. The cover is added first and so
    // is the current one; refreshBrowser hides it when there is a dictionary.
    stack->setStackingMode(QStackedLayout::StackAll);
    QStringList headers;
    for (const char* c : kColumns) headers << lexbench(c);
    model_ = new RecordTable(headers, this);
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
    // Half transparent, so the empty table stays visible behind the text.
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
    // The pages are added in the order of kPanes, because changeToolbarSelection uses an index in
    // that array as the page's index.
    panes_->addWidget(browser);
    panes_->addWidget(makeRegisterPane());
    panes_->addWidget(makeSrcExportPane());
    panes_->addWidget(makeConverterPane());
    makeResultPanel();
    selectUserDic_ = new TRSelectUserDicWinController(isJE() ? QStringLiteral("jdc") : QStringLiteral("udc"), this);
    const std::pair<QString, QStyle::StandardPixmap> items[] = {{kBrowser, QStyle::SP_FileDialogDetailedView},
                                                                {kRegister, QStyle::SP_FileDialogNewFolder},
                                                                {kSrcExport, QStyle::SP_DialogSaveButton},
                                                                {kConverter, QStyle::SP_BrowserReload}};
    for (const auto& [identifier, icon] : items) {
        QAction* item = toolbar_->addAction(style()->standardIcon(icon), lexbench(identifier.toLatin1().constData()));
        item->setObjectName(identifier);
        item->setCheckable(true);
        // `identifier` refers to an element of a local array, which is gone when the action is
        // triggered, so the lambda keeps its own copy.
        connect(item, &QAction::triggered, this, [this, id = identifier] { changeToolbarSelection(id); });
    }
    // Called after the actions exist, as it also sets their check marks.
    changeToolbarSelection(kBrowser);
    updateExecButtonsStatus();
    resize(640, 460);

    // The connections come last, so that filling and sorting the widgets above does not run the
    // handlers on a half-built window.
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

QWidget* TRLexbenchWindowController::makeSrcExportPane() {
    auto* pane = new QWidget(panes_);
    auto* layout = new QVBoxLayout(pane);
    auto* title = new QLabel(lexbench(isJE() ? "Output JE Src for Export" : "Output EJ Src for Export"), pane);
    auto* row = new QHBoxLayout;
    inputSrcDic_ = new QLineEdit(pane);
    inputSrcDic_->setReadOnly(true);
    specifyInputDic_ = new QPushButton(lexbench("Choose..."), pane);
    specifyInputUserDic_ = new QPushButton(lexbench("User Dictionaries..."), pane);
    specifyInputUserDic_->setAutoDefault(false);
    row->addWidget(inputSrcDic_, 1);
    row->addWidget(specifyInputDic_);
    row->addWidget(specifyInputUserDic_);
    layout->addWidget(title);
    layout->addLayout(row);
    exportMethod_ = new QButtonGroup(pane);
    // The position in this list becomes the button's id, and the id is used later as the export's
    // type and to choose its file extension. A new format must keep all three in step.
    const char* const methods[] = {"Formal Source", "Tab-separated", "Comma-separated"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(lexbench(methods[i]), pane);
        exportMethod_->addButton(button, i);
        layout->addWidget(button);
    }
    exportMethod_->button(0)->setChecked(true);
    auto* run = new QHBoxLayout;
    exportSpin_ = new QProgressBar(pane);
    exportSpin_->setRange(0, 0);  // busy
    exportSpin_->setMaximumWidth(120);
    exportMessage_ = new QLabel(lexbench("SrcExport Progress Message"), pane);
    srcExport_ = new QPushButton(lexbench("Export..."), pane);
    srcExport_->setAutoDefault(false);
    specifyInputDic_->setAutoDefault(false);
    run->addWidget(exportSpin_);
    run->addWidget(exportMessage_, 1);
    run->addWidget(srcExport_);
    layout->addStretch(1);
    layout->addLayout(run);
    exportSpin_->hide();
    exportMessage_->hide();
    connect(specifyInputDic_, &QPushButton::clicked, this, [this] { specifyInputDic(); });
    connect(specifyInputUserDic_, &QPushButton::clicked, this, [this] { specifyInputUserDic(); });
    connect(srcExport_, &QPushButton::clicked, this, [this] { execSrcExport(); });
    updateExecButtonsStatus();
    return pane;
}

QWidget* TRLexbenchWindowController::makeRegisterPane() {
    auto* pane = new QWidget(panes_);
    auto* layout = new QVBoxLayout(pane);
    layout->addWidget(new QLabel(lexbench(isJE() ? "Input JE files to add list:" : "Input EJ files to add list:"), pane));
    // The rows mirror inputDics_ one to one and in the same order. removeInputDic and execRegister
    // use a row number as an index into that list, so this table must not be made sortable.
    inputModel_ = new QStandardItemModel(0, 2, this);
    inputModel_->setHorizontalHeaderLabels({lexbench("FileName"), lexbench("FilePath")});
    inputTable_ = new QTableView(pane);
    inputTable_->setModel(inputModel_);
    inputTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    inputTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    inputTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    inputTable_->verticalHeader()->hide();
    inputTable_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(inputTable_, 1);
    auto* listButtons = new QHBoxLayout;
    addInput_ = new QPushButton(lexbench("Add..."), pane);
    removePath_ = new QPushButton(lexbench("Remove"), pane);
    listButtons->addStretch(1);
    listButtons->addWidget(addInput_);
    listButtons->addWidget(removePath_);
    layout->addLayout(listButtons);
    layout->addWidget(new QLabel(lexbench(isJE() ? "Output JE Dictionary for Register:" : "Output EJ Dictionary for Register:"), pane));
    auto* target = new QHBoxLayout;
    outputDic_ = new QLineEdit(pane);
    outputDic_->setReadOnly(true);
    specfyOutputDic_ = new QPushButton(lexbench("Choose..."), pane);
    specfyOutputUserDic_ = new QPushButton(lexbench("User Dictionaries..."), pane);
    target->addWidget(outputDic_, 1);
    target->addWidget(specfyOutputDic_);
    target->addWidget(specfyOutputUserDic_);
    layout->addLayout(target);
    registerMethod_ = new QButtonGroup(pane);
    auto* methods = new QHBoxLayout;
    // Id 0 adds and id 1 replaces; execRegister tests for 1.
    const char* const names[] = {"Add to Dictionary", "Replace Dictionary"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(lexbench(names[i]), pane);
        registerMethod_->addButton(button, i);
        methods->addWidget(button);
    }
    methods->addStretch(1);
    registerMethod_->button(0)->setChecked(true);
    layout->addLayout(methods);
    auto* run = new QHBoxLayout;
    registerSpin_ = new QProgressBar(pane);
    registerSpin_->setRange(0, 0);
    registerSpin_->setMaximumWidth(120);
    registerMessage_ = new QLabel(lexbench("Register Progress Message"), pane);
    registerRun_ = new QPushButton(lexbench("Register"), pane);
    run->addWidget(registerSpin_);
    run->addWidget(registerMessage_, 1);
    run->addWidget(registerRun_);
    layout->addLayout(run);
    registerSpin_->hide();
    registerMessage_->hide();
    for (QPushButton* b : {addInput_, removePath_, specfyOutputDic_, specfyOutputUserDic_, registerRun_}) b->setAutoDefault(false);
    connect(addInput_, &QPushButton::clicked, this, [this] { addInputDic(); });
    connect(removePath_, &QPushButton::clicked, this, [this] { removeInputDic(); });
    connect(specfyOutputDic_, &QPushButton::clicked, this, [this] { specfyOutputDic(); });
    connect(specfyOutputUserDic_, &QPushButton::clicked, this, [this] { specfyOutputUserDic(); });
    connect(registerRun_, &QPushButton::clicked, this, [this] { execRegister(); });
    return pane;
}

QWidget* TRLexbenchWindowController::makeConverterPane() {
    auto* pane = new QWidget(panes_);
    auto* layout = new QVBoxLayout(pane);
    convertType_ = new QComboBox(pane);
    // The item's index is the direction throughout: 0 reads an "opt" source and writes "dic", 1
    // the reverse.
    convertType_->addItems({lexbench("Convert EJ Source to JE"), lexbench("Convert JE Source to EJ")});
    layout->addWidget(convertType_);
    convertTitle_ = new QLabel(pane);
    layout->addWidget(convertTitle_);
    auto* row = new QHBoxLayout;
    inputSrc_ = new QLineEdit(pane);
    inputSrc_->setReadOnly(true);
    specifyInputSrc_ = new QPushButton(lexbench("Choose..."), pane);
    row->addWidget(inputSrc_, 1);
    row->addWidget(specifyInputSrc_);
    layout->addLayout(row);
    layout->addStretch(1);
    auto* run = new QHBoxLayout;
    convertSpin_ = new QProgressBar(pane);
    convertSpin_->setRange(0, 0);
    convertSpin_->setMaximumWidth(120);
    convertMessage_ = new QLabel(lexbench("Convert Progress Message"), pane);
    convertRun_ = new QPushButton(lexbench("Convert..."), pane);
    run->addWidget(convertSpin_);
    run->addWidget(convertMessage_, 1);
    run->addWidget(convertRun_);
    layout->addLayout(run);
    convertSpin_->hide();
    convertMessage_->hide();
    for (QPushButton* b : {specifyInputSrc_, convertRun_}) b->setAutoDefault(false);
    // The Japanese-to-English edition starts from its own sources.
    changeConvertType(isJE() ? 1 : 0);
    connect(convertType_, &QComboBox::activated, this, [this](int item) { changeConvertType(item); });
    connect(specifyInputSrc_, &QPushButton::clicked, this, [this] { specifyInputSrc(); });
    connect(convertRun_, &QPushButton::clicked, this, [this] { execConvert(); });
    return pane;
}

// Builds the panel once; openResultAlert fills it anew for each run. It is modal to the
// application, so no new run can be started while a result is shown.
void TRLexbenchWindowController::makeResultPanel() {
    resultPanel_ = new QDialog(this);
    resultPanel_->setObjectName(QStringLiteral("TRLexbenchResult"));
    resultPanel_->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(resultPanel_);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(resultPanel_);
    const QIcon appIcon = QApplication::windowIcon();
    icon->setPixmap((appIcon.isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation) : appIcon).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    resultTitle_ = new QLabel(resultPanel_);
    QFont bold = resultTitle_->font();
    bold.setBold(true);
    resultTitle_->setFont(bold);
    resultMessage_ = new QLabel(resultPanel_);
    resultMessage_->setWordWrap(true);
    texts->addWidget(resultTitle_);
    texts->addWidget(resultMessage_, 1);
    top->addWidget(icon);
    top->addLayout(texts, 1);
    layout->addLayout(top);
    resultLog_ = new QPlainTextEdit(resultPanel_);
    resultLog_->setReadOnly(true);
    QFont small = resultLog_->font();
    small.setPointSize(10);
    resultLog_->setFont(small);
    layout->addWidget(resultLog_, 1);
    auto* buttons = new QHBoxLayout;
    resultLogButton_ = new QPushButton(lexbench("Open Log"), resultPanel_);
    resultLogButton_->setAutoDefault(false);
    auto* ok = new QPushButton(lexbench("OK"), resultPanel_);
    ok->setDefault(true);
    buttons->addWidget(resultLogButton_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    resultLog_->hide();
    connect(resultLogButton_, &QPushButton::clicked, this, [this] { toggleResultLog(); });
    connect(ok, &QPushButton::clicked, this, [this] { closeResultAlert(); });
}

void TRLexbenchWindowController::openResultAlert(const QString& title, const QString& message,
                                                 const std::optional<QString>& log) {
    // Shows the outcome of a registration or conversion and returns only when the panel is closed.
    // The log is given in three ways: nullopt for none, an empty text for a log with nothing in
    // it, else its contents.
    resultTitle_->setText(title);
    resultMessage_->setText(message);
    resultLog_->setPlainText(!log ? lexbench("Invalid Log Infomation")
                                  : log->isEmpty() ? lexbench("Non Log Infomation") : *log);
    // Opened as it was last left: centred at the small height, the log below it when shown.
    resultPanel_->resize(480, kResultHeight);
    // The panel is centred on this window if that is visible, else on the primary screen.
    const QRect area = (isVisible() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QRect on = isVisible() ? geometry() : area;
    // 240 is half the width of 480. With the centre at (1000, 500) the top left is (760, 500 - 74)
    // = (760, 426). The small height is used even when the log is shown, so the log extends
    // downwards.
    resultPanel_->move(on.center().x() - 240, on.center().y() - kResultHeight / 2);
    resultLog_->setVisible(resultLogShown_);
    resultLogButton_->setText(lexbench(resultLogShown_ ? "Close Log" : "Open Log"));
    if (resultLogShown_) resultPanel_->resize(480, kResultHeightWithLog);
    resultPanel_->exec();
}

void TRLexbenchWindowController::closeResultAlert() { resultPanel_->done(0); }

void TRLexbenchWindowController::toggleResultLog() {
    // The choice outlasts the panel: the next result opens with the log shown or hidden as it was
    // left.
    resultLogShown_ = !resultLogShown_;
    const QPoint topLeft = resultPanel_->pos();
    resultLog_->setVisible(resultLogShown_);
    resultLogButton_->setText(lexbench(resultLogShown_ ? "Close Log" : "Open Log"));
    resultPanel_->resize(resultPanel_->width(), resultLogShown_ ? kResultHeightWithLog : kResultHeight);
    resultPanel_->move(topLeft);  // the top edge stays
}

QAction* TRLexbenchWindowController::toolbarItem(const QString& identifier) const {
    for (QAction* a : toolbar_->actions())
        if (a->objectName() == identifier) return a;
    return nullptr;
}

void TRLexbenchWindowController::changeToolbarSelection(const QString& identifier) {
    for (int i = 0; i < 4; ++i) {
        // An identifier that matches no pane changes nothing.
        if (*kPanes[i] != identifier) continue;
        panes_->setCurrentIndex(i);
        // A checkable action flips its own mark when clicked. Setting the marks of all actions
        // here keeps the current pane's one on when it is clicked again, and leaves one mark in
        // all.
        for (QAction* a : toolbar_->actions()) a->setChecked(a->objectName() == identifier);
    }
}

QString TRLexbenchWindowController::selectedPaneIdentifier() const {
    const int i = panes_->currentIndex();
    return i >= 0 && i < 4 ? *kPanes[i] : kBrowser;
}

void TRLexbenchWindowController::specifyInputDic() {
    const QString context = QStringLiteral("specifyInputDic");
    QFileDialog panel(this, QString(), panelFolder(context, userFolder()));
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setFileMode(QFileDialog::ExistingFile);
    const QString ext = isJE() ? QStringLiteral("jdc") : QStringLiteral("udc");
    panel.setNameFilter(QStringLiteral("*.%1 *.%2").arg(ext.toLower(), ext.toUpper()));
    const bool chosen = panel.exec() == QDialog::Accepted && !panel.selectedFiles().isEmpty();
    keepPanelFolder(context, panel);
    if (chosen) setInputDicPathForSrcExport(panel.selectedFiles().first());
    updateExecButtonsStatus();
}

// Offers the dictionaries loaded by updateUserDicInfo. The answer is empty when the choice is
// cancelled, and the callers then leave their present path alone.
QString TRLexbenchWindowController::chooseUserDic() {
    std::vector<TRSelectUserDicWinController::Entry> entries;
    for (const UserDic& d : userDics_) entries.push_back({d.desc, d.path});
    selectUserDic_->setUserDicInfos(entries);
    return selectUserDic_->run() == 1 ? selectUserDic_->selectedDicPath() : QString();
}

void TRLexbenchWindowController::specifyInputUserDic() {
    const QString path = chooseUserDic();
    if (!path.isEmpty()) setInputDicPathForSrcExport(path);
    updateExecButtonsStatus();
}

// ---- Register ----

void TRLexbenchWindowController::addInputDic() {
    const QString context = QStringLiteral("addInputDic");
    QFileDialog panel(this, QString(), panelFolder(context, QDir::homePath()));
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setFileMode(QFileDialog::ExistingFiles);
    panel.setNameFilter(isJE() ? QStringLiteral("*.csv *.CSV *.tsv *.TSV *.txt *.dic *.DIC")
                               : QStringLiteral("*.csv *.CSV *.tsv *.TSV *.txt *.opt *.OPT"));
    const bool chosen = panel.exec() == QDialog::Accepted;
    keepPanelFolder(context, panel);
    if (chosen) addInputFiles(panel.selectedFiles());
    updateExecButtonsStatus();
}

void TRLexbenchWindowController::addInputFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        // Paths are compared as text. A duplicate is reported and passed over, and the rest of the
        // selection is still added.
        if (inputDics_.contains(path)) {
            wb::Alert refused;
            refused.message = lexbench("Same file exists in input file list.");
            refused.informativeText = withName("You can not add %@ because it exists in input file list.", QFileInfo(path).fileName());
            refused.window = this;
            wb::showAlert(refused);
            continue;
        }
        inputDics_ << path;
    }
    fillInputTable();
    updateExecButtonsStatus();
}

void TRLexbenchWindowController::fillInputTable() {
    inputModel_->removeRows(0, inputModel_->rowCount());
    for (const QString& path : inputDics_)
        inputModel_->appendRow({new QStandardItem(QFileInfo(path).fileName()), new QStandardItem(QDir::toNativeSeparators(path))});
    inputTable_->resizeColumnToContents(0);
}

void TRLexbenchWindowController::removeInputDic() {
    QList<int> rows;
    for (const QModelIndex& i : inputTable_->selectionModel()->selectedRows()) rows << i.row();
    // Removed from the highest row down, so that the remaining numbers stay right: with rows 1 and
    // 3, removing 1 first would shift row 3 to 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        if (row >= 0 && row < inputDics_.size()) inputDics_.removeAt(row);
    fillInputTable();
    updateExecButtonsStatus();
}

void TRLexbenchWindowController::specfyOutputDic() {
    const QString context = QStringLiteral("specfyOutputDic");
    QFileDialog panel(this, QString(), panelFolder(context, userFolder()));
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setFileMode(QFileDialog::ExistingFile);
    const QString ext = isJE() ? QStringLiteral("jdc") : QStringLiteral("udc");
    panel.setNameFilter(QStringLiteral("*.%1 *.%2").arg(ext, ext.toUpper()));
    const bool chosen = panel.exec() == QDialog::Accepted && !panel.selectedFiles().isEmpty();
    keepPanelFolder(context, panel);
    if (chosen) setOutputDicPathForRegister(panel.selectedFiles().first());
    updateExecButtonsStatus();
}

void TRLexbenchWindowController::specfyOutputUserDic() {
    const QString path = chooseUserDic();
    if (!path.isEmpty()) setOutputDicPathForRegister(path);
    updateExecButtonsStatus();
}

void TRLexbenchWindowController::setOutputDicPathForRegister(const QString& path) {
    outputDicPath_ = path;
    outputDic_->setText(QDir::toNativeSeparators(path));
    updateExecButtonsStatus();
}

// Decides how a file is read. The extensions tsv, csv, opt and dic settle it in either case of
// letters; for others the content is searched.
int TRLexbenchWindowController::sourceTypeOf(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("tsv")) return EGDicConst::TSV;
    if (ext == QLatin1String("csv")) return EGDicConst::CSV;
    if (ext == QLatin1String("opt") || ext == QLatin1String("dic")) return EGDicConst::FORMAL;
    QFile file(path);
    // An unreadable file counts as tab-separated; the caller has already asked about it.
    if (!file.open(QIODevice::ReadOnly)) return EGDicConst::TSV;
    const QByteArray text = file.readAll();
    const qsizetype comma = text.indexOf(',');
    const qsizetype tab = text.indexOf('\t');
    // The separator that comes first in the file wins. In "dog,noun" followed by a tab the comma
    // is at 3 and the tab at 8, so it is CSV. A file with neither is read as TSV.
    return comma >= 0 && (tab < 0 || comma < tab) ? EGDicConst::CSV : EGDicConst::TSV;
}

// Collects the files, opens the target and hands the work to the thread. False means that no run
// was started; true says nothing about success, which finishRegister reports.
bool TRLexbenchWindowController::execRegister() {
    if (job_ || inputDics_.isEmpty() || outputDicPath_.isEmpty()) return false;
    auto job = std::make_shared<Job>();
    job->replace = registerMethod_->checkedId() == 1;
    job->spin = registerSpin_;
    job->message = registerMessage_;
    // Held from before the dictionary is opened until finishRegister has closed it. On an early
    // return it is released together with the job.
    job->saver = std::make_unique<DicNameSaver>(TRDicManager::currentDicManager());
    // The files to read: one that is not Shift-JIS is skipped unless the user says otherwise.
    for (int k = 0; k < inputDics_.size(); ++k) {
        const QString& path = inputDics_[k];
        // Marks the file in the table, so that the question below can be matched to its row.
        inputTable_->selectRow(k);
        QFile file(path);
        const bool read = file.open(QIODevice::ReadOnly);
        const QByteArray bytes = read ? file.readAll() : QByteArray();
        // A file that cannot be read is treated like one that does not decode as code page 932:
        // the user decides about both.
        if (!read || !wb::text::decodeCp932(std::string_view(bytes.constData(), size_t(bytes.size())))) {
            wb::Alert question;
            question.message = lexbench("%d may not be ShiftJIS").replace(QStringLiteral("%d"), QFileInfo(path).fileName());
            question.informativeText = lexbench("Register Encoding Message");
            question.buttons = {lexbench("Skip"), lexbench("Register")};
            question.window = this;
            // 0 is the first button, Skip. The other one registers the file in spite of the doubt.
            if (wb::showAlert(question) == 0) continue;
        }
        job->inputs.emplace_back(QFile::encodeName(path).toStdString(), EGDicConst::DIC_SRCFILE_TYPE(sourceTypeOf(path)));
    }
    inputTable_->selectRow(0);
    // Every file skipped: nothing to register (a replacement would only empty the dictionary).
    if (job->inputs.empty()) return false;
    // Reports the failure and answers false, so that both places can end with one return
    // statement.
    auto openFailed = [this] {
        wb::Alert failed;
        failed.message = lexbench("Register Error Title");
        failed.informativeText = lexbench("Open Dictionary Error Message");
        failed.window = this;
        wb::showAlert(failed);
        refreshAfterJob();
        return false;
    };
    if (!controller_->open(outputDicPath_, 1, &job->dic)) {
        controller_->close(&job->dic);
        return openFailed();
    }
    EGDic* into = &job->dic;
    if (job->replace) {
        // A replacement is compiled into a new dictionary first; the old one is left alone
        // until the whole run has succeeded.
        job->freshFolder = std::make_unique<QTemporaryDir>();
        // The folder is tested first, and the open is not tried without it. On failure both
        // dictionaries are closed, as the target is open by now.
        if (!job->freshFolder->isValid() ||
            !controller_->open(job->freshFolder->filePath(QStringLiteral("replacement")), 0, &job->fresh)) {
            controller_->close(&job->fresh);
            controller_->close(&job->dic);
            return openFailed();
        }
        // The new dictionary has no description of its own yet, so it is given the old one's.
        job->fresh.set_desc(job->dic.get_desc());
        into = &job->fresh;
    }
    // Without a log file the run goes on, and the result panel says that there is no log. The log
    // is set on the dictionary that does the compiling, which is the new one for a replacement.
    job->log = makeLogFile();
    if (job->log) into->set_logfile(QFile::encodeName(job->log->fileName()).toStdString());
    // Runs on the worker and touches nothing but the job. A stop ends the loop, while a file that
    // fails does not: the next files are still compiled, and the first failure code is the one
    // kept. Results of 0, -5 and -7 leave -5.
    job->work = [](Job& j) {
        EGDic& dic = j.replace ? j.fresh : j.dic;
        for (const auto& [path, type] : j.inputs) {
            DicProcInfo_t info{};
            const int rc = dic.compile(path, registerStopFunc, info, type);
            if (rc == -11) {
                j.stopped = true;
                break;
            }
            if (rc < 0 && j.failure == 0) j.failure = rc;
            j.info.headwords += info.headwords;
            j.info.translations += info.translations;
            j.info.errors += info.errors;
            j.info.warnings += info.warnings;
            j.info.linesDone += info.linesDone;
            j.info.linesTotal += info.linesTotal;
        }
        // The old records are given up only here, after every file has gone through without a stop
        // or a failure.
        if (j.replace && !j.stopped && j.failure == 0) j.replaceResult = j.dic.takeRecordsOf(j.fresh);
    };
    startJob(job, &TRLexbenchWindowController::finishRegister);
    return true;
}

void TRLexbenchWindowController::finishRegister(Job& job) {
    // The totals are counted anew and read before the dictionary is closed. For a replacement this
    // is the target after the takeover, not the temporary dictionary.
    job.dic.count();
    const int words = job.dic.wordnum();
    const int translations = job.dic.yakunum();
    controller_->close(&job.fresh);
    controller_->close(&job.dic);
    // The folder is deleted after the dictionary in it has been closed.
    job.freshFolder.reset();
    QString title, message;
    const DicProcInfo_t& info = job.info;
    if (job.stopped) {
        title = lexbench("Register Stop Title");
        message = lexbench("Register Stop Message");
    } else {
        title = lexbench("Register End Title");
        message = info.errors > 0 || info.warnings > 0 ? filled(lexbench("Error and Warning Format"), {info.errors, info.warnings})
                                                       : lexbench("Register Success Message");
    }
    // A file that could not be read or stored is not reported as registered.
    if (job.failure != 0) message += u'\n' + filled(lexbench("Register Failure Format"), {job.failure});
    // A replacement taken over only after a whole run: otherwise the dictionary is as it was.
    if (job.replace && (job.stopped || job.failure != 0 || job.replaceResult != 0))
        message += u'\n' + filled(lexbench("Register Not Replaced Message"), {job.failure ? job.failure : job.replaceResult});
    // Added in every case, so a stopped or failed run also shows what the dictionary holds now.
    message += u'\n' + filled(lexbench("Registered Dic Info Format"), {words, translations});
    const std::optional<QString> log = takeLog(job.log);
    // Released before the panel opens, so it is not held while the user reads the result.
    job.saver.reset();
    openResultAlert(title, message, log);
    refreshAfterJob();
}

// Reloads the dictionaries after a registration. The choice is kept by its position, read before
// clear() loses it and checked against the new length. The names are added in the order of
// userDics_, because selectedDic uses the popup's index there.
void TRLexbenchWindowController::refreshAfterJob() {
    const int keep = dicNamePopup_->currentIndex();
    updateUserDicInfo();
    dicNamePopup_->clear();
    for (const UserDic& d : userDics_) dicNamePopup_->addItem(d.desc);
    if (keep >= 0 && keep < dicNamePopup_->count()) dicNamePopup_->setCurrentIndex(keep);
    rebuildDisplayRecords();
}

// ---- Converter ----

void TRLexbenchWindowController::changeConvertType(int item) {
    // Setting the index from code does not emit activated, so this does not call itself.
    if (convertType_->currentIndex() != item) convertType_->setCurrentIndex(item);
    convertTitle_->setText(lexbench(item == 0 ? "Input EJ Src for Register:" : "Input JE Src for Register:"));
    if (inputSrcPath_.isEmpty()) return;
    const QString wanted = item == 0 ? QStringLiteral("opt") : QStringLiteral("dic");
    // A source already chosen is kept if it suits the new direction: "opt" for item 0, "dic" for
    // item 1. Otherwise the user is told and the path is cleared, which also disables Convert.
    if (QFileInfo(inputSrcPath_).suffix().toLower() == wanted) return;
    wb::Alert again;
    again.message = lexbench("Input Source set again.");
    again.informativeText = lexbench(item == 0 ? "Not EJ Source Message" : "Not JE Source Message");
    again.window = this;
    wb::showAlert(again);
    setInputSrcPathForConvert(QString());
}

void TRLexbenchWindowController::specifyInputSrc() {
    const QString context = QStringLiteral("specifyInputSrc");
    QFileDialog panel(this, QString(), panelFolder(context, QDir::homePath()));
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setFileMode(QFileDialog::ExistingFile);
    panel.setNameFilter(convertType_->currentIndex() == 0 ? QStringLiteral("*.opt *.OPT") : QStringLiteral("*.dic *.DIC"));
    const bool chosen = panel.exec() == QDialog::Accepted && !panel.selectedFiles().isEmpty();
    keepPanelFolder(context, panel);
    if (chosen) setInputSrcPathForConvert(panel.selectedFiles().first());
    updateExecButtonsStatus();
}

void TRLexbenchWindowController::setInputSrcPathForConvert(const QString& path) {
    inputSrcPath_ = path;
    inputSrc_->setText(QDir::toNativeSeparators(path));
    updateExecButtonsStatus();
}

void TRLexbenchWindowController::execConvert() {
    if (job_ || inputSrcPath_.isEmpty()) return;
    const QString context = QStringLiteral("execConvert");
    const QString ext = convertType_->currentIndex() == 0 ? QStringLiteral("dic") : QStringLiteral("opt");
    QFileDialog panel(this, QString(), panelFolder(context, QDir::homePath()));
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    // Proposes the source's name with the other extension. completeBaseName cuts at the last dot
    // only, so "words.v2.opt" becomes "words.v2.dic".
    panel.selectFile(QFileInfo(inputSrcPath_).completeBaseName() + u'.' + ext);
    const bool chosen = panel.exec() == QDialog::Accepted && !panel.selectedFiles().isEmpty();
    keepPanelFolder(context, panel);
    if (chosen) convertSourceTo(panel.selectedFiles().first());
    updateExecButtonsStatus();
}

// Starts the conversion without asking anything, which makes it usable apart from the panel in
// execConvert. False means that a job is running or a path is missing.
bool TRLexbenchWindowController::convertSourceTo(const QString& target) {
    if (job_ || inputSrcPath_.isEmpty() || target.isEmpty()) return false;
    auto job = std::make_shared<Job>();
    job->toJE = convertType_->currentIndex() == 0;
    job->source = inputSrcPath_.toStdString();
    job->target = target.toStdString();
    job->spin = convertSpin_;
    job->message = convertMessage_;
    job->log = makeLogFile();
    // An empty name is passed on when there is no log file. The lambda takes a copy, so the worker
    // does not touch the QTemporaryFile.
    const std::string log = job->log ? job->log->fileName().toStdString() : std::string();
    job->work = [log](Job& j) {
        // Both converters take the same arguments, so the direction only picks the function.
        const auto convert = j.toJE ? convert_dictionary_source_ej_to_je : convert_dictionary_source_je_to_ej;
        j.result = convert(j.source.c_str(), j.target.c_str(), log.c_str(), convertStopFunc, &j.entries, &j.errors, &j.warnings);
    };
    startJob(job, &TRLexbenchWindowController::finishConvert);
    return true;
}

void TRLexbenchWindowController::finishConvert(Job& job) {
    QString title, message;
    // -3001 is the result of a run stopped by the user; the number of entries is left out then. No
    // dictionary was opened, so the browser needs no refresh afterwards.
    if (job.result == -3001) {
        title = lexbench("Convert Stop Title");
        message = lexbench("Convert Stop Message");
    } else {
        title = lexbench("Convert End Title");
        message = job.errors > 0 || job.warnings > 0 ? filled(lexbench("Error and Warning Format"), {job.errors, job.warnings})
                                                     : lexbench("Convert Success Message");
        message += u'\n' + filled(lexbench("Convert Info Format"), {job.entries});
    }
    openResultAlert(title, message, takeLog(job.log));
}

void TRLexbenchWindowController::setInputDicPathForSrcExport(const QString& path) {
    inputDicPathForSrcExport_ = path;
    inputSrcDic_->setText(QDir::toNativeSeparators(path));
    updateExecButtonsStatus();
}

// Each button needs its inputs and no running job. The pointers are tested because
// makeSrcExportPane calls this before the converter's button has been created.
void TRLexbenchWindowController::updateExecButtonsStatus() {
    if (registerRun_) registerRun_->setEnabled(!job_ && !inputDics_.isEmpty() && !outputDicPath_.isEmpty());
    if (removePath_) removePath_->setEnabled(!job_ && !inputDics_.isEmpty());
    if (srcExport_) srcExport_->setEnabled(!job_ && !inputDicPathForSrcExport_.isEmpty());
    if (convertRun_) convertRun_->setEnabled(!job_ && !inputSrcPath_.isEmpty());
}

// The extension of an export by the method's row.
static QString exportExtension(int row) {
    if (row == 1) return QStringLiteral("tsv");
    if (row == 2) return QStringLiteral("csv");
    // Also the answer for -1, which a button group gives when nothing is checked.
    return isJE() ? QStringLiteral("dic") : QStringLiteral("opt");
}

void TRLexbenchWindowController::execSrcExport() {
    if (job_ || inputDicPathForSrcExport_.isEmpty()) return;
    const QString context = QStringLiteral("execSrcExport");
    const QString ext = exportExtension(exportMethod_->checkedId());
    QFileDialog panel(this, QString(), panelFolder(context, QDir::homePath()));
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.selectFile(QFileInfo(inputDicPathForSrcExport_).completeBaseName() + u'.' + ext);
    const bool chosen = panel.exec() == QDialog::Accepted && !panel.selectedFiles().isEmpty();
    keepPanelFolder(context, panel);
    if (chosen) exportSourceTo(panel.selectedFiles().first());
    updateExecButtonsStatus();
}

// Settles the file's name with the user and then starts the export. False means that nothing was
// started, be it a missing path, a cancelled question or a dictionary that does not open.
bool TRLexbenchWindowController::exportSourceTo(QString target) {
    if (job_ || inputDicPathForSrcExport_.isEmpty() || target.isEmpty()) return false;
    // checkedId is -1 with no button checked; that counts as the first method, as it does in
    // exportExtension.
    const int row = std::max(0, exportMethod_->checkedId());
    const QString ext = exportExtension(row);
    const QFileInfo chosen(target);
    const QString suffix = chosen.suffix();
    // The letters' case is ignored, so "words.TSV" passes as "tsv" and is not questioned.
    if (suffix.isEmpty() || suffix.toLower() != ext) {
        wb::Alert question;
        question.message = lexbench("SrcExport file extension title");
        if (suffix.isEmpty()) {
            question.informativeText = withName("The exported file has no file extension, so will you append %@ extension?", ext);
            question.buttons = {withName("Append %@ extension", ext), lexbench("Use now file name")};
        } else {
            question.informativeText =
                lexbench("The exported file does not have %@ file extension, so will you change to %@ extension?")
                    .replace(QStringLiteral("%@"), ext);
            question.buttons = {withName("Change to %@ extension", ext), lexbench("Use now file extension")};
        }
        question.window = this;
        if (wb::showAlert(question) == 0) {
            // Cuts the suffix and its dot: for "words.txt" and "tsv", 9 - 3 - 1 leaves the 5
            // letters "words", and the name becomes "words.tsv". A name without a suffix is only
            // extended.
            const QString base = suffix.isEmpty() ? target : target.left(target.size() - suffix.size() - 1);
            const QString changed = base + u'.' + ext;
            // The save panel asked about the name chosen, not about this one: another file of
            // this name is not written over unasked.
            if (QFileInfo::exists(changed)) {
                wb::Alert replace;
                replace.message = withName("SrcExport Replace Message", QFileInfo(changed).fileName());
                replace.buttons = {lexbench("Replace"), lexbench("Cancel")};
                replace.window = this;
                // Anything but the first button gives up the export. The dictionary is opened
                // after the questions, so there is nothing to close here.
                if (wb::showAlert(replace) != 0) return false;
            }
            target = changed;
        }
    }

    auto job = std::make_shared<Job>();
    if (!controller_->open(inputDicPathForSrcExport_, 2, &job->dic)) {
        controller_->close(&job->dic);
        wb::Alert failed;
        failed.message = lexbench("SrcExport can not be executed");
        failed.informativeText = lexbench("Open Dictionary Error Message");
        failed.window = this;
        wb::showAlert(failed);
        return false;
    }
    job->target = QFile::encodeName(target).toStdString();
    // The button's id is taken as the engine's type without a table between them, which is why the
    // order of the buttons matters.
    job->type = EGDicConst::DIC_SRCFILE_TYPE(row);
    job->spin = exportSpin_;
    job->message = exportMessage_;
    job->work = [](Job& j) { j.result = j.dic.decompile(j.target, srcOutStopFunc, j.info, j.type); };
    startJob(job, &TRLexbenchWindowController::finishSrcExport);
    return true;
}

void TRLexbenchWindowController::startJob(const std::shared_ptr<Job>& job, void (TRLexbenchWindowController::*done)(Job&)) {
    // Set before setJobRunning, which reads job_ to find the progress widgets and to disable the
    // buttons.
    job_ = job;
    job->owner = this;
    job->done = done;
    // Cleared before the thread exists. A stop left over from the last run would otherwise end
    // this one at once.
    gStopRequested = false;
    setJobRunning(true);
    // The dictionary's transfers recurse over its tree: a stack of their own, larger than a
    // default worker's. The thread is joined before its results are read.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 8u << 20 is 8,388,608 bytes, or 8 MiB.
    pthread_attr_setstacksize(&attributes, 8u << 20);
    // pthread_create passes a plain pointer, so the worker's share of the job travels in a heap
    // object. runJob takes it over; if no thread starts, it is deleted below.
    auto* held = new std::shared_ptr<Job>(job);
    const int rc = pthread_create(&job->thread, &attributes, &TRLexbenchWindowController::runJob, held);
    pthread_attr_destroy(&attributes);
    if (rc != 0) {
        // No thread: the job runs here.
        delete held;
        // The work is done before startJob returns, with the event loop standing still, so the
        // stop key has no effect. jobEnded then skips the join and finishes as usual.
        job->work(*job);
        job->joinable = false;
        jobEnded();
        return;
    }
    // Set after the thread has started, yet in time: jobEnded reads it from a queued call on the
    // main thread, which cannot run before this method has returned to the event loop.
    job->joinable = true;
}

// The thread's entry. The unique_ptr deletes the heap object at the end and with it the worker's
// share of the job.
void* TRLexbenchWindowController::runJob(void* held) {
    std::unique_ptr<std::shared_ptr<Job>> job(static_cast<std::shared_ptr<Job>*>(held));
    (*job)->work(**job);
    TRLexbenchWindowController* owner = (*job)->owner;
    // Queued, so jobEnded runs in the window's thread. A direct call would touch widgets from the
    // worker and make the thread join itself.
    QMetaObject::invokeMethod(owner, [owner] { owner->jobEnded(); }, Qt::QueuedConnection);
    return nullptr;
}

void TRLexbenchWindowController::jobEnded() {
    // job_ is emptied before the finish method runs, so the dialogs it opens and the buttons it
    // updates find no running job. The local pointer keeps the job alive until that method has
    // returned.
    const std::shared_ptr<Job> ended = std::move(job_);
    job_.reset();
    if (!ended) return;
    if (ended->joinable) pthread_join(ended->thread, nullptr);
    // job_ is empty by now, so the ended job is passed in to have its progress bar and message
    // hidden.
    setJobRunning(false, ended.get());
    (this->*(ended->done))(*ended);
}

// Tells three outcomes apart: -11 is a stop by the user, another negative result a failure shown
// as a warning, and the rest a finished export, with the error counts if there were any. The
// dictionary is closed after the alert.
void TRLexbenchWindowController::finishSrcExport(Job& ended) {
    Job* job = &ended;
    wb::Alert result;
    result.window = this;
    result.style = wb::Alert::Style::Informational;
    const DicProcInfo_t& info = job->info;
    if (job->result == -11) {
        result.message = lexbench("SrcExport Stop Title");
        result.informativeText = lexbench("SrcExport Stop Message");
    } else if (job->result < 0) {
        // A failed export is not reported as done.
        result.style = wb::Alert::Style::Warning;
        result.message = lexbench("SrcExport can not be executed");
        result.informativeText = filled(lexbench("SrcExport Error Message"), {job->result});
    } else {
        result.message = lexbench("SrcExport End Title");
        const QString outcome = info.errors < 1 && info.warnings < 1
                                    ? lexbench("SrcExport Success Message")
                                    : filled(lexbench("Error and Warning Format"), {info.errors, info.warnings});
        result.informativeText =
            outcome + u'\n' + filled(lexbench("SrcExport Info Format"), {info.headwords, info.translations});
    }
    wb::showAlert(result);
    controller_->close(&job->dic);
}

void TRLexbenchWindowController::setJobRunning(bool running, Job* job) {
    // No other dictionary call of the window runs while the worker has the dictionary.
    toolbar_->setEnabled(!running);
    // Disabling the stacked panes disables the widgets in them; they come back with their own
    // states, which updateExecButtonsStatus sets for the new situation.
    panes_->setEnabled(!running);
    if (!job) job = job_.get();
    if (job && job->spin) job->spin->setVisible(running);
    if (job && job->message) job->message->setVisible(running);
    updateExecButtonsStatus();
}

void TRLexbenchWindowController::stopJob() {
    // Only raises the flag. The work ends when the engine next asks the stop callback, and the
    // usual way through jobEnded follows.
    if (job_) gStopRequested = true;
}

void TRLexbenchWindowController::keyPressEvent(QKeyEvent* event) {
    // On macOS Qt reports the Command key as ControlModifier, so this is Command-period there.
    // Without a job the keys go to QDialog, where Escape calls reject.
    if (job_ && (event->key() == Qt::Key_Escape ||
                 (event->key() == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier)))) {
        stopJob();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TRLexbenchWindowController::closeEvent(QCloseEvent* event) {
    // The window stays until its job has ended.
    if (job_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TRLexbenchWindowController::reject() {
    // QDialog handles Escape through reject and not through closeEvent, so the running job has to
    // be tested here too.
    if (job_) return;
    QDialog::reject();
}

void TRLexbenchWindowController::showWindow() {
    // Lives until exec returns, so it covers the whole time the window is open.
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
    // Clearing emits textChanged, and so rebuilds the rows, only if there was a text. The call
    // after it covers a field that was empty already.
    searchField_->clear();
    rebuildDisplayRecords();
}

void TRLexbenchWindowController::closeWindow() {
    if (!job_) done(0);
}

// Reads every listing line of the folder's user dictionaries into userDics_. Pointers from
// selectedDic and selectedRecord are invalid afterwards. The popup is not touched here, and its
// items must stand in the same order as userDics_.
void TRLexbenchWindowController::updateUserDicInfo() {
    // The table points into userDics_, so it has to let go before the list is cleared.
    model_->setRecords(nullptr, nullptr, -1, Qt::AscendingOrder);
    userDics_.clear();
    const QString folder = userFolder();
    for (const QString& path : controller_->dicNameArrayInDirectory(folder)) {
        EGDic dic;
        if (!controller_->open(path, 2, &dic)) {
            controller_->close(&dic);
            continue;
        }
        // Other kinds of dictionary in the folder are left out; they are still closed at the end
        // of the loop.
        if (dic.object() && dic.object()->dickind() == 2) {
            UserDic entry;
            entry.path = path;
            entry.desc = controller_->userDicDescAtPath(path);
            // A dictionary without a description is listed by its file name, the part after the
            // last slash.
            if (entry.desc.isEmpty()) entry.desc = path.section(u'/', -1);
            dic.count();
            // The max keeps a negative count from turning into a huge size_t.
            entry.records.reserve(size_t(std::max(0, dic.yakunum())));
            forEachListingLine(dic, [&](int i, std::string_view line) {
                Record& r = entry.records.emplace_back();
                // Counts the listing lines from 1, so a line that could not be read leaves a gap
                // in the numbers.
                r.number = i + 1;
                const QString decoded = sjis2unicode(line.data(), qsizetype(line.size()));
                // Three tabs make exactly four fields. A line with another count keeps its place
                // and number but its fields stay empty.
                if (decoded.count(u'\t') == 3) {
                    QString* fields[] = {&r.midashi, &r.hinshi, &r.yakugo, &r.yakuID};
                    qsizetype from = 0;
                    for (QString* field : fields) {
                        // Each field runs to the next tab. In "dog", "noun", "inu", "12" joined by
                        // tabs the tabs are at 3, 8 and 12, so the fields begin at 0, 4, 9 and 13;
                        // the last finds no tab and ends at the text's length, 15.
                        qsizetype tab = decoded.indexOf(u'\t', from);
                        if (tab < 0) tab = decoded.size();
                        *field = decoded.mid(from, tab - from);
                        from = tab + 1;
                    }
                    r.fourFields = true;
                }
                return true;
            });
            entry.displayed.resize(entry.records.size());
            // Numbers the places 0, 1, 2 and so on: with no search, each record is shown.
            std::iota(entry.displayed.begin(), entry.displayed.end(), 0);
            userDics_.push_back(std::move(entry));
        }
        controller_->close(&dic);
    }
}

void TRLexbenchWindowController::rebuildDisplayRecords() {
    const QString search = searchField_->text();
    // The table is emptied before the lists it was given are changed.
    model_->setRecords(nullptr, nullptr, -1, Qt::AscendingOrder);
    // The search is applied to every dictionary, not just the chosen one, so changeUserDic only
    // has to show a list that is ready.
    for (UserDic& d : userDics_) {
        d.displayed.clear();
        for (size_t i = 0; i < d.records.size(); ++i) {
            const Record& r = d.records[i];
            // Matches the beginning of the headword or the translation, ignoring case: "do" finds
            // "Dog" but not "undo". An empty search matches all.
            if (search.isEmpty() || r.midashi.startsWith(search, Qt::CaseInsensitive) ||
                r.yakugo.startsWith(search, Qt::CaseInsensitive))
                d.displayed.push_back(int(i));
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
    // The table's sort applies to the new rows too.
    const int column = table_->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = table_->horizontalHeader()->sortIndicatorOrder();
    const UserDic* d = selectedDic();
    model_->setRecords(d ? &d->records : nullptr, d ? &d->displayed : nullptr, column, order);
    // Fitted to the whole dictionary: a search keeps the widths, so that the columns neither
    // jump nor are measured again at each keystroke.
    if (searchField_->text().isEmpty()) table_->resizeColumnsToContents();
    // The reset in setRecords has dropped the selection, so Edit and Delete must be brought in
    // line with it.
    updateButtons();
}

void TRLexbenchWindowController::updateRecordCountText() {
    const UserDic* d = selectedDic();
    // The number of rows shown, which during a search is less than the dictionary holds if some
    // records do not match.
    count_->setText(lexbench("RecordCount:%d").replace(QStringLiteral("%d"), QString::number(d ? d->displayed.size() : 0)));
}

void TRLexbenchWindowController::updateButtons() {
    const bool any = !userDics_.empty();
    const bool chosen = selectedRecord() != nullptr;
    edit_->setEnabled(any && chosen);
    delete_->setEnabled(any && chosen);
}

// The popup's index is the place in userDics_; an empty popup has index -1 and gives null. The
// pointer holds until the next updateUserDicInfo.
const TRLexbenchWindowController::UserDic* TRLexbenchWindowController::selectedDic() const {
    const int i = dicNamePopup_->currentIndex();
    return i >= 0 && size_t(i) < userDics_.size() ? &userDics_[size_t(i)] : nullptr;
}

const TRLexbenchWindowController::Record* TRLexbenchWindowController::selectedRecord() const {
    const UserDic* d = selectedDic();
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (!d || rows.isEmpty()) return nullptr;
    // Goes from the row to the record's place. With three records sorted downwards by number, row
    // 0 shows place 2.
    const int i = model_->index(rows.first().row(), 0).data(Qt::UserRole).toInt();
    return i >= 0 && size_t(i) < d->records.size() ? &d->records[size_t(i)] : nullptr;
}

void TRLexbenchWindowController::registerWord() { openDicRegWindowWithWord(QString(), 0); }

void TRLexbenchWindowController::editEntryWord() {
    const Record* r = selectedRecord();
    if (!r) return;
    // The names come as one comma-separated text, and the position of the record's part of speech
    // in it is the number the dialog takes. A name not found gives -1, which is raised to 0.
    const QStringList names =
        wb::localizedString(QStringLiteral("Product"), QStringLiteral("Hinshi Array")).split(u',');
    // The Japanese-to-English dialog opens on its first part of speech.
    openDicRegWindowWithWord(r->midashi, isJE() ? 0 : int(std::max<qsizetype>(0, names.indexOf(r->hinshi))));
}

void TRLexbenchWindowController::openDicRegWindowWithWord(const QString& word, int hinshi) {
    const UserDic* d = selectedDic();
    if (!d) return;
    // Copied, because d points into userDics_, which is rebuilt below, and because the provider
    // needs a path of its own.
    const QString path = d->path;
    const QString name = dicNamePopup_->currentText();
    const int keep = dicNamePopup_->currentIndex();
    {
        // The dialog writes the chosen dictionary, whatever the document's writable one is,
        // and the engine holds none of the user's while it does.
        DicNameSaver saver(TRDicManager::currentDicManager());
        TRDicMain::setWritablePathProvider([path](const QString&) { return path; });
        // Takes the provider away again however the block is left. Locals are destroyed in reverse
        // order, so this happens before the saver is released.
        struct Restore {
            ~Restore() { TRDicMain::setWritablePathProvider({}); }
        } restore;
        const QString title = wb::localizedString(QStringLiteral("DicReg"), isJE() ? QStringLiteral("JE Dictionary registration")
                                                                                   : QStringLiteral("EJ Dictionary registration"));
        // The edition's own dialog (its program installs its maker).
        {
            // The name, manager and word are set before showWindow, so the dialog opens filled in.
            TRDicMain& dialog = TRDicMain::sharedInstanse();
            dialog.setWindowTitle(title);
            dialog.setUserDicName(name);
            dialog.setTranManager(TRDicMain::currentTranManager());
            dialog.setWord(word, hinshi);
            dialog.showWindow(this);
        }
    }
    // The dialog may have changed the dictionary, so its records are read again. This comes after
    // the block, when the saver has been released.
    updateUserDicInfo();
    if (keep >= 0 && keep < dicNamePopup_->count()) dicNamePopup_->setCurrentIndex(keep);
    rebuildDisplayRecords();
}

// Deletes the selected record after a question. The record is found by its text and not by its
// number, so a listing that has changed since it was loaded does not lead to another record being
// deleted.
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
        // Puts the listing line together again, the reverse of the split in updateUserDicInfo, and
        // converts it to Shift-JIS, since the comparison below is byte by byte.
        const QByteArray wanted =
            unicode2sjis(QStringLiteral("%1\t%2\t%3\t%4").arg(r->midashi, r->hinshi, r->yakugo, r->yakuID));
        const std::string line(wanted.constData());
        DicNameSaver saver(TRDicManager::currentDicManager());
        EGDic dic;
        if (controller_->open(d->path, 1, &dic)) {
            bool found = false;
            forEachListingLine(dic, [&](int, std::string_view listed) {
                // Answering false at the first match ends the listing, so of several equal lines
                // one is enough.
                found = listed == line;
                return !found;
            });
            if (found) {
                // delrecord takes an array of C strings and its length, here one. `line` must stay
                // unchanged until the call is over.
                const char* lines[] = {line.c_str()};
                const int rc = dic.delrecord(0, lines, 1);
                // A failure is written to the system log and shown with the headword and the code;
                // the list is reloaded in either case.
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
    // From here on d and r must not be used, as the reload replaces the records they point to. The
    // popup keeps its items, and the same dictionary stays chosen.
    const int keep = dicNamePopup_->currentIndex();
    updateUserDicInfo();
    if (keep >= 0 && keep < dicNamePopup_->count()) dicNamePopup_->setCurrentIndex(keep);
    rebuildDisplayRecords();
}
