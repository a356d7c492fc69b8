/*
 * Drives the settings panel the way a user and a program would, then checks the outcome twice: in
 * the entries the lists show and in the value that choices() gives. Picks go through choose(),
 * which also emits the signal of a user's pick, while setRomSizeBytes, setRamSizeBytes and
 * showHeader stand for selections made by code. The save size depends on the type, so tests that
 * need a size set the type first, which refills the RAM SIZE list. Each test builds its own panel,
 * so nothing carries over between them.
 */
#include "ui/SettingWSC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace korvo;

namespace {

// What the user does: pick an entry in the open list. The list shows it and
// reports `activated`, also when the entry was already shown.
void choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit `activated` by itself, so the signal is sent by hand. It goes
    // out after the index is set, so a slot that reads the box finds the new entry.
    emit box->activated(index);
}

// Returning the texts as one list lets a single comparison check wording, order and number of
// entries.
QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class TestSettingWSC : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void rowsInTheirOrder();
    void chooseRamType_data();
    void chooseRamType();
    void choosingSramAgainResetsSize();
    void chooseRomRamBurn_data();
    void chooseRomRamBurn();
    void setRomSizeBytes_data();
    void setRomSizeBytes();
    void setRamSizeBytes_data();
    void setRamSizeBytes();
    void programSelectionsCallNoSlot();
    void checkTypeIsLive();
    void onlyNoneIsTranslated();
};

void TestSettingWSC::startState()
{
    SettingWSC panel;
    QCOMPARE(panel.title(), QStringLiteral("Settings"));
    QCOMPARE(items(panel.romSizeBox),
             (QStringList{"4 Mb", "8 Mb", "16 Mb", "32 Mb", "64 Mb", "128 Mb"}));
    QCOMPARE(items(panel.ramTypeBox), (QStringList{"NONE", "SRAM", "EEP"}));
    QCOMPARE(items(panel.ramSizeBox), QStringList{"NONE"});
    QCOMPARE(items(panel.burnTypeBox), (QStringList{"STABLE", "FAST"}));
    QCOMPARE(panel.romSizeBox->currentText(), QStringLiteral("4 Mb"));
    QCOMPARE(panel.ramTypeBox->currentIndex(), 0);
    QCOMPARE(panel.burnTypeBox->currentIndex(), 0);
    const PanelChoices c = panel.choices();
    // Sizes are in bytes although the lists show bits: 0x80000 is 524288 bytes, times 8 gives the
    // 4 Mbit of the first entry.
    QCOMPARE(c.romSize, 0x80000);
    QCOMPARE(c.saveType, SaveType::None);
    QCOMPARE(c.saveSize, 0);
    QCOMPARE(c.burnType, BurnType::Stable);
    QVERIFY(!c.verifyAfterWrite);
    QVERIFY(!c.romSizeFromHeader);
    QCOMPARE(c.erase, FlashErase::Chip);
    QCOMPARE(panel.verifyBox->text(), QStringLiteral("Verify the data after writing"));
}

