#pragma once

#include "cart/CartridgeHeader.h"
#include "operations/TransferRate.h"
#include "workers/DeviceAccess.h"
#include "workers/Workers.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace korvo {

class Console;
class FileChooser;
class MessageNotice;
struct PanelChoices;
class SettingWSC;
class VolumeWatcher;
class WorkerQuestion;
class YesNoQuestion;

// The cartridge tab: settings panel, six operation buttons, log, progress bar
// and Cancel. It owns one worker per long operation, fills in its members and
// starts it; the workers answer through queued signals. The six operation
// buttons are disabled from a worker's start until its result arrives, which
// keeps operations from overlapping on the device.
class TabWSC : public QWidget {
    Q_OBJECT
public:
    explicit TabWSC(DeviceAccess access, QWidget* parent = nullptr);
    ~TabWSC() override;

    // Answers the file questions of the four file slots (tests hand in their own).
    void setFileChooser(std::unique_ptr<FileChooser> chooser);
    // Answers the tab's Yes/No questions (tests hand in their own).
    void setQuestion(std::unique_ptr<YesNoQuestion> question);
    // Shows the tab's messages (tests hand in their own).
    void setNotice(std::unique_ptr<MessageNotice> notice);

    // Watches volumes come and go (the application hands in the system's
    // watcher, tests their own). From then on the device line is kept
    // current, and Info, Dump, Read RAM, FLASH and Write RAM first look for
    // the device (identity records only) and, without one, say where they
    // looked instead of running or opening their file dialog.
    void setVolumeWatcher(std::unique_ptr<VolumeWatcher> watcher);
    // The device line's text for no device found, naming where the look went.
    static QString noDeviceText(const QString& where);
    // About how many seconds the firmware update still needs, from its
    // progress so far; -1 while it cannot be told (or no update runs).
    qint64 updateSecondsLeft() const;

    // A worker thread is still running (its result may already have arrived).
    bool isBusy() const;
    // The firmware update is running; it cannot be stopped part-way.
    bool isUpdatingFirmware() const;
    // Asks the cartridge workers to stop at their next bank and waits for
    // every worker thread to end (the tab's destruction).
    void cancelAndWait();
    // The flash write is erasing the chip, which cannot be stopped half-way.
    bool isErasingFlash() const;
    // Asks the running cartridge worker to stop at its next bank and says in
    // the log that the window closes when it has; does not wait. A question
    // of the run that is open is answered No.
    void stopForClose();
    // A run waits for the user's answer before it changes anything (FLASH,
    // Update, Write RAM); nothing has been changed yet.
    bool isAsking() const;

signals:
    // Every worker thread has ended (after the last one's result).
    void workersIdle();

public:

    SettingWSC* settings;
    Console* console;
    QProgressBar* progressBar;
    QPushButton* cancelButton;
    QPushButton* infoButton;
    QPushButton* dumpButton;
    QPushButton* readRamButton;
    QPushButton* flashButton;
    QPushButton* writeRamButton;
    QPushButton* updateButton;
    // "Device: ZIR at ..., firmware ..." or where the look for it went.
    QLabel* deviceLabel;
    // Rate and time left of the running transfer, beside the bar.
    QLabel* rateLabel;
    QVBoxLayout* buttonLayout;
    QHBoxLayout* topLayout;
    QVBoxLayout* consoleLayout;
    QHBoxLayout* progressLayout;
    QVBoxLayout* mainLayout;
    std::unique_ptr<ReadROMThread> readROMThread;
    std::unique_ptr<ReadRamThread> readRamThread;
    std::unique_ptr<WriteRamThread> writeRamThread;
    std::unique_ptr<WriteFlashThread> writeFlashThread;
    std::unique_ptr<UpFWThread> upFWThread;
    std::unique_ptr<InfoThread> infoThread;

public slots:
    void push_info();
    void push_read_rom();
    void push_read_ram();
    void push_write_flash();
    void push_write_ram();
    // Hides QWidget::update(); a repaint of the tab names QWidget::update explicitly.
    void update();
    void info(const QString& text);
    // `done` units of `total` on the progress bar.
    void setProgress(int done, int total);
    // The six operation buttons to `enabled`, Cancel to the opposite.
    void setEnabledButtons(bool enabled);
    // A worker's one final result: `ok` 1 success, 0 failure or cancelled.
    void print_error(int ok);
    // During the flash chip's erase: logs that the erase cannot be stopped
    // half-way and that a cancel takes effect after the first bank (Cancel
    // and closing the window call it); does nothing otherwise.
    void noteEraseCannotStop();
    // Looks for the device again (identity records only, never a command)
    // and shows what it found in the device line; while a run holds the
    // device the look waits for the run's end. True when found.
    bool refreshDeviceLine();

private:
    // Info's result: its lines to the log, the rule, the header's sizes to
    // the panel; the buttons usable again.
    void showInfo(const CartridgeInfo& report);
    // The mount table changed: the device line is looked at again, now or,
    // during a run, when it has ended.
    void volumesChanged();
    // Before Info or a file dialog: true when the device is there (or
    // volumes are not watched); otherwise the device line's guidance goes to
    // the log and false.
    bool deviceBeforeDialog();
    // The label beside the bar for a progress pair.
    void showRate(int done, int total);

