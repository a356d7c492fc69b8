// The reference for the flash benchmark: replays the file operations that
// prepare_flash_plan wrote down (those `korvo-cli flash IMAGE` makes on the
// device volume) and nothing else.
//   minimal_flash MOUNTPOINT IMAGE PLAN
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool writeCommand(const std::string& root, const char* data, size_t length)
{
    const int fd = ::open((root + "/CMD.CMD").c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const bool ok = fd >= 0 && ::write(fd, data, length) == ssize_t(length) && ::fsync(fd) == 0;
    return (fd >= 0 ? ::close(fd) == 0 : false) && ok;
}

// O_DIRECT where the file system takes it (the device volume), a plain read
// where it does not (a local file on tmpfs), as the program does.
bool read(const std::string& path, void* dest, size_t length, off_t offset)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECT | O_CLOEXEC);
    if (fd < 0 && errno == EINVAL)
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::pread(fd, dest, length, offset) == ssize_t(length);
    if (fd >= 0)
        ::close(fd);
    return ok;
}

uint32_t get32(const std::string& s, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(s[at + size_t(i)]);
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: minimal_flash MOUNTPOINT IMAGE PLAN\n");
        return 2;
    }
    const std::string root = argv[1];
    std::ifstream in(argv[3], std::ios::binary);
    const std::string plan((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    void* raw = nullptr;
    if (::posix_memalign(&raw, 4096, 0x10000) != 0)
        return 2;
    auto* buffer = static_cast<uint8_t*>(raw);
    const std::string dmp = root + "/K-DRIVER.DMP";

    for (size_t at = 0; at < plan.size();) {
        const char kind = plan[at++];
        bool ok = true;
        if (kind == 'C' || kind == 'E') {
            const uint32_t n = get32(plan, at);
            const char* data = plan.data() + at + 4;
            at += 4 + n;
            do {
                ok = writeCommand(root, data, n) && (kind == 'C' || read(dmp, buffer, 1024, 0));
            } while (ok && kind == 'E' && buffer[0] != 0xFF);
        } else if (kind == 'I') {
            ok = read(dmp, buffer, 1024, 0x8000) && std::strncmp(reinterpret_cast<char*>(buffer), "ZIV", 3) == 0;
        } else if (kind == 'B') {
            ok = read(root + "/DUMP.ROM", buffer, 1024, 0x20000);
        } else if (kind == 'K') {
            ok = read(dmp, buffer, 1024, 0);
        } else if (kind == 'F') {
            ok = read(argv[2], buffer, 0x10000, off_t(get32(plan, at)) * 0x10000);
            at += 4;
        } else {
            ok = false;
        }
        if (!ok)
            return 1;
    }
    std::free(raw);
    return 0;
}
