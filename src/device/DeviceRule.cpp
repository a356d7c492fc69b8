/*
 * Decides whether a volume is the wanted device. readIdentityRecord takes the identity text from
 * the response file, while judgeVolume runs its checks in a fixed order and returns the first
 * refusal. The identity reaches it through a callback, so the caller decides how the record is
 * obtained.
 */
#include "device/DeviceRule.h"

#include <cstring>

namespace korvo {

namespace {

constexpr qint64 kIdentityReadLength = 1024;

// The first kPrefixLength characters of `text` (NUL-terminated) equal those
// of `prefix`; a text shorter than the prefix does not.
bool beginsLike(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, kPrefixLength) == 0;
}

} // namespace

IdentityRecord readIdentityRecord(Platform& platform, const QString& root)
{
    IdentityRecord record;
    uint8_t buffer[kIdentityReadLength] = {};
    const QString path = root + QLatin1Char('/') + QLatin1String(kResponseFile);
    const qint64 got = platform.readFileAt(path, buffer, kIdentityReadLength, kIdentityOffset);
    if (got <= 0) {
        record.error = platform.lastError();
        return record;
    }
    // At most the first 16 bytes belong to the record, fewer after a short read. The text ends at
    // the first NUL, or at this limit if there is none.
    const qint64 usable = got < kIdentityLength ? got : kIdentityLength;
    int length = 0;
    while (length < usable && buffer[length] != 0)
        ++length;
    record.read = true;
    record.text = QByteArray(reinterpret_cast<const char*>(buffer), length);
    return record;
}

Refusal judgeVolume(const Volume& volume, const DeviceRule& rule,
                    const std::function<IdentityRecord()>& identity)
{
    if (!volume.removable)
        return Refusal::NotRemovable;
    if (rule.labelPrefix && !volume.explicitChoice
        && !beginsLike(volume.label.toLatin1().constData(), rule.labelPrefix))
        return Refusal::Label;
    // Comes after the cheaper checks, so the callback never runs for a volume refused above.
    const IdentityRecord record = identity();
    if (!record.read)
        return Refusal::IdentityUnreadable;
    if (rule.identityPrefix && !beginsLike(record.text.constData(), rule.identityPrefix))
        return Refusal::Identity;
    return Refusal::None;
}

} // namespace korvo