    // A worker thread ended: workersIdle() once none is left running.
    void workerEnded(QThread* worker);

    // Asks for a file through the chooser; empty when the user cancelled.
    // `selectedFilter`: the one of `filter`'s (";;"-joined) shown first.
    QString askSave(const QString& caption, const QString& filter, const QString& selectedFilter = QString());
    QString askOpen(const QString& caption, const QString& filter);
    // Every file dialog opens in the folder of the file last chosen in this
    // run (any dialog), the working folder before the first.
    QString startFolder() const;
    void noteFolder(const QString& chosen);
    // The end of every file slot, after the hand-off: buttons to running,
    // the worker started, the slot's caption and the path logged.
    void startWorker(QThread& worker, const QString& logCaption, const QString& path);
    // The size of a file the workers read as a 32-bit count; false (and a log
    // line naming the file) when the file is 2 GiB or larger.
    bool fileSizeFor(const QString& path, int32_t& size);
    // The save write refused a file larger than the header's save memory:
    // once its worker has ended (the device is free again), asks whether to
    // write it anyway and, on Yes, runs the write again with that allowed.
    void askWriteBeyondSave();
    // The dump worker judged its dump doubtful: the reasons, for the run's end.
    void noteDoubtfulDump(const QStringList& reasons);
    // The questions the runs ask on their own threads before they destroy
    // anything; each logs through its worker, in order, what a No left.
    void connectQuestions();
    // A dump or save read was refused because no cartridge answers: once
    // its worker has ended, asks whether to read anyway and, on Yes, runs it
    // again with that allowed.
    void askReadAnyway(CartridgeWorker& worker);
    // Dump and Read RAM before Info: the cartridge header, read once (no
    // flash identification); nothing when it gives no ROM size.
    std::optional<CartridgeHeader> headerBeforeRun();
    // The header Info or a run last read; nothing when that read found none.
    std::optional<CartridgeHeader> m_lastHeader;
    // The size Dump reads: the panel's after Info has filled it; else, when
    // the header gives another, the one the user chooses of the two; 0 when
    // the user cancelled.
    int32_t chooseDumpSize(const PanelChoices& choices);

    DeviceAccess m_access;
    std::unique_ptr<FileChooser> m_chooser;
    std::unique_ptr<YesNoQuestion> m_question;
    std::unique_ptr<MessageNotice> m_notice;
    // Set by the dump worker's doubtful signal, read by the result after it.
    QStringList m_doubtfulReasons;
    // Set by the save write's largerThanSave signal: the file's and the
    // header's sizes, for the question once the worker has ended.
    bool m_beyondSavePending = false;
    int m_beyondSaveFile = 0;
    int m_beyondSaveHeader = 0;
    // The window is closing: no further question, no new run.
    bool m_closing = false;
    // Asks the runs' questions on this thread while their worker waits.
    WorkerQuestion* m_workerQuestion = nullptr;
    // The read worker refused because no cartridge answers, for the question
    // once it has ended; null otherwise.
    CartridgeWorker* m_noCartridgeWorker = nullptr;
    QString m_lastFolder;
    // The device line: its watcher and a look that waits for a run's end.
    std::unique_ptr<VolumeWatcher> m_watcher;
    bool m_deviceLookPending = false;
    // The running transfer's phase, for the label beside the bar.
    TransferRate m_rate;
    int m_rateDone = 0;
    int m_rateTotal = 0;
    bool m_rateOfUpdate = false;  // the firmware update's: pages and seconds, not bytes
};

} // namespace korvo
