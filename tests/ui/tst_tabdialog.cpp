#include "support/DeviceLinks.h"
#include "ScriptedChooser.h"
#include "ScriptedNotice.h"
#include "TabControls.h"
#include "ui/Console.h"
#include "ui/TabAbout.h"
#include "ui/TabDialog.h"
#include "ui/SettingWSC.h"
#include "ui/TabWSC.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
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
    void questionGoesWhenRunEnds();
    void closeRefusedDuringFirmwareUpdate();
    void updateRunningText_data();
    void updateRunningText();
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
    korvotest::NoDevice device;
    TabDialog dialog(device.access);
    TabWSC* tab = cartridgeTab(dialog);
    const korvotest::TabControls ui(*tab);
    tab->setFileChooser(std::make_unique<ScriptedChooser>(QStringLiteral("/tmp/korvo-never-written.ws")));
    auto notice = std::make_unique<ScriptedNotice>();
    ScriptedNotice* told = notice.get();
    tab->setNotice(std::move(notice));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // As Info leaves the panel: the dump asks nothing about its size.
    ui.settings->showHeader(0x80000, korvo::SaveType::None, 0);
    device.platform.holdNextSearch();
    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    QVERIFY(device.platform.waitUntilHeld());  // the worker is inside its device search

    dialog.close();
    QMessageBox* question = dialog.closeQuestion();
    QVERIFY(question);
    QVERIFY(question->isVisible());
    QVERIFY(dialog.isVisible());
    // What a stop leaves, and No as the answer Enter gives.
    // The file as the system writes names (backslashes on Windows).
    QCOMPARE(question->text(), QStringLiteral("The read stops after its current bank; what was read into %1 is kept "
                                              "as an incomplete file.\n\nStop it and close the window?")
                                   .arg(QDir::toNativeSeparators(QStringLiteral("/tmp/korvo-never-written.ws"))));
    QCOMPARE(question->defaultButton(), question->button(QMessageBox::No));
    QVERIFY(!ui.console->toPlainText().contains(QStringLiteral("Stopping the operation")));
    question->button(answer ? QMessageBox::Yes : QMessageBox::No)->click();
    QVERIFY(!dialog.closeQuestion());
    if (answer) {
        // Nothing waits on the interface thread: the worker is still held in
        // its search, the window stays open and says it is stopping.
        QVERIFY(tab->dumpWorker().isRunning());
        QCOMPARE(tab->dumpWorker().cancelRequested.load(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(ui.console->toPlainText().contains(
            QStringLiteral("Stopping the operation; the window closes when it has ended.")));
        dialog.close();  // a second close while stopping asks nothing
        QVERIFY(!dialog.closeQuestion());
        device.platform.release();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 30000);
        QVERIFY(tab->dumpWorker().isFinished());
        // Before it went, the window said what the run left.
        QCOMPARE(told->texts, QStringList{QStringLiteral("Nothing was read; no file was written.")});
    } else {
        QVERIFY(dialog.isVisible());
        QVERIFY(tab->dumpWorker().isRunning());
        QCOMPARE(tab->dumpWorker().cancelRequested.load(), 0);
        device.platform.release();
        QVERIFY(tab->waitForWorkers(30000));
        QVERIFY(told->texts.isEmpty());
    }
}

void TestTabDialog::questionGoesWhenRunEnds()
{
    korvotest::NoDevice device;
    TabDialog dialog(device.access);
    TabWSC* tab = cartridgeTab(dialog);
    const korvotest::TabControls ui(*tab);
    tab->setFileChooser(std::make_unique<ScriptedChooser>(QStringLiteral("/tmp/korvo-never-written.ws")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ui.settings->showHeader(0x80000, korvo::SaveType::None, 0);  // no header read before the worker's search
    device.platform.holdNextSearch();
    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    QVERIFY(device.platform.waitUntilHeld());

    dialog.close();
    QPointer<QMessageBox> question = dialog.closeQuestion();
    QVERIFY(question);
    device.platform.release();  // the run ends (no device) while the question is up
    QTRY_VERIFY_WITH_TIMEOUT(question.isNull() || !question->isVisible(), 30000);
    QVERIFY(!dialog.closeQuestion());
    QVERIFY(dialog.isVisible());  // nobody said yes: the window stays
    QCOMPARE(tab->dumpWorker().cancelRequested.load(), 0);
    QVERIFY(ui.dumpButton->isEnabled());
}

void TestTabDialog::closeRefusedDuringFirmwareUpdate()
{
    korvotest::NoDevice device;
    TabDialog dialog(device.access);
    TabWSC* tab = cartridgeTab(dialog);
    const korvotest::TabControls ui(*tab);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    korvo::test::RecordingPlatform& platform = device.platform;
    connect(&tab->updateWorker(), &QThread::finished, this, [&platform] { platform.abandon(); },
            Qt::DirectConnection);
    platform.holdNextSearch();
    QTest::mouseClick(ui.updateButton, Qt::LeftButton);
    // The update's first contact with the device is its search, held at the
    // gate: from here on the update is running until the gate opens.
    const bool held = platform.waitUntilHeld();
    if (!held)
        platform.release();
    QVERIFY2(held, "the firmware update ended without looking for the device");

    QTest::keyClick(&dialog, Qt::Key_Escape);
    // The answer is a message that says why and how long: no progress yet,
    // so the usual length.
    QMessageBox* note = dialog.updateRunningNote();
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("The device is rewriting its own firmware. Stopping it now could leave it "
                                          "without a working program, so the window stays open until the update has "
                                          "finished. The update usually takes under a minute; keep the device "
                                          "plugged in."));
    dialog.close();
    QCOMPARE(dialog.updateRunningNote(), note);  // the same message, not a second one
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.closeQuestion());
    QVERIFY(ui.console->toPlainText().contains(
        QStringLiteral("The firmware update is running; the window can be closed when it has finished.")));
    QVERIFY(tab->updateWorker().isRunning());

    QSignalSpy noteGone(note, &QObject::destroyed);
    device.platform.release();
    QVERIFY(tab->waitForWorkers(30000));
    QCoreApplication::processEvents();
    // The update's end takes the message away.
    QVERIFY(!dialog.updateRunningNote());
    QVERIFY(noteGone.count() == 1 || noteGone.wait(5000));
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.closeQuestion());
}

void TestTabDialog::updateRunningText_data()
{
    QTest::addColumn<qint64>("secondsLeft");
    QTest::addColumn<QString>("tail");  // after the sentences that say why
    QTest::newRow("not known") << qint64(-1) << "The update usually takes under a minute; keep the device plugged in.";
    QTest::newRow("during the countdown") << qint64(9) << "About 0:09 left; keep the device plugged in.";
    QTest::newRow("over a minute") << qint64(75) << "About 1:15 left; keep the device plugged in.";
    QTest::newRow("the last page") << qint64(0) << "About 0:00 left; keep the device plugged in.";
}

// Why the window stays open during the firmware update, and how long is left.
void TestTabDialog::updateRunningText()
{
    QFETCH(qint64, secondsLeft);
    QFETCH(QString, tail);
    QCOMPARE(TabDialog::updateRunningText(secondsLeft),
             QStringLiteral("The device is rewriting its own firmware. Stopping it now could leave it without a "
                            "working program, so the window stays open until the update has finished. ")
                 + tail);
}

QTEST_MAIN(TestTabDialog)
#include "tst_tabdialog.moc"
