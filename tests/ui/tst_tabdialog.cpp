#include "TestDevice.h"
#include "ScriptedChooser.h"
#include "ui/Console.h"
#include "ui/TabAbout.h"
#include "ui/TabDialog.h"
#include "ui/TabWSC.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace korvo;

namespace {

const QString kDescription = QStringLiteral(
    "This program and device, called set, enables to:\n"
    "- make game backups from owned cartridges and play them on PC,\n"
    "- transfer game saves between cartridge and PC,\n"
    "- test written by yourself games directly on console \n"
    "  (rewritable cartridge required).\n");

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
    void aboutTexts();
    void consoleLook();
    void separatorIsARule();
    void viewFollowsOnlyAtBottom();
    void translatedTexts();
    void escapeClosesWhenIdle();
    void closeDuringRunAsks_data();
    void closeDuringRunAsks();
    void questionGoesWhenRunEnds();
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
    TestDevice device;
    TabDialog dialog(device.access);
    const QRegularExpression form(QStringLiteral("^Korvo Driver 1\\.0 build - [A-Z][a-z]{2} [ 123]\\d \\d{4}$"));
    QVERIFY2(form.match(dialog.windowTitle()).hasMatch(), qPrintable(dialog.windowTitle()));
}

void TestTabDialog::tabs()
{
    TestDevice device;
    TabDialog dialog(device.access);
    QCOMPARE(dialog.tabWidget->count(), 2);
    QCOMPARE(dialog.tabWidget->tabText(0), QStringLiteral("ZIR"));
    QCOMPARE(dialog.tabWidget->tabText(1), QStringLiteral("About"));
    QVERIFY(cartridgeTab(dialog));
    QVERIFY(qobject_cast<TabAbout*>(dialog.tabWidget->widget(1)));
    QCOMPARE(dialog.tabWidget->currentIndex(), 0);
}

void TestTabDialog::aboutTexts()
{
    TabAbout about;
    QCOMPARE(about.aboutGroup->title(), QStringLiteral("Korvo Cartridge Driver/Dumper"));
    QCOMPARE(about.headingLabel->text(), QStringLiteral("Wonderswan Cartridge Dumper"));
    QCOMPARE(about.descriptionLabel->text(), kDescription);
    QCOMPARE(about.headingLabel->parentWidget(), about.aboutGroup);
    QCOMPARE(about.groupLayout->indexOf(about.headingLabel), 0);
    QCOMPARE(about.groupLayout->indexOf(about.descriptionLabel), 1);
}

void TestTabDialog::consoleLook()
{
    Console console;
    const QColor blue(0x70, 0x92, 0xBE);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(console.palette().brush(group, QPalette::Base).color(), blue);
        QCOMPARE(console.palette().brush(group, QPalette::Base).style(), Qt::SolidPattern);
        // Only the Base role is changed.
        QCOMPARE(console.palette().color(group, QPalette::Text), QTextEdit().palette().color(group, QPalette::Text));
    }
    QCOMPARE(console.font().family(), QStringLiteral("Courier"));
    QCOMPARE(console.font().pointSize(), 9);
    QVERIFY(console.isReadOnly());
    QCOMPARE(console.minimumWidth(), 400);
}

void TestTabDialog::separatorIsARule()
{
    Console console;
    console.append(QStringLiteral("line one"));
    console.appendSeparator();
    console.append(QStringLiteral("<b>bold</b> start"));
    QVERIFY(console.toHtml().contains(QStringLiteral("<hr")));
    QVERIFY(!console.toPlainText().contains(QStringLiteral("<hr>")));
    QVERIFY(!console.toPlainText().contains(QStringLiteral("<b>")));
    QVERIFY(console.toPlainText().contains(QStringLiteral("bold start")));
    QVERIFY(console.toPlainText().startsWith(QStringLiteral("line one")));
}

void TestTabDialog::viewFollowsOnlyAtBottom()
{
    Console console;
    console.resize(400, 120);
    console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    for (int i = 0; i < 100; ++i)
        console.append(QStringLiteral("line %1").arg(i));
    QScrollBar* bar = console.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());

    const int before = bar->maximum();
    for (int i = 0; i < 50; ++i)
        console.append(QStringLiteral("more %1").arg(i));
    QVERIFY(bar->maximum() > before);
    QCOMPARE(bar->value(), bar->maximum());

    bar->setValue(10);
    const int maxBefore = bar->maximum();
    for (int i = 0; i < 50; ++i)
        console.append(QStringLiteral("later %1").arg(i));
    QVERIFY(bar->maximum() > maxBefore);
    QCOMPARE(bar->value(), 10);
}

