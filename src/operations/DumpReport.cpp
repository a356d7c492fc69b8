/*
 * Writes the closing lines of a dump from its digest: the header checksum compared with the
 * computed sum, or a warning in its place, then the CRC32 and SHA-1. The header is decoded from
 * the digest's last 10 bytes, so `reportDump` must run after the last bank was added.
 */
#include "operations/DumpReport.h"

#include "cart/CartridgeHeader.h"
#include "cart/TransferSizes.h"
#include "operations/OperationTexts.h"

namespace korvo {

namespace {

QString hex(quint32 value, int digits)
{
    // `toUpper` applies to the digits alone, so the prefix keeps its small x: 0x1a with 4 digits
    // gives 0x001A.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

void reportDump(RunReport& run, const DumpDigest& digest, int32_t dumpSize)
{
    CartridgeHeader header;
    decodeHeader(digest.header(), header);
    // An equal size is checked. A ROM size of 0 is too, and the digest then sums the whole file.
    if (header.romSize > dumpSize) {
        run.log(RomDumpText::tr("Warning: the header gives a ROM size of %1; this dump holds only the top %2 of it. "
                                "The header checksum covers the whole ROM and is not checked.")
                    .arg(bytesAndBitsText(header.romSize), bytesAndBitsText(dumpSize)));
    } else {
        const uint16_t computed = digest.computedChecksum(header.romSize);
        const QString stored = hex(header.checksum, 4);
        const QString sum = hex(computed, 4);
        run.result(computed == header.checksum
                       ? RomDumpText::tr("Header checksum %1 matches the sum of the dumped bytes %2.").arg(stored, sum)
                       : RomDumpText::tr("Header checksum %1 does not match the sum of the dumped bytes %2.")
                             .arg(stored, sum));
    }
    run.result(RomDumpText::tr("CRC32: %1").arg(digest.crc32(), 8, 16, QLatin1Char('0')));
    run.result(RomDumpText::tr("SHA-1: %1").arg(QString::fromLatin1(digest.sha1().toHex())));
}

} // namespace korvo
