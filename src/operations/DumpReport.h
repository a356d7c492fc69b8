#pragma once

#include "operations/DumpDigest.h"
#include "operations/RunReport.h"

#include <cstdint>

namespace korvo {

// The lines after "Dump finished": the header checksum, matched or not, both
// values in hex; the CRC32 and SHA-1 of the file; and, when the dump is
// smaller than the ROM size the header gives, a warning that it holds only
// the ROM's top part (its checksum is not checked then: it covers the whole
// ROM). `dumpSize` is the size the user chose.
void reportDump(RunReport& run, const DumpDigest& digest, int32_t dumpSize);

} // namespace korvo
