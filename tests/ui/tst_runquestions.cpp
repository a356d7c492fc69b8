#include "ScriptedChooser.h"
#include "ScriptedNotice.h"
#include "TabControls.h"
#include "support/DataHome.h"
#include "support/SimFixture.h"
#include "ConsoleLines.h"
#include "ui/Console.h"
#include "ui/SettingWSC.h"
#include "ui/TabDialog.h"
#include "ui/TabWSC.h"
#include "ui/YesNoQuestion.h"
#include "workers/Workers.h"

#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace korvo;

namespace {

// Answers the tab's questions, remembering each and the thread it came on;
// `during` runs while a question is open (a click on Cancel, a close).
class RecordingQuestion : public YesNoQuestion {
public:
    explicit RecordingQuestion(bool answer, const Console* log = nullptr) : answer(answer), log(log) {}
    bool ask(QWidget*, const QString& title, const QString& text) override
    {
        titles << title;
        texts << text;
        if (log)
            logAtAsk << reportLines(log);
        onInterfaceThread << (QThread::currentThread() == QCoreApplication::instance()->thread());
        if (during)
            during();
        return answer;
    }
    bool answer;
    const Console* log;
    std::function<void()> during;
    QList<QStringList> logAtAsk;  // the log's lines when each question was asked
    QStringList titles;
    QStringList texts;
    QList<bool> onInterfaceThread;
};

enum class Op { Flash, Update, SaveWrite };

korvosim::DeviceConfig configFor(Op op)
{
    switch (op) {
    case Op::Flash: {
        korvosim::DeviceConfig config =
            korvotest::flashCart(0x20, 0xCB, 0x400000, std::vector<uint8_t>(0x400000, 0x5A));
        config.eraseMs = 0;
        config.latencyMs = 0;
        return config;
    }
    case Op::Update: {
        korvosim::DeviceConfig config;
        config.identity = "ZIV_ADI02_ZU300";
        config.latencyMs = 0;
        return config;
    }
    case Op::SaveWrite: break;
    }
    return korvotest::maskRomWithSram(0x400000, 6, 0x8000, 0x02);  // the header names 32 KB of SRAM
}

QPushButton* buttonFor(TabWSC& tab, Op op)
{
    const korvotest::TabControls ui(tab);
    return op == Op::Flash ? ui.flashButton : op == Op::Update ? ui.updateButton : ui.writeRamButton;
}

const QThread* workerFor(const TabWSC& tab, Op op)
{
    if (op == Op::Flash)
        return &tab.flashWorker();
    if (op == Op::Update)
        return &tab.updateWorker();
    return &tab.saveWriteWorker();
}

// What reached the device that changes something: a chip erase or program
// command, a firmware command other than a page check, a save write block.
int destructiveCommands(const korvotest::SpyPlatform& spy)
{
    int n = 0;
    for (const korvotest::SentCommand& c : spy.commands) {
        if (c.cls == 0x0A)
            n += c.opcode == 0x06 || (c.opcode >= 0x0A && c.opcode <= 0x0C)
                 || (c.opcode == 0x07 && (c.value == 0x80 || c.value == 0x10));
        else
            n += c.opcode != 0xE2;
    }
    return n;
}

} // namespace

Q_DECLARE_METATYPE(Op)

class TestRunQuestions : public QObject {
    Q_OBJECT

private slots:
    void init();
    void askedBeforeDestruction_data();
    void askedBeforeDestruction();
    void cancelOrCloseDuringQuestionIsNo_data();
    void cancelOrCloseDuringQuestionIsNo();
    void readAnywayWhenNoCartridge_data();
    void readAnywayWhenNoCartridge();

private:
    // Copies of saves go here, never into the real home.
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_backups;  // where the program puts them
};

void TestRunQuestions::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // On Windows the same test-mode folder for every case: emptied first.
    m_backups = korvotest::useTestDataHome(m_home->path()) + QStringLiteral("/korvo/save-backups");
    QDir(m_backups).removeRecursively();
    QDir(QFileInfo(m_backups).path() + QStringLiteral("/flash-backups")).removeRecursively();
}

