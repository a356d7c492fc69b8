#include "device/DeviceSurvey.h"

#include "device/CartridgeLink.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstring>

namespace korvo {

namespace {

constexpr qint64 kIdentityReadLength = 1024;  // the cartridge link reads this much at 0x8000
constexpr int kIdentityLength = 16;

QString tr(const char* text)
{
    return QCoreApplication::translate("DeviceSurvey", text);
}

bool beginsWithFirstThree(const QByteArray& text, const char* prefix)
{
    return text.size() >= 3 && std::strncmp(text.constData(), prefix, 3) == 0;
}

QString firstThree(const char* text)
{
    return QString::fromLatin1(text, static_cast<int>(std::min<size_t>(3, std::strlen(text))));
}

// Reads the identity record the way both links do: 1024 bytes at 0x8000 of
// K-DRIVER.DMP, of which at most 16 characters up to the first NUL count.
void readIdentity(Platform& platform, VolumeVerdict& verdict)
{
    const QString path = QDir(verdict.volume.root).filePath(QStringLiteral("K-DRIVER.DMP"));
    uint8_t buffer[kIdentityReadLength] = {};
    const qint64 got = platform.readFileAt(path, buffer, kIdentityReadLength, kIdentityOffset);
    if (got <= 0) {
        verdict.identityError =
            tr("K-DRIVER.DMP could not be read: %1").arg(errorText(platform.lastError()));
        return;
    }
    const int usable = static_cast<int>(std::min<qint64>(got, kIdentityLength));
    int length = 0;
    while (length < usable && buffer[length] != 0)
        ++length;
    verdict.identityRead = true;
    verdict.identity = QByteArray(reinterpret_cast<const char*>(buffer), length);
}

} // namespace

std::vector<VolumeVerdict> surveyVolumes(Platform& platform, const char* prefix)
{
    std::vector<VolumeVerdict> verdicts;
    for (const Volume& volume : platform.volumes()) {
        VolumeVerdict verdict;
        verdict.volume = volume;

        // Neither link ever reads a fixed disk, so neither does the survey.
        if (!volume.removable) {
            verdict.identityError = tr("not read: the volume is not removable");
            verdict.cartridgeWhyNot = tr("not removable");
            verdict.systemWhyNot = tr("not removable");
            verdicts.push_back(verdict);
            continue;
        }

        readIdentity(platform, verdict);

        // The cartridge link: label first (skipped for a volume the user
        // named), then the identity of the cartridge firmware.
        const bool labelOk = volume.explicitChoice || beginsWithFirstThree(volume.label.toLatin1(), prefix);
        if (!labelOk) {
            verdict.cartridgeWhyNot = tr("label \"%1\" does not begin with \"%2\"")
                                          .arg(volume.label, firstThree(prefix));
        } else if (!verdict.identityRead) {
            verdict.cartridgeWhyNot = tr("identity record unreadable");
        } else if (!beginsWithFirstThree(verdict.identity, kFirmwareVersion)) {
            verdict.cartridgeWhyNot = verdict.identity.startsWith(QByteArray(kBootloaderIdentity))
                ? tr("identity \"%1\" is the bootloader, not the cartridge firmware \"%2...\"")
                      .arg(QString::fromLatin1(verdict.identity), firstThree(kFirmwareVersion))
                : tr("identity \"%1\" does not begin with \"%2\"")
                      .arg(QString::fromLatin1(verdict.identity), firstThree(kFirmwareVersion));
        } else {
            verdict.cartridgeTakes = true;
        }

        // The system link takes any removable volume whose identity it can read.
        if (verdict.identityRead)
            verdict.systemTakes = true;
        else
            verdict.systemWhyNot = tr("identity record unreadable");

        verdicts.push_back(verdict);
    }
    return verdicts;
}

} // namespace korvo
