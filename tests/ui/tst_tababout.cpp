// The About tab: its fixed texts, in English and through a catalogue.

#include "ui/TabAbout.h"

#include "support/DataHome.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLabel>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

using namespace korvo;

namespace {

// Compared as a whole, so line breaks count too, as do the blank before the break in the third
// item and the newline at the end.
const QString kDescription = QStringLiteral(
    "This program and device, called set, enables to:\n"
    "- make game backups from owned cartridges and play them on PC,\n"
    "- transfer game saves between cartridge and PC,\n"
    "- test written by yourself games directly on console \n"
    "  (rewritable cartridge required).\n");

} // namespace

// The tests change settings of the whole application, such as translator, version and data folder,
// so the first two are put back once the tab is built.
class TestTabAbout : public QObject {
    Q_OBJECT

private slots:
    void aboutTexts();
    void translatedTexts();
    void detailsTexts_data();
    void detailsTexts();
    void keptCopiesFoundAgain();
};

void TestTabAbout::aboutTexts()
{
    TabAbout about;
    QCOMPARE(about.aboutGroup->title(), QStringLiteral("Korvo Cartridge Driver/Dumper"));
    QCOMPARE(about.headingLabel->text(), QStringLiteral("Wonderswan Cartridge Dumper"));
    QCOMPARE(about.descriptionLabel->text(), kDescription);
    QCOMPARE(about.headingLabel->parentWidget(), about.aboutGroup);
    // indexOf gives -1 for a widget that is not in the layout, so 0 and 1 prove both presence and
    // order.
    QCOMPARE(about.groupLayout->indexOf(about.headingLabel), 0);
    QCOMPARE(about.groupLayout->indexOf(about.descriptionLabel), 1);
}

void TestTabAbout::translatedTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(KORVO_UI_TEST_QM)));
    // Must come before the tab is built, because the constructor looks its texts up. Removing it
    // afterwards leaves the finished labels as they are.
    QCoreApplication::installTranslator(&translator);
    TabAbout about;
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(about.aboutGroup->title(), QStringLiteral("Korvo 卡带驱动/备份器"));
    QCOMPARE(about.headingLabel->text(), QStringLiteral("WonderSwan 卡带备份器"));
    // The start is enough to show that the catalogue was used, without repeating the long text
    // here.
    QVERIFY(about.descriptionLabel->text().startsWith(QStringLiteral("本程序与设备")));
}

void TestTabAbout::detailsTexts_data()
{
    QTest::addColumn<QString>("root");       // the device seen, or empty for none
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("readme");     // the README's place, or empty
    QTest::addColumn<QString>("manuals");

    // An empty root makes the test skip setDeviceSeen, so the label must still say that no device
    // was seen.
    QTest::newRow("nothing seen, installed") << "" << "" << "/usr/share/doc/korvo/README.md"
                                             << "man korvo, man korvo-cli, man korvo-devsim";
    QTest::newRow("a device, build tree") << "/media/me/ZIR" << "ZIV_ADI02_ZU301" << "/src/korvo/README.md"
                                          << "man -l /b/packaging/korvo.1.gz";
    // Without a README the help shrinks from two lines to one, the manual pages.
    QTest::newRow("the bootloader, no README") << "/run/media/me/ZIR" << "RIZA_RID300" << "" << "man korvo";
}