void TestRunQuestions::askedBeforeDestruction_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("parts");  // besides the file's path
    QTest::addColumn<QString>("declined");

    const QStringList flash{QStringLiteral("ST M29W320DB, ids 0x20/0xCB, 4 MB (32 Mbit)"),
                            QStringLiteral("(131072 bytes)"), QStringLiteral("everything on the cartridge is lost"),
                            QStringLiteral("The cartridge's current content is kept in ")};
    const QStringList update{QStringLiteral("runs firmware ZIV_ADI02_ZU300"), QStringLiteral("updated to ZIV_ADI02_ZU301"),
                             QStringLiteral("Keep the device plugged in until this window says the update has finished"),
                             QStringLiteral("about 10 seconds")};
    const QStringList save{QStringLiteral("(32768 bytes)"), QStringLiteral("(SRAM, 32 KB (256 Kbit))"),
                           QStringLiteral("is overwritten"), QStringLiteral("A copy of the current save is made first, in:")};
    const QString flashNo = QStringLiteral("Nothing was erased or written: the cartridge is unchanged.");
    const QString updateNo = QStringLiteral("The firmware was not updated: the device is unchanged.");
    const QString saveNo = QStringLiteral("Nothing was written: the cartridge's save is unchanged.");
    for (bool answer : {false, true}) {
        const char* a = answer ? "Yes" : "No";
        QTest::addRow("FLASH, %s", a) << Op::Flash << answer << QStringLiteral("Erase the flash cartridge?") << flash << flashNo;
        QTest::addRow("Update, %s", a) << Op::Update << answer << QStringLiteral("Update the device's firmware?") << update
                                       << updateNo;
        QTest::addRow("Write RAM, %s", a) << Op::SaveWrite << answer << QStringLiteral("Write over the cartridge's save?")
                                          << save << saveNo;
    }
}

// Each run asks once, on the interface thread, after its checks and before
// anything changes; No sends nothing that changes the device and says so.
void TestRunQuestions::askedBeforeDestruction()
{
    QFETCH(Op, op);
    QFETCH(bool, answer);
    QFETCH(QString, title);
    QFETCH(QStringList, parts);
    QFETCH(QString, declined);

    korvotest::SimRig rig(configFor(op));
    TabWSC tab(rig.links.access);
    const korvotest::TabControls ui(tab);
    QTemporaryDir dir;
    const QString path = dir.filePath(op == Op::Flash ? QStringLiteral("game.wsc") : QStringLiteral("game.sav"));
    const QByteArray content = korvotest::toBytes(korvotest::makePattern(op == Op::Flash ? 0x20000 : 0x8000, 31));
    QVERIFY(korvotest::writeFile(path, content));
    tab.setFileChooser(std::make_unique<ScriptedChooser>(path));
    auto question = std::make_unique<RecordingQuestion>(answer);
    RecordingQuestion* asked = question.get();
    tab.setQuestion(std::move(question));
    const std::vector<uint8_t> romBefore = rig.device.romContent();
    const std::vector<uint8_t> sramBefore = rig.device.sramContent();
    QSignalSpy idle(&tab, &TabWSC::workersIdle);
    tab.show();

    QTest::mouseClick(buttonFor(tab, op), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 60000);

    QCOMPARE(asked->titles, QStringList{title});
    QCOMPARE(asked->onInterfaceThread, QList<bool>{true});
    for (const QString& part : parts)
        QVERIFY2(asked->texts[0].contains(part), qPrintable(part + QStringLiteral(" not in: ") + asked->texts[0]));
    if (op != Op::Update)
        QVERIFY2(asked->texts[0].contains(QDir::toNativeSeparators(path)), qPrintable(asked->texts[0]));
    // The save's copy, or the flash cartridge's, goes to the folder of its kind.
    const QString copies = op == Op::Flash ? QFileInfo(m_backups).path() + QStringLiteral("/flash-backups") : m_backups;
    if (op != Op::Update)
        QVERIFY2(asked->texts[0].contains(QDir::toNativeSeparators(copies + QLatin1Char('/'))),
                 qPrintable(asked->texts[0]));
    const QStringList lines = reportLines(ui.console);
    QVERIFY(!tab.isAsking());

    if (!answer) {
        // A No is no failure: the nothing-changed line, then the rule.
        QCOMPARE(lines.last(), declined);
        QVERIFY(!lines.contains(QStringLiteral(">Operation failure.")));
        QVERIFY(ruleAtEnd(ui.console, declined));
        QCOMPARE(destructiveCommands(rig.spy), 0);
        QVERIFY(rig.device.romContent() == romBefore);
        QVERIFY(rig.device.sramContent() == sramBefore);
        QCOMPARE(rig.device.identity(), std::string(op == Op::Update ? "ZIV_ADI02_ZU300" : "ZIV_ADI02_ZU301"));
        QVERIFY(!QFileInfo::exists(copies));
        return;
    }
    QVERIFY(!lines.contains(declined));
    QCOMPARE(lines.last(), QStringLiteral(">Success!"));
    switch (op) {
    case Op::Flash: {
        QCOMPARE(korvotest::toBytes(rig.device.romContent(), 0x400000 - 0x20000), content);
        // The copy the question named holds the chip as it was.
        const QStringList made = QDir(copies).entryList(QDir::Files);
        QCOMPARE(made.size(), 1);
        const QString copy = QDir::toNativeSeparators(QDir(copies).filePath(made[0]));
        QVERIFY(asked->texts[0].contains(copy));
        QCOMPARE(korvotest::readWholeFile(QDir(copies).filePath(made[0])), korvotest::toBytes(romBefore));
        QVERIFY(lines.contains(QStringLiteral("The cartridge's current content is kept in %1.").arg(copy)));
        break;
    }
    case Op::Update:
        QCOMPARE(rig.device.identity(), std::string("ZIV_ADI02_ZU301"));
        break;
    case Op::SaveWrite: {
        QCOMPARE(korvotest::toBytes(rig.device.sramContent(), 0, 0x8000), content);
        const QStringList made = QDir(copies).entryList(QDir::Files);
        QCOMPARE(made.size(), 1);
        const QString copy = QDir::toNativeSeparators(QDir(copies).filePath(made[0]));
        QVERIFY(asked->texts[0].contains(copy));
        QCOMPARE(korvotest::readWholeFile(QDir(copies).filePath(made[0])), korvotest::toBytes(sramBefore, 0, 0x8000));
        QVERIFY(lines.contains(QStringLiteral("The current save is copied to %1.").arg(copy)));
        break;
    }
    }
}

