// korvo-devsim: the device model behind a FUSE volume, so the real program
// and plain clients reach it through the kernel as they reach the device.
//
// The sequence "write CMD.CMD, close, read the answer" must never see a stale
// answer: every file is opened with direct_io and no attribute or entry
// caching, and the command is executed in flush, which close() waits for
// (release is asynchronous and only a backstop), or already in fsync.
#define FUSE_USE_VERSION 31
#include <fuse.h>

#include "fuse/DevsimOptions.h"
#include "fuse/SteadyClock.h"
#include "model/DeviceModel.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <vector>

using namespace korvosim;

namespace {

struct Devsim {
    DeviceModel* model = nullptr;
    std::vector<std::uint8_t> command;  // CMD.CMD as the client writes it
    bool commandDirty = false;          // new data since the last execution
    std::string windowsLabel;           // content of .windows-label; empty: no such file
    int readLatencyMs = 0;              // real time added to every read of a device file
};

Devsim& state()
{
    return *static_cast<Devsim*>(fuse_get_context()->private_data);
}

constexpr std::uint64_t kHandleDirect = 1;  // opened with O_DIRECT

// The device volume is FAT: its file names do not depend on case.
bool fileOf(const char* path, DeviceFile* file)
{
    if (path[0] != '/')
        return false;
    const char* name = path + 1;
    if (strcasecmp(name, "CMD.CMD") == 0)
        *file = DeviceFile::Command;
    else if (strcasecmp(name, "K-DRIVER.DMP") == 0)
        *file = DeviceFile::Answer;
    else if (strcasecmp(name, "DUMP.ROM") == 0)
        *file = DeviceFile::Bus;
    else
        return false;
    return true;
}

// Wine's label file, served (read-only, outside the listing) with --windows-label.
constexpr char kWindowsLabelPath[] = "/.windows-label";

bool isWindowsLabel(const char* path)
{
    return std::strcmp(path, kWindowsLabelPath) == 0 && !state().windowsLabel.empty();
}

// The opening of a callback on one device file: the name (ENOENT), for a
// callback that only writes, the command file (EACCES), then the device's
// contact (latency, unplug). 0, or the negative errno the callback returns.
int reachFile(const char* path, DeviceFile* file, bool commandOnly)
{
    if (!fileOf(path, file))
        return -ENOENT;
    if (commandOnly && *file != DeviceFile::Command)
        return -EACCES;
    if (const int err = state().model->contact())
        return -err;
    return 0;
}

int execute(Devsim& s)
{
    if (!s.commandDirty)
        return 0;
    s.commandDirty = false;
    return -s.model->executeCommandFile(s.command.data(), s.command.size());
}

void* devInit(fuse_conn_info* conn, fuse_config* cfg)
{
    cfg->direct_io = 1;
    cfg->kernel_cache = 0;
    cfg->auto_cache = 0;
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    conn->want &= ~FUSE_CAP_WRITEBACK_CACHE;
    return fuse_get_context()->private_data;
}

int devGetattr(const char* path, struct stat* st, fuse_file_info*)
{
    std::memset(st, 0, sizeof *st);
    if (std::strcmp(path, "/") == 0) {
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
        return 0;
    }
    if (isWindowsLabel(path)) {
        st->st_mode = S_IFREG | 0444;
        st->st_nlink = 1;
        st->st_size = static_cast<off_t>(state().windowsLabel.size());
        return 0;
    }
    DeviceFile file;
    if (const int err = reachFile(path, &file, false))
        return err;
    Devsim& s = state();
    st->st_mode = S_IFREG | (file == DeviceFile::Command ? 0644 : 0444);
    st->st_nlink = 1;
    st->st_size = static_cast<off_t>(file == DeviceFile::Command ? s.command.size() : s.model->fileSize(file));
    st->st_blksize = 512;
    st->st_blocks = (st->st_size + 511) / 512;
    return 0;
}

int devReaddir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    if (std::strcmp(path, "/") != 0)
        return -ENOTDIR;
    if (const int err = state().model->contact())
        return -err;
    for (const char* name : {".", "..", "CMD.CMD", "K-DRIVER.DMP", "DUMP.ROM"})
        fill(buf, name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    return 0;
}

int devOpen(const char* path, fuse_file_info* fi)
{
    if (isWindowsLabel(path)) {
        if ((fi->flags & O_ACCMODE) != O_RDONLY)
            return -EACCES;
        fi->direct_io = 1;
        fi->fh = 0;
        return 0;
    }
    DeviceFile file;
    if (const int err = reachFile(path, &file, false))
        return err;
    Devsim& s = state();
    const bool writing = (fi->flags & O_ACCMODE) != O_RDONLY;
    if (writing && file != DeviceFile::Command)
        return -EACCES;
    if (file == DeviceFile::Command && (fi->flags & O_TRUNC)) {
        s.command.clear();
        s.commandDirty = false;
    }
    fi->direct_io = 1;
    fi->keep_cache = 0;
    fi->fh = (fi->flags & O_DIRECT) ? kHandleDirect : 0;
    return 0;
}

int devCreate(const char* path, mode_t, fuse_file_info* fi)
{
    DeviceFile file;
    if (!fileOf(path, &file) || file != DeviceFile::Command)
        return -EROFS;
    Devsim& s = state();
    if (const int err = s.model->contact())
        return -err;
    s.command.clear();
    s.commandDirty = false;
    fi->direct_io = 1;
    fi->keep_cache = 0;
    fi->fh = (fi->flags & O_DIRECT) ? kHandleDirect : 0;
    return 0;
}

int devTruncate(const char* path, off_t size, fuse_file_info*)
{
    DeviceFile file;
    if (const int err = reachFile(path, &file, true))
        return err;
    Devsim& s = state();
    if (size < 0 || size > 16 * 1024 * 1024)
        return -EFBIG;
    s.command.resize(static_cast<std::size_t>(size), 0);
    return 0;
}

int devRead(const char* path, char* buf, size_t size, off_t offset, fuse_file_info* fi)
{
    if (isWindowsLabel(path)) {
        const std::string& label = state().windowsLabel;
        if (offset < 0 || static_cast<std::size_t>(offset) >= label.size())
            return 0;
        const std::size_t n = std::min(size, label.size() - static_cast<std::size_t>(offset));
        std::memcpy(buf, label.data() + offset, n);
        return static_cast<int>(n);
    }
    DeviceFile file;
    if (!fileOf(path, &file))
        return -ENOENT;
    // An unbuffered read on the real FAT volume must be sector aligned.
    if ((fi->fh & kHandleDirect) && (offset % 512 != 0 || size % 512 != 0))
        return -EINVAL;
    Devsim& s = state();
    if (const int err = s.model->contact())
        return -err;
    if (s.readLatencyMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(s.readLatencyMs));
    if (file == DeviceFile::Command) {
        if (static_cast<std::size_t>(offset) >= s.command.size())
            return 0;
        const std::size_t n = std::min(size, s.command.size() - static_cast<std::size_t>(offset));
        std::memcpy(buf, s.command.data() + offset, n);
        return static_cast<int>(n);
    }
    const long n = s.model->readFile(file, static_cast<std::uint64_t>(offset), reinterpret_cast<std::uint8_t*>(buf), size);
    return static_cast<int>(n);
}

int devWrite(const char* path, const char* buf, size_t size, off_t offset, fuse_file_info*)
{
    DeviceFile file;
    if (const int err = reachFile(path, &file, true))
        return err;
    Devsim& s = state();
    if (offset < 0 || static_cast<std::size_t>(offset) + size > 16 * 1024 * 1024)
        return -EFBIG;
    const std::size_t end = static_cast<std::size_t>(offset) + size;
    if (s.command.size() < end)
        s.command.resize(end, 0);
    std::memcpy(s.command.data() + offset, buf, size);
    s.commandDirty = true;
    return static_cast<int>(size);
}

int devFlush(const char* path, fuse_file_info*)
{
    DeviceFile file;
    if (!fileOf(path, &file) || file != DeviceFile::Command)
        return 0;
    return execute(state());
}

int devFsync(const char* path, int, fuse_file_info* fi)
{
    return devFlush(path, fi);
}

int devRelease(const char* path, fuse_file_info* fi)
{
    devFlush(path, fi);  // backstop: flush has normally run already
    return 0;
}

int devStatfs(const char*, struct statvfs* st)
{
    // A volume with no size is hidden by the desktop's volume lists.
    std::memset(st, 0, sizeof *st);
    st->f_bsize = 512;
    st->f_frsize = 512;
    st->f_blocks = 65536;
    st->f_bfree = 32768;
    st->f_bavail = 32768;
    st->f_files = 16;
    st->f_ffree = 13;
    st->f_namemax = 255;
    return 0;
}

int devChmodIgnored(const char*, mode_t, fuse_file_info*) { return 0; }
int devUtimensIgnored(const char*, const timespec*, fuse_file_info*) { return 0; }

} // namespace

