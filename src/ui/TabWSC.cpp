#include "ui/TabWSC.h"

#include "cart/TransferSizes.h"
#include "device/DeviceSighting.h"
#include "operations/FirmwareRelease.h"
#include "operations/FirmwareUpdate.h"
#include "platform/VolumeWatcher.h"
#include "ui/Console.h"
#include "ui/FileChooser.h"
#include "platform/NameBytes.h"
#include "ui/MessageNotice.h"
#include "ui/RunEndings.h"
#include "ui/RunQuestions.h"
#include "ui/SettingWSC.h"
#include "ui/WorkerQuestion.h"
#include "ui/YesNoQuestion.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// The icon lives in a static library; naming its resource keeps the linker
// from dropping it.
static void initUiResources()
{
    Q_INIT_RESOURCE(images);
}

namespace korvo {

// Texts are looked up under "TabWSC", the class name without the namespace
// that tr() would add: that is the context the catalogues use.

namespace {

// The workers hand 32-bit sizes on; a file this large cannot be described to them.
constexpr qint64 kLargestFile = 0x7FFFFFFF;

// While the chip erases, the bar follows the time against the chip's typical
// erase time, and stops short of the phase's end until the erase has ended.
constexpr double kEraseBarCeiling = 0.95;

// The hand-off from the panel to a worker, one function per button: the only
// place where the panel's choices become a worker's members.
// Before Info has put the header's ROM size in the panel, the dump's header
// read decides the size (chooseSize, on the dump's thread).
void handOver(ReadROMThread& worker, const QString& path, const PanelChoices& choices, DumpSizeChoice chooseSize)
{
    worker.fileName = path;
    worker.romSize = choices.romSize;
    worker.readTwice = choices.verifyAfterWrite;
    worker.readWithoutCartridge = false;  // only ever after the user's Yes to this file
    worker.chooseSize = choices.romSizeFromHeader ? DumpSizeChoice() : std::move(chooseSize);
}

// No save size chosen: the save memory the header names, read on the worker.
void handOver(ReadRamThread& worker, const QString& path, const PanelChoices& choices)
{
    worker.fileName = path;
    worker.saveSize = choices.saveSize;
    worker.saveType = code(choices.saveType);
    worker.readWithoutCartridge = false;  // only ever after the user's Yes to this file
    worker.saveSizeFromHeader = choices.saveSize == 0;
}

void handOver(WriteFlashThread& worker, const QString& path, int32_t fileSize, const PanelChoices& choices)
{
    worker.fileName = path;
    worker.stableMode = choices.flaType == BurnType::Stable;
    worker.verifyAfterWrite = choices.verifyAfterWrite;
    worker.fileSize = fileSize;
    worker.eraseChanged = choices.eraseChanged;
}

// The save write takes no save type or size from the panel: the file decides.
void handOver(WriteRamThread& worker, const QString& path, int32_t fileSize, const PanelChoices& choices)
{
    worker.fileName = path;
    worker.verifyAfterWrite = choices.verifyAfterWrite;
    worker.fileSize = fileSize;
    worker.writeBeyondHeader = false;  // only ever after the user's Yes to this file
}

// The Update button's icon, read by Qt's built-in PNG reader alone: with
// format detection on (QIcon or QPixmap from the file name, even with "PNG"
// given) every image format plugin (gif, ico, jpeg, ...) is loaded at
// start-up to be asked whether it knows the file.
QIcon updateIcon()
{
    QImageReader reader(QStringLiteral(":/src/images/update.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

// Hooks a worker's phases, progress, outcome and result to the tab.
void connectWorker(TabWSC* tab, Worker* worker)
{
    QObject::connect(worker, &Worker::phaseStarted, tab, &TabWSC::notePhase);
    QObject::connect(worker, &Worker::set_progress, tab, &TabWSC::setProgress);
    QObject::connect(worker, &Worker::ended, tab, &TabWSC::noteOutcome);
    QObject::connect(worker, &Worker::error, tab, &TabWSC::print_error);
}

// Hooks a cartridge worker's signals to the tab and the Cancel button to it.
void connectCartridgeWorker(TabWSC* tab, CartridgeWorker* worker)
{
    connectWorker(tab, worker);
    QObject::connect(worker, &CartridgeWorker::log, tab, &TabWSC::info);
    QObject::connect(tab->cancelButton, &QPushButton::clicked, worker, &CartridgeWorker::canceled);
}

// The tab learns of a worker's end on its own thread.
void connectWorkerEnd(TabWSC* tab, QThread* worker, void (TabWSC::*ended)(QThread*))
{
    QObject::connect(worker, &QThread::finished, tab, [tab, worker, ended] { (tab->*ended)(worker); });
}

} // namespace

TabWSC::TabWSC(DeviceAccess access, QWidget* parent)
    : QWidget(parent)
    , m_access(access)
    , m_chooser(std::make_unique<DialogFileChooser>())
    , m_question(std::make_unique<MessageBoxQuestion>())
    , m_notice(std::make_unique<MessageBoxNotice>())
{
    initUiResources();

    settings = new SettingWSC(this);
    console = new Console(this);
    progressBar = new QProgressBar(this);

    cancelButton = new QPushButton(QCoreApplication::translate("TabWSC", "Cancel"), this);
    infoButton = new QPushButton(QCoreApplication::translate("TabWSC", "Info"), this);
    dumpButton = new QPushButton(QCoreApplication::translate("TabWSC", "Dump"), this);
    readRamButton = new QPushButton(QCoreApplication::translate("TabWSC", "Read RAM"), this);
    flashButton = new QPushButton(QCoreApplication::translate("TabWSC", "FLASH"), this);
    writeRamButton = new QPushButton(QCoreApplication::translate("TabWSC", "Write RAM"), this);
    updateButton = new QPushButton(updateIcon(), QCoreApplication::translate("TabWSC", "Update"), this);

    infoButton->setToolTip(QCoreApplication::translate("TabWSC", "Show cartridge information!"));
    dumpButton->setToolTip(QCoreApplication::translate("TabWSC", "Dump ROM from cartridge!"));
    readRamButton->setToolTip(QCoreApplication::translate("TabWSC", "Read SRAM from cartridge!"));
    flashButton->setToolTip(QCoreApplication::translate("TabWSC", "Flash ROM to a writeable cartridge!"));
    writeRamButton->setToolTip(QCoreApplication::translate("TabWSC", "Write SRAM to cartridge!"));
    updateButton->setToolTip(QCoreApplication::translate("TabWSC", "Update Firmwaree!"));

    buttonLayout = new QVBoxLayout;
    topLayout = new QHBoxLayout;
    consoleLayout = new QVBoxLayout;
    progressLayout = new QHBoxLayout;
    mainLayout = new QVBoxLayout;
    buttonLayout->addWidget(infoButton);
    buttonLayout->addWidget(dumpButton);
    buttonLayout->addWidget(readRamButton);
    buttonLayout->addWidget(flashButton);
    buttonLayout->addWidget(writeRamButton);
    buttonLayout->addWidget(updateButton);
    topLayout->addWidget(settings);
    topLayout->addLayout(buttonLayout);
    consoleLayout->addWidget(console);
    progressLayout->addWidget(progressBar);
    progressLayout->addWidget(cancelButton);
    mainLayout->addLayout(topLayout);
    mainLayout->addLayout(consoleLayout);
    mainLayout->addLayout(progressLayout);
    setLayout(mainLayout);

    deviceLabel = new QLabel(this);
    deviceLabel->setWordWrap(true);
    deviceLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    deviceLabel->hide();  // until volumes are watched
    consoleLayout->insertWidget(0, deviceLabel);  // above the log
    rateLabel = new QLabel(this);
    rateLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mainLayout->addWidget(rateLabel);  // under the bar

    connect(infoButton, &QPushButton::clicked, this, &TabWSC::push_info);
    connect(dumpButton, &QPushButton::clicked, this, &TabWSC::push_read_rom);
    connect(readRamButton, &QPushButton::clicked, this, &TabWSC::push_read_ram);
    connect(flashButton, &QPushButton::clicked, this, &TabWSC::push_write_flash);
    connect(writeRamButton, &QPushButton::clicked, this, &TabWSC::push_write_ram);
    connect(updateButton, &QPushButton::clicked, this, &TabWSC::update);

    readROMThread = std::make_unique<ReadROMThread>(access);
    readRamThread = std::make_unique<ReadRamThread>(access);
    writeRamThread = std::make_unique<WriteRamThread>(access);
    writeFlashThread = std::make_unique<WriteFlashThread>(access);
    upFWThread = std::make_unique<UpFWThread>(access);
    infoThread = std::make_unique<InfoThread>(access);
    lookThread = std::make_unique<DeviceLookThread>(access.cartridge.platform());

    connectCartridgeWorker(this, readROMThread.get());
    connectCartridgeWorker(this, readRamThread.get());
    connectCartridgeWorker(this, writeRamThread.get());
    connectCartridgeWorker(this, writeFlashThread.get());
    connect(cancelButton, &QPushButton::clicked, this, &TabWSC::noteEraseCannotStop);
    connectQuestions();
    // The firmware update cannot stop part-way: Cancel is not wired to it.
    connectWorker(this, upFWThread.get());
    connect(upFWThread.get(), &UpFWThread::show, this, &TabWSC::info);
    connectWorkerEnd(this, readROMThread.get(), &TabWSC::workerEnded);
    connectWorkerEnd(this, readRamThread.get(), &TabWSC::workerEnded);
    connectWorkerEnd(this, writeRamThread.get(), &TabWSC::workerEnded);
    connectWorkerEnd(this, writeFlashThread.get(), &TabWSC::workerEnded);
    connectWorkerEnd(this, upFWThread.get(), &TabWSC::workerEnded);
    connect(infoThread.get(), &InfoThread::reported, this, &TabWSC::showInfo);
    connectWorkerEnd(this, infoThread.get(), &TabWSC::workerEnded);
    connect(lookThread.get(), &DeviceLookThread::looked, this, &TabWSC::showSighting);

    progressBar->setMinimum(0);
    progressBar->setMaximum(1);
    progressBar->setValue(0);
    setEnabledButtons(true);

    info(QCoreApplication::translate("TabWSC", "Korvo Driver Series for WS/ZIR 1.0 started."));
}

TabWSC::~TabWSC()
{
    // The workers write into objects of this window; none may outlive it.
    cancelAndWait();
}

void TabWSC::setFileChooser(std::unique_ptr<FileChooser> chooser)
{
    m_chooser = std::move(chooser);
}

void TabWSC::setQuestion(std::unique_ptr<YesNoQuestion> question)
{
    m_question = std::move(question);
}

void TabWSC::setVolumeWatcher(std::unique_ptr<VolumeWatcher> watcher)
{
    m_watcher = std::move(watcher);
    if (!m_watcher)
        return;
    m_watcher->watch([this] { refreshDeviceLine(); });
    deviceLabel->setText(QCoreApplication::translate("TabWSC", "Looking for the device..."));
    deviceLabel->show();
    refreshDeviceLine();
}

void TabWSC::refreshDeviceLine()
{
    // The look reads the device's identity record through the platform the
    // runs use: never beside a run, never two at once.
    if (isBusy() || lookThread->isRunning()) {
        m_deviceLookPending = true;
        return;
    }
    m_deviceLookPending = false;
    lookThread->wait();  // its report arrives a moment before its thread ends
    lookThread->start(QThread::NormalPriority);
}

void TabWSC::showSighting(const DeviceSighting& sighting)
{
    lookThread->wait();
    m_sighting = sighting;
    deviceLabel->setText(deviceLineText(sighting));
    if (m_deviceLookPending) {
        refreshDeviceLine();
        return;
    }
    // A button pressed before or during the look acts on what it found.
    if (void (TabWSC::*again)() = std::exchange(m_afterLook, nullptr)) {
        m_lookedFor = again;
        (this->*again)();
        m_lookedFor = nullptr;
    }
}

bool TabWSC::deviceBeforeDialog(void (TabWSC::*again)())
{
    // During a run the device is not looked at; the run's own search speaks.
    if (!m_watcher || isBusy())
        return true;
    if (m_lookedFor == again) {
        m_lookedFor = nullptr;
        if (m_sighting.found)
            return true;
        info(deviceLabel->text());
        return false;
    }
    // A look of its own first (the system's watcher may not report every
    // change); the press goes on once it has reported.
    m_afterLook = again;
    refreshDeviceLine();
    return false;
}

void TabWSC::notePhase(const PhaseStart& phase)
{
    m_phase = phase;
    m_rate.start(phase.startedAtMs);
    m_rateDone = 0;
    m_rateTotal = 0;
    emit runStageChanged();
}

void TabWSC::noteOutcome(const RunOutcome& outcome)
{
    m_outcome = outcome;
}

void TabWSC::showRate(int done, int total)
{
    m_rateDone = done;
    m_rateTotal = total;
    if (!m_phase) {
        rateLabel->clear();
        return;
    }
    const qint64 now = m_access.clock.nowMs();
    switch (phaseUnit(m_phase->phase)) {
    case PhaseUnit::ElapsedMs:
        rateLabel->setText(TransferRate::eraseTime(done, m_phase->estimateMs, m_phase->limitMs));
        return;
    case PhaseUnit::Steps: {
        const qint64 left = updateSecondsLeft();
        rateLabel->setText(left >= 0 ? TransferRate::timeLeft(left) : QString());
        return;
    }
    case PhaseUnit::None:
        rateLabel->setText(QCoreApplication::translate("TabWSC", "Waiting for the device..."));
        return;
    case PhaseUnit::Bytes:
        break;
    }
    rateLabel->setText(TransferRate::rateAndTimeLeft(done, total, m_rate.bytesPerSecond(done, now)));
}

qint64 TabWSC::updateSecondsLeft() const
{
    // The phase alone says whether the update's steps are being counted: it
    // goes when the run's end reaches the tab. The thread may have ended
    // before its last reports are shown, and they still count.
    if (!m_phase || phaseUnit(m_phase->phase) != PhaseUnit::Steps || m_rateTotal <= 0)
        return -1;
    const qint64 done = qBound(0, m_rateDone, m_rateTotal);
    qint64 phaseLeftMs = m_phase->estimateMs * (m_rateTotal - done) / m_rateTotal;
    // The pages' own pace, once it shows, says more than the estimate.
    if (m_phase->phase == Phase::FirmwarePages && done > 0) {
        const qint64 measured = TransferRate::secondsLeft(done, m_rateTotal,
                                                          m_rate.bytesPerSecond(done, m_access.clock.nowMs()));
        if (measured >= 0)
            phaseLeftMs = measured * 1000;
    }
    return (phaseLeftMs + m_phase->laterMs + 999) / 1000;
}

bool TabWSC::isBusy() const
{
    return readROMThread->isRunning() || readRamThread->isRunning() || writeRamThread->isRunning()
        || writeFlashThread->isRunning() || upFWThread->isRunning() || infoThread->isRunning();
}

bool TabWSC::isUpdatingFirmware() const
{
    return upFWThread->isRunning();
}

bool TabWSC::isErasingFlash() const
{
    return writeFlashThread->isRunning() && writeFlashThread->isErasing();
}

void TabWSC::noteEraseCannotStop()
{
    if (!isErasingFlash())
        return;
    if (writeFlashThread->eraseChanged) {
        info(QCoreApplication::translate("TabWSC", "A sector of the flash chip is being erased, which cannot be stopped "
                                                   "half-way. The write stops when that erase has ended."));
        return;
    }
    info(QCoreApplication::translate("TabWSC", "The flash chip is being erased, which cannot be stopped half-way. "
                                               "The write stops after the first bank has been programmed."));
}

void TabWSC::cancelAndWait()
{
    // A worker that waits for an answer would never end: its question is a No.
    m_workerQuestion->decline();
    m_afterLook = nullptr;
    readROMThread->canceled();
    readRamThread->canceled();
    writeRamThread->canceled();
    writeFlashThread->canceled();
    readROMThread->wait();
    readRamThread->wait();
    writeRamThread->wait();
    writeFlashThread->wait();
    upFWThread->wait();
    infoThread->wait();
    lookThread->wait();
}

bool TabWSC::isAsking() const
{
    return m_workerQuestion->isWaiting();
}

void TabWSC::connectQuestions()
{
    m_workerQuestion = new WorkerQuestion(
        [this](const QString& title, const QString& text) { return m_question->ask(this, title, text); },
        [this](const QString& title, const QString& text, const QStringList& answers, int preferred, int escape) {
            return m_question->choose(this, title, text, answers, preferred, escape);
        },
        this);
    // Cancel during a question is a No (the run then ends with nothing changed).
    connect(cancelButton, &QPushButton::clicked, this, [this] { m_workerQuestion->decline(); });
    // These run on the worker threads; what they read of the workers was
    // written before the start.
    writeFlashThread->confirmErase = [this](const FlashWritePlan& plan) {
        const QuestionText q = flashEraseQuestion(plan.chip, writeFlashThread->fileName, writeFlashThread->fileSize,
                                                     writeFlashThread->eraseChanged, plan.backupPath);
        if (m_workerQuestion->askAndWait(q.title, q.text))
            return true;
        emit writeFlashThread->log(flashDeclinedLine());
        return false;
    };
    upFWThread->confirm = [this](const FirmwarePlan& plan) {
        const QuestionText q = firmwareUpdateQuestion(plan);
        if (m_workerQuestion->askAndWait(q.title, q.text))
            return true;
        emit upFWThread->show(firmwareDeclinedLine());
        return false;
    };
    writeRamThread->confirmWrite = [this](const SaveWritePlan& plan) {
        const QuestionText q = saveWriteQuestion(plan);
        if (m_workerQuestion->askAndWait(q.title, q.text))
            return true;
        emit writeRamThread->log(saveWriteDeclinedLine());
        return false;
    };
}

int32_t TabWSC::chooseDumpSize(const CartridgeHeader& header, int32_t panelSize)
{
    if (header.romSize == 0 || header.romSize == panelSize)
        return panelSize;
    enum Answer { HeaderSize, PanelSize, Cancel };
    const QStringList answers{
        QCoreApplication::translate("TabWSC", "Dump %1 (the header's)").arg(bytesAndBitsText(header.romSize)),
        QCoreApplication::translate("TabWSC", "Dump %1 (the panel's)").arg(bytesAndBitsText(panelSize)),
        QCoreApplication::translate("TabWSC", "Cancel")};
    const QString text = QCoreApplication::translate("TabWSC", "The cartridge header gives a ROM size of %1, but the "
                                                               "settings panel is set to %2. Which size should be dumped?")
                             .arg(bytesAndBitsText(header.romSize), bytesAndBitsText(panelSize));
    switch (m_workerQuestion->chooseAndWait(QCoreApplication::translate("TabWSC", "ROM size"), text, answers,
                                            HeaderSize, Cancel)) {
    case HeaderSize:
        return header.romSize;
    case PanelSize:
        return panelSize;
    default:
        return 0;
    }
}

void TabWSC::askReadAnyway(CartridgeWorker& worker)
{
    m_noCartridgeWorker = nullptr;
    const QuestionText q = readAnywayQuestion(worker.fileName);
    if (m_closing || !m_question->ask(this, q.title, q.text)) {
        // Nothing was read, and the user wants nothing read: no failure.
        endRun(m_closing ? 0 : kDeclinedResult);
        return;
    }
    // The same file and size as the refused run; the header is read again.
    if (&worker == readROMThread.get()) {
        readROMThread->readWithoutCartridge = true;
        startWorker(*readROMThread, QCoreApplication::translate("TabWSC", "Reading data from ROM to file:"),
                    readROMThread->fileName);
    } else {
        readRamThread->readWithoutCartridge = true;
        startWorker(*readRamThread, QCoreApplication::translate("TabWSC", "Reading save to file:"), readRamThread->fileName);
    }
}

void TabWSC::stopForClose()
{
    m_closing = true;
    m_workerQuestion->decline();
    info(QCoreApplication::translate("TabWSC", "Stopping the operation; the window closes when it has ended."));
    noteEraseCannotStop();
    readROMThread->canceled();
    readRamThread->canceled();
    writeRamThread->canceled();
    writeFlashThread->canceled();
}

bool TabWSC::runningRun(RunningRun& run) const
{
    run.phase = m_phase;
    run.erasingNow = isErasingFlash();
    if (infoThread->isRunning()) {
        run.info = true;
    } else if (readROMThread->isRunning()) {
        run.kind = RunKind::RomDump;
        run.file = readROMThread->fileName;
    } else if (readRamThread->isRunning()) {
        run.kind = RunKind::SaveRead;
        run.file = readRamThread->fileName;
    } else if (writeRamThread->isRunning()) {
        run.kind = RunKind::SaveWrite;
        run.file = writeRamThread->fileName;
    } else if (writeFlashThread->isRunning()) {
        run.kind = RunKind::FlashWrite;
        run.file = writeFlashThread->fileName;
    } else if (upFWThread->isRunning()) {
        run.kind = RunKind::FirmwareUpdate;
    } else {
        return false;
    }
    return true;
}

QString TabWSC::closeConsequence() const
{
    RunningRun run;
    return runningRun(run) ? korvo::closeConsequence(run) : QString();
}

void TabWSC::tellLastState()
{
    if (!m_outcome)
        return;
    const QString title = m_outcome->ending == Ending::Cancelled
                              ? QCoreApplication::translate("TabWSC", "The operation was stopped")
                              : QCoreApplication::translate("TabWSC", "The operation has ended");
    m_notice->tell(this, title, stateText(*m_outcome));
}

void TabWSC::workerEnded(QThread* worker)
{
    // finished() is emitted just before the thread is done: this wait lasts
    // only as long as the thread's own clean-up.
    worker->wait();
    if (worker == writeRamThread.get() && m_beyondSavePending)
        askWriteBeyondSave();
    if (m_noCartridgeWorker && worker == m_noCartridgeWorker)
        askReadAnyway(*m_noCartridgeWorker);
    if (!isBusy()) {
        // The run may have changed what the device reports (the firmware
        // update) or missed a change of the mount table while it held the device.
        if (m_watcher)
            refreshDeviceLine();
        emit workersIdle();
    }
}

void TabWSC::askWriteBeyondSave()
{
    m_beyondSavePending = false;
    const int fileSize = writeRamThread->fileSize;
    const int saveSize = m_outcome ? m_outcome->headerSaveBytes : 0;
    const QString text = QCoreApplication::translate("TabWSC", "The file %1 (%2 bytes) is larger than the save memory "
                                                               "that the cartridge header names (%3 bytes). Write its first "
                                                               "%3 bytes anyway? The rest of the file is left out.")
                             .arg(writeRamThread->fileName)
                             .arg(fileSize)
                             .arg(saveSize);
    if (m_closing
        || !m_question->ask(this, QCoreApplication::translate("TabWSC", "The save file is larger than the cartridge"), text)) {
        // Refused before any write, and the user keeps it so: nothing changed.
        endRun(m_closing ? 0 : kDeclinedResult);
        return;
    }
    // The same file and check choice as the refused run; the header is read
    // again, so a cartridge changed meanwhile is checked afresh.
    writeRamThread->writeBeyondHeader = true;
    startWorker(*writeRamThread, QCoreApplication::translate("TabWSC", "Writing save to cartridge from file:"),
                writeRamThread->fileName);
}

void TabWSC::setNotice(std::unique_ptr<MessageNotice> notice)
{
    m_notice = std::move(notice);
}

void TabWSC::push_info()
{
    if (!deviceBeforeDialog(&TabWSC::push_info))
        return;
    // Its result arrives a moment before its thread ends.
    infoThread->wait();
    setEnabledButtons(false);
    cancelButton->setEnabled(false);  // Info has nothing to stop
    infoThread->start(QThread::NormalPriority);
}

void TabWSC::showInfo(const CartridgeInfo& report)
{
    for (const InfoLine& line : infoLines(report))
        info(line.text);
    // Where the search looked and what it saw instead.
    if (report.sighting) {
        info(deviceLineText(*report.sighting));
        if (m_watcher)
            deviceLabel->setText(deviceLineText(*report.sighting));
    }
    if (infoEndsWithRule(report))
        console->appendSeparator();
    if (report.reported())
        settings->showHeader(report.header.romSize, report.header.saveType, report.header.saveSize);
    m_lastHeader = report.reported() ? std::optional<CartridgeHeader>(report.header) : std::nullopt;
    setEnabledButtons(true);
}

void TabWSC::push_read_rom()
{
    if (!deviceBeforeDialog(&TabWSC::push_read_rom))
        return;
    const PanelChoices choices = settings->choices();
    // One filter per suffix, so the dialog adds the one chosen; a Color
    // cartridge's header picks .wsc.
    const QString colourFilter = QCoreApplication::translate("TabWSC", "WonderSwan Color ROM (*.wsc)");
    const QString monoFilter = QCoreApplication::translate("TabWSC", "WonderSwan ROM (*.ws)");
    const QString filters = QStringList{colourFilter, monoFilter, QCoreApplication::translate("TabWSC", "All files (*)")}
                                .join(QStringLiteral(";;"));
    const QString path = askSave(QCoreApplication::translate("TabWSC", "Read ROM to..."), filters,
                                 m_lastHeader && m_lastHeader->colour ? colourFilter : monoFilter);
    if (path.isEmpty())
        return;
    // The result arrives a moment before the thread ends; its members are
    // rewritten only once it has.
    readROMThread->wait();
    m_noCartridgeWorker = nullptr;
    handOver(*readROMThread, path, choices,
             [this](const CartridgeHeader& header, int32_t panelSize) { return chooseDumpSize(header, panelSize); });
    startWorker(*readROMThread, QCoreApplication::translate("TabWSC", "Reading data from ROM to file:"), path);
}

void TabWSC::push_read_ram()
{
    if (!deviceBeforeDialog(&TabWSC::push_read_ram))
        return;
    const PanelChoices choices = settings->choices();
    const QString path = askSave(QCoreApplication::translate("TabWSC", "Read SRAM to..."), QCoreApplication::translate("TabWSC", "WS/ZIR Save (*.sav)"));
    if (path.isEmpty())
        return;
    readRamThread->wait();
    m_noCartridgeWorker = nullptr;
    handOver(*readRamThread, path, choices);
    startWorker(*readRamThread, QCoreApplication::translate("TabWSC", "Reading save to file:"), path);
}

void TabWSC::push_write_flash()
{
    if (!deviceBeforeDialog(&TabWSC::push_write_flash))
        return;
    const QString path = askOpen(QCoreApplication::translate("TabWSC", "Get ROM File."), QCoreApplication::translate("TabWSC", "WS/ZIR ROM Files (*.ws *.wsc)"), CopyKind::Flash);
    if (path.isEmpty())
        return;
    int32_t size = 0;
    if (!fileSizeFor(path, size))
        return;
    writeFlashThread->wait();
    handOver(*writeFlashThread, path, size, settings->choices());
    startWorker(*writeFlashThread, QCoreApplication::translate("TabWSC", "Writing rom to cartridge from file:"), path);
}

void TabWSC::push_write_ram()
{
    if (!deviceBeforeDialog(&TabWSC::push_write_ram))
        return;
    const QString path = askOpen(QCoreApplication::translate("TabWSC", "Get Save File."), QCoreApplication::translate("TabWSC", "WS/ZIR Save Files (*.sav)"), CopyKind::Save);
    if (path.isEmpty())
        return;
    int32_t size = 0;
    if (!fileSizeFor(path, size))
        return;
    writeRamThread->wait();
    m_beyondSavePending = false;
    handOver(*writeRamThread, path, size, settings->choices());
    startWorker(*writeRamThread, QCoreApplication::translate("TabWSC", "Writing save to cartridge from file:"), path);
}

void TabWSC::startWorker(QThread& worker, const QString& logCaption, const QString& path)
{
    m_outcome.reset();
    m_phase.reset();
    m_barValue = 0;
    m_rateTotal = 0;
    rateLabel->clear();
    setEnabledButtons(false);
    worker.start(QThread::NormalPriority);
    info(logCaption + QLatin1Char('\n') + path);
}

void TabWSC::update()
{
    // The device line's look uses the same platform: the update waits for it.
    if (lookThread->isRunning()) {
        m_afterLook = &TabWSC::update;
        return;
    }
    upFWThread->wait();
    m_outcome.reset();
    m_phase.reset();
    m_barValue = 0;
    m_rateTotal = 0;
    rateLabel->clear();
    // Cancel stays disabled: once the device is rewriting its own flash,
    // stopping half-way would leave it without a working program.
    setEnabledButtons(false);
    cancelButton->setEnabled(false);
    upFWThread->start(QThread::NormalPriority);
}

void TabWSC::info(const QString& text)
{
    console->append(text);
}

void TabWSC::setProgress(int done, int total)
{
    progressBar->setMinimum(0);
    if (!m_phase) {
        // No phase has begun (a run that ends at its opening): the pair as it is.
        progressBar->setMaximum(total);
        progressBar->setValue(done);
    } else {
        double fraction = total > 0 ? qBound(0.0, double(done) / double(total), 1.0) : 0.0;
        // Time against the chip's typical erase time, until the erase reports its end.
        if (phaseUnit(m_phase->phase) == PhaseUnit::ElapsedMs && done < total) {
            const qint64 expected = m_phase->estimateMs > 0 ? m_phase->estimateMs : total;
            fraction = qMin(kEraseBarCeiling, double(done) / double(qMax<qint64>(1, expected)));
        }
        const int value = m_phase->from + int((m_phase->to - m_phase->from) * fraction);
        m_barValue = qMax(m_barValue, value);
        progressBar->setMaximum(kRunScale);
        progressBar->setValue(m_barValue);
    }
    showRate(done, total);
}

void TabWSC::setEnabledButtons(bool enabled)
{
    infoButton->setEnabled(enabled);
    dumpButton->setEnabled(enabled);
    readRamButton->setEnabled(enabled);
    flashButton->setEnabled(enabled);
    writeRamButton->setEnabled(enabled);
    updateButton->setEnabled(enabled);
    cancelButton->setEnabled(!enabled);
    // The panel is read when a run starts: changing it during the run would
    // show choices the run does not use.
    settings->setEnabled(enabled);
}

void TabWSC::print_error(int ok)
{
    if (m_outcome && ok == 0 && !m_closing) {
        // Refusals the user may override: the question comes before any ending line.
        if (m_outcome->obstacle == Obstacle::NoCartridge) {
            m_noCartridgeWorker = m_outcome->kind == RunKind::RomDump ? static_cast<CartridgeWorker*>(readROMThread.get())
                                                                     : readRamThread.get();
            return;
        }
        if (m_outcome->obstacle == Obstacle::LargerThanSave) {
            m_beyondSavePending = true;
            return;
        }
    }
    // Where the run's search looked, and what it saw instead.
    if (m_outcome && m_outcome->sighting) {
        info(deviceLineText(*m_outcome->sighting));
        if (m_watcher)
            deviceLabel->setText(deviceLineText(*m_outcome->sighting));
    }
    endRun(ok);
}

void TabWSC::endRun(int ok)
{
    const bool doubtful = m_outcome && m_outcome->ending == Ending::Doubtful;
    if (ok == 0)
        info(QCoreApplication::translate("TabWSC", ">Operation failure."));
    else if (ok == 1 && doubtful && m_outcome->kind == RunKind::SaveRead)
        info(QCoreApplication::translate("TabWSC", ">Read complete, but no cartridge answered; the file is kept."));
    else if (ok == 1 && doubtful)
        info(QCoreApplication::translate("TabWSC", ">Dump complete, but it does not look right; the file is kept."));
    else if (ok == 1)
        info(QCoreApplication::translate("TabWSC", ">Success!"));
    console->appendSeparator();
    progressBar->setMinimum(0);
    progressBar->setMaximum(1);
    progressBar->setValue(0);
    m_phase.reset();
    m_barValue = 0;
    rateLabel->setText(m_outcome ? runSummary(*m_outcome) : QString());
    setEnabledButtons(true);
    // The header the run read, as Info shows it: the next Dump asks nothing.
    if (m_outcome && m_outcome->header) {
        settings->showHeader(m_outcome->header->romSize, m_outcome->header->saveType, m_outcome->header->saveSize);
        m_lastHeader = m_outcome->header;
    } else if (m_outcome && m_outcome->obstacle == Obstacle::NoCartridge) {
        m_lastHeader.reset();
    }
    if (doubtful && m_outcome->dump && !m_closing) {
        QString text = QCoreApplication::translate("TabWSC", "The dump in %1 is complete, but it does not look right:")
                           .arg(m_outcome->file);
        for (const QString& reason : m_outcome->dump->verdict.reasons)
            text += QStringLiteral("\n- ") + reason;
        m_notice->tell(this, QCoreApplication::translate("TabWSC", "The dump does not look right"), text);
    }
}

QString TabWSC::startFolder() const
{
    return m_lastFolder.isEmpty() ? QStringLiteral(".") : m_lastFolder;
}

void TabWSC::noteFolder(const QString& chosen)
{
    if (!chosen.isEmpty())
        m_lastFolder = QFileInfo(chosen).absolutePath();
}

QString TabWSC::askSave(const QString& caption, const QString& filter, const QString& selectedFilter)
{
    return acceptedName(m_chooser->saveFileName(this, caption, startFolder(), filter, selectedFilter));
}

QString TabWSC::askOpen(const QString& caption, const QString& filter, CopyKind copies)
{
    // The folders of the program's copies, this kind's first: restoring a
    // cartridge is opening one of them. None without a data folder.
    const CopyKind other = copies == CopyKind::Save ? CopyKind::Flash : CopyKind::Save;
    QStringList places;
    for (const CopyKind kind : {copies, other}) {
        const QString folder = keptCopiesFolder(kind);
        if (!folder.isEmpty())
            places << folder;
    }
    return acceptedName(m_chooser->openFileName(this, caption, startFolder(), filter, places));
}

// A dialog gives names as text: where a name's bytes were not valid UTF-8 it
// shows U+FFFD, and the name it hands back is then another file's (or
// none's). Such a name is refused, as if the dialog had been cancelled.
QString TabWSC::acceptedName(const QString& path)
{
    if (mayHideUndecodedBytes(path)) {
        info(QCoreApplication::translate("TabWSC", "The name %1 holds a character that stands for bytes that are not "
                                                   "valid UTF-8, so it may name another file. Nothing was done; "
                                                   "rename the file or its folder and choose it again.")
                 .arg(QDir::toNativeSeparators(path)));
        return QString();
    }
    noteFolder(path);
    return path;
}

bool TabWSC::fileSizeFor(const QString& path, int32_t& size)
{
    const qint64 bytes = QFileInfo(path).size();
    if (bytes > kLargestFile) {
        info(QCoreApplication::translate("TabWSC", "The file is 2 GB or larger and cannot be written to the cartridge: ") + path);
        return false;
    }
    size = static_cast<int32_t>(bytes);
    return true;
}

} // namespace korvo
