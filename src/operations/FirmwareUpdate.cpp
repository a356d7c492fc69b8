#include "operations/FirmwareUpdate.h"

#include "device/DeviceFacts.h"
#include "device/DeviceClaim.h"
#include "device/DeviceRule.h"
#include "device/DeviceSighting.h"
#include "device/SystemCommands.h"
#include "operations/FirmwareRelease.h"
#include "operations/RunReport.h"
#include "operations/TransferRate.h"

#include <QCoreApplication>

#include <cstring>

namespace korvo {

namespace {

constexpr int kIdentitySize = kIdentityLength;
constexpr int kVersionAt = kIdentityVersionAt;
constexpr int kFamilyLength = kFirmwareFamilyLength;
constexpr int kBootloaderLength = kBootloaderIdentityLength;

// The device's own flash: four boot pages from 0x08000000 (only read), the
// 20 firmware pages from 0x08004000.
constexpr uint32_t kBootBase = 0x08000000;
constexpr uint32_t kFirmwareBase = 0x08004000;
constexpr int kSerialSize = 8;

constexpr qint64 kPageWaitMs = 100;     // after every erase and every page write
constexpr qint64 kCountdownStepMs = 1000;
constexpr int kCountdownFrom = kRestartCountdownSteps - 1;
constexpr qint64 kReturnPollMs = 250;

uint32_t pageAddress(int page)
{
    return kFirmwareBase + uint32_t(page) * kFirmwarePageSize;
}

bool isSpace(uint8_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');  // the C locale's isspace
}

class FirmwareRun {
public:
    FirmwareRun(SystemLink& link, OperationReporter& reporter, Clock& clock, const FirmwareUpdateConfirm& confirm,
                const std::atomic<int>* stop)
        : m_link(link), m_reporter(reporter), m_clock(clock), m_release(carriedFirmware()), m_confirm(confirm),
          m_stop(stop), m_timer(clock)
    {
        m_outcome.kind = RunKind::FirmwareUpdate;
        m_timer.start();
    }

    void run();

private:
    // How the update goes; a warning or an error.
    void show(const QString& text) { m_reporter.logInfo(text); }
    void warn(const QString& text) { m_reporter.log(text); }
    void end(int done, int total, Ending ending)
    {
        m_outcome.ending = ending;
        m_outcome.elapsedMs = qMax<qint64>(0, m_timer.elapsed() - m_waitedMs);
        m_reporter.progress(done, total);
        m_reporter.ended(m_outcome);
    }
    void fail(const QString& message)
    {
        warn(message);
        end(1, 1, Ending::Failed);
    }
    void phase(Phase phase, qint64 estimateMs, qint64 laterMs)
    {
        m_reporter.phaseStarted(m_scale.begin(phase, estimateMs, laterMs, m_clock.nowMs()));
    }
    // Until the first command that changes the device a stop ends the run
    // with nothing changed. False when the run goes on.
    bool stoppedBeforeChanges()
    {
        if (!m_stop || m_stop->load() == 0)
            return false;
        warn(QCoreApplication::translate("FirmwareUpdate", "Stopped before anything was changed: the device's firmware is unchanged."));
        end(1, 1, Ending::Cancelled);
        return true;
    }
    // Fixed waits poll the stopwatch, as every wait of the update does.
    void wait(qint64 ms)
    {
        Stopwatch stopwatch(m_clock);
        stopwatch.start();
        stopwatch.waitUntilElapsed(ms);
    }

    enum class BootCheck { Matches, Differs, Unreadable };
    BootCheck checkBootloader();
    bool rebootIntoBootloader();
    bool findAfterRestart(const QString& root);
    void undoBootFlag(const QString& root, const QString& why);
    void failInBootloader(const QString& message, int progressEnd = 1);
    bool writePages(const QByteArray& scrambled);
    void startNewFirmware();
    void reportNewVersion();
    bool runsFirmware() const;

