// The window's device line against korvo-devsim on a real FUSE mount: the
// mount table's notice reaches the tab, which reads the identity record again.

#include "device/CartridgeLink.h"
#include "device/SystemLink.h"
#include "platform/Clock.h"
#include "platform/LinuxPlatform.h"
#include "platform/MountTableWatcher.h"
#include "ui/TabControls.h"
#include "ui/TabWSC.h"
#include "workers/DeviceAccess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <cstdio>
#include <memory>

using namespace korvo;

namespace {

// The device line must follow a mount or an unmount within this time.
constexpr int kFollowMs = 2000;

bool isMounted(const QString& dir)
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray needle = QByteArray(" ") + QFile::encodeName(dir) + ' ';
    return table.readAll().contains(needle);
}

// Why the FUSE tier cannot run here, or empty.
QString fuseUnusable()
{
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        return QStringLiteral("/dev/fuse cannot be opened here");
    if (QStandardPaths::findExecutable(QStringLiteral("fusermount3")).isEmpty())
        return QStringLiteral("fusermount3 is not installed (Debian package fuse3)");
    return QString();
}

} // namespace

class TestDeviceLineE2E : public QObject {
    Q_OBJECT

private slots:
    void followsMountAndUnmount();
};

void TestDeviceLineE2E::followsMountAndUnmount()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString mnt = work.filePath(QStringLiteral("ZIR"));
    QVERIFY(QDir().mkpath(mnt));

    // The platform as KORVO_DEVICE=mnt makes it, and the mount table's watcher.
    LinuxPlatform platform(mnt);
    CartridgeLink cartridge(platform);
    cartridge.setIdentitySink([](const QByteArray&) {});
    SystemLink system(platform);
    TabWSC tab(DeviceAccess{cartridge, system, systemClock()});
    const korvotest::TabControls ui(tab);
    auto watcher = std::make_unique<MountTableWatcher>();
    QVERIFY(watcher->isWatching());
    tab.setVolumeWatcher(std::move(watcher));
    tab.show();

    const QString absent = QStringLiteral("No volume holds the device: %1 (identity record unreadable). Plug the "
                                          "device in at %1 (named by KORVO_DEVICE).")
                               .arg(mnt);
    const QString present = QStringLiteral("Device: ZIR at %1, firmware ZIV_ADI02_ZU301").arg(mnt);
    QTRY_COMPARE_WITH_TIMEOUT(ui.deviceLabel->text(), absent, kFollowMs);

    for (int round = 0; round < 2; ++round) {
        QProcess devsim;
        devsim.setProcessChannelMode(QProcess::MergedChannels);
        devsim.start(QStringLiteral(KORVO_DEVSIM), {mnt});
        QVERIFY2(devsim.waitForStarted(), qPrintable(devsim.errorString()));
        // The mount itself may take a while (a sanitizer build starts
        // slowly); from the moment it is in the table the line follows.
        QTRY_VERIFY_WITH_TIMEOUT(isMounted(mnt) || devsim.state() != QProcess::Running, 30000);
        QVERIFY2(isMounted(mnt), devsim.readAll().constData());
        QTRY_COMPARE_WITH_TIMEOUT(ui.deviceLabel->text(), present, kFollowMs);

        // Unmounted under the window (SIGTERM: the simulator unmounts and ends).
        devsim.terminate();
        QTRY_VERIFY_WITH_TIMEOUT(!isMounted(mnt), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(ui.deviceLabel->text(), absent, kFollowMs);
        // It may have ended while the checks above ran the event loop, and
        // waitForFinished() is false for a process that has already finished.
        QVERIFY(devsim.state() == QProcess::NotRunning || devsim.waitForFinished(30000));
        if (isMounted(mnt))
            QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), mnt});
    }
}

int main(int argc, char** argv)
{
    const QString why = fuseUnusable();
    if (!why.isEmpty()) {
        std::fprintf(stderr, "SKIPPED: %s\n", qPrintable(why));
        return 77;
    }
    QApplication app(argc, argv);
    TestDeviceLineE2E test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deviceline_e2e.moc"
