// The device-acceptance rule, seen three ways: the `devices` survey, the
// cartridge link's search and the system link's search must agree on every
// kind of volume.

#include "support/RecordingPlatform.h"
#include "device/CartridgeLink.h"
#include "device/DeviceSighting.h"
#include "device/DeviceSurvey.h"
#include "device/SystemLink.h"

#include <QDir>
#include <QtTest>

using namespace korvo;
using namespace korvo::test;

namespace {

const QString kRoot = QStringLiteral("/m/v");

// One volume as the table describes it; `recordBytes` > 0 cuts K-DRIVER.DMP
// that many bytes past the identity offset.
void addVolume(RecordingPlatform& platform, const QString& label, bool removable, bool explicitChoice,
               const QByteArray& identity, int recordBytes)
{
    platform.addVolume(kRoot, label, removable, identity, explicitChoice);
    // With recordBytes 5 the file ends at the identity offset plus 5, so a read there returns only
    // the first five characters. The file must exist in this case, as operator[] would otherwise
    // create an empty one.
    if (recordBytes > 0)
        platform.files[kRoot + QStringLiteral("/K-DRIVER.DMP")].truncate(int(kIdentityOffset) + recordBytes);
}

} // namespace

class TestDeviceSurvey : public QObject {
    Q_OBJECT

private slots:
    void verdictsMatchTheSearches_data();
    void verdictsMatchTheSearches();
    void unreadableRecordNamesTheCause();
    void orderKeptAndOneReadPerRemovableVolume();
    void sightingNamesTheState_data();
    void sightingNamesTheState();
};

// The rows pin two different rules. The cartridge side wants a removable volume, a label beginning
// with ZIR unless the user named the volume, and an identity beginning with ZIV. The system side
// wants only a removable volume with a readable record, so it also takes a device in its
// bootloader or one with another label.
void TestDeviceSurvey::verdictsMatchTheSearches_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<bool>("explicitChoice");
    QTest::addColumn<QByteArray>("identity");  // null: no K-DRIVER.DMP
    QTest::addColumn<int>("recordBytes");      // 0: the whole file
    QTest::addColumn<QByteArray>("shown");     // the record as the survey shows it (null: not read)
    QTest::addColumn<bool>("cartridgeTakes");
    QTest::addColumn<QString>("cartridgeWhy");  // words the reason must contain
    QTest::addColumn<bool>("systemTakes");
    QTest::addColumn<QString>("systemWhy");

    const QByteArray firmware("ZIV_ADI02_ZU301");
    const QByteArray bootloader("RIZA_RID300");
    QTest::newRow("device with firmware")
        << "ZIR" << true << false << firmware << 0 << firmware << true << "" << true << "";
    QTest::newRow("longer label") << "ZIR_2" << true << false << firmware << 0 << firmware << true << "" << true << "";
    QTest::newRow("short label") << "ZI" << true << false << firmware << 0 << firmware << false
                                 << "label \"ZI\" does not begin with \"ZIR\"" << true << "";
    QTest::newRow("other label") << "USBSTICK" << true << false << firmware << 0 << firmware << false
                                 << "label \"USBSTICK\"" << true << "";
    // The identity on this disk would be accepted, but the removable test comes first. The record
    // is not read, so the expected text is null rather than empty.
    QTest::newRow("fixed disk") << "ZIR" << false << false << firmware << 0 << QByteArray() << false
                                << "not removable" << false << "not removable";
    QTest::newRow("device in its bootloader")
        << "ZIR" << true << false << bootloader << 0 << bootloader << false << "bootloader" << true << "";
    // Both label and identity are against this volume, and the label is the reason expected: it is
    // tested before the identity.
    QTest::newRow("bootloader, desktop label")
        << "NO NAME" << true << false << bootloader << 0 << bootloader << false << "label" << true << "";
    QTest::newRow("named by the user, any label")
        << "mnt" << true << true << firmware << 0 << firmware << true << "" << true << "";
    // Naming a volume lifts the label rule only. The identity must still begin with ZIV for the
    // cartridge side.
    QTest::newRow("named by the user, bootloader")
        << "mnt" << true << true << bootloader << 0 << bootloader << false << "bootloader" << true << "";
    QTest::newRow("stick without the file") << "ZIR" << true << false << QByteArray() << 0 << QByteArray() << false
                                            << "unreadable" << false << "unreadable";
    QTest::newRow("other firmware") << "ZIR" << true << false << QByteArray("ABC_123") << 0 << QByteArray("ABC_123")
                                    << false << "identity \"ABC_123\" does not begin with \"ZIV\"" << true << "";
    // Shorter than the three-letter prefix, so the comparison must cope with a record that ends
    // early.
    QTest::newRow("identity of two characters")
        << "ZIR" << true << false << QByteArray("ZI") << 0 << QByteArray("ZI") << false << "identity" << true << "";
    // A record without NUL is cut at 16 characters, as both links read it.
    QTest::newRow("record without NUL") << "ZIR" << true << false << QByteArray("ZIV_ADI02_ZU301_AND_MORE") << 0
                                        << QByteArray("ZIV_ADI02_ZU301_") << true << "" << true << "";
    // The file ends inside the record: what was read counts, for both links.
    QTest::newRow("record cut short")
        << "ZIR" << true << false << firmware << 5 << QByteArray("ZIV_A") << true << "" << true << "";
}

