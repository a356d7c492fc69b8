// Building one 64 KB bank's program command: copy into 132 (or 137) blocks,
// encipher the head of every chunk, stamp the CRC of every block. The write is
// discarded, so only the program's own work is measured. Goal: well under
// 0.5 ms per bank, so the program never stands between the user and the bus.

#include "device/CartridgeCommands.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

class NullPlatform : public korvo::Platform {
public:
    std::vector<korvo::Volume> volumes() override { return {}; }
    qint64 readFileAt(const QString&, void*, qint64, qint64) override { return 0; }
    qint64 writeWholeFile(const QString&, const void* data, qint64 length) override
    {
        benchmark::DoNotOptimize(data);
        return length;
    }
    korvo::FileHandle createOutputFile(const QString&) override { return korvo::kNoFile; }
    qint64 writeToFile(korvo::FileHandle, const void*, qint64) override { return 0; }
    bool closeFile(korvo::FileHandle) override { return true; }
    int lastError() const override { return 0; }
};

using Command = qint64 (*)(korvo::CartridgeLink&, uint32_t, uint8_t*, int);

void programBank(benchmark::State& state, Command command)
{
    NullPlatform platform;
    korvo::CartridgeLink link(platform);
    link.setRootPath(QStringLiteral("/null"));
    const uint8_t key[8] = {0x31, 0x41, 0x59, 0x26, 0x53, 0x58, 0x97, 0x93};
    korvo::setDeviceKey(link, key);

    std::vector<uint8_t> source(korvo::kBankSize);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i * 7 + i / 256);
    std::vector<uint8_t> data(source.size());
    qint64 written = 0;
    for (auto _ : state) {
        // The command enciphers in place, so every bank starts from its plain data,
        // as the flash write does when it reads the next bank from the file.
        std::memcpy(data.data(), source.data(), data.size());
        written = command(link, 0x20000, data.data(), int(data.size()));
        benchmark::DoNotOptimize(written);
    }
    if (written == 0)
        state.SkipWithError("the command was not built");
    state.SetBytesProcessed(int64_t(state.iterations()) * korvo::kBankSize);
    state.counters["blocks"] = double(written / 512);
}

} // namespace

BENCHMARK_CAPTURE(programBank, CART_PROGRAM_LOW, &korvo::CART_PROGRAM_LOW)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(programBank, CART_PROGRAM_FAST, &korvo::CART_PROGRAM_FAST)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
