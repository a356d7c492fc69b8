#pragma once

#include "cart/CartridgeHeader.h"
#include "operations/RunOutcome.h"
#include "ui/FileSlots.h"
#include "ui/MessageNotice.h"
#include "ui/RunProgress.h"
#include "ui/TabParts.h"
#include "ui/TabWorkers.h"
#include "ui/YesNoQuestion.h"
#include "workers/DeviceAccess.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace korvo {

class DeviceLine;
struct QuestionText;
class FileChooser;
class VolumeWatcher;
class WorkerQuestion;

// The cartridge tab: settings panel, six operation buttons, log, progress bar
// and Cancel. It owns one worker per long operation, fills in its members and
// starts it; the workers answer through queued signals. The six operation
// buttons are disabled from a worker's start until its result arrives, which
// keeps operations from overlapping on the device. Its widgets and layout are
// TabParts', its workers TabWorkers', the device line DeviceLine's, the bar
// and the line under it RunProgress's; the tab runs the runs: their start,
// questions, endings and the close. Widgets and workers are its own: others
// find the controls as a user does (the panel, log and bar by their kind,
// the buttons, the two lines and the layouts by their object names) and
// watch the workers read-only.
class TabWSC : public QWidget, private TabParts, private TabWorkers {
    Q_OBJECT
public:
    explicit TabWSC(DeviceAccess access, QWidget* parent = nullptr);
    ~TabWSC() override;

    // Answers the file questions of the four file slots (tests hand in their own).
    void setFileChooser(std::unique_ptr<FileChooser> chooser);
    // Answers the tab's Yes/No questions (tests hand in their own).
    void setQuestion(std::unique_ptr<YesNoQuestion> question) { m_question = std::move(question); }
    // Shows the tab's messages (tests hand in their own).
    void setNotice(std::unique_ptr<MessageNotice> notice) { m_notice = std::move(notice); }

    // Watches volumes come and go (the application hands in the system's
    // watcher, tests their own). From then on the device line is kept
    // current (each look on a thread of its own, identity records only), and
    // Info, Dump, Read RAM, FLASH and Write RAM first look for the device and
    // act once the look has reported: without a device they log what the
    // line says (no volume, why each volume is not the device, the
    // bootloader) instead of running or opening their file dialog.
    void setVolumeWatcher(std::unique_ptr<VolumeWatcher> watcher);
    // The device line (tests follow its looks).
    DeviceLine* deviceLine() const { return m_deviceLine; }
    // About how many seconds the firmware update still needs, from its
    // phase and progress so far; -1 while it cannot be told (or no update runs).
    qint64 updateSecondsLeft() const { return upFWThread->isRunning() ? m_progress->updateSecondsLeft() : -1; }

