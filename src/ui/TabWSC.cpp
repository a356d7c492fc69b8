#include "ui/TabWSC.h"

#include "cart/TransferSizes.h"
#include "device/DeviceSighting.h"
#include "operations/FirmwareRelease.h"
#include "operations/FirmwareUpdate.h"
#include "platform/VolumeWatcher.h"
#include "ui/Console.h"
#include "ui/FileChooser.h"
#include "ui/MessageNotice.h"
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

// What one firmware page takes on the device: its erase and its write are
// each followed by a 100 ms wait, plus the exchanges around them.
constexpr qint64 kFirmwarePageEstimateMs = 250;

// The hand-off from the panel to a worker, one function per button: the only
// place where the panel's choices become a worker's members.
void handOver(ReadROMThread& worker, const QString& path, const PanelChoices& choices)
{
    worker.fileName = path;
    worker.romSize = choices.romSize;
    worker.readTwice = choices.verifyAfterWrite;
    worker.readWithoutCartridge = false;  // only ever after the user's Yes to this file
}

void handOver(ReadRamThread& worker, const QString& path, const PanelChoices& choices)
{
    worker.fileName = path;
    worker.saveSize = choices.saveSize;
    worker.saveType = code(choices.saveType);
    worker.readWithoutCartridge = false;  // only ever after the user's Yes to this file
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

// Hooks a worker's progress and result to the tab.
void connectWorker(TabWSC* tab, Worker* worker)
{
    QObject::connect(worker, &Worker::set_progress, tab, &TabWSC::setProgress);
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
    rateLabel->setMinimumWidth(rateLabel->fontMetrics().horizontalAdvance(QStringLiteral("9999.9 KB/s  99:99 left")));
    progressLayout->insertWidget(1, rateLabel);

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

    connectCartridgeWorker(this, readROMThread.get());
    connect(readROMThread.get(), &ReadROMThread::doubtful, this, &TabWSC::noteDoubtfulDump);
    connectCartridgeWorker(this, readRamThread.get());
    connectCartridgeWorker(this, writeRamThread.get());
    connectCartridgeWorker(this, writeFlashThread.get());
    connect(writeRamThread.get(), &WriteRamThread::largerThanSave, this, [this](int fileSize, int saveSize) {
        m_beyondSavePending = true;
        m_beyondSaveFile = fileSize;
        m_beyondSaveHeader = saveSize;
    });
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
    m_watcher->watch([this] { volumesChanged(); });
    deviceLabel->show();
    if (isBusy())
        m_deviceLookPending = true;
    else
        refreshDeviceLine();
}

QString TabWSC::noDeviceText(const QString& where)
{
    return QCoreApplication::translate("TabWSC", "No device found: looked at %1. Plug it in, or set KORVO_DEVICE to its "
                                                 "folder; `korvo-cli devices` tells why each volume was refused.")
        .arg(where);
}

bool TabWSC::refreshDeviceLine()
{
    if (isBusy()) {
        m_deviceLookPending = true;
        return false;
    }
    m_deviceLookPending = false;
    const DeviceSighting sighting = lookForDevice(m_access.cartridge.platform());
    if (sighting.found) {
        deviceLabel->setText(QCoreApplication::translate("TabWSC", "Device: ZIR at %1, firmware %2")
                                 .arg(QDir::toNativeSeparators(sighting.root), sighting.identity));
        return true;
    }
    QString where;
    if (!sighting.namedFolder.isEmpty())
        where = QDir::toNativeSeparators(sighting.namedFolder);
    else if (!sighting.removableRoots.isEmpty())
        where = QDir::toNativeSeparators(sighting.removableRoots.join(QStringLiteral(", ")));
    else
        where = QCoreApplication::translate("TabWSC", "every mounted volume (none is removable)");
    deviceLabel->setText(noDeviceText(where));
    return false;
}

void TabWSC::volumesChanged()
{
    if (isBusy())
        m_deviceLookPending = true;  // looked at when the run has ended
    else
        refreshDeviceLine();
}

bool TabWSC::deviceBeforeDialog()
{
    // During a run the device is not looked at; the run's own search speaks.
    if (!m_watcher || isBusy() || refreshDeviceLine())
        return true;
    info(deviceLabel->text());
    return false;
}

void TabWSC::showRate(int done, int total)
{
    const qint64 now = m_access.clock.nowMs();
    // (0, 1) opens a phase and (1, 1) closes the run: markers, not amounts.
    if (total == 1) {
        if (done == 0)
            m_rate.start(now);
        m_rateTotal = 0;
        rateLabel->clear();
        return;
    }
    // A new scale is a new phase (the firmware update's countdown, then its pages).
    if (m_rateTotal != 0 && total != m_rateTotal)
        m_rate.start(now);
    m_rateDone = done;
    m_rateTotal = total;
    // The flash chip's erase reports time against its limit, not bytes.
    if (isErasingFlash()) {
        rateLabel->clear();
        return;
    }
    const double perSecond = m_rate.bytesPerSecond(done, now);
    // Known from the start of the run: the report may arrive after the thread has ended.
    if (m_rateOfUpdate) {
        // Seconds of the countdown or firmware pages: time left only.
        const qint64 left = updateSecondsLeft();
        rateLabel->setText(left >= 0 ? TransferRate::timeLeft(left) : QString());
        return;
    }
    rateLabel->setText(TransferRate::rateAndTimeLeft(done, total, perSecond));
}

qint64 TabWSC::updateSecondsLeft() const
{
    if (!m_rateOfUpdate)
        return -1;
    const qint64 pagesMs = qint64(kFirmwarePageCount) * kFirmwarePageEstimateMs;
    if (m_rateTotal == kRestartCountdownSteps)
        return (kRestartCountdownSteps - m_rateDone) + (pagesMs + 999) / 1000;
    // After the last page the device restarts, and how long it takes to come back cannot be told.
    if (m_rateTotal == kFirmwarePageCount && m_rateDone < m_rateTotal) {
        const qint64 measured = TransferRate::secondsLeft(m_rateDone, m_rateTotal,
                                                          m_rate.bytesPerSecond(m_rateDone, m_access.clock.nowMs()));
        if (measured >= 0)
            return measured;
        return (qint64(kFirmwarePageCount - m_rateDone) * kFirmwarePageEstimateMs + 999) / 1000;
    }
    return -1;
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
}

bool TabWSC::isAsking() const
{
    return m_workerQuestion->isWaiting();
}

void TabWSC::connectQuestions()
{
    m_workerQuestion = new WorkerQuestion(
        [this](const QString& title, const QString& text) { return m_question->ask(this, title, text); }, this);
    // Cancel during a question is a No (the run then ends with nothing changed).
    connect(cancelButton, &QPushButton::clicked, this, [this] { m_workerQuestion->decline(); });
    // These run on the worker threads; what they read of the workers was
    // written before the start.
    writeFlashThread->confirmErase = [this](const FlashChipInfo& chip) {
        const QuestionText q = flashEraseQuestion(chip, writeFlashThread->fileName, writeFlashThread->fileSize,
                                                     writeFlashThread->eraseChanged);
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
    connect(readROMThread.get(), &ReadROMThread::noCartridge, this, [this] { m_noCartridgeWorker = readROMThread.get(); });
    connect(readRamThread.get(), &ReadRamThread::noCartridge, this, [this] { m_noCartridgeWorker = readRamThread.get(); });
}

void TabWSC::askReadAnyway(CartridgeWorker& worker)
{
    m_noCartridgeWorker = nullptr;
    if (m_closing)
        return;
    const QuestionText q = readAnywayQuestion(worker.fileName);
    if (!m_question->ask(this, q.title, q.text))
        return;
    // The same file and size as the refused run; the header is read again.
    if (&worker == readROMThread.get()) {
        readROMThread->readWithoutCartridge = true;
        m_doubtfulReasons.clear();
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
    readROMThread->canceled();
    readRamThread->canceled();
    writeRamThread->canceled();
    writeFlashThread->canceled();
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
    if (m_closing)
        return;
    const QString text = QCoreApplication::translate("TabWSC", "The file %1 (%2 bytes) is larger than the save memory "
                                                               "that the cartridge header names (%3 bytes). Write it anyway?")
                             .arg(writeRamThread->fileName)
                             .arg(m_beyondSaveFile)
                             .arg(m_beyondSaveHeader);
    if (!m_question->ask(this, QCoreApplication::translate("TabWSC", "The save file is larger than the cartridge"), text))
        return;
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

void TabWSC::noteDoubtfulDump(const QStringList& reasons)
{
    m_doubtfulReasons = reasons;
}

void TabWSC::push_info()
{
    if (!deviceBeforeDialog())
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
    if (infoEndsWithRule(report))
        console->appendSeparator();
    if (report.reported())
        settings->showHeader(report.header.romSize, report.header.saveType, report.header.saveSize);
    m_lastHeader = report.reported() ? std::optional<CartridgeHeader>(report.header) : std::nullopt;
    setEnabledButtons(true);
}

std::optional<CartridgeHeader> TabWSC::headerBeforeRun()
{
    // Its lines are not shown: without a header the run goes on with the
    // panel's choices, and its own opening says what is wrong.
    InfoRequest request;
    request.identifyFlash = false;
    const CartridgeInfo read = readCartridgeInfo(m_access.cartridge, request);
    m_lastHeader = read.reported() ? std::optional<CartridgeHeader>(read.header) : std::nullopt;
    return m_lastHeader;
}

int32_t TabWSC::chooseDumpSize(const PanelChoices& choices)
{
    if (choices.romSizeFromHeader)
        return choices.romSize;
    const std::optional<CartridgeHeader> header = headerBeforeRun();
    if (!header || header->romSize == choices.romSize)
        return choices.romSize;
    enum Answer { HeaderSize, PanelSize, Cancel };
    const QStringList answers{
        QCoreApplication::translate("TabWSC", "Dump %1 (the header's)").arg(bytesAndBitsText(header->romSize)),
        QCoreApplication::translate("TabWSC", "Dump %1 (the panel's)").arg(bytesAndBitsText(choices.romSize)),
        QCoreApplication::translate("TabWSC", "Cancel")};
    const QString text = QCoreApplication::translate("TabWSC", "The cartridge header gives a ROM size of %1, but the "
                                                               "settings panel is set to %2. Which size should be dumped?")
                             .arg(bytesAndBitsText(header->romSize), bytesAndBitsText(choices.romSize));
    switch (m_question->choose(this, QCoreApplication::translate("TabWSC", "ROM size"), text, answers, HeaderSize,
                               Cancel)) {
    case HeaderSize:
        return header->romSize;
    case PanelSize:
        return choices.romSize;
    default:
        return 0;
    }
}

void TabWSC::push_read_rom()
{
    if (!deviceBeforeDialog())
        return;
    PanelChoices choices = settings->choices();
    choices.romSize = chooseDumpSize(choices);
    if (choices.romSize == 0)
        return;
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
    m_doubtfulReasons.clear();
    m_noCartridgeWorker = nullptr;
    handOver(*readROMThread, path, choices);
    startWorker(*readROMThread, QCoreApplication::translate("TabWSC", "Reading data from ROM to file:"), path);
}

void TabWSC::push_read_ram()
{
    if (!deviceBeforeDialog())
        return;
    PanelChoices choices = settings->choices();
    QString taken;
    // No save size chosen: the header's save memory, when it names one.
    if (choices.saveSize == 0) {
        const std::optional<CartridgeHeader> header = headerBeforeRun();
        if (header && header->saveType != SaveType::None && header->saveSize > 0) {
            choices.saveType = header->saveType;
            choices.saveSize = header->saveSize;
            taken = QCoreApplication::translate("TabWSC", "No save size chosen: reading the save memory the cartridge "
                                                          "header names, %1 %2.")
                        .arg(QLatin1String(codeNames(header->saveType).shown), bytesAndBitsText(header->saveSize));
        }
    }
    const QString path = askSave(QCoreApplication::translate("TabWSC", "Read SRAM to..."), QCoreApplication::translate("TabWSC", "WS/ZIR Save (*.sav)"));
    if (path.isEmpty())
        return;
    readRamThread->wait();
    m_noCartridgeWorker = nullptr;
    handOver(*readRamThread, path, choices);
    if (!taken.isEmpty())
        info(taken);
    startWorker(*readRamThread, QCoreApplication::translate("TabWSC", "Reading save to file:"), path);
}

void TabWSC::push_write_flash()
{
    if (!deviceBeforeDialog())
        return;
    const QString path = askOpen(QCoreApplication::translate("TabWSC", "Get ROM File."), QCoreApplication::translate("TabWSC", "WS/ZIR ROM Files (*.ws *.wsc)"));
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
    if (!deviceBeforeDialog())
        return;
    const QString path = askOpen(QCoreApplication::translate("TabWSC", "Get Save File."), QCoreApplication::translate("TabWSC", "WS/ZIR Save Files (*.sav)"));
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
    m_rate.start(m_access.clock.nowMs());  // the dump sends no (0, 1) before its first bank
    m_rateTotal = 0;
    m_rateOfUpdate = false;
    setEnabledButtons(false);
    worker.start(QThread::NormalPriority);
    info(logCaption + QLatin1Char('\n') + path);
}

void TabWSC::update()
{
    upFWThread->wait();
    // Cancel stays disabled: once the device is rewriting its own flash,
    // stopping half-way would leave it without a working program.
    m_rate.start(m_access.clock.nowMs());
    m_rateTotal = 0;
    m_rateOfUpdate = true;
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
    progressBar->setMaximum(total);
    progressBar->setValue(done);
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
    // A dump that is complete but doubtful is neither a success nor a failure.
    const QStringList doubtful = ok == 1 ? m_doubtfulReasons : QStringList();
    m_doubtfulReasons.clear();
    if (ok == 0)
        info(QCoreApplication::translate("TabWSC", ">Operation failure."));
    else if (!doubtful.isEmpty())
        info(QCoreApplication::translate("TabWSC", ">Dump complete, but it does not look right; the file is kept."));
    else if (ok == 1)
        info(QCoreApplication::translate("TabWSC", ">Success!"));
    console->appendSeparator();
    progressBar->setMinimum(0);
    progressBar->setMaximum(1);
    progressBar->setValue(0);
    rateLabel->clear();
    m_rateOfUpdate = false;
    setEnabledButtons(true);
    if (!doubtful.isEmpty() && !m_closing) {
        QString text = QCoreApplication::translate("TabWSC", "The dump in %1 is complete, but it does not look right:")
                           .arg(readROMThread->fileName);
        for (const QString& reason : doubtful)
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
    const QString path = m_chooser->saveFileName(this, caption, startFolder(), filter, selectedFilter);
    noteFolder(path);
    return path;
}

QString TabWSC::askOpen(const QString& caption, const QString& filter)
{
    const QString path = m_chooser->openFileName(this, caption, startFolder(), filter);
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
