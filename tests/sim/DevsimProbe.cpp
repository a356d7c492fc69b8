// korvo-devsim-probe MOUNTPOINT ROMFILE: a plain client of a mounted
// korvo-devsim (no program code): checks the identity record through an
// O_DIRECT read, that unaligned O_DIRECT reads are refused, and that
// "write CMD.CMD, close, read the answer" never returns a stale answer, over
// many CART_READ_WORD commands whose answers differ from one to the next.
#include "model/DeviceModel.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::uint16_t crc16(const std::uint8_t* p, std::size_t n)
{
    return korvosim::crc16Xmodem(p, n);
}

struct Aligned {
    explicit Aligned(std::size_t n)
    {
        if (posix_memalign(&p, 4096, n) != 0)
            p = nullptr;
    }
    ~Aligned() { std::free(p); }
    Aligned(const Aligned&) = delete;
    Aligned& operator=(const Aligned&) = delete;
    std::uint8_t* bytes() const { return static_cast<std::uint8_t*>(p); }
    void* p = nullptr;
};

// One O_DIRECT read on a fresh descriptor; the count read, or -errno.
long directRead(const std::string& path, void* buf, std::size_t n, off_t offset)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECT);
    if (fd < 0)
        return -errno;
    const ssize_t r = ::pread(fd, buf, n, offset);
    const int err = errno;
    ::close(fd);
    return r < 0 ? -err : static_cast<long>(r);
}

bool sendCommand(const std::string& path, const std::uint8_t* block, bool withFsync)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, block, 512) == 512;
    if (withFsync)
        ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

int failures = 0;

void check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok)
        ++failures;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: korvo-devsim-probe MOUNTPOINT ROMFILE\n");
        return 2;
    }
    const std::string root = argv[1];
    std::vector<std::uint8_t> rom;
    if (std::FILE* f = std::fopen(argv[2], "rb")) {
        std::uint8_t chunk[65536];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            rom.insert(rom.end(), chunk, chunk + n);
        std::fclose(f);
    }
    if (rom.size() < 0x100000) {
        std::fprintf(stderr, "korvo-devsim-probe: %s is not a ROM image of 1 MB or more\n", argv[2]);
        return 2;
    }
    const std::string cmd = root + "/CMD.CMD", answer = root + "/K-DRIVER.DMP", bus = root + "/DUMP.ROM";
    Aligned buf(8192);

    long n = directRead(answer, buf.p, 4096, 0x8000);
    check(n == 4096 && std::memcmp(buf.p, "ZIV_ADI02_ZU301\0", 16) == 0, "identity record at 0x8000 is ZIV_ADI02_ZU301");
    check(directRead(answer, buf.p, 4096, 0x8001) == -EINVAL, "O_DIRECT read at an unaligned offset is refused (EINVAL)");
    check(directRead(answer, buf.p, 100, 0x8000) == -EINVAL, "O_DIRECT read of an unaligned length is refused (EINVAL)");

    // The bus: DUMP.ROM at 0xFF000 shows the image's last 4 KB.
    n = directRead(bus, buf.p, 4096, 0xFF000);
    check(n == 4096 && std::memcmp(buf.p, rom.data() + rom.size() - 4096, 4096) == 0, "DUMP.ROM shows the top of the ROM");

    // Race check: each answer must be the one of the command just closed.
    std::uint8_t block[512];
    int stale = 0, sendFailed = 0;
    const int rounds = 400;
    const std::size_t top = rom.size() - 0x100000;  // bus 0x40000-0xFFFFF is the ROM's last 768 KB + ...
    for (int i = 0; i < rounds; ++i) {
        const std::uint32_t addr = i == 0 ? 0xFFFFA : 0x40000 + ((static_cast<std::uint32_t>(i) * 0x9E37u) % 0xBFFFEu & ~1u);
        std::memset(block, 0, sizeof block);
        block[0] = 'Z';
        block[1] = 0x0A;
        block[2] = 0x05;  // CART_READ_WORD
        for (int k = 0; k < 4; ++k)
            block[3 + k] = static_cast<std::uint8_t>(addr >> (8 * k));
        block[7] = 2;
        const std::uint16_t c = crc16(block, 510);
        block[510] = static_cast<std::uint8_t>(c >> 8);
        block[511] = static_cast<std::uint8_t>(c);
        if (!sendCommand(cmd, block, i % 2 == 0)) {
            ++sendFailed;
            continue;
        }
        n = directRead(answer, buf.p, 4096, 0);
        const std::uint16_t got = static_cast<std::uint16_t>(buf.bytes()[0] | buf.bytes()[1] << 8);
        const std::uint16_t want = static_cast<std::uint16_t>(rom[top + addr] | rom[top + addr + 1] << 8);
        if (n != 4096 || got != want)
            ++stale;
        if (i == 0)
            check(n == 4096 && got == want, "CART_READ_WORD of header bytes 4 and 5 answers through K-DRIVER.DMP");
    }
    std::printf("%d commands, %d failed writes, %d wrong answers\n", rounds, sendFailed, stale);
    check(sendFailed == 0 && stale == 0, "write, close, read: every answer is the fresh one");
    return failures == 0 ? 0 : 1;
}
