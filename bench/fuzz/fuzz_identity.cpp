// The identity record: its read, the one acceptance rule, the two device
// searches that apply it, and the firmware update's reading of it. The first
// byte picks the entry point.

#include "FuzzPlatform.h"

#include "device/CartridgeLink.h"
#include "device/DeviceRule.h"
#include "device/SystemLink.h"
#include "operations/FirmwareUpdate.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace korvo;
using namespace korvo::fuzz;

namespace {

// What a record read must give: the served bytes within the first 16, up to
// the first NUL.
QByteArray expectedText(const FuzzPlatform::Read& read)
{
    QByteArray text = read.served.left(kIdentityLength);
    const int nul = text.indexOf('\0');
    return nul < 0 ? text : text.left(nul);
}

void checkRecordRead(const FuzzPlatform::Read& read, const QString& root, const IdentityRecord& record)
{
    FUZZ_CHECK(read.path == root + QStringLiteral("/K-DRIVER.DMP"));
    FUZZ_CHECK(read.offset == kIdentityOffset && read.length == 1024);
    FUZZ_CHECK(record.read == (read.got > 0));
    if (record.read)
        FUZZ_CHECK(record.text == expectedText(read));
    else
        FUZZ_CHECK(record.text.isEmpty());
}

void readRecord(FuzzInput& in)
{
    FuzzPlatform platform(in);
    const QString root = QStringLiteral("/media/ZIR");
    const IdentityRecord record = readIdentityRecord(platform, root);
    FUZZ_CHECK(platform.reads.size() == 1 && platform.writes.empty());
    checkRecordRead(platform.reads.front(), root, record);
    FUZZ_CHECK(record.text.size() <= kIdentityLength && !record.text.contains('\0'));
    if (!record.read)
        FUZZ_CHECK(record.error == platform.lastError());
}

const char* pickPrefix(FuzzInput& in)
{
    switch (in.byte() % 4) {
    case 0: return nullptr;
    case 1: return kFirmwareVersion;
    case 2: return kBootloaderIdentity;
    default: return "ZIR";
    }
}

// Labels and identities from a short list of likely ones, or raw bytes.
QString pickLabel(FuzzInput& in)
{
    switch (in.byte() % 4) {
    case 0: return QStringLiteral("ZIR_DRIVER");
    case 1: return QString();
    case 2: return QString::fromUtf8(in.text(12));
    default: return QString::fromLatin1(in.text(12));
    }
}

bool beginsLike(const QByteArray& text, const char* prefix)
{
    return text.size() >= 3 && std::memcmp(text.constData(), prefix, 3) == 0;
}

Volume pickVolume(FuzzInput& in, int n)
{
    Volume volume;
    volume.root = QStringLiteral("/media/v%1").arg(n);
    volume.removable = in.byte() % 4 != 0;
    volume.explicitChoice = in.byte() % 4 == 0;
    volume.label = pickLabel(in);
    return volume;
}

void judge(FuzzInput& in)
{
    const Volume volume = pickVolume(in, 0);
    DeviceRule rule;
    rule.labelPrefix = pickPrefix(in);
    rule.identityPrefix = pickPrefix(in);
    IdentityRecord record;
    record.read = in.flag();
    if (record.read)
        record.text = in.text(kIdentityLength);
    const int textEnd = record.text.indexOf('\0');
    if (textEnd >= 0)
        record.text.truncate(textEnd);

    int asked = 0;
    const Refusal refusal = judgeVolume(volume, rule, [&] {
        ++asked;
        return record;
    });

    // The rule's order: removable, label, identity; the record is read only
    // when everything before it passed, and at most once.
    const bool labelPasses = !rule.labelPrefix || volume.explicitChoice
                             || beginsLike(volume.label.toLatin1(), rule.labelPrefix);
    Refusal expected = Refusal::None;
    if (!volume.removable)
        expected = Refusal::NotRemovable;
    else if (!labelPasses)
        expected = Refusal::Label;
    else if (!record.read)
        expected = Refusal::IdentityUnreadable;
    else if (rule.identityPrefix && !beginsLike(record.text, rule.identityPrefix))
        expected = Refusal::Identity;
    FUZZ_CHECK(refusal == expected);
    FUZZ_CHECK(asked == ((volume.removable && labelPasses) ? 1 : 0));
}

// Both searches over up to four volumes: a volume that fails the rule is never
// taken, a fixed disk or a foreign label is never read, and the search stops
// at the first volume taken. The system link may be given a root: then that
// volume alone is probed, as listed or, when the catalogue does not list it,
// as the user named it.
void search(FuzzInput& in)
{
    FuzzPlatform platform(in);
    const int count = in.byte() % 5;
    for (int n = 0; n < count; ++n)
        platform.volumeList.push_back(pickVolume(in, n));
    const bool cartridge = in.flag();
    QString named;
    if (!cartridge) {
        switch (in.byte() % 3) {
        case 0: break;
        case 1: named = count > 0 ? platform.volumeList[size_t(in.byte() % count)].root : QString(); break;
        default: named = QStringLiteral("/media/named"); break;
        }
    }
    std::vector<Volume> candidates = platform.volumeList;
    if (!named.isEmpty()) {
        const auto listed = std::find_if(candidates.begin(), candidates.end(),
                                         [&](const Volume& v) { return v.root == named; });
        Volume only;
        if (listed != candidates.end()) {
            only = *listed;
        } else {
            only.root = named;
            only.removable = true;
            only.explicitChoice = true;
        }
        candidates = {only};
    }

    std::vector<QByteArray> printed;
    bool found = false;
    QString root;
    const char* prefix = nullptr;
    std::array<uint8_t, kIdentityLength> record{};
    QString text;
    if (cartridge) {
        CartridgeLink link(platform);
        link.setIdentitySink([&](const QByteArray& identity) { printed.push_back(identity); });
        found = link.findDevice("ZIR");
        root = link.rootPath();
    } else {
        SystemLink link(platform);
        prefix = pickPrefix(in);
        found = link.findDeviceByIdentity(named, prefix);
        root = link.driveRoot();
        record = link.identityRecord();
        text = link.identityText();
    }

    FUZZ_CHECK(platform.writes.empty());
    size_t next = 0;  // the next read in the platform's log
    int taken = -1;
    QByteArray lastRecord;  // what the system link keeps: the last record read
    for (int n = 0; n < int(candidates.size()) && taken < 0; ++n) {
        const Volume& volume = candidates[size_t(n)];
        const bool labelPasses = !cartridge || volume.explicitChoice || beginsLike(volume.label.toLatin1(), "ZIR");
        if (!volume.removable || !labelPasses)
            continue;  // never read
        FUZZ_CHECK(next < platform.reads.size());
        const FuzzPlatform::Read& read = platform.reads[next++];
        IdentityRecord seen;
        seen.read = read.got > 0;
        seen.text = seen.read ? expectedText(read) : QByteArray();
        checkRecordRead(read, volume.root, seen);
        if (!seen.read)
            continue;
        lastRecord = seen.text;
        const char* wanted = cartridge ? kFirmwareVersion : prefix;
        if (!wanted || beginsLike(seen.text, wanted))
            taken = n;
    }
    FUZZ_CHECK(next == platform.reads.size());
    FUZZ_CHECK(found == (taken >= 0));
    if (found)
        FUZZ_CHECK(root == candidates[size_t(taken)].root);

    if (cartridge) {
        // Every record read was handed to the sink, as read.
        FUZZ_CHECK(printed.size() == size_t(std::count_if(platform.reads.begin(), platform.reads.end(),
                                                          [](const FuzzPlatform::Read& r) { return r.got > 0; })));
        size_t p = 0;
        for (const FuzzPlatform::Read& read : platform.reads) {
            if (read.got > 0)
                FUZZ_CHECK(printed[p++] == expectedText(read));
        }
        return;
    }

    // The system link's record: the text of the last record read, NUL-padded.
    FUZZ_CHECK(text == QString::fromLatin1(lastRecord));
    FUZZ_CHECK(std::memcmp(record.data(), lastRecord.constData(), size_t(lastRecord.size())) == 0);
    for (size_t k = size_t(lastRecord.size()); k < record.size(); ++k)
        FUZZ_CHECK(record[k] == 0);
}

// identityVersion against the C library's atoi over a NUL-terminated copy, and
// the decision against its rules, on 16 bytes in a heap block of exactly that
// size (a read past them is an AddressSanitizer report).
void decide(FuzzInput& in)
{
    std::vector<uint8_t> identity(kIdentityLength);
    switch (in.byte() % 3) {
    case 0: std::memcpy(identity.data(), kFirmwareVersion, 12); break;
    case 1: std::memcpy(identity.data(), kBootloaderIdentity, 11); break;
    default: break;
    }
    const uint8_t keep = in.byte() % (kIdentityLength + 1);
    in.fill(identity.data() + keep, identity.size() - keep);

    char terminated[kIdentityLength + 1] = {};
    std::memcpy(terminated, identity.data(), identity.size());
    const int version = identityVersion(identity.data());
    FUZZ_CHECK(version == std::atoi(terminated + 12));

    const FirmwareDecision decision = decideFirmwareUpdate(identity.data());
    if (version >= 301) {
        FUZZ_CHECK(decision == FirmwareDecision::NotNeeded);
    } else if (std::memcmp(identity.data(), "ZIV_ADI02_ZU3", 13) == 0) {
        FUZZ_CHECK(decision == FirmwareDecision::FromFirmware);
    } else if (std::memcmp(identity.data(), "RIZA_RID300", 11) == 0) {
        FUZZ_CHECK(decision == FirmwareDecision::FromBootloader);
    } else {
        FUZZ_CHECK(decision == FirmwareDecision::NotSupported);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    switch (in.byte() % 4) {
    case 0: readRecord(in); break;
    case 1: judge(in); break;
    case 2: search(in); break;
    default: decide(in); break;
    }
    return 0;
}
