// korvo's start-up as its main() does it (catalogues, platform, links, the
// dialog with both tabs), ended after the window's first paint.

#include "FirstPaint.h"

#include "app/Startup.h"
#include "device/CartridgeLink.h"
#include "device/SystemLink.h"
#include "platform/Clock.h"
#include "platform/LinuxPlatform.h"
#include "ui/TabDialog.h"
#include "workers/DeviceAccess.h"

#include <QApplication>
#include <QTranslator>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The minimal program sets the same style, so the two timings do not differ by style.
    QApplication::setStyle(QStringLiteral("fusion"));
    QTranslator qtTranslator;
    QTranslator translator;
    korvo::installQtCatalogue(qtTranslator, QCoreApplication::applicationDirPath());
    korvo::installCatalogue(translator, QCoreApplication::applicationDirPath());
    // Declared before the links built on it, so it is destroyed after them.
    std::unique_ptr<korvo::Platform> platform = korvo::makeSystemPlatform();
    korvo::CartridgeLink cartridgeLink(*platform);
    korvo::SystemLink systemLink(*platform);
    korvo::DeviceAccess access{cartridgeLink, systemLink, korvo::systemClock()};
    auto dialog = std::make_unique<korvo::TabDialog>(access);
    QuitAfterFirstPaint quit;
    dialog->installEventFilter(&quit);
    dialog->show();
    const int result = app.exec();
    // Destroys the dialog while its event filter, the links and the application still exist; left
    // to the end of the scope, it would outlive quit, which is declared after it.
    dialog.reset();
    return result;
}
