#include "ui/TabDialog.h"

#include "operations/TransferRate.h"
#include "ui/TabAbout.h"
#include "ui/TabWSC.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace korvo {

// Texts are looked up under "TabDialog", the class name without the namespace
// that tr() would add: that is the context the catalogues use.

TabDialog::TabDialog(DeviceAccess access, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(titleFor(QStringLiteral(__DATE__)));
    tabWidget = new QTabWidget;
    tabWidget->addTab(new TabWSC(access), QCoreApplication::translate("TabDialog", "ZIR"));
    tabWidget->addTab(new TabAbout, QCoreApplication::translate("TabDialog", "About"));
    auto* layout = new QVBoxLayout;
    layout->addWidget(tabWidget);
    setLayout(layout);

    if (auto* tab = qobject_cast<TabWSC*>(tabWidget->widget(0))) {
        connect(tab, &TabWSC::workersIdle, this, &TabDialog::workersEnded);
        // What a stop would leave changes with the run's phase.
        connect(tab, &TabWSC::runStageChanged, this, [this] {
            if (m_closeQuestion)
                m_closeQuestion->setText(closeQuestionText());
        });
    }
}

QString TabDialog::titleFor(const QString& buildDate)
{
    return QCoreApplication::translate("TabDialog", "Korvo Driver 1.0 build - ") + buildDate;
}

void TabDialog::reject()
{
    auto* tab = qobject_cast<TabWSC*>(tabWidget->widget(0));
    if (tab && tab->isAsking()) {
        // The run has changed nothing yet: closing answers its question No,
        // and the window closes once the run has ended.
        m_closeWhenIdle = true;
        tab->stopForClose();
        return;
    }
    if (tab && tab->isUpdatingFirmware()) {
        // Interrupting the device while it rewrites its own flash could leave it unusable.
        tab->info(QCoreApplication::translate("TabDialog", "The firmware update is running; the window can be closed when it has finished."));
        showUpdateRunning(tab->updateSecondsLeft());
        return;
    }
    if (tab && tab->isBusy()) {
        if (!m_closeWhenIdle)
            askToQuit();
        return;
    }
    QDialog::reject();
}

QString TabDialog::updateRunningText(qint64 secondsLeft)
{
    const QString why = QCoreApplication::translate(
        "TabDialog", "The device is rewriting its own firmware. Stopping it now could leave it without a working "
                     "program, so the window stays open until the update has finished.");
    if (secondsLeft < 0)
        return why + QLatin1Char(' ')
               + QCoreApplication::translate("TabDialog", "The update usually takes under a minute; keep the device plugged in.");
    return why + QLatin1Char(' ')
           + QCoreApplication::translate("TabDialog", "About %1 left; keep the device plugged in.")
                 .arg(TransferRate::duration(secondsLeft));
}

void TabDialog::showUpdateRunning(qint64 secondsLeft)
{
    if (m_updateNote) {
        m_updateNote->setText(updateRunningText(secondsLeft));
        m_updateNote->raise();
        return;
    }
    // Opened, not exec'ed, as the close question: the update's reports keep
    // arriving and its end takes the message away.
    m_updateNote = new QMessageBox(QMessageBox::Information,
                                   QCoreApplication::translate("TabDialog", "Firmware update running"),
                                   updateRunningText(secondsLeft), QMessageBox::Ok, this);
    m_updateNote->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_updateNote, &QMessageBox::finished, this, [this] { m_updateNote = nullptr; });
    m_updateNote->open();
}

void TabDialog::askToQuit()
{
    if (m_closeQuestion) {
        m_closeQuestion->raise();
        return;
    }
    // Opened, not exec'ed: the question must not hold the event loop, so the
    // worker's reports keep arriving and its end can take the question away.
    m_closeQuestion = new QMessageBox(QMessageBox::Question, QCoreApplication::translate("TabDialog", "Operation running"),
                                      closeQuestionText(), QMessageBox::Yes | QMessageBox::No, this);
    // Nothing is stopped unless the user says so.
    m_closeQuestion->setDefaultButton(QMessageBox::No);
    m_closeQuestion->setEscapeButton(QMessageBox::No);
    m_closeQuestion->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_closeQuestion, &QMessageBox::finished, this, [this](int answer) {
        m_closeQuestion = nullptr;
        if (answer == QMessageBox::Yes)
            stopAndClose();
    });
    m_closeQuestion->open();
}

QString TabDialog::closeQuestionText() const
{
    auto* tab = qobject_cast<TabWSC*>(tabWidget->widget(0));
    const QString consequence = tab ? tab->closeConsequence() : QString();
    const QString ask = QCoreApplication::translate("TabDialog", "Stop it and close the window?");
    return consequence.isEmpty() ? ask : consequence + QStringLiteral("\n\n") + ask;
}

void TabDialog::stopAndClose()
{
    auto* tab = qobject_cast<TabWSC*>(tabWidget->widget(0));
    if (!tab || !tab->isBusy()) {
        QDialog::reject();
        return;
    }
    // The log says so only now, after the Yes; the state the run leaves is
    // shown before the window goes.
    m_closeWhenIdle = true;
    m_tellStateOnClose = true;
    tab->stopForClose();
}

void TabDialog::workersEnded()
{
    // The run the question asked about is over: the question has no object.
    if (QMessageBox* question = std::exchange(m_closeQuestion, nullptr)) {
        question->disconnect(this);
        question->close();
    }
    if (QMessageBox* note = std::exchange(m_updateNote, nullptr)) {
        note->disconnect(this);
        note->close();
    }
    if (m_closeWhenIdle) {
        m_closeWhenIdle = false;
        auto* tab = qobject_cast<TabWSC*>(tabWidget->widget(0));
        if (tab && std::exchange(m_tellStateOnClose, false))
            tab->tellLastState();
        QDialog::reject();
    }
}

} // namespace korvo
