#include "operations/DumpReport.h"

#include "cart/CartridgeHeader.h"
#include "cart/TransferSizes.h"

#include <zlib.h>

namespace korvo {

namespace {

constexpr qint64 kPiece = 0x10000;

QString hex(quint32 value, int digits)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

DumpDigest::DumpDigest() : m_crc(quint32(::crc32(0L, Z_NULL, 0))), m_sha1(QCryptographicHash::Sha1) {}

void DumpDigest::add(const uint8_t* data, int length)
{
    if (length <= 0)
        return;
    m_crc = quint32(::crc32(m_crc, data, uInt(length)));
    m_sha1.addData(QByteArrayView(reinterpret_cast<const char*>(data), length));
    for (int i = 0; i < length; ++i) {
        const qint64 at = m_size + i;
        const size_t piece = size_t(at / kPiece);
        if (piece >= m_pieceSums.size())
            m_pieceSums.resize(piece + 1, 0);
        m_pieceSums[piece] += data[i];
    }
    // Keep the last 10 bytes of the file.
    if (length >= kHeaderSize) {
        std::copy(data + length - kHeaderSize, data + length, m_tail);
    } else {
        std::move(m_tail + length, m_tail + kHeaderSize, m_tail);
        std::copy(data, data + length, m_tail + kHeaderSize - length);
    }
    m_size += length;
}

uint16_t DumpDigest::computedChecksum(int32_t romSize) const
{
    qint64 first = 0;  // the first piece of the ROM
    if (romSize > 0 && romSize <= m_size && romSize % kPiece == 0 && m_size % kPiece == 0)
        first = (m_size - romSize) / kPiece;
    quint32 sum = 0;
    for (size_t i = size_t(first); i < m_pieceSums.size(); ++i)
        sum += m_pieceSums[i];
    // The stored checksum's own two bytes are not part of the sum.
    sum -= m_tail[kHeaderSize - 2];
    sum -= m_tail[kHeaderSize - 1];
    return uint16_t(sum);
}

bool DumpDigest::allErased() const
{
    // A piece's sum reaches 0xFF times its length only when every byte is 0xFF.
    for (size_t i = 0; i < m_pieceSums.size(); ++i) {
        const qint64 length = std::min<qint64>(kPiece, m_size - qint64(i) * kPiece);
        if (m_pieceSums[i] != quint32(0xFF * length))
            return false;
    }
    return m_size > 0;
}

void reportDump(RunReport& run, const DumpDigest& digest, int32_t dumpSize)
{
    CartridgeHeader header;
    decodeHeader(digest.header(), header);
    if (header.romSize > dumpSize) {
        run.log(run.t("Warning: the header gives a ROM size of %1; this dump holds only the top %2 of it. "
                      "The header checksum covers the whole ROM and is not checked.")
                    .arg(bytesAndBitsText(header.romSize), bytesAndBitsText(dumpSize)));
    } else {
        const uint16_t computed = digest.computedChecksum(header.romSize);
        const QString stored = hex(header.checksum, 4);
        const QString sum = hex(computed, 4);
        run.log(computed == header.checksum
                    ? run.t("Header checksum %1 matches the sum of the dumped bytes %2.").arg(stored, sum)
                    : run.t("Header checksum %1 does not match the sum of the dumped bytes %2.").arg(stored, sum));
    }
    run.log(run.t("CRC32: %1").arg(digest.crc32(), 8, 16, QLatin1Char('0')));
    run.log(run.t("SHA-1: %1").arg(QString::fromLatin1(digest.sha1().toHex())));
}

} // namespace korvo
