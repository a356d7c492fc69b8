// The About tab names the device the window saw last: the volume and the
// program running in it, from the cartridge link's searches (Info, the
// cartridge operations) and from the system link after a firmware update.

#include "app/DeviceSeen.h"
#include "support/SimFixture.h"
#include "ui/ScriptedQuestion.h"
#include "ui/TabAbout.h"
#include "ui/TabControls.h"
#include "ui/TabWSC.h"
#include "workers/Workers.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace korvo;

class TestDeviceSeen : public QObject {
    Q_OBJECT

private slots:
    void aboutNamesTheDevice_data();
    void aboutNamesTheDevice();
};

void TestDeviceSeen::aboutNamesTheDevice_data()
{
    QTest::addColumn<QString>("identity");     // the device's firmware identity
    QTest::addColumn<bool>("bootloader");      // the device starts in its bootloader
    QTest::addColumn<QStringList>("buttons");  // "info" or "update", pressed in turn
    QTest::addColumn<QString>("seen");         // the program the tab names afterwards
    QTest::addColumn<QString>("notSeen");      // and one it must no longer name

    const QStringList info{"info"};
    QTest::newRow("Info, the cartridge firmware") << "ZIV_ADI02_ZU301" << false << info << "ZIV_ADI02_ZU301"
                                                  << "No device seen yet";
    // The search refuses a device in its bootloader, but it was seen.
    QTest::newRow("Info, a device in its bootloader") << "ZIV_ADI02_ZU301" << true << info << "RIZA_RID300"
                                                      << "No device seen yet";
    // The update ends by reading the identity record of the restarted
    // device: the new firmware is named, the old one and the bootloader no longer.
    QTest::newRow("Update from the older firmware") << "ZIV_ADI02_ZU300" << false << QStringList{"update"}
                                                    << "ZIV_ADI02_ZU301" << "ZIV_ADI02_ZU300";
    QTest::newRow("Update, then Info") << "ZIV_ADI02_ZU300" << false << QStringList{"update", "info"}
                                       << "ZIV_ADI02_ZU301" << "RIZA_RID300";
}

void TestDeviceSeen::aboutNamesTheDevice()
{
    QFETCH(QString, identity);
    QFETCH(bool, bootloader);
    QFETCH(QStringList, buttons);
    QFETCH(QString, seen);
    QFETCH(QString, notSeen);

    korvosim::DeviceConfig config;
    config.identity = identity.toStdString();
    config.startInBootloader = bootloader;
    config.latencyMs = 0;
    korvotest::SimRig rig(config);
    TabWSC tab(rig.links.access);
    const korvotest::TabControls ui(tab);
    tab.setQuestion(std::make_unique<ScriptedQuestion>(true));  // Yes to the question before the restart
    tab.show();
    TabAbout about;
    DeviceSeen deviceSeen;
    deviceSeen.follow(rig.links.cartridge, rig.links.system, tab, about);
    QVERIFY(about.deviceLabel->text().contains(QStringLiteral("No device seen yet")));

    for (const QString& button : buttons) {
        if (button == QLatin1String("info")) {
            QTest::mouseClick(ui.infoButton, Qt::LeftButton);
            QVERIFY(tab.waitForWorkers(60000));
            QCoreApplication::processEvents();  // the report and workersIdle
        } else {
            QTest::mouseClick(ui.updateButton, Qt::LeftButton);
            // The question is answered on this thread: wait with the event loop running.
            QTRY_VERIFY_WITH_TIMEOUT(tab.updateWorker().isFinished(), 60000);
            QCoreApplication::processEvents();  // the result and workersIdle
        }
    }
    // The tab is told through a queued signal.
    QTRY_VERIFY2(about.deviceLabel->text().contains(seen), qPrintable(about.deviceLabel->text()));
    QVERIFY2(about.deviceLabel->text().contains(QStringLiteral("/sim/ZIR")), qPrintable(about.deviceLabel->text()));
    QVERIFY2(!about.deviceLabel->text().contains(notSeen), qPrintable(about.deviceLabel->text()));
}

QTEST_MAIN(TestDeviceSeen)
#include "tst_deviceseen.moc"
