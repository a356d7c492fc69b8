#pragma once

#include "device/SystemLink.h"

#include <QtGlobal>
#include <cstdint>

namespace korvo {

constexpr uint16_t kErasedPageCrc = 0xC084;  // CRC-16 of 1024 bytes of 0xFF

// System commands (class 0xF0), sent through the system link; answers are read
// with readAligned at offset 0 of K-DRIVER.DMP.
bool SYS_GET_INFO(SystemLink& link, uint8_t* dest, int count);
// flags bit 0: 1 start the bootloader after the next reboot, 0 the firmware.
qint64 SYS_SET_BOOT(SystemLink& link, uint8_t flags);
qint64 SYS_UPDATE_INIT(SystemLink& link);
qint64 SYS_ERASE_PAGE(SystemLink& link, uint32_t address);
// The 16-bit little-endian check value of the answer in `value`; false (and
// 0) when the exchange failed, link.lastError() says why.
bool SYS_PAGE_CRC(SystemLink& link, uint32_t address, uint32_t& value);
// 256-byte pieces, one block each, all in one write of CMD.CMD.
qint64 SYS_WRITE_DATA(SystemLink& link, uint32_t address, const uint8_t* data, int count);
qint64 SYS_REBOOT(SystemLink& link);

} // namespace korvo
