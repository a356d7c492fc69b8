#pragma once

#include "operations/BankLoop.h"

namespace korvo {

// How the reads of one bank agreed.
enum class ReadAgreement {
    Failed,        // a read failed or came back short
    Equal,         // the first two reads were equal
    Settled,       // they differed, then two consecutive reads agreed
    NeverSettled,  // no two consecutive reads agreed within the extra reads
};

// Reads after the first two differ, at most, looking for two that agree.
constexpr int kExtraReads = 4;

// Reads `count` bytes of the selected bank's window twice, into `dest` and
// `scratch`; when they differ, reads again until two consecutive reads agree
// (at most kExtraReads more). `dest` then holds the agreed bytes.
ReadAgreement readTwice(CartridgeLink& link, BankWindowRead read, uint8_t* dest, uint8_t* scratch, int count);

} // namespace korvo
