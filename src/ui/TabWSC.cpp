#include "ui/TabWSC.h"

#include "cart/TransferSizes.h"
#include "device/DeviceSighting.h"
#include "operations/CartridgeInfo.h"
#include "ui/Console.h"
#include "platform/VolumeWatcher.h"
#include "ui/DeviceLine.h"
#include "ui/FileChooser.h"
#include "ui/MessageNotice.h"
#include "ui/RunEndings.h"
#include "ui/RunQuestions.h"
#include "ui/SettingWSC.h"
#include "ui/WorkerQuestion.h"
#include "ui/YesNoQuestion.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace korvo {

// Texts are looked up under "TabWSC", the class name without the namespace
// that tr() would add: that is the context the catalogues use.

TabWSC::TabWSC(DeviceAccess access, QWidget* parent)
    : QWidget(parent)
    , TabWorkers(access)
    , m_access(access)
    , m_files([this](const QString& text) { info(text); })
    , m_question(std::make_unique<MessageBoxQuestion>())
    , m_notice(std::make_unique<MessageBoxNotice>())
{
    build(this);
    m_progress = std::make_unique<RunProgress>(progressBar, rateLabel, access.clock);
    m_deviceLine = new DeviceLine(access.cartridge.platform(), deviceLabel, [this] { return isBusy(); }, this);

    connect(infoButton, &QPushButton::clicked, this, &TabWSC::push_info);
    connect(dumpButton, &QPushButton::clicked, this, &TabWSC::push_read_rom);
    connect(readRamButton, &QPushButton::clicked, this, &TabWSC::push_read_ram);
    connect(flashButton, &QPushButton::clicked, this, &TabWSC::push_write_flash);
    connect(writeRamButton, &QPushButton::clicked, this, &TabWSC::push_write_ram);
    connect(updateButton, &QPushButton::clicked, this, &TabWSC::push_update);

    // Each worker's phases, progress, outcome and result; the firmware update
    // cannot stop part-way: Cancel is not wired to it.
    for (Worker* worker : std::initializer_list<Worker*>{readROMThread.get(), readRamThread.get(), writeRamThread.get(),
                                                         writeFlashThread.get(), upFWThread.get()}) {
        connect(worker, &Worker::phaseStarted, this, &TabWSC::notePhase);
        connect(worker, &Worker::set_progress, this, &TabWSC::setProgress);
        connect(worker, &Worker::ended, this, &TabWSC::noteOutcome);
        connect(worker, &Worker::error, this, &TabWSC::print_error);
        if (auto* cartridge = qobject_cast<CartridgeWorker*>(worker)) {
            connect(cartridge, &CartridgeWorker::log, this, &TabWSC::info);
            connect(cancelButton, &QPushButton::clicked, cartridge, &CartridgeWorker::canceled);
        }
    }
    connect(cancelButton, &QPushButton::clicked, this, &TabWSC::noteEraseCannotStop);
    connectQuestions();
    connect(upFWThread.get(), &UpFWThread::show, this, &TabWSC::info);
    connect(infoThread.get(), &InfoThread::reported, this, &TabWSC::showInfo);
    // The tab learns of a worker's end on its own thread.
    for (QThread* worker : std::initializer_list<QThread*>{readROMThread.get(), readRamThread.get(),
                                                           writeRamThread.get(), writeFlashThread.get(),
                                                           upFWThread.get(), infoThread.get()})
        connect(worker, &QThread::finished, this, [this, worker] { workerEnded(worker); });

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
    m_files.setChooser(std::move(chooser));
}

void TabWSC::setVolumeWatcher(std::unique_ptr<VolumeWatcher> watcher)
{
    m_deviceLine->watch(std::move(watcher));
}

void TabWSC::refreshDeviceLine()
{
    m_deviceLine->refresh();
}

void TabWSC::press(int button)
{
    static constexpr void (TabWSC::*kPresses[])() = {&TabWSC::push_info, &TabWSC::push_read_rom,
        &TabWSC::push_read_ram, &TabWSC::push_write_flash, &TabWSC::push_write_ram, &TabWSC::push_update};
    (this->*kPresses[button])();
}