int main(int argc, char** argv)
{
    DevsimOptions options;
    std::string error;
    if (!parseDevsimOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "korvo-devsim: %s\n%s", error.c_str(), "Try korvo-devsim --help.\n");
        return 2;
    }
    if (options.help) {
        std::fputs(devsimUsage().c_str(), stdout);
        return 0;
    }

    SteadyClock clock;
    DeviceModel model(options.config, clock);
    const std::string& sramFile = options.config.sramFile;
    if (!sramFile.empty() && options.config.save == SaveKind::Sram) {
        struct stat st;
        if (::stat(sramFile.c_str(), &st) == 0 && !model.loadSramFile(sramFile)) {
            std::fprintf(stderr, "korvo-devsim: cannot read the SRAM file %s\n", sramFile.c_str());
            return 1;
        }
    }
    std::unique_ptr<FILE, int (*)(FILE*)> log(nullptr, &std::fclose);
    if (!options.logFile.empty()) {
        log.reset(std::fopen(options.logFile.c_str(), "w"));
        if (!log) {
            std::fprintf(stderr, "korvo-devsim: cannot create the log file %s: %s\n", options.logFile.c_str(),
                         std::strerror(errno));
            return 1;
        }
        FILE* f = log.get();
        model.setLogSink([f](const CommandLogEntry& e) {
            std::fprintf(f, "%s\n", formatLogEntry(e).c_str());
            std::fflush(f);
        });
    }

    fuse_operations ops{};
    ops.init = devInit;
    ops.getattr = devGetattr;
    ops.readdir = devReaddir;
    ops.open = devOpen;
    ops.create = devCreate;
    ops.truncate = devTruncate;
    ops.read = devRead;
    ops.write = devWrite;
    ops.flush = devFlush;
    ops.fsync = devFsync;
    ops.release = devRelease;
    ops.statfs = devStatfs;
    ops.chmod = devChmodIgnored;
    ops.utimens = devUtimensIgnored;

    // A job started in the background by a non-interactive shell inherits
    // SIGINT ignored, and libfuse leaves ignored signals alone: restore them so
    // Ctrl-C and `kill -INT` always unmount cleanly.
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        std::signal(sig, SIG_DFL);

    Devsim devsim;
    devsim.model = &model;
    if (!options.windowsLabel.empty())
        devsim.windowsLabel = options.windowsLabel + "\n";
    devsim.readLatencyMs = options.readLatencyMs;
    // Foreground, single-threaded (the device handles one request at a time),
    // and unmounted by fusermount3 even if this process is killed.
    std::vector<std::string> args = {argv[0], "-o", "auto_unmount,fsname=korvo-devsim,subtype=korvo-devsim"};
    std::vector<char*> fuseArgv;
    for (std::string& a : args)
        fuseArgv.push_back(a.data());
    fuse_args fargs = FUSE_ARGS_INIT(static_cast<int>(fuseArgv.size()), fuseArgv.data());
    fuse* fs = fuse_new(&fargs, &ops, sizeof ops, &devsim);
    if (!fs) {
        fuse_opt_free_args(&fargs);
        return 1;
    }
    if (fuse_mount(fs, options.mountPoint.c_str()) != 0) {
        fuse_destroy(fs);
        fuse_opt_free_args(&fargs);
        return 1;
    }
    fuse_session* session = fuse_get_session(fs);
    if (fuse_set_signal_handlers(session) != 0) {
        fuse_unmount(fs);
        fuse_destroy(fs);
        fuse_opt_free_args(&fargs);
        return 1;
    }
    // The loop ends with the number of the signal that stopped it, 0 when the
    // volume was unmounted from outside, or a negative error.
    const int loop = fuse_loop(fs);
    fuse_remove_signal_handlers(session);
    fuse_unmount(fs);
    fuse_destroy(fs);
    fuse_opt_free_args(&fargs);
    const int rc = (loop == 0 || loop == SIGINT || loop == SIGTERM || loop == SIGHUP) ? 0 : 1;
    if (rc != 0)
        std::fprintf(stderr, "korvo-devsim: the FUSE loop ended with %d\n", loop);

    if (!sramFile.empty() && options.config.save == SaveKind::Sram && !model.saveSramFile(sramFile)) {
        std::fprintf(stderr, "korvo-devsim: cannot save the SRAM file %s\n", sramFile.c_str());
        return 1;
    }
    return rc;
}