// Each row is planted three times, on a separate platform for the survey and for each search, so
// that every read and write log belongs to one of them alone.
void TestDeviceSurvey::verdictsMatchTheSearches()
{
    QFETCH(QString, label);
    QFETCH(bool, removable);
    QFETCH(bool, explicitChoice);
    QFETCH(QByteArray, identity);
    QFETCH(int, recordBytes);
    QFETCH(QByteArray, shown);
    QFETCH(bool, cartridgeTakes);
    QFETCH(QString, cartridgeWhy);
    QFETCH(bool, systemTakes);
    QFETCH(QString, systemWhy);

    RecordingPlatform platform;
    addVolume(platform, label, removable, explicitChoice, identity, recordBytes);
    const auto verdicts = surveyVolumes(platform);
    QCOMPARE(verdicts.size(), std::size_t(1));
    const VolumeVerdict& v = verdicts[0];

    // Null and empty are kept apart here: a null expected value means the record was not read. In
    // that case the survey must leave the identity empty and give an error, and otherwise there
    // must be no error.
    QCOMPARE(v.identityRead, !shown.isNull());
    QCOMPARE(v.identity, shown.isNull() ? QByteArray() : shown);
    QCOMPARE(v.identityError.isEmpty(), v.identityRead);
    QCOMPARE(v.cartridgeTakes, cartridgeTakes);
    // An empty expected reason is contained in any text, so this check proves nothing for volumes
    // that are taken. The next one closes the gap: the reason is empty exactly when the volume is
    // accepted.
    QVERIFY2(v.cartridgeWhyNot.contains(cartridgeWhy), qPrintable(v.cartridgeWhyNot));
    QCOMPARE(v.cartridgeWhyNot.isEmpty(), cartridgeTakes);
    QCOMPARE(v.systemTakes, systemTakes);
    QVERIFY2(v.systemWhyNot.contains(systemWhy), qPrintable(v.systemWhyNot));
    QCOMPARE(v.systemWhyNot.isEmpty(), systemTakes);
    // The survey sends nothing, and never reads a fixed disk.
    QVERIFY(platform.writes.empty());
    if (!removable)
        QVERIFY(platform.reads.empty());

    // The searches on the same volume come to the same verdicts.
    RecordingPlatform cartridgePlatform;
    addVolume(cartridgePlatform, label, removable, explicitChoice, identity, recordBytes);
    CartridgeLink cartridge(cartridgePlatform);
    QByteArrayList printed;
    // The expected list is derived from the survey's verdict. The survey reads the record of a
    // removable volume whatever its label, but the cartridge search drops a wrong label before
    // reading, so for "USBSTICK" the survey shows an identity and the link prints none.
    cartridge.setIdentitySink([&printed](const QByteArray& record) { printed << record; });
    QCOMPARE(cartridge.findDevice(), v.cartridgeTakes);
    // The cartridge link prints every record it read, taken or not.
    QCOMPARE(printed, v.identityRead && !v.cartridgeWhyNot.contains(QLatin1String("label"))
                          ? QByteArrayList{shown} : QByteArrayList{});

    RecordingPlatform systemPlatform;
    addVolume(systemPlatform, label, removable, explicitChoice, identity, recordBytes);
    SystemLink system(systemPlatform);
    QCOMPARE(system.findDeviceByIdentity(), v.systemTakes);
    // The identity text is compared only after a successful search, and in the same form as the
    // survey shows it, cut at 16 characters.
    if (v.systemTakes)
        QCOMPARE(system.identityText(), QString::fromLatin1(shown));
    for (const RecordingPlatform* p : {&cartridgePlatform, &systemPlatform}) {
        QVERIFY(p->writes.empty());
        if (!removable)
            QVERIFY(p->reads.empty());
    }
}

