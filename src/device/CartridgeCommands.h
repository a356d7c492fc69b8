#pragma once

#include "device/CartridgeLink.h"
#include "device/DeviceFacts.h"

#include <QtGlobal>
#include <cstdint>

namespace korvo {

// Cartridge commands (class 0x0A). Each builds its blocks, sends them with
// sendBlocks and, where the command has an answer, reads it at offset 0.
qint64 CART_INIT(CartridgeLink& link);
// Cut into commands of at most 8192 bytes. One command (count < 8192): what
// readResponse returned. Cut up: the count asked for when every piece was
// sent and read in full, 0 as soon as one piece fails or comes back short.
qint64 CART_READ(CartridgeLink& link, uint32_t address, uint8_t* dest, int count);
// The 16-bit value at `address`, saying whether it worked: false when the
// command could not be sent or the answer not read (the link's lastError()
// says why); `value` is then 0.
bool CART_READ_WORD(CartridgeLink& link, uint32_t address, uint16_t& value);
qint64 CART_WRITE_BLOCK(CartridgeLink& link, uint32_t address, const uint8_t* data, int count);
qint64 CART_WRITE_WORD(CartridgeLink& link, uint32_t address, uint16_t value);
qint64 CART_WRITE_PORT(CartridgeLink& link, uint32_t port, uint16_t value);
// The program commands encipher the first 8 data bytes of every chunk in the
// caller's buffer, which therefore no longer holds the plain data afterwards.
qint64 CART_PROGRAM_LOW(CartridgeLink& link, uint32_t address, uint8_t* data, int count);
qint64 CART_PROGRAM_HIGH(CartridgeLink& link, uint32_t address, uint8_t* data, int count);
qint64 CART_PROGRAM_FAST(CartridgeLink& link, uint32_t address, uint8_t* data, int count);

// SYS_GET_INFO on the cartridge link; the first 16 bytes of the answer go to
// dest. Returns false when the command could not be sent or the answer read
// (dest is then cleared).
bool requestDeviceKey(CartridgeLink& link, uint8_t* dest16);
// Keys the link's device cipher with the first 8 bytes of the buffer.
void setDeviceKey(CartridgeLink& link, const uint8_t* buffer);

} // namespace korvo
