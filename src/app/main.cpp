#include "app/CommandLine.h"
#include "app/DeviceSeen.h"
#include "app/Startup.h"
#include "device/CartridgeLink.h"
#include "device/SystemLink.h"
#include "platform/Clock.h"
#include "platform/NameBytes.h"
#include "platform/SystemPlatform.h"
#include "platform/VolumeWatcher.h"
#include "ui/TabAbout.h"
#include "ui/TabDialog.h"
#include "ui/TabWSC.h"
#include "workers/DeviceAccess.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QTabWidget>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

// Our catalogue and Qt's own of the same language, as chooseLanguage decides
// (KORVO_LANG, else the locale for an installed program, else the catalogue
// beside the executable). Qt's first, so that ours is asked first.
void installLanguage(QTranslator& qtTranslator, QTranslator& translator)
{
    const korvo::LanguageChoice choice =
        korvo::chooseLanguage(QCoreApplication::applicationDirPath(), QProcessEnvironment::systemEnvironment());
    korvo::installQtCatalogueFor(qtTranslator, choice.catalogue);
    korvo::installCatalogueFile(translator, choice.catalogue);
    if (choice.unknownOverride) {
        const QString line = QCoreApplication::translate(
            "Startup", "korvo: KORVO_LANG is none of en, chs, jpn and source; the locale decides.");
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
}

// --help and --version: printed without a window, so without a display.
int printAndExit(int argc, char* argv[], korvo::CommandLineAction action)
{
    QCoreApplication app(argc, argv);
    QTranslator qtTranslator;
    QTranslator translator;
    installLanguage(qtTranslator, translator);
    const QString text = action == korvo::CommandLineAction::Help ? korvo::helpText() : korvo::versionText();
    std::printf("%s\n", text.toLocal8Bit().constData());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const korvo::CommandLineAction action = korvo::commandLineAction(argc, argv);
    if (action != korvo::CommandLineAction::Run)
        return printAndExit(argc, argv, action);

    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("fusion"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVO_VERSION));

    // Catalogues come from beside the executable or the installed folder,
    // never from the working directory.
    QTranslator qtTranslator;
    QTranslator translator;
    installLanguage(qtTranslator, translator);

    // A KORVO_DEVICE that is not valid UTF-8 would, as text, name another
    // folder (perhaps another device): refused before anything is opened.
    const QByteArray named = qgetenv("KORVO_DEVICE");
    if (!korvo::survivesDecoding(named)) {
        const QString text = QCoreApplication::translate(
                                 "Startup", "KORVO_DEVICE (\"%1\") is not valid UTF-8: as text it would name "
                                            "another folder. Rename the folder, or start korvo without it.")
                                 .arg(korvo::shownBytes(named));
        std::fprintf(stderr, "korvo: %s\n", text.toLocal8Bit().constData());
        QMessageBox::critical(nullptr, QStringLiteral("Korvo Driver"), text);
        return 2;
    }

    // The device volume (or the directory named by KORVO_DEVICE) and the links to it.
    std::unique_ptr<korvo::Platform> platform = korvo::makeSystemPlatform();
    korvo::CartridgeLink cartridgeLink(*platform);
    // Every identity record a device search reads, as a line on standard output.
    cartridgeLink.setIdentitySink([](const QByteArray& identity) {
        std::printf("FW:%s\n", identity.constData());
        std::fflush(stdout);
    });
    korvo::SystemLink systemLink(*platform);
    korvo::DeviceAccess access{cartridgeLink, systemLink, korvo::systemClock()};
    // Outlives the dialog: the workers report to it until they have ended.
    korvo::DeviceSeen deviceSeen;

    auto dialog = std::make_unique<korvo::TabDialog>(access);
    auto* tab = qobject_cast<korvo::TabWSC*>(dialog->tabWidget->widget(0));
    auto* about = qobject_cast<korvo::TabAbout*>(dialog->tabWidget->widget(1));
    // The device line follows the mount table.
    if (tab)
        tab->setVolumeWatcher(korvo::makeSystemVolumeWatcher());
    if (tab && about) {
        const korvo::HelpPlaces places =
            korvo::helpPlaces(QCoreApplication::applicationDirPath(), QStringLiteral(KORVO_SOURCE_README));
        about->setHelpPlaces(places.readme, places.manuals);
        deviceSeen.follow(cartridgeLink, systemLink, *tab, *about);
    }
    dialog->show();
    const int result = app.exec();
    // Torn down in reverse order: the dialog (waiting for its workers), then
    // the links, the translator and the application.
    dialog.reset();
    return result;
}