void TestDeviceSurvey::unreadableRecordNamesTheCause()
{
    RecordingPlatform platform;
    platform.addVolume(kRoot, QStringLiteral("ZIR"), true, "ZIV_ADI02_ZU301");
    // The file is there but reading it fails with EIO, unlike the table row where it does not
    // exist. The message must name that cause.
    platform.unreadable.insert(kRoot + QStringLiteral("/K-DRIVER.DMP"));
    const auto verdicts = surveyVolumes(platform);
    QCOMPARE(verdicts.size(), std::size_t(1));
    QVERIFY(!verdicts[0].identityRead);
    QCOMPARE(verdicts[0].identityError,
             QStringLiteral("K-DRIVER.DMP could not be read: %1").arg(errorText(EIO)));
    // Without a record neither link may take the volume, although its label and removable flag are
    // right.
    QVERIFY(!verdicts[0].cartridgeTakes);
    QVERIFY(!verdicts[0].systemTakes);
}

void TestDeviceSurvey::orderKeptAndOneReadPerRemovableVolume()
{
    RecordingPlatform platform;
    // A fixed disk still gets a verdict of its own, though its record is not read: three verdicts
    // come from two reads.
    platform.addVolume(QStringLiteral("/"), QString(), false);
    // /m/b is planted before /m/a so that a survey sorting by path would fail. The order matters
    // because the cartridge search takes the first match.
    platform.addVolume(QStringLiteral("/m/b"), QStringLiteral("ZIR"), true, "RIZA_RID300");
    platform.addVolume(QStringLiteral("/m/a"), QStringLiteral("ZIR"), true, "ZIV_ADI02_ZU301");
    const auto verdicts = surveyVolumes(platform);
    QCOMPARE(verdicts.size(), std::size_t(3));
    QCOMPARE(verdicts[0].volume.root, QStringLiteral("/"));
    QCOMPARE(verdicts[1].volume.root, QStringLiteral("/m/b"));
    QCOMPARE(verdicts[2].volume.root, QStringLiteral("/m/a"));
    // The bootloader identity separates the two sides: the system link accepts it, the cartridge
    // link does not.
    QVERIFY(!verdicts[1].cartridgeTakes && verdicts[1].systemTakes);
    QVERIFY(verdicts[2].cartridgeTakes && verdicts[2].systemTakes);
    // One read per removable volume serves both links' verdicts, at the identity offset.
    QCOMPARE(platform.reads.size(), std::size_t(2));
    QCOMPARE(platform.reads[0].path, QStringLiteral("/m/b/K-DRIVER.DMP"));
    QCOMPARE(platform.reads[1].path, QStringLiteral("/m/a/K-DRIVER.DMP"));
    for (const auto& read : platform.reads)
        QCOMPARE(read.offset, qint64(0x8000));
}

