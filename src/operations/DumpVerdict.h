#pragma once

#include "cart/CartridgeHeader.h"
#include "cart/KnownCartridges.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace korvo {

class DumpDigest;

// What a finished dump (or a ROM file on disk) shows about itself.
struct DumpFacts {
    QString file;
    qint64 bytes = 0;
    quint32 crc32 = 0;
    QByteArray sha1;               // 20 bytes
    CartridgeHeader header;        // decoded from the last 10 bytes
    bool checksumChecked = false;  // false when the dump is smaller than the header's ROM size
    uint16_t computedChecksum = 0;
    bool checksumOk = false;
    bool allErased = false;        // every byte is 0xFF
    std::vector<int> settledBanks; // banks whose reads differed before two agreed
};

DumpFacts dumpFacts(const DumpDigest& digest, const QString& file);

// Is the dump good? Good: a known good dump (equal SHA-1, or CRC32 and size
// for a list entry without SHA-1), or a matching header checksum when no list
// knows it. Doubtful otherwise, with every reason that applies.
struct DumpVerdict {
    bool good = false;
    std::optional<KnownCartridge> match;
    QStringList reasons;
    QString line;  // the one line the log shows after the dump report
};

DumpVerdict judgeDump(const DumpFacts& facts, const KnownCartridges& lists);

// Both, as an operation hands them to its reporter.
struct DumpOutcome {
    DumpFacts facts;
    DumpVerdict verdict;
};

} // namespace korvo