// RAM SIZE stands above RAM TYPE, labels and lists in two separate columns.
void TestSettingWSC::rowsInTheirOrder()
{
    // Reached as the window shows it: the panel's layout holds the two columns,
    // then the check box.
    SettingWSC panel;
    // An item that holds a widget gives a null layout, so the result is checked before it is used.
    QLayout* columns = panel.layout()->itemAt(0)->layout();
    QVERIFY(columns);
    QCOMPARE(columns->count(), 2);
    QLayout* labelColumn = columns->itemAt(0)->layout();
    QLayout* boxColumn = columns->itemAt(1)->layout();
    QVERIFY(labelColumn && boxColumn);
    QStringList labels;
    for (int i = 0; i < labelColumn->count(); ++i)
        labels << qobject_cast<QLabel*>(labelColumn->itemAt(i)->widget())->text();
    QCOMPARE(labels, (QStringList{"ROM SIZE:", "RAM SIZE:", "RAM TYPE:", "BURN TYPE:", "ERASE:"}));
    const QList<QWidget*> boxes{panel.romSizeBox, panel.ramSizeBox, panel.ramTypeBox, panel.burnTypeBox,
                                panel.eraseModeBox};
    // The count is compared first: itemAt gives null past the end, and the loop below dereferences
    // what it gets.
    QCOMPARE(boxColumn->count(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(boxColumn->itemAt(i)->widget(), boxes[i]);
    QCOMPARE(panel.layout()->itemAt(1)->layout()->itemAt(0)->widget(), panel.verifyBox);
}

void TestSettingWSC::chooseRamType_data()
{
    // The type is both the index in the RAM TYPE list and the code expected from choices(), so the
    // list order and the codes must stay in step.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("saveSize");
    // The size expected is that of the first entry: 64 Kbit is 0x2000 (8192) bytes, and for EEP
    // below 1 Kbit is 0x80 (128) bytes.
    QTest::newRow("SRAM") << 1 << QStringList{"64 Kbit", "256 Kbit", "1 Mbit", "2 Mbit", "4 Mbit"} << 0x2000;
    QTest::newRow("EEP") << 2 << QStringList{"1 Kbit", "8 Kbit", "16 Kbit"} << 0x80;
    QTest::newRow("NONE") << 0 << QStringList{"NONE"} << 0;
}

void TestSettingWSC::chooseRamType()
{
    QFETCH(int, type);
    QFETCH(QStringList, list);
    QFETCH(int, saveSize);
    SettingWSC panel;
    // Start from another type with a non-smallest size, so the reset shows.
    choose(panel.ramTypeBox, type == 1 ? 2 : 1);
    // Index 1 exists for both starting types: 256 Kbit when coming from SRAM, 8 Kbit when coming
    // from EEP.
    choose(panel.ramSizeBox, 1);
    choose(panel.ramTypeBox, type);
    QCOMPARE(items(panel.ramSizeBox), list);
    QCOMPARE(panel.ramSizeBox->currentIndex(), 0);
    QCOMPARE(code(panel.choices().saveType), type);
    QCOMPARE(panel.choices().saveSize, saveSize);
}

void TestSettingWSC::choosingSramAgainResetsSize()
{
    SettingWSC panel;
    choose(panel.ramTypeBox, 1);
    choose(panel.ramSizeBox, 2);
    QCOMPARE(panel.ramSizeBox->currentText(), QStringLiteral("1 Mbit"));
    QCOMPARE(panel.choices().saveSize, 0x20000);
    // SRAM is already shown, so setCurrentIndex changes nothing here and the emitted `activated`
    // alone causes the reset. A panel that listened for index changes instead would stay at 1
    // Mbit.
    choose(panel.ramTypeBox, 1);
    QCOMPARE(panel.ramSizeBox->currentText(), QStringLiteral("64 Kbit"));
    QCOMPARE(panel.choices().saveSize, 0x2000);
}

void TestSettingWSC::chooseRomRamBurn_data()
{
    QTest::addColumn<int>("ramType");
    QTest::addColumn<int>("romIndex");
    QTest::addColumn<int>("ramIndex");
    // One column drives three controls: index 1 means FAST, the verify box ticked and erasing only
    // what changed; 0 means STABLE, unticked and the whole chip.
    QTest::addColumn<int>("burnIndex");
    QTest::addColumn<int>("romSize");
    QTest::addColumn<int>("saveSize");
    QTest::addColumn<int>("flaType");
    QTest::newRow("128 Mb, 4 Mbit SRAM, FAST") << 1 << 5 << 4 << 1 << 0x1000000 << 0x80000 << 1;
    QTest::newRow("32 Mb, 16 Kbit EEP, STABLE") << 2 << 3 << 2 << 0 << 0x400000 << 0x800 << 0;
    // The single NONE entry chosen again leaves the size at 0.
    QTest::newRow("8 Mb, NONE") << 0 << 1 << 0 << 1 << 0x100000 << 0 << 1;
}

void TestSettingWSC::chooseRomRamBurn()
{
    QFETCH(int, ramType);
    SettingWSC panel;
    // The type has to come before the size: a new panel's RAM SIZE list holds just NONE, so index
    // 4 would name no entry until SRAM has filled it.
    choose(panel.ramTypeBox, ramType);
    QFETCH(int, romIndex);
    QFETCH(int, ramIndex);
    QFETCH(int, burnIndex);
    QFETCH(int, romSize);
    QFETCH(int, saveSize);
    QFETCH(int, flaType);
    choose(panel.romSizeBox, romIndex);
    choose(panel.ramSizeBox, ramIndex);
    choose(panel.burnTypeBox, burnIndex);
    panel.verifyBox->setChecked(burnIndex == 1);
    QCOMPARE(panel.choices().erase, FlashErase::Chip);  // the whole chip until chosen otherwise
    choose(panel.eraseModeBox, burnIndex == 1 ? 1 : 0);
    // The one value the tab hands on.
    const PanelChoices c = panel.choices();
    QCOMPARE(c.romSize, romSize);
    // The enums are compared through their numeric codes because the data columns carry plain
    // ints.
    QCOMPARE(korvo::code(c.saveType), ramType);
    QCOMPARE(c.saveSize, saveSize);
    QCOMPARE(korvo::code(c.burnType), flaType);
    QCOMPARE(c.verifyAfterWrite, burnIndex == 1);
    QCOMPARE(c.erase, burnIndex == 1 ? FlashErase::Changed : FlashErase::Chip);
}

void TestSettingWSC::setRomSizeBytes_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("romSize");
    // The panel starts here from a user choice of "8 Mb".
    QTest::newRow("16 Mb") << 0x200000 << "16 Mb" << 0x200000;
    QTest::newRow("128 Mb") << 0x1000000 << "128 Mb" << 0x1000000;
    // 3 MB is 24 Mbit, which lies between the 16 Mb and 32 Mb entries. It is not rounded either
    // way: the earlier choice stays.
    QTest::newRow("3 MB not offered") << 0x300000 << "8 Mb" << 0x100000;
    QTest::newRow("128 KB not offered") << 0x20000 << "8 Mb" << 0x100000;
    QTest::newRow("unknown code") << 0 << "8 Mb" << 0x100000;
}

void TestSettingWSC::setRomSizeBytes()
{
    QFETCH(int, bytes);
    QFETCH(QString, shown);
    QFETCH(int, romSize);
    SettingWSC panel;
    // Starting at 8 Mb and not at the default 4 Mb tells a kept choice apart from a fall back to
    // the first entry.
    choose(panel.romSizeBox, 1);
    panel.setRomSizeBytes(bytes);
    QCOMPARE(panel.romSizeBox->currentText(), shown);
    QCOMPARE(panel.choices().romSize, romSize);
}

void TestSettingWSC::setRamSizeBytes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("saveSize");
    QTest::newRow("SRAM 256 Kbit") << 1 << 0x8000 << "256 Kbit" << 0x8000;
    QTest::newRow("SRAM 4 Mbit") << 1 << 0x80000 << "4 Mbit" << 0x80000;
    // 0x400 bytes are 8 Kbit, a size of the EEP list. The SRAM list has no such entry, so it stays
    // at the 64 Kbit that choosing the type selected.
    QTest::newRow("SRAM, EEPROM size") << 1 << 0x400 << "64 Kbit" << 0x2000;
    QTest::newRow("EEP 8 Kbit") << 2 << 0x400 << "8 Kbit" << 0x400;
    QTest::newRow("EEP, SRAM size") << 2 << 0x8000 << "1 Kbit" << 0x80;
    // With type NONE there is no size to match, so even a valid SRAM size leaves 0.
    QTest::newRow("NONE") << 0 << 0x8000 << "NONE" << 0;
}