void TestDeviceSurvey::sightingNamesTheState_data()
{
    // root|label|removable|named|identity|missing, in the catalogue's order
    QTest::addColumn<QStringList>("volumes");
    // The state travels as int, which Qt Test can store and print without a metatype declaration
    // for the enum.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");  // sightingText

    using State = DeviceSighting::State;
    QTest::newRow("the device") << QStringList{"/m/a|ZIR|1|0|ZIV_ADI02_ZU300|0"} << int(State::Found) << "";
    QTest::newRow("nothing mounted") << QStringList() << int(State::NoVolume) << "No removable volume is mounted.";
    // The second disk has the right label and identity, yet it does not count as a volume at all:
    // the state is NoVolume, not NoDevice.
    QTest::newRow("only fixed disks")
        << QStringList{"/|ROOT|0|0||0", "/data|ZIR|0|0|ZIV_ADI02_ZU301|0"} << int(State::NoVolume)
        << "No removable volume is mounted.";
    // The text lists each refused volume with its own reason, in the order planted and joined by
    // semicolons. The stick is refused for its label, so its missing record is not mentioned.
    QTest::newRow("a stick and a volume without the files")
        << QStringList{"/m/s|STICK|1|0||0", "/m/z|ZIR|1|0||0"} << int(State::NoDevice)
        << "No volume holds the device: /m/s (label \"STICK\" does not begin with \"ZIR\"); /m/z (identity record "
           "unreadable).";
    // A bootloader anywhere in the list outranks the refused stick before it, so the user is told
    // what to do instead of being given a list of reasons.
    QTest::newRow("the bootloader, after a stick")
        << QStringList{"/m/s|STICK|1|0||0", "/m/z|ZIR|1|0|RIZA_RID300|0"} << int(State::Bootloader)
        << "The device is in its bootloader, so its last firmware update did not finish: press Update "
           "(`korvo-cli update-firmware`) to finish it.";
    // A device that answers wins over one in its bootloader.
    QTest::newRow("the bootloader, then the device")
        << QStringList{"/m/b|ZIR|1|0|RIZA_RID300|0", "/m/z|ZIR|1|0|ZIV_ADI02_ZU301|0"} << int(State::Found) << "";
    QTest::newRow("a named folder that does not exist")
        << QStringList{"/no/such|such|1|1||1"} << int(State::FolderMissing) << "The folder /no/such does not exist.";
    // The folder was named by the user, so its label is not held against it and the unreadable
    // record is the only reason given.
    QTest::newRow("a named folder without the files")
        << QStringList{"/m/n|n|1|1||0"} << int(State::NoDevice)
        << "No volume holds the device: /m/n (identity record unreadable).";
}

// What a look sees, by name: the window's device line and korvo-cli's words
// after a failed search are made from it. Identity records only: nothing is
// written.
void TestDeviceSurvey::sightingNamesTheState()
{
    QFETCH(QStringList, volumes);
    QFETCH(int, state);
    QFETCH(QString, text);
    RecordingPlatform platform;
    for (const QString& v : volumes) {
        const QStringList f = v.split(QLatin1Char('|'));
        // An empty field must become a null array, since that is what makes the platform leave
        // K-DRIVER.DMP out.
        const QByteArray identity = f[4].isEmpty() ? QByteArray() : f[4].toLatin1();  // none: no K-DRIVER.DMP
        Volume& volume = platform.addVolume(f[0], f[1], f[2] == "1", identity, f[3] == "1");
        // addVolume has no argument for this flag, so it is set through the returned reference,
        // before the look is taken.
        volume.missing = f[5] == "1";
    }
    const DeviceSighting sighting = lookForDevice(platform);
    QCOMPARE(int(sighting.state), state);
    // found repeats what the state says, and the two must not drift apart: it is true for Found
    // and false for every other state.
    QCOMPARE(sighting.found, state == int(DeviceSighting::State::Found));
    // The table writes paths with forward slashes, while the text shows them in the system's own
    // form. The conversion changes them to backslashes on Windows and does nothing on Linux.
    QCOMPARE(sightingText(sighting), QDir::toNativeSeparators(text));
    // A device in its bootloader is not found, but its root and identity are still filled in, so a
    // caller can say which volume it is.
    if (sighting.found || sighting.state == DeviceSighting::State::Bootloader)
        QVERIFY(!sighting.root.isEmpty() && !sighting.identity.isEmpty());
    QVERIFY(platform.writes.empty());
}

QTEST_GUILESS_MAIN(TestDeviceSurvey)
#include "tst_devicesurvey.moc"
