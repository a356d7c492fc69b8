#include "ui/TabDialog.h"

#include "ui/TabAbout.h"
#include "ui/TabWSC.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTabWidget>
#include <QVBoxLayout>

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

    m_confirmClose = [this] {
        return QMessageBox::question(this, QCoreApplication::translate("TabDialog", "Operation running"),
                                     QCoreApplication::translate("TabDialog", "An operation is still running. Cancel it and quit?"))
            == QMessageBox::Yes;
    };
}

QString TabDialog::titleFor(const QString& buildDate)
{
    return QCoreApplication::translate("TabDialog", "Korvo Driver 1.0 build - ") + buildDate;
}

void TabDialog::setConfirmClose(std::function<bool()> confirm)
{
    m_confirmClose = std::move(confirm);
}

void TabDialog::reject()
{
    auto* tab = qobject_cast<TabWSC*>(tabWidget->widget(0));
    if (tab && tab->isUpdatingFirmware()) {
        // Interrupting the device while it rewrites its own flash could leave it unusable.
        tab->info(QCoreApplication::translate("TabDialog", "The firmware update is running; the window can be closed when it has finished."));
        return;
    }
    if (tab && tab->isBusy()) {
        tab->noteEraseCannotStop();
        if (!m_confirmClose())
            return;
        tab->cancelAndWait();
    }
    QDialog::reject();
}

} // namespace korvo