    SystemLink& m_link;
    OperationReporter& m_reporter;
    Clock& m_clock;
    const FirmwareRelease& m_release;
    const FirmwareUpdateConfirm& m_confirm;
    const std::atomic<int>* m_stop;
    DeviceClaim m_claim;        // the device's volume, from the search on
    DeviceClaim m_returnClaim;  // its new volume, when it came back under another root
    RunOutcome m_outcome;
    RunScale m_scale;
    Stopwatch m_timer;
    qint64 m_waitedMs = 0;  // for the user's answer
};

void FirmwareRun::run()
{
    show(QCoreApplication::translate("FirmwareUpdate", "Start Update firmware."));
    // Checked before the device is touched: an image of the wrong size is
    // never sent.
    if (m_release.image.size() != kFirmwareImageSize) {
        fail(QCoreApplication::translate("FirmwareUpdate", "The firmware image built into this program is missing or damaged; nothing was sent to the device."));
        return;
    }

    if (!m_link.findDeviceByIdentity()) {
        m_outcome.obstacle = Obstacle::NoDevice;
        m_outcome.sighting = lookForDevice(m_link.platform(), systemRule());
        fail(QCoreApplication::translate("FirmwareUpdate", "Can not found device Driver."));
        return;
    }
    // Held until run() returns: across the reboot into the bootloader and the
    // page loop no other program may talk to the device.
    m_claim = claimDevice(m_link.platform(), m_link.driveRoot());
    if (!m_claim.held()) {
        m_outcome.obstacle = Obstacle::DeviceInUse;
        fail(m_claim.refusal);
        return;
    }

    if (stoppedBeforeChanges())
        return;
    show(QCoreApplication::translate("FirmwareUpdate", "Device: ") + m_link.identityText());
    const FirmwareDecision decision = decideFirmwareUpdate(m_link.identityRecord().data());
    if (decision == FirmwareDecision::NotNeeded) {
        show(QCoreApplication::translate("FirmwareUpdate", "Device not need update firmware."));
        m_outcome.firmware = FirmwareState::Updated;
        m_outcome.firmwareSeen = m_link.identityText();
        end(1, 1, Ending::Succeeded);
        return;
    }
    if (decision == FirmwareDecision::FromBootloader)
        m_outcome.firmware = FirmwareState::InBootloader;
    if (decision == FirmwareDecision::NotSupported) {
        fail(QCoreApplication::translate("FirmwareUpdate", "Device not support."));
        return;
    }
    switch (checkBootloader()) {
    case BootCheck::Matches: break;
    case BootCheck::Differs: fail(QCoreApplication::translate("FirmwareUpdate", "Bootloader not support")); return;
    case BootCheck::Unreadable:
        fail(QCoreApplication::translate("FirmwareUpdate", "Can not read the device's boot pages (%1). Nothing was written.").arg(errorText(m_link.lastError())));
        return;
    }
    if (stoppedBeforeChanges())
        return;
    if (m_confirm) {
        const FirmwarePlan plan{m_link.driveRoot(), m_link.identityText(), QLatin1String(m_release.version), decision};
        const qint64 before = m_timer.elapsed();
        const bool yes = m_confirm(plan);
        m_waitedMs += m_timer.elapsed() - before;
        if (!yes) {
            end(1, 1, Ending::Declined);
            return;
        }
    }
    const qint64 pagesMs = kFirmwarePageCount * kFirmwarePageEstimateMs;
    if (decision == FirmwareDecision::FromFirmware) {
        phase(Phase::RestartCountdown, kRestartCountdownSteps * kCountdownStepMs, pagesMs);
        if (!rebootIntoBootloader())
            return;
    }
    phase(Phase::FirmwarePages, pagesMs, 0);

    show(QCoreApplication::translate("FirmwareUpdate", "Start update firmware."));
    if (SYS_UPDATE_INIT(m_link) == 0) {
        warn(QCoreApplication::translate("FirmwareUpdate", "Update init error."));
        failInBootloader(QCoreApplication::translate("FirmwareUpdate", "Can not start the update in the bootloader (%1).").arg(errorText(m_link.lastError())),
                         100);
        return;
    }
    uint8_t serial[kSerialSize] = {};
    if (!SYS_GET_INFO(m_link, serial, kSerialSize)) {
        warn(QCoreApplication::translate("FirmwareUpdate", "read serial number error."));
        failInBootloader(QCoreApplication::translate("FirmwareUpdate", "Can not read the device's serial number (%1).").arg(errorText(m_link.lastError())));
        return;
    }
    // The device takes the image only scrambled with its serial number. A
    // copy is scrambled: the carried image stays as it is for the next run.
    QByteArray scrambled = m_release.image;
    char* bytes = scrambled.data();  // detaches from the carried image
    for (int k = 0; k < scrambled.size(); ++k)
        bytes[k] = char(uint8_t(bytes[k]) ^ serial[k % kSerialSize]);

    show(QCoreApplication::translate("FirmwareUpdate", "Updating..."));
    // The first page is erased first and written last: until the very end a
    // device that restarts finds no valid firmware and stays in its bootloader.
    if (SYS_ERASE_PAGE(m_link, kFirmwareBase) == 0) {
        failInBootloader(QCoreApplication::translate("FirmwareUpdate", "Can not erase firmware page 0 (%1).").arg(errorText(m_link.lastError())));
        return;
    }
    wait(kPageWaitMs);
    if (!writePages(scrambled))
        return;
    startNewFirmware();
}

// All four boot pages are read before the verdict; none is ever written.
FirmwareRun::BootCheck FirmwareRun::checkBootloader()
{
    bool matches = true;
    for (int k = 0; k < kBootPageCount; ++k) {
        uint32_t value = 0;
        if (!SYS_PAGE_CRC(m_link, kBootBase + uint32_t(k) * kFirmwarePageSize, value))
            return BootCheck::Unreadable;
        matches = matches && value == m_release.bootloaderCrcs[size_t(k)];
    }
    return matches ? BootCheck::Matches : BootCheck::Differs;
}

bool FirmwareRun::rebootIntoBootloader()
{
    const QString root = m_link.driveRoot();
    show(QCoreApplication::translate("FirmwareUpdate", "Try reboot to bootloader please wait...."));
    // A request that never reached the device changes nothing there: stop
    // before anything is erased.
    if (SYS_SET_BOOT(m_link, 1) == 0) {
        fail(QCoreApplication::translate("FirmwareUpdate", "Can not send the restart into the bootloader to the device (%1). Nothing was written.")
                 .arg(errorText(m_link.lastError())));
        return false;
    }
    m_outcome.firmware = FirmwareState::BootFlagSet;
    if (SYS_REBOOT(m_link) == 0) {
        undoBootFlag(root, QCoreApplication::translate("FirmwareUpdate", "Can not send the restart into the bootloader to the device (%1).")
                               .arg(errorText(m_link.lastError())));
        return false;
    }
    show(QCoreApplication::translate("FirmwareUpdate", "System reboot, please wait 5 s...."));
    Stopwatch stopwatch(m_clock);
    stopwatch.start();
    for (int n = kCountdownFrom; n >= 0; --n) {
        stopwatch.waitUntilElapsed((kCountdownFrom - n + 1) * kCountdownStepMs);
        show(QCoreApplication::translate("FirmwareUpdate", "System reboot....") + QString::number(n) + QCoreApplication::translate("FirmwareUpdate", "s"));
        // The countdown moves the bar too: one step a second.
        m_reporter.progress(kCountdownFrom - n + 1, kRestartCountdownSteps);
    }
    return findAfterRestart(root);
}

// The boot flag asks for the bootloader, but no page was written: while the
// firmware still answers at `root`, the flag is set back, so the next
// power-up starts the firmware as before. Ends the run, saying which state
// the device is in.
void FirmwareRun::undoBootFlag(const QString& root, const QString& why)
{
    warn(why);
    const bool firmwareAnswers = m_link.findDeviceByIdentity(root)
                                 && decideFirmwareUpdate(m_link.identityRecord().data()) == FirmwareDecision::FromFirmware;
    if (firmwareAnswers && SYS_SET_BOOT(m_link, 0) != 0) {
        m_outcome.firmware = FirmwareState::Unchanged;
        fail(QCoreApplication::translate("FirmwareUpdate", "Nothing was written. The boot flag was set back: the device runs its firmware as before."));
        return;
    }
    fail(QCoreApplication::translate("FirmwareUpdate", "Nothing was written, but the device is still set to start its bootloader at its next power-up, "
            "where the cartridge side can not find it. Run the update again to finish it."));
}

// The device runs its bootloader and the firmware pages are not (all)
// written: it stays in the bootloader until an update finishes.
void FirmwareRun::failInBootloader(const QString& message, int progressEnd)
{
    m_outcome.firmware = FirmwareState::InBootloader;
    warn(message);
    warn(QCoreApplication::translate("FirmwareUpdate", "The device waits in its bootloader with its firmware not yet written. Run the update again to finish it."));
    end(progressEnd, progressEnd, Ending::Failed);
}

// A restarted device may come back under another mount point: look for it by
// its identity, at its old root first, for a bounded time. The bootloader's
// identity is taken at any root, once its four boot pages check there too;
// this firmware's only at the old root, where it means the device has not
// restarted (yet).
bool FirmwareRun::findAfterRestart(const QString& root)
{
    Stopwatch stopwatch(m_clock);
    stopwatch.start();
    bool firmwareSeen = false;
    QStringList passedOver;  // other roots whose bootloader did not check
    for (;;) {
        if (m_link.findDeviceByIdentity(root)) {
            const FirmwareDecision seen = decideFirmwareUpdate(m_link.identityRecord().data());
            if (seen == FirmwareDecision::FromBootloader) {
                m_outcome.firmware = FirmwareState::InBootloader;
                return true;
            }
            firmwareSeen = firmwareSeen || seen == FirmwareDecision::FromFirmware;
        }
        for (const Volume& volume : m_link.platform().volumes()) {
            if (volume.root == root || passedOver.contains(volume.root) || !m_link.probeDrive(volume, nullptr))
                continue;
            if (decideFirmwareUpdate(m_link.identityRecord().data()) != FirmwareDecision::FromBootloader)
                continue;
            // Its new root is claimed too, for the rest of the update.
            DeviceClaim claim = claimDevice(m_link.platform(), volume.root);
            if (!claim.held()) {
                fail(claim.refusal);
                return false;
            }
            // Another device may be waiting in its bootloader there: nothing
            // is written into a bootloader that was not checked.
            const BootCheck check = checkBootloader();
            if (check != BootCheck::Matches) {
                warn(check == BootCheck::Differs
                         ? QCoreApplication::translate("FirmwareUpdate", "A device in its bootloader at %1 has boot pages this update does not support; it is left alone.")
                               .arg(volume.root)
                         : QCoreApplication::translate("FirmwareUpdate", "A device in its bootloader at %1 can not be checked (%2); it is left alone.")
                               .arg(volume.root, errorText(m_link.lastError())));
                passedOver << volume.root;
                continue;
            }
            show(QCoreApplication::translate("FirmwareUpdate", "The device is back at %1.").arg(volume.root));
            m_returnClaim = std::move(claim);
            m_outcome.firmware = FirmwareState::InBootloader;
            return true;
        }
        if (stopwatch.elapsed() >= kDeviceReturnMs)
            break;
        wait(kReturnPollMs);
    }
    if (firmwareSeen) {
        undoBootFlag(root, QCoreApplication::translate("FirmwareUpdate", "The device did not restart into its bootloader; it still runs its firmware."));
        return false;
    }
    fail(QCoreApplication::translate("FirmwareUpdate", "The device was not found again after its restart. Plug it in again and run the update again."));
    return false;
}

// Pages 19 down to 0; a page that already holds the new firmware is skipped.
bool FirmwareRun::writePages(const QByteArray& scrambled)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(scrambled.constData());
    int handled = 0;
    auto ioFailed = [this](const char* text, int page) {
        warn(QCoreApplication::translate("FirmwareUpdate", text).arg(QString::number(page), errorText(m_link.lastError())));
        fail(QCoreApplication::translate("FirmwareUpdate", "Upgrade firmware failed!"));
        return false;
    };
    m_outcome.firmware = FirmwareState::InBootloader;
    for (int page = kFirmwarePageCount - 1; page >= 0; --page) {
        const uint32_t address = pageAddress(page);
        const uint32_t wanted = m_release.pageCrcs[size_t(page)];
        uint32_t before = 0;
        if (!SYS_PAGE_CRC(m_link, address, before))
            return ioFailed(QT_TRANSLATE_NOOP("FirmwareUpdate", "Can not read the check value of firmware page %1 (%2)."), page);
        if (before != wanted) {
            // An erased page is written over without a second erase.
            if (before != kErasedPageCrc) {
                if (SYS_ERASE_PAGE(m_link, address) == 0)
                    return ioFailed(QT_TRANSLATE_NOOP("FirmwareUpdate", "Can not erase firmware page %1 (%2)."), page);
                wait(kPageWaitMs);
            }
            if (SYS_WRITE_DATA(m_link, address, bytes + page * kFirmwarePageSize, kFirmwarePageSize) == 0)
                return ioFailed(QT_TRANSLATE_NOOP("FirmwareUpdate", "Can not write firmware page %1 (%2)."), page);
            wait(kPageWaitMs);
            // A page is judged only by the check value the device reports.
            uint32_t after = 0;
            if (!SYS_PAGE_CRC(m_link, address, after))
                return ioFailed(QT_TRANSLATE_NOOP("FirmwareUpdate", "Can not read the check value of firmware page %1 (%2)."), page);
            if (after != wanted) {
                warn(QCoreApplication::translate("FirmwareUpdate", "Error Write Firmware: ") + QString::number(page));
                fail(QCoreApplication::translate("FirmwareUpdate", "Upgrade firmware failed!"));
                return false;
            }
            show(QCoreApplication::translate("FirmwareUpdate", "Update success for bank: ") + QString::number(page));
            m_outcome.bytes += kFirmwarePageSize;
        }
        m_reporter.progress(++handled, kFirmwarePageCount);
    }
    return true;
}

void FirmwareRun::startNewFirmware()
{
    // Every page has reported its check value. A request that never reached
    // the device would leave it in the bootloader, which is not success.
    if (SYS_SET_BOOT(m_link, 0) == 0 || SYS_REBOOT(m_link) == 0) {
        m_outcome.firmware = FirmwareState::InBootloader;
        fail(QCoreApplication::translate("FirmwareUpdate", "The new firmware is written, but the restart into it could not be sent to the device (%1). "
               "Run the update again.")
                 .arg(errorText(m_link.lastError())));
        return;
    }
    m_outcome.firmware = FirmwareState::Restarting;
    reportNewVersion();
}

// The update has ended well only once the device runs the new firmware: it
// is looked for again (its identity record only, no command) until it shows
// this firmware family, and the version it reports is the last line.
void FirmwareRun::reportNewVersion()
{
    const QString root = m_link.driveRoot();
    show(QCoreApplication::translate("FirmwareUpdate", "Waiting for the device to start its new firmware..."));
    phase(Phase::DeviceReturn, 0, 0);
    Stopwatch stopwatch(m_clock);
    stopwatch.start();
    for (;;) {
        QString seen;
        if (m_link.findDeviceByIdentity(root) && runsFirmware())
            seen = m_link.identityText();
        for (const Volume& volume : m_link.platform().volumes()) {
            if (!seen.isEmpty())
                break;
            if (volume.root != root && m_link.probeDrive(volume, nullptr) && runsFirmware())
                seen = m_link.identityText();
        }
        if (!seen.isEmpty()) {
            m_outcome.firmwareSeen = seen;
            if (decideFirmwareUpdate(m_link.identityRecord().data()) != FirmwareDecision::NotNeeded) {
                fail(QCoreApplication::translate("FirmwareUpdate", "The device restarted, but it reports firmware %1, not %2.")
                         .arg(seen, QLatin1String(m_release.version)));
                return;
            }
            show(QCoreApplication::translate("FirmwareUpdate", "The device now reports firmware %1.").arg(seen));
            show(QCoreApplication::translate("FirmwareUpdate", "Update firmware successful."));
            m_outcome.firmware = FirmwareState::Updated;
            end(100, 100, Ending::Succeeded);
            return;
        }
        if (stopwatch.elapsed() >= kDeviceReturnMs)
            break;
        wait(kReturnPollMs);
    }
    fail(QCoreApplication::translate("FirmwareUpdate", "The new firmware is written and checked, but the device did not report "
                                                   "back within %1 s. Unplug it, plug it in again and look at the firmware "
                                                   "it reports (korvo-cli devices).")
             .arg(kDeviceReturnMs / 1000));
}

// The last identity record read shows this firmware family (not the bootloader).
bool FirmwareRun::runsFirmware() const
{
    const FirmwareDecision seen = decideFirmwareUpdate(m_link.identityRecord().data());
    return seen == FirmwareDecision::NotNeeded || seen == FirmwareDecision::FromFirmware;
}

} // namespace

