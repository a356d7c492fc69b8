#pragma once

// The in-process front end of the device simulator: a korvo::Platform whose
// catalogue shows a virtual device volume backed by a DeviceModel; every path
// outside the simulated volumes goes to the real file system.
//
// A test with a 4 MB mask ROM cartridge and 32 KB of SRAM:
//
//   #include "inproc/InProcessVolume.h"
//   #include "inproc/VirtualClock.h"
//   #include "model/DeviceModel.h"
//
//   korvosim::DeviceConfig cfg;
//   cfg.cartridge = korvosim::CartridgeKind::MaskRom;
//   cfg.romImage = myFourMegabyteImage;          // std::vector<uint8_t>, 0x400000 bytes
//   cfg.save = korvosim::SaveKind::Sram;
//   cfg.sramSize = 0x8000;
//   korvosim::VirtualClock clock;                  // hand the same clock to the stopwatch
//   korvosim::DeviceModel device(cfg, clock);
//   korvosim::InProcessVolume volume(device);      // root "/sim/ZIR", label "ZIR", removable
//
//   ... run an operation with `volume` as its korvo::Platform and `clock` as its korvo::Clock ...
//
//   for (const korvosim::CommandLogEntry& e : device.commandLog())
//       qDebug() << e.cls << e.opcode << e.address << e.count << e.crcValid;
//   QCOMPARE(device.protocolErrors(), 0u);
//   QCOMPARE(volume.deviceContacts(), 0u);         // e.g. a refusal before any device access
//
// Link with korvo_sim_inproc (it brings korvo_sim_model).

#include "model/DeviceModel.h"
#include "platform/Platform.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace korvosim {

// What stands in the place of one of the device's files.
enum class FileState {
    Present,  // the device's file
    Missing,  // gone, as when the volume was unmounted under the program (ENOENT)
    Fifo,     // something else than a regular file, e.g. a FIFO of the same name (ENODEV)
};

struct VolumeOptions {
    QString root = QStringLiteral("/sim/ZIR");
    QString label = QStringLiteral("ZIR");
    bool removable = true;
};

class InProcessVolume : public korvo::Platform {
public:
    explicit InProcessVolume(DeviceModel& device, VolumeOptions options = VolumeOptions());
    ~InProcessVolume() override;

    // Another entry of the catalogue, inserted at `position` (-1: at the end;
    // 0: before the simulated device). With a device it is a second simulated
    // volume; without, a real directory whose files the test has put there
    // (for example a fixed disk labelled "ZIR", or a stick with its own
    // K-DRIVER.DMP).
    void addVolume(const korvo::Volume& volume, DeviceModel* device = nullptr, int position = -1);

    // Makes `path` an output of the kind given, whatever is there (a FIFO or
    // a descriptor link is a Stream: written straight into). Other outputs:
    // "-" is standard output, a name that leads through symbolic links to a
    // regular file or to nothing yet is a File named by where the links
    // lead, a folder is refused (EISDIR), anything else is a Stream.
    void setOutputKind(const QString& path, korvo::OutputTarget::Kind kind);

    // ---- korvo::Platform ----
    std::vector<korvo::Volume> volumes() override;
    qint64 readFileAt(const QString& path, void* dest, qint64 length, qint64 offset) override;
    qint64 writeWholeFile(const QString& path, const void* data, qint64 length) override;
    korvo::OutputTarget outputTarget(const QString& path) override;
    korvo::FileHandle createOutputFile(const QString& path) override;
    korvo::FileHandle createNewFile(const QString& path) override;
    korvo::FileIdentity fileIdentity(const QString& path) override;
    bool removeFile(const QString& path) override;
    qint64 writeToFile(korvo::FileHandle handle, const void* data, qint64 length) override;
    bool closeFile(korvo::FileHandle handle) override;
    bool syncFile(korvo::FileHandle handle) override;
    bool replaceFile(const QString& from, const QString& to, bool replace, bool* renamed) override;
    // The device lock: claims of this process share it; another program's
    // claim is modelled with setForeignHolder().
    korvo::DeviceLock lockVolume(const QString& root, korvo::LockRefusal* refusal) override;
    int lastError() const override { return m_lastError.load(); }

    // ---- faults of the volume ----
    // From now on the file of the main device is in this state; a file that
    // is not Present answers every open with the error the real platform
    // gives (ENOENT, ENODEV), without a device contact.
    void setFileState(DeviceFile file, FileState state);
    // Another program holds the device lock (its process id), 0: none.
    void setForeignHolder(qint64 pid) { m_foreignHolder.store(pid); }
    // Claims of this process that are held now, and taken in all.
    int claimsHeld() const { return m_claimsHeld.load(); }
    std::uint64_t claimsTaken() const { return m_claimsTaken.load(); }

    // ---- counters ----
    // File operations that reached a simulated volume (any of its paths).
    std::uint64_t deviceContacts() const { return m_contacts.load(); }
    // Calls of volumes().
    std::uint64_t catalogueQueries() const { return m_catalogueQueries.load(); }
    // Commands executed and blocks rejected by the main simulated device.
    std::uint64_t commandsExecuted() const;
    std::uint64_t protocolErrors() const;

    DeviceModel& device() { return *m_main; }

private:
    struct Entry {
        korvo::Volume volume;
        DeviceModel* device = nullptr;  // null: a real directory
    };
    // The simulated volume that owns `path` and the file it names, if any.
    DeviceModel* deviceFor(const QString& path, QString* fileName) const;
    void setError(int error) { m_lastError.store(error); }
    // ENOENT or ENODEV when the main device's `file` is not in its place, else 0.
    int fileStateError(DeviceModel* device, DeviceFile file) const;
    // The opening every operation on a device file shares: the file's state,
    // the device's contact (latency, unplug, counted), then whether `name` is
    // one of the device's files at all. 0, or the error the operation fails with.
    int reachDeviceFile(DeviceModel* device, const QString& name, DeviceFile* file);

    DeviceModel* m_main;
    std::vector<Entry> m_order;  // catalogue order
    mutable std::mutex m_mutex;
    std::atomic<int> m_lastError{0};
    std::atomic<std::uint64_t> m_contacts{0};
    std::atomic<std::uint64_t> m_catalogueQueries{0};
    std::atomic<qint64> m_foreignHolder{0};
    std::atomic<int> m_claimsHeld{0};
    std::atomic<std::uint64_t> m_claimsTaken{0};
    std::map<QString, korvo::OutputTarget::Kind> m_outputKinds;
    std::map<DeviceFile, FileState> m_fileStates;  // under m_mutex; absent: Present
};

} // namespace korvosim