bool TabWSC::deviceBeforeDialog(Press button)
{
    return m_deviceLine->before(button, [this](int again) { press(again); }, [this](const QString& line) { info(line); });
}

void TabWSC::notePhase(const PhaseStart& phase)
{
    m_progress->notePhase(phase);
    emit runStageChanged();
}

bool TabWSC::isErasingFlash() const
{
    return writeFlashThread->isRunning() && writeFlashThread->isErasing();
}

void TabWSC::noteEraseCannotStop()
{
    if (!isErasingFlash())
        return;
    info(eraseCannotStopLine(writeFlashThread->erase == FlashErase::Changed));
}

void TabWSC::cancelAndWait()
{
    // A worker that waits for an answer would never end: its question is a No.
    m_workerQuestion->decline();
    cancelCartridgeRuns();
    waitAll();
    m_deviceLine->stop();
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
    askBeforeDestroying(*this, *m_workerQuestion);
}

void TabWSC::askReadAnyway(CartridgeWorker& worker)
{
    m_noCartridgeWorker = nullptr;
    // No: nothing was read, and the user wants nothing read, no failure.
    if (!askAgain(readAnywayQuestion(worker.fileName)))
        return;
    // The same file and size as the refused run; the header is read again.
    if (&worker == readROMThread.get())
        readROMThread->readWithoutCartridge = true;
    else
        readRamThread->readWithoutCartridge = true;
    startWorker(worker, worker.fileName);
}

void TabWSC::stopForClose()
{
    m_closing = true;
    m_workerQuestion->decline();
    info(QCoreApplication::translate("TabWSC", "Stopping the operation; the window closes when it has ended."));
    noteEraseCannotStop();
    cancelCartridgeRuns();
}

QString TabWSC::closeConsequence() const
{
    RunningRun run;
    run.phase = m_progress->phase();
    return running(run) ? korvo::closeConsequence(run) : QString();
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
        if (m_deviceLine->watching())
            refreshDeviceLine();
        emit workersIdle();
    }
}

void TabWSC::askWriteBeyondSave()
{
    m_beyondSavePending = false;
    // No: refused before any write, and the user keeps it so, nothing changed.
    if (!askAgain(writeBeyondSaveQuestion(writeRamThread->fileName, writeRamThread->fileSize,
                                          m_outcome ? m_outcome->headerSaveBytes : 0)))
        return;
    // The same file and check choice as the refused run; the header is read
    // again, so a cartridge changed meanwhile is checked afresh.
    writeRamThread->writeBeyondHeader = true;
    startWorker(*writeRamThread, writeRamThread->fileName);
}

bool TabWSC::askAgain(const QuestionText& question)
{
    if (!m_closing && m_question->ask(this, question.title, question.text))
        return true;
    endRun(m_closing ? 0 : kDeclinedResult);
    return false;
}

void TabWSC::push_info()
{
    if (!deviceBeforeDialog(PressInfo))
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
        m_deviceLine->show(*report.sighting);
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
    if (!deviceBeforeDialog(PressDump))
        return;
    const PanelChoices choices = settings->choices();
    const QString path = m_files.askRomSave(this, QCoreApplication::translate("TabWSC", "Read ROM to..."),
                                            m_lastHeader && m_lastHeader->colour);
    if (path.isEmpty())
        return;
    // The result arrives a moment before the thread ends; its members are
    // rewritten only once it has.
    readROMThread->wait();
    m_noCartridgeWorker = nullptr;
    handOver(*readROMThread, path, choices,
             [this](const CartridgeHeader& header, int32_t panelSize) { return chooseDumpSize(*m_workerQuestion, header, panelSize); });
    startWorker(*readROMThread, path);
}