// The second group: version and build date, licence, the device seen last and
// where to read more, each on a line of its own below the description.
void TestTabAbout::detailsTexts()
{
    QFETCH(QString, root);
    QFETCH(QString, firmware);
    QFETCH(QString, readme);
    QFETCH(QString, manuals);

    // The version is read while the tab is built, so it is set before and cleared right after, and
    // the label still shows 7.3.
    QCoreApplication::setApplicationVersion(QStringLiteral("7.3"));
    TabAbout about;
    QCoreApplication::setApplicationVersion(QString());
    // The day takes two places: a one-digit day has a blank in front, as in "May  5", which the
    // class [ 123] allows.
    QVERIFY2(QRegularExpression(QStringLiteral("^Version 7\\.3, built [A-Z][a-z]{2} [ 123][0-9] 20[0-9]{2}$"))
                 .match(about.versionLabel->text())
                 .hasMatch(),
             qPrintable(about.versionLabel->text()));
    QVERIFY2(about.licenceLabel->text().contains(QStringLiteral("GPL-3.0-or-later")), qPrintable(about.licenceLabel->text()));
    QCOMPARE(about.deviceLabel->text(), QStringLiteral("No device seen yet: press Info to look for it."));
    // Before it is told where: the manual pages by name.
    QVERIFY2(about.helpLabel->text().contains(QStringLiteral("man korvo")), qPrintable(about.helpLabel->text()));

    if (!root.isEmpty())
        about.setDeviceSeen(root, firmware);
    // Replaces the help text checked above, also when the README's place is empty.
    about.setHelpPlaces(readme, manuals);
    if (root.isEmpty()) {
        QVERIFY(about.deviceLabel->text().startsWith(QStringLiteral("No device seen yet")));
    } else {
        QVERIFY2(about.deviceLabel->text().contains(root), qPrintable(about.deviceLabel->text()));
        QVERIFY2(about.deviceLabel->text().contains(firmware), qPrintable(about.deviceLabel->text()));
    }
    // With a README the first line ends in its path and the last in the manuals. Without one,
    // first and last are the same line, so the check of the last holds in both cases.
    const QStringList helpLines = about.helpLabel->text().split(QLatin1Char('\n'));
    QCOMPARE(helpLines.size(), readme.isEmpty() ? 1 : 2);
    if (!readme.isEmpty())
        QVERIFY2(helpLines.first().endsWith(readme), qPrintable(helpLines.first()));
    QVERIFY2(helpLines.last().endsWith(manuals), qPrintable(helpLines.last()));

    // Paths and commands can be selected to be copied; the group follows the first.
    for (QLabel* label : {about.versionLabel, about.licenceLabel, about.deviceLabel, about.helpLabel}) {
        QCOMPARE(label->parentWidget(), about.detailsGroup);
        // The flags are a bit set, so other ways of interacting may be on as well.
        QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
    QVERIFY(about.mainLayout->indexOf(about.aboutGroup) < about.mainLayout->indexOf(about.detailsGroup));
}

// Where the copies kept before writes are: named, and each folder opened
// (made first when it is not there yet) by its button.
void TestTabAbout::keptCopiesFoundAgain()
{
    QTemporaryDir home;
    // The data folder is moved into the temporary one before the tab is built, so the tab names
    // and creates folders there and not in the user's own home.
    const QString data = korvotest::useTestDataHome(home.path());
    const QString saves = data + QStringLiteral("/korvo/save-backups");
    const QString flashes = data + QStringLiteral("/korvo/flash-backups");
    TabAbout about;
    QVERIFY2(about.copiesLabel->text().contains(QDir::toNativeSeparators(saves)), qPrintable(about.copiesLabel->text()));
    QVERIFY2(about.copiesLabel->text().contains(QDir::toNativeSeparators(flashes)), qPrintable(about.copiesLabel->text()));
    QList<QUrl> opened;
    // Stands in for the real opening, so no file manager starts. It notes the address and reports
    // success.
    about.openUrl = [&opened](const QUrl& url) {
        opened << url;
        return true;
    };
    // The folder must be missing at first, or the check after the clicks would not show that the
    // button made it.
    QVERIFY(!QFileInfo::exists(saves));
    about.openSaveCopiesButton->click();
    about.openFlashCopiesButton->click();
    // click() runs the connected slots before it returns, so both addresses are there without
    // waiting, in the order of the clicks.
    QCOMPARE(opened, (QList<QUrl>{QUrl::fromLocalFile(saves), QUrl::fromLocalFile(flashes)}));
    QVERIFY(QFileInfo(saves).isDir() && QFileInfo(flashes).isDir());
    QVERIFY(!about.openSaveCopiesButton->text().isEmpty() && !about.openFlashCopiesButton->text().isEmpty());
}

QTEST_MAIN(TestTabAbout)
#include "tst_tababout.moc"
