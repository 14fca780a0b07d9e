#include "wb/dictionary/trlexbench.h"

#include <QAction>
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
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <atomic>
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
#include "wb/user_defaults.h"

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

const QString kBrowser = QStringLiteral("LexbenchBrowser");
const QString kSrcExport = QStringLiteral("LexbenchSrcExport");

// Set by the stop key, read by the job's stop callback on the worker.
std::atomic<bool> gStopRequested{false};

int srcOutStopFunc(DicProcInfo_t*) { return gStopRequested.load() ? 1 : 0; }

// The message with each "%d" replaced by the next number, in order.
QString filled(QString format, std::initializer_list<int> numbers) {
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
    return lexbench(key).replace(QStringLiteral("%@"), name);
}

bool isJE() { return wb::Edition::current() == wb::EditionKind::JE; }

// The folder a file panel starts in: the one kept for its context, else `fallback`.
QString panelFolder(const QString& context, const QString& fallback) {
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

struct TRLexbenchWindowController::Job {
    EGDic dic;
    std::string target;
    EGDicConst::DIC_SRCFILE_TYPE type = EGDicConst::FORMAL;
    DicProcInfo_t info{};
    int result = 0;
};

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
    panes_->addWidget(browser);
    panes_->addWidget(makeSrcExportPane());
    const std::pair<QString, QStyle::StandardPixmap> items[] = {{kBrowser, QStyle::SP_FileDialogDetailedView},
                                                                {kSrcExport, QStyle::SP_DialogSaveButton}};
    for (const auto& [identifier, icon] : items) {
        QAction* item = toolbar_->addAction(style()->standardIcon(icon), lexbench(identifier.toLatin1().constData()));
        item->setObjectName(identifier);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, id = identifier] { changeToolbarSelection(id); });
    }
    changeToolbarSelection(kBrowser);
    resize(640, 460);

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
    row->addWidget(inputSrcDic_, 1);
    row->addWidget(specifyInputDic_);
    layout->addWidget(title);
    layout->addLayout(row);
    exportMethod_ = new QButtonGroup(pane);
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
    connect(srcExport_, &QPushButton::clicked, this, [this] { execSrcExport(); });
    updateExecButtonsStatus();
    return pane;
}

QAction* TRLexbenchWindowController::toolbarItem(const QString& identifier) const {
    for (QAction* a : toolbar_->actions())
        if (a->objectName() == identifier) return a;
    return nullptr;
}

void TRLexbenchWindowController::changeToolbarSelection(const QString& identifier) {
    const int index = identifier == kSrcExport ? 1 : identifier == kBrowser ? 0 : -1;
    if (index < 0) return;
    panes_->setCurrentIndex(index);
    for (QAction* a : toolbar_->actions()) a->setChecked(a->objectName() == identifier);
}

QString TRLexbenchWindowController::selectedPaneIdentifier() const {
    return panes_->currentIndex() == 1 ? kSrcExport : kBrowser;
}

void TRLexbenchWindowController::specifyInputDic() {
    const QString context = QStringLiteral("specifyInputDic");
    QFileDialog panel(this, QString(), panelFolder(context, TRWorkspaceEJ::sharedWorkspace().userFolderPath()));
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setFileMode(QFileDialog::ExistingFile);
    const QString ext = isJE() ? QStringLiteral("jdc") : QStringLiteral("udc");
    panel.setNameFilter(QStringLiteral("*.%1 *.%2").arg(ext.toLower(), ext.toUpper()));
    const bool chosen = panel.exec() == QDialog::Accepted && !panel.selectedFiles().isEmpty();
    keepPanelFolder(context, panel);
    if (chosen) setInputDicPathForSrcExport(panel.selectedFiles().first());
    updateExecButtonsStatus();
}

void TRLexbenchWindowController::setInputDicPathForSrcExport(const QString& path) {
    inputDicPathForSrcExport_ = path;
    inputSrcDic_->setText(QDir::toNativeSeparators(path));
    updateExecButtonsStatus();
}

void TRLexbenchWindowController::updateExecButtonsStatus() {
    srcExport_->setEnabled(!job_ && !inputDicPathForSrcExport_.isEmpty());
}

// The extension of an export by the method's row.
static QString exportExtension(int row) {
    if (row == 1) return QStringLiteral("tsv");
    if (row == 2) return QStringLiteral("csv");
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

bool TRLexbenchWindowController::exportSourceTo(QString target) {
    if (job_ || inputDicPathForSrcExport_.isEmpty() || target.isEmpty()) return false;
    const int row = std::max(0, exportMethod_->checkedId());
    const QString ext = exportExtension(row);
    const QFileInfo chosen(target);
    const QString suffix = chosen.suffix();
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
            const QString base = suffix.isEmpty() ? target : target.left(target.size() - suffix.size() - 1);
            const QString changed = base + u'.' + ext;
            // The save panel asked about the name chosen, not about this one: another file of
            // this name is not written over unasked.
            if (QFileInfo::exists(changed)) {
                wb::Alert replace;
                replace.message = withName("SrcExport Replace Message", QFileInfo(changed).fileName());
                replace.buttons = {lexbench("Replace"), lexbench("Cancel")};
                replace.window = this;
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
    job->type = EGDicConst::DIC_SRCFILE_TYPE(row);
    job_ = job;
    gStopRequested = false;
    setJobRunning(true);
    // The export recurses over the dictionary's tree: a stack of its own, larger than a
    // default worker's.
    QThread* worker = QThread::create([job] { job->result = job->dic.decompile(job->target, srcOutStopFunc, job->info, job->type); });
    worker->setStackSize(8u << 20);
    connect(worker, &QThread::finished, this, [this, worker] {
        worker->deleteLater();
        finishSrcExport();
    });
    worker->start();
    return true;
}

void TRLexbenchWindowController::finishSrcExport() {
    const std::shared_ptr<Job> job = std::move(job_);
    job_.reset();
    setJobRunning(false);
    if (!job) return;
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

void TRLexbenchWindowController::setJobRunning(bool running) {
    // No other dictionary call of the window runs while the worker has the dictionary.
    toolbar_->setEnabled(!running);
    panes_->setEnabled(!running);
    exportSpin_->setVisible(running);
    exportMessage_->setVisible(running);
    updateExecButtonsStatus();
}

void TRLexbenchWindowController::stopJob() {
    if (job_) gStopRequested = true;
}

void TRLexbenchWindowController::keyPressEvent(QKeyEvent* event) {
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
    if (job_) return;
    QDialog::reject();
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

void TRLexbenchWindowController::closeWindow() {
    if (!job_) done(0);
}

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