void TabWSC::push_read_ram()
{
    if (!deviceBeforeDialog(PressReadRam))
        return;
    const PanelChoices choices = settings->choices();
    const QString path = m_files.askSave(this, QCoreApplication::translate("TabWSC", "Read SRAM to..."), QCoreApplication::translate("TabWSC", "WS/ZIR Save (*.sav)"));
    if (path.isEmpty())
        return;
    readRamThread->wait();
    m_noCartridgeWorker = nullptr;
    handOver(*readRamThread, path, choices);
    startWorker(*readRamThread, path);
}

void TabWSC::push_write_flash()
{
    if (!deviceBeforeDialog(PressFlash))
        return;
    const QString path = m_files.askOpen(this, QCoreApplication::translate("TabWSC", "Get ROM File."), QCoreApplication::translate("TabWSC", "WS/ZIR ROM Files (*.ws *.wsc)"), CopyKind::Flash);
    if (path.isEmpty())
        return;
    int32_t size = 0;
    if (!m_files.fileSizeFor(path, size))
        return;
    writeFlashThread->wait();
    handOver(*writeFlashThread, path, size, settings->choices());
    startWorker(*writeFlashThread, path);
}

void TabWSC::push_write_ram()
{
    if (!deviceBeforeDialog(PressWriteRam))
        return;
    const QString path = m_files.askOpen(this, QCoreApplication::translate("TabWSC", "Get Save File."), QCoreApplication::translate("TabWSC", "WS/ZIR Save Files (*.sav)"), CopyKind::Save);
    if (path.isEmpty())
        return;
    int32_t size = 0;
    if (!m_files.fileSizeFor(path, size))
        return;
    writeRamThread->wait();
    m_beyondSavePending = false;
    handOver(*writeRamThread, path, size, settings->choices());
    startWorker(*writeRamThread, path);
}

void TabWSC::startWorker(QThread& worker, const QString& path)
{
    const char* const logCaption = &worker == readROMThread.get()  ? QT_TRANSLATE_NOOP("TabWSC", "Reading data from ROM to file:")
                                   : &worker == readRamThread.get() ? QT_TRANSLATE_NOOP("TabWSC", "Reading save to file:")
                                   : &worker == writeFlashThread.get()
                                       ? QT_TRANSLATE_NOOP("TabWSC", "Writing rom to cartridge from file:")
                                       : QT_TRANSLATE_NOOP("TabWSC", "Writing save to cartridge from file:");
    m_outcome.reset();
    m_progress->start();
    setEnabledButtons(false);
    worker.start(QThread::NormalPriority);
    info(QCoreApplication::translate("TabWSC", logCaption) + QLatin1Char('\n') + path);
}

void TabWSC::push_update()
{
    // The device line's look uses the same platform: the update waits for it.
    if (m_deviceLine->looking()) {
        m_deviceLine->after(PressUpdate, [this](int again) { press(again); });
        return;
    }
    upFWThread->wait();
    m_outcome.reset();
    m_progress->start();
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
        m_deviceLine->show(*m_outcome->sighting);
    }
    endRun(ok);
}

void TabWSC::endRun(int ok)
{
    const QString result = resultLine(ok, m_outcome ? &*m_outcome : nullptr);
    if (!result.isEmpty())
        info(result);
    console->appendSeparator();
    m_progress->end(m_outcome ? runSummary(*m_outcome) : QString());
    setEnabledButtons(true);
    // The header the run read, as Info shows it: the next Dump asks nothing.
    if (m_outcome && m_outcome->header) {
        settings->showHeader(m_outcome->header->romSize, m_outcome->header->saveType, m_outcome->header->saveSize);
        m_lastHeader = m_outcome->header;
    } else if (m_outcome && m_outcome->obstacle == Obstacle::NoCartridge) {
        m_lastHeader.reset();
    }
    if (m_outcome && m_outcome->ending == Ending::Doubtful && m_outcome->dump && !m_closing)
        m_notice->tell(this, QCoreApplication::translate("TabWSC", "The dump does not look right"),
                       doubtfulDumpText(*m_outcome));
}

} // namespace korvo
