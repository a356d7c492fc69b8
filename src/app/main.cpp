#include "app/Startup.h"
#include "device/CartridgeLink.h"
#include "device/SystemLink.h"
#include "platform/Clock.h"
#include "platform/LinuxPlatform.h"
#include "platform/VolumeWatcher.h"
#include "ui/TabDialog.h"
#include "ui/TabWSC.h"
#include "workers/DeviceAccess.h"

#include <QApplication>
#include <QTabWidget>
#include <QTranslator>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("fusion"));

    // Catalogues are looked for beside the executable only, never in the working directory.
    // Qt's own catalogue of the same language first, so that ours is asked first.
    QTranslator qtTranslator;
    QTranslator translator;
    korvo::installQtCatalogue(qtTranslator, QCoreApplication::applicationDirPath());
    korvo::installCatalogue(translator, QCoreApplication::applicationDirPath());

    // The device volume (or the directory named by KORVO_DEVICE) and the links to it.
    std::unique_ptr<korvo::Platform> platform = korvo::makeSystemPlatform();
    korvo::CartridgeLink cartridgeLink(*platform);
    korvo::SystemLink systemLink(*platform);
    korvo::DeviceAccess access{cartridgeLink, systemLink, korvo::systemClock()};

    auto dialog = std::make_unique<korvo::TabDialog>(access);
    // The device line follows the mount table.
    if (auto* tab = qobject_cast<korvo::TabWSC*>(dialog->tabWidget->widget(0)))
        tab->setVolumeWatcher(korvo::makeSystemVolumeWatcher());
    dialog->show();
    const int result = app.exec();
    // Torn down in reverse order: the dialog (waiting for its workers), then
    // the links, the translator and the application.
    dialog.reset();
    return result;
}