// With a catalogue installed the prefix, tab labels and About texts are
// translated; the build date is not.
void TestTabDialog::translatedTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(KORVO_UI_TEST_QM)));
    QCoreApplication::installTranslator(&translator);
    TestDevice device;
    auto dialog = std::make_unique<TabDialog>(device.access);
    auto about = std::make_unique<TabAbout>();
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(dialog->windowTitle(), QStringLiteral("Korvo 驱动 1.0 构建 - ") + QStringLiteral(__DATE__));
    QCOMPARE(TabDialog::titleFor(QStringLiteral("Oct  4 2020")), QStringLiteral("Korvo Driver 1.0 build - Oct  4 2020"));
    QCOMPARE(dialog->tabWidget->tabText(0), QStringLiteral("卡带"));
    QCOMPARE(dialog->tabWidget->tabText(1), QStringLiteral("关于"));
    QCOMPARE(about->aboutGroup->title(), QStringLiteral("Korvo 卡带驱动/备份器"));
    QCOMPARE(about->headingLabel->text(), QStringLiteral("WonderSwan 卡带备份器"));
    QVERIFY(about->descriptionLabel->text().startsWith(QStringLiteral("本程序与设备")));
}

void TestTabDialog::escapeClosesWhenIdle()
{
    TestDevice device;
    TabDialog dialog(device.access);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.closeQuestion());
}

void TestTabDialog::closeDuringRunAsks_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes: cancel, close when the worker has ended") << true;
    QTest::newRow("no: keep running") << false;
}

void TestTabDialog::closeDuringRunAsks()
{
    QFETCH(bool, answer);
    TestDevice device;
    TabDialog dialog(device.access);
    TabWSC* tab = cartridgeTab(dialog);
    tab->setFileChooser(std::make_unique<ScriptedChooser>(QStringLiteral("/tmp/korvo-never-written.ws")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    device.platform.holdNextSearch();
    QTest::mouseClick(tab->dumpButton, Qt::LeftButton);
    QVERIFY(device.platform.waitUntilHeld());  // the worker is inside its device search

    dialog.close();
    QMessageBox* question = dialog.closeQuestion();
    QVERIFY(question);
    QVERIFY(question->isVisible());
    QVERIFY(dialog.isVisible());
    question->button(answer ? QMessageBox::Yes : QMessageBox::No)->click();
    QVERIFY(!dialog.closeQuestion());
    if (answer) {
        // Nothing waits on the interface thread: the worker is still held in
        // its search, the window stays open and says it is stopping.
        QVERIFY(tab->readROMThread->isRunning());
        QCOMPARE(tab->readROMThread->cancelRequested.load(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(tab->console->toPlainText().contains(
            QStringLiteral("Stopping the operation; the window closes when it has ended.")));
        dialog.close();  // a second close while stopping asks nothing
        QVERIFY(!dialog.closeQuestion());
        device.platform.release();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 30000);
        QVERIFY(tab->readROMThread->isFinished());
    } else {
        QVERIFY(dialog.isVisible());
        QVERIFY(tab->readROMThread->isRunning());
        QCOMPARE(tab->readROMThread->cancelRequested.load(), 0);
        device.platform.release();
        QVERIFY(tab->readROMThread->wait(30000));
    }
}

void TestTabDialog::questionGoesWhenRunEnds()
{
    TestDevice device;
    TabDialog dialog(device.access);
    TabWSC* tab = cartridgeTab(dialog);
    tab->setFileChooser(std::make_unique<ScriptedChooser>(QStringLiteral("/tmp/korvo-never-written.ws")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    device.platform.holdNextSearch();
    QTest::mouseClick(tab->dumpButton, Qt::LeftButton);
    QVERIFY(device.platform.waitUntilHeld());

    dialog.close();
    QPointer<QMessageBox> question = dialog.closeQuestion();
    QVERIFY(question);
    device.platform.release();  // the run ends (no device) while the question is up
    QTRY_VERIFY_WITH_TIMEOUT(question.isNull() || !question->isVisible(), 30000);
    QVERIFY(!dialog.closeQuestion());
    QVERIFY(dialog.isVisible());  // nobody said yes: the window stays
    QCOMPARE(tab->readROMThread->cancelRequested.load(), 0);
    QVERIFY(tab->dumpButton->isEnabled());
}

void TestTabDialog::closeRefusedDuringFirmwareUpdate()
{
    TestDevice device;
    TabDialog dialog(device.access);
    TabWSC* tab = cartridgeTab(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    GatedPlatform& platform = device.platform;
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
    QVERIFY(!dialog.closeQuestion());
    QVERIFY(tab->console->toPlainText().contains(
        QStringLiteral("The firmware update is running; the window can be closed when it has finished.")));
    QVERIFY(tab->upFWThread->isRunning());

    device.platform.release();
    QVERIFY(tab->upFWThread->wait(30000));
    QCoreApplication::processEvents();
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.closeQuestion());
}

QTEST_MAIN(TestTabDialog)
#include "tst_tabdialog.moc"
