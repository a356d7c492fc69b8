// Prepares, ahead of the timing, the file operations `korvo-cli flash IMAGE`
// makes on the device volume, for minimal_flash to replay:
//   prepare_flash_plan IMAGE SERIAL_HEX16 PLAN
// The command blocks, the program commands enciphered with the device key
// (the simulator's serial number) included, are built once here with the
// program's own command code, captured instead of sent.
//
// Plan records, in order (numbers little-endian):
//   'I'                          read the identity record (K-DRIVER.DMP, 1024 at 0x8000)
//   'C' u32 n, n bytes           write this command file
//   'B'                          read 1024 bytes of DUMP.ROM at 0x20000 (the chip's ids)
//   'E' u32 n, n bytes           erase poll: write the command, read K-DRIVER.DMP 1024 at 0,
//                                again until byte 0 is 0xFF
//   'K'                          read the answer (K-DRIVER.DMP, 1024 at 0): the device key
//   'F' u32 bank                 read 64 KB of the image at bank * 64 KB
#include "device/CartridgeCommands.h"
#include "device/CartridgeLink.h"
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Keeps every command file instead of sending it.
class CapturePlatform : public korvo::Platform {
public:
    std::vector<std::vector<uint8_t>> files;
    std::vector<korvo::Volume> volumes() override { return {}; }
    qint64 readFileAt(const QString&, void*, qint64, qint64) override { return 0; }
    qint64 writeWholeFile(const QString&, const void* data, qint64 length) override
    {
        const auto* b = static_cast<const uint8_t*>(data);
        files.emplace_back(b, b + length);
        return length;
    }
    korvo::FileHandle createOutputFile(const QString&) override { return korvo::kNoFile; }
    qint64 writeToFile(korvo::FileHandle, const void*, qint64) override { return 0; }
    bool closeFile(korvo::FileHandle) override { return false; }
    int lastError() const override { return 0; }
};

void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char(v >> (8 * i));
}

// The command files the call made, each as a record of `kind`.
void take(CapturePlatform& capture, std::string& plan, char kind)
{
    for (const auto& file : capture.files) {
        plan += kind;
        put32(plan, uint32_t(file.size()));
        plan.append(reinterpret_cast<const char*>(file.data()), file.size());
    }
    capture.files.clear();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || std::string(argv[2]).size() != 16) {
        std::fprintf(stderr, "usage: prepare_flash_plan IMAGE SERIAL_HEX16 PLAN\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int banks = int(image.size() / korvo::kBankSize);
    if (banks < 1 || banks > 256)
        return 2;
    uint8_t key[8];
    for (int i = 0; i < 8; ++i)
        key[i] = uint8_t(std::strtoul(std::string(argv[2] + 2 * i, 2).c_str(), nullptr, 16));

    CapturePlatform capture;
    korvo::CartridgeLink link(capture);
    link.setRootPath(QStringLiteral("/capture"));
    std::string plan = "I";
    korvo::CART_INIT(link);
    // Identification: bank 0xFF, autoselect, the ids, back to reading.
    korvo::CART_WRITE_PORT(link, korvo::kRomBankPort, 0xFF);
    korvo::CART_WRITE_WORD(link, 0x20AAA, 0xAA);
    korvo::CART_WRITE_WORD(link, 0x20555, 0x55);
    korvo::CART_WRITE_WORD(link, 0x20AAA, 0x90);
    take(capture, plan, 'C');
    plan += 'B';
    korvo::CART_WRITE_WORD(link, 0x20000, 0xF0);
    // The chip erase in bank 0, then the status polls.
    korvo::CART_WRITE_PORT(link, korvo::kRomBankPort, 0);
    const uint16_t erase[6][2] = {{0xAAA, 0xAA}, {0x555, 0x55}, {0xAAA, 0x80}, {0xAAA, 0xAA}, {0x555, 0x55}, {0xAAA, 0x10}};
    for (const auto& w : erase)
        korvo::CART_WRITE_WORD(link, 0x20000u + w[0], w[1]);
    take(capture, plan, 'C');
    uint16_t status = 0;
    korvo::CART_READ_WORD(link, 0x20000, status);
    take(capture, plan, 'E');
    // The device key, then per bank: the file read, the bank, the program command.
    uint8_t info[16] = {};
    korvo::requestDeviceKey(link, info);
    take(capture, plan, 'C');
    plan += 'K';
    korvo::setDeviceKey(link, key);
    for (int i = 0; i < banks; ++i) {
        plan += 'F';
        put32(plan, uint32_t(i));
        korvo::CART_WRITE_PORT(link, korvo::kRomBankPort, uint16_t(256 - banks + i));
        korvo::CART_PROGRAM_LOW(link, korvo::kRomWindow, image.data() + size_t(i) * korvo::kBankSize, korvo::kBankSize);
        take(capture, plan, 'C');
    }
    std::ofstream out(argv[3], std::ios::binary);
    out.write(plan.data(), std::streamsize(plan.size()));
    return out.good() ? 0 : 1;
}
