// The reference for the dump benchmark: the file operations `korvo-cli
// dump-rom --size SIZE` makes on the device volume, and nothing else.
//   minimal_dump [--durable] MOUNTPOINT OUTPUT SIZE_BYTES
// With --durable the output is written as korvo-cli writes every output file:
// into OUTPUT.part, flushed to the disk (fsync), renamed over OUTPUT and the
// folder flushed, so the pair also compares what keeping a dump safe costs.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// CRC-16/XMODEM of bytes 0..509, high byte first at 510.
void stamp(uint8_t* b)
{
    b[0] = 'Z';
    uint16_t crc = 0;
    for (int i = 0; i < 510; ++i) {
        crc ^= uint16_t(b[i] << 8);
        for (int k = 0; k < 8; ++k)
            crc = uint16_t(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    b[510] = uint8_t(crc >> 8);
    b[511] = uint8_t(crc);
}

bool command(const std::string& root, uint8_t opcode, uint32_t address, uint16_t count, int value)
{
    uint8_t b[512] = {0, 0x0A, opcode, uint8_t(address), uint8_t(address >> 8), uint8_t(address >> 16),
                      uint8_t(address >> 24), uint8_t(count), uint8_t(count >> 8)};
    if (value >= 0) {
        b[9] = uint8_t(value);
        b[10] = uint8_t(value >> 8);
    }
    stamp(b);
    const int fd = ::open((root + "/CMD.CMD").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 && ::write(fd, b, 512) == 512 && ::fsync(fd) == 0;
    return (fd >= 0 ? ::close(fd) == 0 : false) && ok;
}

bool directRead(const std::string& path, void* dest, size_t length, off_t offset)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECT | O_CLOEXEC);
    const bool ok = fd >= 0 && ::pread(fd, dest, length, offset) == ssize_t(length);
    if (fd >= 0)
        ::close(fd);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const bool durable = argc == 5 && std::strcmp(argv[1], "--durable") == 0;
    if (durable) {
        --argc;
        ++argv;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: minimal_dump [--durable] MOUNTPOINT OUTPUT SIZE_BYTES\n");
        return 2;
    }
    const std::string output = argv[2];
    const std::string written = durable ? output + ".part" : output;
    const std::string root = argv[1];
    const long size = std::strtol(argv[3], nullptr, 0);
    void* buffer = nullptr;
    if (size < 0x10000 || size > 0x1000000 || ::posix_memalign(&buffer, 4096, 0x10000) != 0)
        return 2;

    // The device search reads the identity record; the dump then runs
    // CART_INIT and, per 64 KB bank, a ROM bank port write and a window read.
    if (!directRead(root + "/K-DRIVER.DMP", buffer, 1024, 0x8000) || std::strncmp(static_cast<char*>(buffer), "ZIV", 3)
        || !command(root, 0x01, 0, 0, -1))
        return 1;
    const int out = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0)
        return 1;
    const int banks = int(size / 0x10000);
    for (int i = 0; i < banks; ++i) {
        if (!command(root, 0x09, 0xC0002, 2, 256 - banks + i) || !directRead(root + "/DUMP.ROM", buffer, 0x10000, 0x20000)
            || ::write(out, buffer, 0x10000) != 0x10000)
            return 1;
    }
    std::free(buffer);
    if (!durable)
        return ::close(out) == 0 ? 0 : 1;
    if (::fsync(out) != 0 || ::close(out) != 0 || ::rename(written.c_str(), output.c_str()) != 0)
        return 1;
    const std::string folder = output.find('/') == std::string::npos ? "." : output.substr(0, output.rfind('/') + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0)
        ::close(dir);
    return synced ? 0 : 1;
}