    // A worker thread is still running (its result may already have arrived).
    bool isBusy() const { return anyRunning(); }
    // The workers, read-only, for watching a run from outside (tests): what
    // the tab handed them, whether they run, their signals.
    const ReadROMThread& dumpWorker() const { return *readROMThread; }
    const ReadRamThread& saveReadWorker() const { return *readRamThread; }
    const WriteRamThread& saveWriteWorker() const { return *writeRamThread; }
    const WriteFlashThread& flashWorker() const { return *writeFlashThread; }
    const UpFWThread& updateWorker() const { return *upFWThread; }
    const InfoThread& infoWorker() const { return *infoThread; }
    // Waits up to `ms` for every worker thread to end; false when one still
    // runs. For tests, which then let the signals queued before the end
    // reach the tab: the window itself waits only in its destruction.
    bool waitForWorkers(int ms) { return waitAll(QDeadlineTimer(ms)); }
    // The firmware update is running; it cannot be stopped part-way.
    bool isUpdatingFirmware() const { return upFWThread->isRunning(); }
    // Asks the cartridge workers to stop at their next bank and waits for
    // every worker thread to end (the tab's destruction).
    void cancelAndWait();
    // The flash write is erasing the chip, which cannot be stopped half-way.
    bool isErasingFlash() const;
    // Asks the running cartridge worker to stop at its next bank and says in
    // the log that the window closes when it has (and, during the chip's
    // erase, that it cannot stop half-way); does not wait. A question of the
    // run that is open is answered No.
    void stopForClose();
    // A run waits for the user's answer before it changes anything (FLASH,
    // Update, Write RAM, a dump's size); nothing has been changed yet.
    bool isAsking() const;
    // What stopping the running run now would leave, for the close question.
    QString closeConsequence() const;
    // The last run's outcome, once it has ended (none before the first).
    const std::optional<RunOutcome>& lastOutcome() const { return m_outcome; }
    // Shows what the last run left, through the message seam (the window
    // closes after a stop the user asked for); nothing when no run ended.
    void tellLastState();

signals:
    // Every worker thread has ended (after the last one's result).
    void workersIdle();
    // A run's phase changed (what a stop would leave may have changed).
    void runStageChanged();

public slots:
    void push_info();
    void push_read_rom();
    void push_read_ram();
    void push_write_flash();
    void push_write_ram();
    void push_update();
    void info(const QString& text);
    // `done` units of `total` of the running phase, on the run's one scale:
    // the bar never goes back during a run.
    void setProgress(int done, int total) { m_progress->setProgress(done, total); }
    // A phase of the running run begins.
    void notePhase(const PhaseStart& phase);
    // The running run's outcome, just before its result.
    void noteOutcome(const RunOutcome& outcome) { m_outcome = outcome; }
    // The six operation buttons to `enabled`, Cancel to the opposite.
    void setEnabledButtons(bool enabled) { setButtonsEnabled(enabled); }
    // A worker's one final result: `ok` 1 success, 0 failure or cancelled,
    // any other value (a declined question) no result line. The line before
    // it is the outcome's; a refusal the user may override (no cartridge
    // answers, a save file larger than the header's) is asked about first,
    // and the ending waits for the answer.
    void print_error(int ok);
    // During the flash chip's erase: logs that the erase cannot be stopped
    // half-way and that a cancel takes effect after the first bank (Cancel
    // and a stop for closing call it); does nothing otherwise.
    void noteEraseCannotStop();
    // Looks for the device again on the look's thread (identity records
    // only, never a command); the device line shows what it found. While a
    // run holds the device (or a look runs) the look waits for its end.
    void refreshDeviceLine();

private:
    // The buttons that act on the device, for the device line's look.
    enum Press { PressInfo, PressDump, PressReadRam, PressFlash, PressWriteRam, PressUpdate };
    void press(int button);
    // Info's result: its lines to the log, the rule, the header's sizes to
    // the panel; the buttons usable again.
    void showInfo(const CartridgeInfo& report);
    // Before Info or a file dialog: true when it may go on (DeviceLine::before).
    bool deviceBeforeDialog(Press button);
    // The end of a run: its result line, the rule, the bar back to 0 of 1,
    // the line under it, the buttons; the header it read to the panel.
    void endRun(int ok);
    // A worker thread ended: workersIdle() once none is left running.
    void workerEnded(QThread* worker);
    // The end of every file slot, after the hand-off: buttons to running,
    // the worker started, the slot's caption and the path logged.
    void startWorker(QThread& worker, const QString& path);
    // The save write refused a file larger than the header's save memory:
    // once its worker has ended (the device is free again), asks whether to
    // write it anyway and, on Yes, runs the write again with that allowed;
    // No ends the run with nothing changed.
    void askWriteBeyondSave();
    // The questions the runs ask on their own threads before they destroy
    // anything (and the dump's size); each logs through its worker, in
    // order, what a No left.
    void connectQuestions();
    // A dump or save read was refused because no cartridge answers: once
    // its worker has ended, asks whether to read anyway and, on Yes, runs it
    // again with that allowed; No ends the run with nothing read.
    void askReadAnyway(CartridgeWorker& worker);
    // A question after a refusal the user may override: true on Yes; No (or
    // the window closing) ends the run.
    bool askAgain(const QuestionText& question);

    DeviceAccess m_access;
    FileSlots m_files;
    std::unique_ptr<YesNoQuestion> m_question;
    std::unique_ptr<MessageNotice> m_notice;
    std::unique_ptr<RunProgress> m_progress;
    DeviceLine* m_deviceLine = nullptr;
    // The running run's outcome, from its worker's ended signal (read by the
    // result after it), kept after its end for the message before closing.
    std::optional<RunOutcome> m_outcome;
    // The header Info or the last run read; nothing when that read found
    // none. Dump's save dialog shows first the filter of its suffix.
    std::optional<CartridgeHeader> m_lastHeader;
    // The save write refused a file larger than the header's save memory,
    // for the question once the worker has ended.
    bool m_beyondSavePending = false;
    // The window is closing: no further question, no new run.
    bool m_closing = false;
    // Asks the runs' questions on this thread while their worker waits.
    WorkerQuestion* m_workerQuestion = nullptr;
    // The read worker refused because no cartridge answers, for the question
    // once it has ended; null otherwise.
    CartridgeWorker* m_noCartridgeWorker = nullptr;
};

} // namespace korvo
