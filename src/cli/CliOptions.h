#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace korvo::cli {

enum class Command { None, Devices, Info, DumpRom, ReadSave, WriteSave, Flash, UpdateFirmware, Identify, Backups };

// What the command line asked for, once parsed and checked.
struct CliOptions {
    QString device;        // --device DIR; empty: the platform's own catalogue
    bool quiet = false;    // --quiet: only warnings and errors on standard error
    bool verbose = false;  // --verbose: the device's identity ("FW:" line) too
    bool json = false;     // --json (info, devices, dump-rom, identify, backups): one JSON object on stdout
    Command command = Command::None;
    QString file;          // FILE of dump-rom, read-save, write-save, flash
    QStringList files;     // FILE... of identify
    QStringList databases; // --database FILE (repeatable): more known-cartridge lists
    int32_t size = 0;      // --size in bytes; 0 means auto (from the cartridge header)
    bool verify = false;   // --verify (dump-rom: every bank read twice)
    bool fast = false;     // --fast (flash: burn type FAST instead of STABLE)
    bool yes = false;      // --yes (flash, update-firmware, write-save: do not ask; needed without a terminal)
    bool eraseChanged = false;  // --erase=changed (flash: erase and program only the banks that differ)
    bool force = false;    // --force (write-save: also a file larger than the header's save memory;
                           // dump-rom, read-save: also when no cartridge answers)
    bool noBackup = false; // --no-backup (write-save, flash: no copy of what is written over first)
    bool latestBackup = false; // --latest-backup (write-save, flash: the newest kept copy of the
                               // inserted cartridge in place of FILE)
};

struct ParseResult {
    enum class Kind { Run, Help, Version, UsageError };
    Kind kind = Kind::UsageError;
    CliOptions options;
    QString error;  // one line, for Kind::UsageError
};

// Parses the arguments after the program name. Global options may stand
// before or after the command; "--" ends the options.
ParseResult parseArguments(const QStringList& arguments);

} // namespace korvo::cli
