/*
 * Judges whether a ROM dump can be believed. `dumpFacts` turns a digest into plain values, and
 * `judgeDump` weighs these against the known-cartridge lists, collecting a reason for each doubt.
 * The dump is good when no reason was found, and `line` is the one sentence that sums up the
 * result. The judging needs no digest, so it works on facts from another source as well.
 */
#include "operations/DumpVerdict.h"

#include "cart/TransferSizes.h"
#include "operations/DumpDigest.h"
#include "operations/OperationTexts.h"

namespace korvo {

namespace {

QString hex(quint32 value, int digits)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// The digest must hold the whole file by now, as the header is taken from its last 10 bytes.
// `settledBanks` and `largerThanAnyCartridge` are not set here, though `judgeDump` reads both.
DumpFacts dumpFacts(const DumpDigest& digest, const QString& file)
{
    DumpFacts facts;
    facts.file = file;
    facts.bytes = digest.size();
    facts.crc32 = digest.crc32();
    facts.sha1 = digest.sha1();
    decodeHeader(digest.header(), facts.header);
    // As the dump report: the checksum covers the whole ROM, so a dump
    // smaller than the header's ROM size cannot be checked.
    facts.checksumChecked = facts.header.romSize <= facts.bytes;
    // A ROM size of 0 passes this test, and the digest then sums the whole file.
    if (facts.checksumChecked) {
        facts.computedChecksum = digest.computedChecksum(facts.header.romSize);
        facts.checksumOk = facts.computedChecksum == facts.header.checksum;
    }
    facts.allErased = digest.allErased();
    facts.allZero = digest.allZero();
    return facts;
}

DumpVerdict judgeDump(const DumpFacts& facts, const KnownCartridges& lists)
{
    DumpVerdict verdict;
    // No list lookup or header test follows for such a file; its size alone settles the verdict.
    if (facts.largerThanAnyCartridge) {
        verdict.reasons << RomDumpText::tr(
                               "the file (%1 bytes) is larger than any cartridge (%2): it cannot be a cartridge's ROM")
                               .arg(facts.bytes)
                               .arg(bytesAndBitsText(kLargestRom));
        verdict.line =
            RomDumpText::tr("The dump does not look right: %1.").arg(verdict.reasons.join(QStringLiteral("; ")));
        return verdict;
    }
    // SHA-1 with the size is the strong match and can excuse a wrong header checksum or an
    // oversized file below. The CRC32 is tried only without it, and adds a note but excuses
    // nothing.
    verdict.match = lists.findBySha1(facts.bytes, facts.sha1);
    if (!verdict.match) {
        verdict.crc32Match = lists.findByCrc32(facts.bytes, facts.crc32);
        if (verdict.crc32Match)
            verdict.crc32Note =
                RomDumpText::tr("CRC32 and size match %1, an entry without SHA-1").arg(verdict.crc32Match->title);
    }

    if (facts.allErased)
        verdict.reasons << RomDumpText::tr("every byte reads 0xFF (an empty slot or an erased flash cartridge)");
    // Needs a test of its own: with all bytes zero the stored checksum and the sum are both 0, so
    // the checksum test would pass.
    if (facts.allZero)
        verdict.reasons << RomDumpText::tr("every byte is 0x00 (no ROM data)");
    if (facts.header.romSize > facts.bytes) {
        // The narrowing to int32_t loses nothing here, as `bytes` is below a ROM size that is
        // itself an int32_t.
        verdict.reasons << RomDumpText::tr("the dump (%1) is smaller than the ROM size the header gives (%2)")
                               .arg(bytesAndBitsText(int32_t(facts.bytes)), bytesAndBitsText(facts.header.romSize));
    } else {
        // What lies below the ROM's top (mirrors of it, a copy, other data)
        // is no part of the cartridge's ROM, and the header checksum does
        // not cover it: only a list that knows the whole file vouches for it.
        if (facts.header.romSize > 0 && facts.bytes > facts.header.romSize && !verdict.match)
            verdict.reasons << RomDumpText::tr(
                                   "the dump (%1) is larger than the ROM size the header gives (%2): only its last %2 "
                                   "can be the ROM")
                                   .arg(bytesAndBitsText(int32_t(facts.bytes)), bytesAndBitsText(facts.header.romSize));
        // This branch has the ROM size within the file, the same condition under which `dumpFacts`
        // computes the sum. An erased dump is left out because it already has its reason.
        if (!facts.checksumOk && !verdict.match && !facts.allErased)
            verdict.reasons << RomDumpText::tr("the header checksum %1 does not match the sum of the dumped bytes %2, "
                                               "and the dump is no known good dump")
                                   .arg(hex(facts.header.checksum, 4), hex(facts.computedChecksum, 4));
    }
    // Unstable reads count against the dump even when its SHA-1 is in the lists. Banks 254 and 255
    // are listed as 0xFE, 0xFF.
    if (!facts.settledBanks.empty()) {
        QStringList banks;
        for (int bank : facts.settledBanks)
            banks << hex(quint32(bank), 2);
        verdict.reasons << RomDumpText::tr("the reads of bank %1 differed before two reads agreed")
                               .arg(banks.join(QStringLiteral(", ")));
    }

    // Decided only after all the tests, so `line` can name each reason, joined by semicolons.
    verdict.good = verdict.reasons.isEmpty();
    if (!verdict.good) {
        verdict.line =
            verdict.crc32Note.isEmpty()
                ? RomDumpText::tr("The dump does not look right: %1.").arg(verdict.reasons.join(QStringLiteral("; ")))
                : RomDumpText::tr("The dump does not look right: %1. %2.")
                      .arg(verdict.reasons.join(QStringLiteral("; ")), verdict.crc32Note);
    } else if (verdict.match) {
        QStringList details;
        // Empty fields are skipped so that no stray comma shows: a year and a serial alone give
        // "(year, serial)".
        for (const QString& detail : {verdict.match->publisher, verdict.match->year, verdict.match->serial}) {
            if (!detail.isEmpty())
                details << detail;
        }
        verdict.line = details.isEmpty()
                           ? RomDumpText::tr("The dump matches the known cartridge %1.").arg(verdict.match->title)
                           : RomDumpText::tr("The dump matches the known cartridge %1 (%2).")
                                 .arg(verdict.match->title, details.join(QStringLiteral(", ")));
    } else if (!verdict.crc32Note.isEmpty()) {
        // Both remaining sentences may say that the checksum matches: without a SHA-1 match, a
        // wrong or unchecked one would have left a reason above.
        verdict.line = RomDumpText::tr("The header checksum matches; %1.").arg(verdict.crc32Note);
    } else {
        verdict.line = RomDumpText::tr("The header checksum matches; the cartridge is not in the known-cartridge lists "
                                       "(a prototype, a homebrew or an unlisted revision).");
    }
    return verdict;
}

} // namespace korvo
