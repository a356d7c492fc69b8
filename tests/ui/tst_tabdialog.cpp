#include "support/DeviceLinks.h"
#include "ScriptedChooser.h"
#include "ui/Console.h"
#include "ui/TabAbout.h"
#include "ui/TabDialog.h"
#include "ui/TabWSC.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace korvo;

namespace {

TabWSC* cartridgeTab(TabDialog& dialog)
{
    return qobject_cast<TabWSC*>(dialog.tabWidget->widget(0));
}

} // namespace

class TestTabDialog : public QObject {
    Q_OBJECT

private slots:
    void titleFor_data();
    void titleFor();
    void windowTitleCarriesBuildDate();
    void tabs();
    void translatedTexts();
    void escapeClosesWhenIdle();
    void closeDuringRunAsks_data();
    void closeDuringRunAsks();
    void closeRefusedDuringFirmwareUpdate();
};

void TestTabDialog::titleFor_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("title");
    QTest::newRow("one-digit day") << "Oct  4 2020" << "Korvo Driver 1.0 build - Oct  4 2020";
    QTest::newRow("two-digit day") << "Dec 16 2026" << "Korvo Driver 1.0 build - Dec 16 2026";
}

void TestTabDialog::titleFor()
{
    QFETCH(QString, date);
    QFETCH(QString, title);
    QCOMPARE(TabDialog::titleFor(date), title);
}

void TestTabDialog::windowTitleCarriesBuildDate()
{
    korvotest::NoDevice device;
    TabDialog dialog(device.access);
    const QRegularExpression form(QStringLiteral("^Korvo Driver 1\\.0 build - [A-Z][a-z]{2} [ 123]\\d \\d{4}$"));
    QVERIFY2(form.match(dialog.windowTitle()).hasMatch(), qPrintable(dialog.windowTitle()));
}

void TestTabDialog::tabs()
{
    korvotest::NoDevice device;
    TabDialog dialog(device.access);
    QCOMPARE(dialog.tabWidget->count(), 2);
    QCOMPARE(dialog.tabWidget->tabText(0), QStringLiteral("ZIR"));
    QCOMPARE(dialog.tabWidget->tabText(1), QStringLiteral("About"));
    QVERIFY(cartridgeTab(dialog));
    QVERIFY(qobject_cast<TabAbout*>(dialog.tabWidget->widget(1)));
    QCOMPARE(dialog.tabWidget->currentIndex(), 0);
}

// With a catalogue installed the prefix and the tab labels are translated;
// the build date is not.
void TestTabDialog::translatedTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(KORVO_UI_TEST_QM)));
    QCoreApplication::installTranslator(&translator);
    korvotest::NoDevice device;
    auto dialog = std::make_unique<TabDialog>(device.access);
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(dialog->windowTitle(), QStringLiteral("Korvo 驱动 1.0 构建 - ") + QStringLiteral(__DATE__));
    QCOMPARE(TabDialog::titleFor(QStringLiteral("Oct  4 2020")), QStringLiteral("Korvo Driver 1.0 build - Oct  4 2020"));
    QCOMPARE(dialog->tabWidget->tabText(0), QStringLiteral("卡带"));
    QCOMPARE(dialog->tabWidget->tabText(1), QStringLiteral("关于"));
}

void TestTabDialog::escapeClosesWhenIdle()
{
    korvotest::NoDevice device;
    TabDialog dialog(device.access);
    int asked = 0;
    dialog.setConfirmClose([&] { ++asked; return true; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(asked, 0);
}

void TestTabDialog::closeDuringRunAsks_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes: cancel, wait, close") << true;
    QTest::newRow("no: keep running") << false;
}

void TestTabDialog::closeDuringRunAsks()
{
    QFETCH(bool, answer);
    korvotest::NoDevice device;
    TabDialog dialog(device.access);
    TabWSC* tab = cartridgeTab(dialog);
    tab->setFileChooser(std::make_unique<ScriptedChooser>(QStringLiteral("/tmp/korvo-never-written.ws")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    device.platform.holdNextSearch();
    QTest::mouseClick(tab->dumpButton, Qt::LeftButton);
    QVERIFY(device.platform.waitUntilHeld());  // the worker is inside its device search

    int asked = 0;
    dialog.setConfirmClose([&] {
        ++asked;
        if (answer)
            device.platform.release();
        return answer;
    });
    dialog.close();
    QCOMPARE(asked, 1);
    if (answer) {
        QVERIFY(!dialog.isVisible());
        QVERIFY(tab->readROMThread->isFinished());
        QCOMPARE(tab->readROMThread->cancelRequested.load(), 1);
    } else {
        QVERIFY(dialog.isVisible());
        QVERIFY(tab->readROMThread->isRunning());
        device.platform.release();
        QVERIFY(tab->readROMThread->wait(30000));
    }
}

void TestTabDialog::closeRefusedDuringFirmwareUpdate()
{
    korvotest::NoDevice device;
    TabDialog dialog(device.access);
    TabWSC* tab = cartridgeTab(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    int asked = 0;
    dialog.setConfirmClose([&] { ++asked; return true; });

    korvo::test::RecordingPlatform& platform = device.platform;
    connect(tab->upFWThread.get(), &QThread::finished, this, [&platform] { platform.abandon(); },
            Qt::DirectConnection);
    platform.holdNextSearch();
    QTest::mouseClick(tab->updateButton, Qt::LeftButton);
    if (!platform.waitUntilHeld()) {
        platform.release();
        QSKIP("the firmware update ended without looking for the device");
    }

    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    QVERIFY(dialog.isVisible());
    QCOMPARE(asked, 0);
    QVERIFY(tab->console->toPlainText().contains(
        QStringLiteral("The firmware update is running; the window can be closed when it has finished.")));
    QVERIFY(tab->upFWThread->isRunning());

    device.platform.release();
    QVERIFY(tab->upFWThread->wait(30000));
    QCoreApplication::processEvents();
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(asked, 0);
}

QTEST_MAIN(TestTabDialog)
#include "tst_tabdialog.moc"
