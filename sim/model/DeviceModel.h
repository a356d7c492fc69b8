#pragma once

#include "model/CommandLog.h"
#include "model/DeviceConfig.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace korvo {
class Clock;
}

namespace korvosim {

class Cartridge;

// The three files of the device volume.
enum class DeviceFile { Command, Answer, Bus };

constexpr std::uint32_t kAnswerFileSize = 0x10000;   // K-DRIVER.DMP: answer area at 0, identity at 0x8000
constexpr std::uint32_t kIdentityOffset = 0x8000;
constexpr std::uint32_t kBusFileSize = 0x100000;     // DUMP.ROM: the 1 MB cartridge bus
constexpr std::uint32_t kFlashPageSize = 0x400;
constexpr std::uint32_t kBootAreaBase = 0x08000000;
constexpr std::uint32_t kFirmwareBase = 0x08004000;
constexpr int kFirmwarePages = 20;

enum class DeviceMode { Firmware, Bootloader };

// The device seen from its own side: it parses the command blocks written to
// CMD.CMD, drives the cartridge bus, keeps the answer area and identity record
// of K-DRIVER.DMP and serves DUMP.ROM. Front ends (the in-process volume, the
// FUSE file system) turn file operations into the calls below.
//
// Time passes through the clock it is given: the in-process front end hands a
// virtual clock, the FUSE front end the steady system clock. Every public call
// is serialised by an internal mutex, so a test may read the counters and the
// log while a worker thread drives the device.
class DeviceModel {
public:
    DeviceModel(DeviceConfig config, korvo::Clock& clock);
    ~DeviceModel();
    DeviceModel(const DeviceModel&) = delete;
    DeviceModel& operator=(const DeviceModel&) = delete;

    // ---- file level (front ends) ----
    // Every file operation on the volume goes through contact() first: it
    // counts a device contact and returns 0, or EIO once the cable is "pulled".
    int contact();
    // The client closed CMD.CMD with this content: execute its blocks.
    // Returns 0, or EIO when unplugged.
    int executeCommandFile(const std::uint8_t* data, std::size_t length);
    // Reads from K-DRIVER.DMP or DUMP.ROM (CMD.CMD: the last command written).
    // Returns the bytes copied (short at the end of the file), or -EIO when unplugged.
    long readFile(DeviceFile file, std::uint64_t offset, std::uint8_t* dest, std::size_t length);
    std::uint64_t fileSize(DeviceFile file) const;
    bool unplugged() const;

    // ---- counters ----
    std::uint64_t commandsExecuted() const;  // command files executed
    std::uint64_t blocksReceived() const;    // blocks seen, rejected ones included
    std::uint64_t protocolErrors() const;    // blocks ignored: bad marker, CRC, length or unknown command
    std::uint64_t deviceContacts() const;    // file operations on the volume

    // ---- command log ----
    std::vector<CommandLogEntry> commandLog() const;  // empty unless keepCommandLog
    void clearCommandLog();
    // Called for every block as it is logged (the FUSE log file).
    void setLogSink(std::function<void(const CommandLogEntry&)> sink);

    // ---- device state, for tests and the FUSE front end ----
    DeviceMode mode() const;
    std::string identity() const;  // what the identity record shows now
    bool bootFlag() const;         // true: the bootloader starts after the next reboot
    std::vector<std::uint8_t> flashPage(std::uint32_t address) const;  // one 1 KB device flash page
    std::uint16_t pageCrc(std::uint32_t address) const;
    std::uint8_t romBank() const;   // port 0xC0002
    std::uint8_t saveBank() const;  // port 0xC0001
    std::vector<std::uint8_t> romContent() const;   // mask ROM image or flash chip array
    std::vector<std::uint8_t> sramContent() const;
    void setSramContent(const std::vector<std::uint8_t>& bytes);
    bool flashBusy();               // a chip or sector erase is in progress
    bool loadSramFile(const std::string& path);  // false when it cannot be read
    bool saveSramFile(const std::string& path) const;
    const DeviceConfig& config() const { return m_config; }

private:
    struct Impl;
    DeviceConfig m_config;
    std::unique_ptr<Impl> d;
    mutable std::mutex m_mutex;
};

// CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection, no final XOR),
// computed bit by bit: the device's own checksum. `crc` continues from the
// register after earlier bytes. The one CRC-16 of the simulator and its tests.
std::uint16_t crc16Xmodem(const std::uint8_t* data, std::size_t length, std::uint16_t crc = 0);

} // namespace korvosim
