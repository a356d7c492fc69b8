// The About tab: its fixed texts, in English and through a catalogue.

#include "ui/TabAbout.h"

#include <QGroupBox>
#include <QLabel>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

using namespace korvo;

namespace {

const QString kDescription = QStringLiteral(
    "This program and device, called set, enables to:\n"
    "- make game backups from owned cartridges and play them on PC,\n"
    "- transfer game saves between cartridge and PC,\n"
    "- test written by yourself games directly on console \n"
    "  (rewritable cartridge required).\n");

} // namespace

class TestTabAbout : public QObject {
    Q_OBJECT

private slots:
    void aboutTexts();
    void translatedTexts();
};

void TestTabAbout::aboutTexts()
{
    TabAbout about;
    QCOMPARE(about.aboutGroup->title(), QStringLiteral("Korvo Cartridge Driver/Dumper"));
    QCOMPARE(about.headingLabel->text(), QStringLiteral("Wonderswan Cartridge Dumper"));
    QCOMPARE(about.descriptionLabel->text(), kDescription);
    QCOMPARE(about.headingLabel->parentWidget(), about.aboutGroup);
    QCOMPARE(about.groupLayout->indexOf(about.headingLabel), 0);
    QCOMPARE(about.groupLayout->indexOf(about.descriptionLabel), 1);
}

void TestTabAbout::translatedTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(KORVO_UI_TEST_QM)));
    QCoreApplication::installTranslator(&translator);
    TabAbout about;
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(about.aboutGroup->title(), QStringLiteral("Korvo 卡带驱动/备份器"));
    QCOMPARE(about.headingLabel->text(), QStringLiteral("WonderSwan 卡带备份器"));
    QVERIFY(about.descriptionLabel->text().startsWith(QStringLiteral("本程序与设备")));
}

QTEST_MAIN(TestTabAbout)
#include "tst_tababout.moc"