void TestRunQuestions::cancelOrCloseDuringQuestionIsNo_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<bool>("close");  // else Cancel
    QTest::addColumn<QString>("declined");
    const QString flashNo = QStringLiteral("Nothing was erased or written: the cartridge is unchanged.");
    QTest::newRow("FLASH, Cancel") << Op::Flash << false << flashNo;
    QTest::newRow("FLASH, closing") << Op::Flash << true << flashNo;
    QTest::newRow("Write RAM, Cancel") << Op::SaveWrite << false
                                       << QStringLiteral("Nothing was written: the cartridge's save is unchanged.");
    // Closing is otherwise refused during the update: before the restart it is a No.
    QTest::newRow("Update, closing") << Op::Update << true
                                     << QStringLiteral("The firmware was not updated: the device is unchanged.");
}

// Cancel or closing the window while a question is open answers it No, even
// when the box then returns Yes: nothing is changed, and a close takes the
// window away once the run has ended.
void TestRunQuestions::cancelOrCloseDuringQuestionIsNo()
{
    QFETCH(Op, op);
    QFETCH(bool, close);
    QFETCH(QString, declined);

    korvotest::SimRig rig(configFor(op));
    TabDialog dialog(rig.links.access);
    auto* tab = qobject_cast<TabWSC*>(dialog.tabWidget->widget(0));
    QVERIFY(tab);
    const korvotest::TabControls ui(*tab);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    QVERIFY(korvotest::writeFile(path, korvotest::toBytes(korvotest::makePattern(op == Op::Flash ? 0x20000 : 0x8000, 5))));
    tab->setFileChooser(std::make_unique<ScriptedChooser>(path));
    auto question = std::make_unique<RecordingQuestion>(true);
    RecordingQuestion* asked = question.get();
    bool askingSeen = false;
    asked->during = [&] {
        askingSeen = tab->isAsking();
        if (close)
            dialog.reject();
        else
            ui.cancelButton->click();
    };
    tab->setQuestion(std::move(question));
    const std::vector<uint8_t> romBefore = rig.device.romContent();
    const std::vector<uint8_t> sramBefore = rig.device.sramContent();
    QSignalSpy idle(tab, &TabWSC::workersIdle);
    dialog.show();

    QTest::mouseClick(buttonFor(*tab, op), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 60000);
    QVERIFY(workerFor(*tab, op)->isFinished());

    QCOMPARE(asked->titles.size(), 1);
    QVERIFY(askingSeen);
    QCOMPARE(destructiveCommands(rig.spy), 0);
    QVERIFY(rig.device.romContent() == romBefore);
    QVERIFY(rig.device.sramContent() == sramBefore);
    QCOMPARE(rig.device.identity(), std::string(op == Op::Update ? "ZIV_ADI02_ZU300" : "ZIV_ADI02_ZU301"));
    // The question was answered No (the box's Yes came too late), not merely stopped later.
    const QStringList lines = reportLines(ui.console);
    QCOMPARE(lines.last(), declined);
    QVERIFY2(!lines.contains(QStringLiteral(">Operation failure.")), qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(dialog.isVisible(), !close);
    QVERIFY(!dialog.updateRunningNote());
}

void TestRunQuestions::readAnywayWhenNoCartridge_data()
{
    QTest::addColumn<bool>("dump");  // else Read RAM
    QTest::addColumn<bool>("answer");
    QTest::newRow("Dump, No") << true << false;
    QTest::newRow("Dump, Yes") << true << true;
    QTest::newRow("Read RAM, No") << false << false;
    QTest::newRow("Read RAM, Yes") << false << true;
}

// An empty slot (or a blank flash chip) is refused with no file made; the tab
// then asks whether to read anyway, and Yes reads into the same file. The
// next press of the button asks again: the Yes was for that file only.
void TestRunQuestions::readAnywayWhenNoCartridge()
{
    QFETCH(bool, dump);
    QFETCH(bool, answer);
    korvosim::DeviceConfig config;
    config.cartridge = korvosim::CartridgeKind::None;
    config.latencyMs = 0;
    korvotest::SimRig rig(config);
    TabWSC tab(rig.links.access);
    const korvotest::TabControls ui(tab);
    QTemporaryDir dir;
    const QString path = dir.filePath(dump ? QStringLiteral("blank.ws") : QStringLiteral("blank.sav"));
    tab.setFileChooser(std::make_unique<ScriptedChooser>(path));
    auto question = std::make_unique<RecordingQuestion>(answer, ui.console);
    RecordingQuestion* asked = question.get();
    tab.setQuestion(std::move(question));
    auto notice = std::make_unique<ScriptedNotice>();
    ScriptedNotice* told = notice.get();
    tab.setNotice(std::move(notice));
    tab.show();
    if (!dump) {
        for (auto [box, index] : {std::pair{ui.settings->ramTypeBox, 1},    // SRAM
                                  std::pair{ui.settings->ramSizeBox, 0}}) {  // 64 Kbit
            box->setCurrentIndex(index);
            emit box->activated(index);
        }
    }
    QPushButton* button = dump ? ui.dumpButton : ui.readRamButton;
    QSignalSpy idle(&tab, &TabWSC::workersIdle);

    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 60000);

    const QString refused = QStringLiteral(
        "No cartridge answers (ROM size code 255 in the header). Nothing was read; no file was written.");
    const QStringList lines = reportLines(ui.console);
    QCOMPARE(lines.count(refused), 1);
    QCOMPARE(asked->titles, QStringList{QStringLiteral("No cartridge answers")});
    QVERIFY2(asked->texts[0].contains(QDir::toNativeSeparators(path)), qPrintable(asked->texts[0]));
    // The question came before any ending line of the refused run.
    QCOMPARE(asked->logAtAsk.value(0).last(), refused);
    if (!answer) {
        // No: nothing read, as the user wants; no failure line.
        QCOMPARE(lines.last(), refused);
        QVERIFY(!lines.contains(QStringLiteral(">Operation failure.")));
        QVERIFY(ruleAtEnd(ui.console, refused));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(korvotest::partFiles(path).isEmpty());
    } else {
        QVERIFY(lines.contains(QStringLiteral("No cartridge answers (ROM size code 255 in the header); reading anyway, as asked.")));
        QCOMPARE(QFileInfo(path).size(), qint64(dump ? 0x80000 : 0x2000));
        const QByteArray bytes = korvotest::readWholeFile(path);
        QVERIFY(std::all_of(bytes.begin(), bytes.end(), [](char b) { return uint8_t(b) == 0xFF; }));
        // A dump of nothing but 0xFF is complete but doubtful; so is a save
        // read from an empty slot, which ends without claiming success.
        QCOMPARE(told->titles.size(), dump ? 1 : 0);
        if (!dump)
            QCOMPARE(lines.last(), QStringLiteral(">Read complete, but no cartridge answered; the file is kept."));
        QVERIFY(!lines.contains(QStringLiteral(">Success!")));
    }

    // Pressed again: refused again and asked again.
    asked->answer = false;
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 2, 60000);
    QCOMPARE(reportLines(ui.console).count(refused), 2);
    QCOMPARE(asked->titles.size(), 2);
}

QTEST_MAIN(TestRunQuestions)
#include "tst_runquestions.moc"