int identityVersion(const uint8_t* identity)
{
    int k = kVersionAt;
    while (k < kIdentitySize && isSpace(identity[k]))
        ++k;
    bool negative = false;
    if (k < kIdentitySize && (identity[k] == '+' || identity[k] == '-')) {
        negative = identity[k] == '-';
        ++k;
    }
    int value = 0;
    while (k < kIdentitySize && identity[k] >= '0' && identity[k] <= '9')
        value = value * 10 + (identity[k++] - '0');  // at most 4 digits: no overflow
    return negative ? -value : value;
}

FirmwareDecision decideFirmwareUpdate(const uint8_t* identity)
{
    const char* version = carriedFirmware().version;
    uint8_t carried[kIdentitySize] = {};
    std::memcpy(carried, version, std::strlen(version));
    if (identityVersion(identity) >= identityVersion(carried))
        return FirmwareDecision::NotNeeded;
    if (std::memcmp(identity, version, kFamilyLength) == 0)
        return FirmwareDecision::FromFirmware;
    if (std::memcmp(identity, kBootloaderIdentity, kBootloaderLength) == 0)
        return FirmwareDecision::FromBootloader;
    return FirmwareDecision::NotSupported;
}

qint64 firmwareSecondsLeft(const PhaseStart& phase, int done, int total, double bytesPerSecond)
{
    if (phaseUnit(phase.phase) != PhaseUnit::Steps || total <= 0)
        return -1;
    const qint64 steps = qBound(0, done, total);
    qint64 phaseLeftMs = phase.estimateMs * (total - steps) / total;
    if (phase.phase == Phase::FirmwarePages && steps > 0) {
        const qint64 measured = TransferRate::secondsLeft(steps, total, bytesPerSecond);
        if (measured >= 0)
            phaseLeftMs = measured * 1000;
    }
    return (phaseLeftMs + phase.laterMs + 999) / 1000;
}

qint64 firmwareUpdateEstimateMs(FirmwareDecision decision)
{
    const qint64 restart = decision == FirmwareDecision::FromFirmware ? kRestartCountdownSteps * kCountdownStepMs : 0;
    return restart + kFirmwarePageCount * kFirmwarePageEstimateMs;
}

void updateFirmware(SystemLink& link, OperationReporter& reporter, Clock& clock, const FirmwareUpdateRequest& request)
{
    FirmwareRun(link, reporter, clock, request.confirm, request.stop).run();
}

} // namespace korvo