void TestSettingWSC::setRamSizeBytes()
{
    QFETCH(int, type);
    QFETCH(int, bytes);
    QFETCH(QString, shown);
    QFETCH(int, saveSize);
    SettingWSC panel;
    // Choosing the type fills the list that the size is then looked up in, and puts it on its
    // smallest entry.
    choose(panel.ramTypeBox, type);
    panel.setRamSizeBytes(bytes);
    QCOMPARE(panel.ramSizeBox->currentText(), shown);
    QCOMPARE(panel.choices().saveSize, saveSize);
}

// Selections made by the program report nothing: a slot wired to any index
// change would rebuild the RAM SIZE list here and lose 256 Kbit.
void TestSettingWSC::programSelectionsCallNoSlot()
{
    SettingWSC panel;
    QList<std::shared_ptr<QSignalSpy>> spies;
    // QSignalSpy cannot be copied, so the list holds shared pointers. qOverload picks the int form
    // of the signal where it has several.
    for (QComboBox* box : {panel.romSizeBox, panel.ramSizeBox, panel.ramTypeBox, panel.burnTypeBox})
        spies << std::make_shared<QSignalSpy>(box, qOverload<int>(&QComboBox::activated));

    // The spies are in place before this call, so any `activated` it caused would be counted.
    panel.showHeader(0x400000, korvo::SaveType::Sram, 0x8000);
    panel.ramTypeBox->setCurrentIndex(1);  // after the size: the order that shows a stray slot

    QCOMPARE(panel.romSizeBox->currentText(), QStringLiteral("32 Mb"));
    QCOMPARE(panel.choices().romSize, 0x400000);
    QCOMPARE(panel.ramTypeBox->currentText(), QStringLiteral("SRAM"));
    QCOMPARE(panel.ramSizeBox->currentText(), QStringLiteral("256 Kbit"));
    QCOMPARE(panel.choices().saveType, SaveType::Sram);
    QCOMPARE(panel.choices().saveSize, 0x8000);
    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 0);
}

void TestSettingWSC::checkTypeIsLive()
{
    SettingWSC panel;
    // The simulated click goes to the centre of the check box, so the panel is shown first to have
    // its real layout.
    panel.show();
    QVERIFY(!panel.choices().verifyAfterWrite);
    QTest::mouseClick(panel.verifyBox, Qt::LeftButton);
    // choices() is asked anew after each click; a copy taken earlier would still hold the old
    // state.
    QVERIFY(panel.choices().verifyAfterWrite);
    QTest::mouseClick(panel.verifyBox, Qt::LeftButton);
    QVERIFY(!panel.choices().verifyAfterWrite);
}

// "NONE" in the RAM SIZE list is the one list entry that is translated; the
// RAM TYPE list shows its NONE untranslated.
void TestSettingWSC::onlyNoneIsTranslated()
{
    // The translator is installed just while the panel is built, since its texts are looked up
    // then. Taking it out right after keeps the later tests in English, and the panel keeps the
    // texts it has.
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(KORVO_UI_TEST_QM)));
    QCoreApplication::installTranslator(&translator);
    SettingWSC panel;
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(panel.title(), QStringLiteral("设置"));
    QCOMPARE(items(panel.ramSizeBox), QStringList{"无"});
    QCOMPARE(items(panel.ramTypeBox), (QStringList{"NONE", "SRAM", "EEP"}));
    QCOMPARE(panel.burnTypeBox->itemText(0), QStringLiteral("STABLE"));
}

// The tests use real widgets, so the main function has to create a QApplication. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSettingWSC)
#include "tst_settingwsc.moc"
