#pragma once

#include "workers/DeviceAccess.h"

#include <QDialog>

class QMessageBox;
class QTabWidget;

namespace korvo {

// The program's only window: the cartridge tab and the About tab.
class TabDialog : public QDialog {
    Q_OBJECT
public:
    explicit TabDialog(DeviceAccess access, QWidget* parent = nullptr);

    // The window title for a build date in __DATE__ form ("Oct  4 2020");
    // only the prefix is translated.
    static QString titleFor(const QString& buildDate);

    // The question asked when the window is closed while a cartridge
    // operation runs, while it is shown; null otherwise. It names what a
    // stop leaves (kept current as the run's phase changes), and No is its
    // default. "Yes" cancels the operation and, once its worker has ended,
    // shows the state it left and closes the window; the question goes away
    // by itself when the operation ends first.
    QMessageBox* closeQuestion() const { return m_closeQuestion; }
    // The message shown when the window is closed during the firmware
    // update, while it is shown; null otherwise. It goes away by itself when
    // the update ends.
    QMessageBox* updateRunningNote() const { return m_updateNote; }
    // The text of that message: why the window stays open, and how long the
    // update still needs (`secondsLeft` < 0: not known yet).
    static QString updateRunningText(qint64 secondsLeft);

    QTabWidget* tabWidget;

public slots:
    // Escape and the close box both come here. Never waits for a worker: the
    // interface thread keeps serving the window while an operation stops.
    void reject() override;

private:
    void askToQuit();
    QString closeQuestionText() const;
    void stopAndClose();
    void workersEnded();

    void showUpdateRunning(qint64 secondsLeft);

    QMessageBox* m_closeQuestion = nullptr;
    QMessageBox* m_updateNote = nullptr;
    bool m_closeWhenIdle = false;  // "Yes" was answered: the window closes when the workers have ended
    bool m_tellStateOnClose = false;  // the user stopped the run by closing
};

} // namespace korvo
