<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
    <context>
        <name>KorvoCli</name>
        <message>
            <source>cannot write the report: %1</source>
            <translation>cannot write the report: %1</translation>
        </message>
        <message>
            <source>Interrupted; the data written to standard output are incomplete.</source>
            <translation>Interrupted; the data written to standard output are incomplete.</translation>
        </message>
        <message>
            <source>Interrupted.</source>
            <translation>Interrupted.</translation>
        </message>
        <message>
            <source>standard output is a terminal; redirect it to a file or a pipe to use &quot;-&quot;</source>
            <translation>standard output is a terminal; redirect it to a file or a pipe to use &quot;-&quot;</translation>
        </message>
        <message>
            <source>Dumping %1.</source>
            <translation>Dumping %1.</translation>
        </message>
        <message>
            <source>Reading %1 of SRAM.</source>
            <translation>Reading %1 of SRAM.</translation>
        </message>
        <message>
            <source>Interrupted; the cartridge&apos;s save memory may hold only part of %1.</source>
            <translation>Interrupted; the cartridge&apos;s save memory may hold only part of %1.</translation>
        </message>
        <message>
            <source>unknown ROM size &quot;%1&quot; (auto, %2 in bits, or %3 in bytes; b or bit means bits, B or none bytes)</source>
            <translation>unknown ROM size &quot;%1&quot; (auto, %2 in bits, or %3 in bytes; b or bit means bits, B or none bytes)</translation>
        </message>
        <message>
            <source>unknown save size &quot;%1&quot; (auto, %2 in bits, or %3 in bytes; b or bit means bits, B or none bytes)</source>
            <translation>unknown save size &quot;%1&quot; (auto, %2 in bits, or %3 in bytes; b or bit means bits, B or none bytes)</translation>
        </message>
        <message>
            <source>unknown command &quot;%1&quot;</source>
            <translation>unknown command &quot;%1&quot;</translation>
        </message>
        <message>
            <source>option --device needs a directory</source>
            <translation>option --device needs a directory</translation>
        </message>
        <message>
            <source>option --database needs a file</source>
            <translation>option --database needs a file</translation>
        </message>
        <message>
            <source>option --size needs a size</source>
            <translation>option --size needs a size</translation>
        </message>
        <message>
            <source>unknown option &quot;%1&quot; for %2</source>
            <translation>unknown option &quot;%1&quot; for %2</translation>
        </message>
        <message>
            <source>unknown option &quot;%1&quot;</source>
            <translation>unknown option &quot;%1&quot;</translation>
        </message>
        <message>
            <source>no command given</source>
            <translation>no command given</translation>
        </message>
        <message>
            <source>--quiet and --verbose do not go together</source>
            <translation>--quiet and --verbose do not go together</translation>
        </message>
        <message>
            <source>%1 needs a FILE</source>
            <translation>%1 needs a FILE</translation>
        </message>
        <message>
            <source>identify needs a FILE</source>
            <translation>identify needs a FILE</translation>
        </message>
        <message>
            <source>unexpected argument &quot;%1&quot;</source>
            <translation>unexpected argument &quot;%1&quot;</translation>
        </message>
        <message>
            <source>would take it</source>
            <translation>would take it</translation>
        </message>
        <message>
            <source>would not take it: %1</source>
            <translation>would not take it: %1</translation>
        </message>
        <message>
            <source>Volume %1: %2</source>
            <translation>Volume %1: %2</translation>
        </message>
        <message>
            <source>  label: %1  removable: %2</source>
            <translation>  label: %1  removable: %2</translation>
        </message>
        <message>
            <source>(none)</source>
            <translation>(none)</translation>
        </message>
        <message>
            <source>yes</source>
            <translation>yes</translation>
        </message>
        <message>
            <source>no</source>
            <translation>no</translation>
        </message>
        <message>
            <source>  device: %1</source>
            <translation>  device: %1</translation>
        </message>
        <message>
            <source>  (named by the user: label not checked)</source>
            <translation>  (named by the user: label not checked)</translation>
        </message>
        <message>
            <source>  identity: &quot;%1&quot;</source>
            <translation>  identity: &quot;%1&quot;</translation>
        </message>
        <message>
            <source>  identity: none (%1)</source>
            <translation>  identity: none (%1)</translation>
        </message>
        <message>
            <source>  cartridge link: %1</source>
            <translation>  cartridge link: %1</translation>
        </message>
        <message>
            <source>  system link: %1</source>
            <translation>  system link: %1</translation>
        </message>
        <message>
            <source>No volumes to examine.</source>
            <translation>No volumes to examine.</translation>
        </message>
        <message>
            <source>Cartridge work would use %1.</source>
            <translation>Cartridge work would use %1.</translation>
        </message>
        <message>
            <source>Firmware work would use %1.</source>
            <translation>Firmware work would use %1.</translation>
        </message>
        <message>
            <source>No volume is a device. A device volume is removable, labelled &quot;ZIR&quot; and holds %1; name an unusual mount with --device DIR.</source>
            <translation>No volume is a device. A device volume is removable, labelled &quot;ZIR&quot; and holds %1; name an unusual mount with --device DIR.</translation>
        </message>
        <message>
            <source>an unknown flash chip, ids 0x%1/0x%2, size unknown</source>
            <translation>an unknown flash chip, ids 0x%1/0x%2, size unknown</translation>
        </message>
        <message>
            <source>a %1 %2 flash chip</source>
            <translation>a %1 %2 flash chip</translation>
        </message>
        <message>
            <source>The cartridge holds %1. Erase all of it and write %2 (%3 bytes) into it? [y/N] </source>
            <translation>The cartridge holds %1. Erase all of it and write %2 (%3 bytes) into it? [y/N] </translation>
        </message>
        <message>
            <source>Interrupted; nothing was erased.</source>
            <translation>Interrupted; nothing was erased.</translation>
        </message>
        <message>
            <source>Interrupted; the flash cartridge holds only part of %1.</source>
            <translation>Interrupted; the flash cartridge holds only part of %1.</translation>
        </message>
        <message>
            <source>Nothing was erased.</source>
            <translation>Nothing was erased.</translation>
        </message>
        <message>
            <source>Can not read %1: %2</source>
            <translation>Cannot read %1: %2</translation>
        </message>
        <message>
            <source>The cartridge header gives no size; give --size to choose one.</source>
            <translation>The cartridge header gives no size; give --size to choose one.</translation>
        </message>
        <message>
            <source>The cartridge header gives a ROM size of %1, which the device can not dump (it dumps %2); give --size to choose one.</source>
            <translation>The cartridge header gives a ROM size of %1, which the device cannot dump (it dumps %2); give --size to choose one.</translation>
        </message>
        <message>
            <source>Cartridge header: ROM size %1.</source>
            <translation>Cartridge header: ROM size %1.</translation>
        </message>
        <message>
            <source>The cartridge header names no save memory; there is nothing to read.</source>
            <translation>The cartridge header names no save memory; there is nothing to read.</translation>
        </message>
        <message>
            <source>The cartridge&apos;s save memory is EEPROM, %1; only SRAM can be read.</source>
            <translation>The cartridge&apos;s save memory is EEPROM, %1; only SRAM can be read.</translation>
        </message>
        <message>
            <source>The cartridge header gives an SRAM size of %1, which is not one the device reads; give --size to choose one.</source>
            <translation>The cartridge header gives an SRAM size of %1, which is not one the device reads; give --size to choose one.</translation>
        </message>
        <message>
            <source>Cartridge header: save memory SRAM %1.</source>
            <translation>Cartridge header: save memory SRAM %1.</translation>
        </message>
        <message>
            <source>%1: no such file</source>
            <translation>%1: no such file</translation>
        </message>
        <message>
            <source>%1: not a regular file</source>
            <translation>%1: not a regular file</translation>
        </message>
        <message>
            <source>%1: not readable</source>
            <translation>%1: not readable</translation>
        </message>
        <message>
            <source>%1: too large (%2 bytes)</source>
            <translation>%1: too large (%2 bytes)</translation>
        </message>
        <message>
            <source>Device volume %1, identity &quot;%2&quot;.</source>
            <translation>Device volume %1, identity &quot;%2&quot;.</translation>
        </message>
        <message>
            <source>The device runs its bootloader (an earlier update did not finish). About to write firmware %1 and restart the device into it. Keep it plugged in until the end.</source>
            <translation>The device runs its bootloader (an earlier update did not finish). About to write firmware %1 and restart the device into it. Keep it plugged in until the end.</translation>
        </message>
        <message>
            <source>About to update its firmware from %1 to %2: the device restarts into its bootloader, its firmware pages are rewritten and checked, and it restarts into the new firmware. Keep it plugged in until the end.</source>
            <translation>About to update its firmware from %1 to %2: the device restarts into its bootloader, its firmware pages are rewritten and checked, and it restarts into the new firmware. Keep it plugged in until the end.</translation>
        </message>
        <message>
            <source>Update the device&apos;s firmware? [y/N] </source>
            <translation>Update the device&apos;s firmware? [y/N] </translation>
        </message>
        <message>
            <source>The firmware was not updated.</source>
            <translation>The firmware was not updated.</translation>
        </message>
        <message>
            <source>option --erase needs chip or changed</source>
            <translation>option --erase needs chip or changed</translation>
        </message>
        <message>
            <source>unknown erase mode &quot;%1&quot; (chip or changed)</source>
            <translation>unknown erase mode &quot;%1&quot; (chip or changed)</translation>
        </message>
        <message>
            <source>The cartridge holds %1. Erase and write the parts of it that differ from %2 (%3 bytes)? [y/N] </source>
            <translation>The cartridge holds %1. Erase and write the parts of it that differ from %2 (%3 bytes)? [y/N] </translation>
        </message>
        <message>
            <source>the argument &quot;%1&quot; is not valid UTF-8: korvo-cli uses file names byte for byte, and as text this one would name another file; rename it</source>
            <translation>the argument &quot;%1&quot; is not valid UTF-8: korvo-cli uses file names byte for byte, and as text this one would name another file; rename it</translation>
        </message>
        <message>
            <source>KORVO_DEVICE (&quot;%1&quot;) is not valid UTF-8: as text it would name another folder; rename the folder or use --device</source>
            <translation>KORVO_DEVICE (&quot;%1&quot;) is not valid UTF-8: as text it would name another folder; rename the folder or use --device</translation>
        </message>
        <message>
            <source>Cannot create %1 (%2); nothing was sent to the device.</source>
            <translation>Cannot create %1 (%2); nothing was sent to the device.</translation>
        </message>
        <message numerus="yes">
            <source>%n kept copies, %1 in all, in %2 and %3.</source>
            <translation>
                <numerusform>%n kept copy, %1 in all, in %2 and %3.</numerusform>
                <numerusform>%n kept copies, %1 in all, in %2 and %3.</numerusform>
            </translation>
        </message>
        <message>
            <source>cartridge not named</source>
            <translation>cartridge not named</translation>
        </message>
        <message>
            <source>publisher %1, game %2</source>
            <translation>publisher %1, game %2</translation>
        </message>
        <message>
            <source>, revision %1</source>
            <translation>, revision %1</translation>
        </message>
        <message>
            <source>(unreadable)</source>
            <translation>(unreadable)</translation>
        </message>
        <message>
            <source>%1 takes FILE or --latest-backup, not both</source>
            <translation>%1 takes FILE or --latest-backup, not both</translation>
        </message>
        <message>
            <source>The cartridge&apos;s current content is kept in %1 first (unless it is blank).</source>
            <translation>The cartridge&apos;s current content is kept in %1 first (unless it is blank).</translation>
        </message>
        <message>
            <source>--latest-backup picks a copy by the cartridge&apos;s header, which could not be read.</source>
            <translation>--latest-backup picks a copy by the cartridge&apos;s header, which could not be read.</translation>
        </message>
        <message>
            <source>The cartridge&apos;s header names no publisher and no game, so no kept copy can be told to be its own; give the copy&apos;s file instead of --latest-backup.</source>
            <translation>The cartridge&apos;s header names no publisher and no game, so no kept copy can be told to be its own; give the copy&apos;s file instead of --latest-backup.</translation>
        </message>
        <message>
            <source>No kept copy of this cartridge (publisher %1, game %2, revision %3) in %4; &quot;korvo-cli backups&quot; lists the copies there are.</source>
            <translation>No kept copy of this cartridge (publisher %1, game %2, revision %3) in %4; &quot;korvo-cli backups&quot; lists the copies there are.</translation>
        </message>
        <message>
            <source>The newest kept copy of this cartridge: %1.</source>
            <translation>The newest kept copy of this cartridge: %1.</translation>
        </message>
        <message>
            <source>Usage: korvo-cli [--device DIR] [--quiet | --verbose] COMMAND [ARGS]   (korvo-cli --help lists the commands)</source>
            <translation>Usage: korvo-cli [--device DIR] [--quiet | --verbose] COMMAND [ARGS]   (korvo-cli --help lists the commands)</translation>
        </message>
        <message>
            <source>%1; pass --yes to confirm when standard input is not a terminal.</source>
            <translation>%1; pass --yes to confirm when standard input is not a terminal.</translation>
        </message>
        <message>
            <source>--force writes as much of the file as the save memory holds.</source>
            <translation>--force writes as much of the file as the save memory holds.</translation>
        </message>
        <message>
            <source>flash erases the cartridge</source>
            <translation>flash erases the cartridge</translation>
        </message>
        <message>
            <source>update-firmware rewrites the device&apos;s firmware</source>
            <translation>update-firmware rewrites the device&apos;s firmware</translation>
        </message>
        <message>
            <source>No copy of the current save is made (--no-backup).</source>
            <translation>No copy of the current save is made (--no-backup).</translation>
        </message>
        <message>
            <source>The current save is copied first to %1.</source>
            <translation>The current save is copied first to %1.</translation>
        </message>
        <message>
            <source>Write over the cartridge&apos;s save? [y/N] </source>
            <translation>Write over the cartridge&apos;s save? [y/N] </translation>
        </message>
        <message>
            <source>write-save overwrites the cartridge&apos;s save</source>
            <translation>write-save overwrites the cartridge&apos;s save</translation>
        </message>
        <message>
            <source>Interrupted; nothing was written.</source>
            <translation>Interrupted; nothing was written.</translation>
        </message>
        <message>
            <source>Nothing was written: the cartridge&apos;s save is unchanged.</source>
            <translation>Nothing was written: the cartridge&apos;s save is unchanged.</translation>
        </message>
        <message>
            <source>%1 It was named with --device or KORVO_DEVICE.</source>
            <translation>%1 It was named with --device or KORVO_DEVICE.</translation>
        </message>
        <message>
            <source>Looked in %1 only (named with --device or KORVO_DEVICE): %2 &quot;korvo-cli --device %1 devices&quot; tells more.</source>
            <translation>Looked in %1 only (named with --device or KORVO_DEVICE): %2 &quot;korvo-cli --device %1 devices&quot; tells more.</translation>
        </message>
        <message>
            <source>Looked at every mounted volume: %1 A device volume is removable, labelled ZIR and holds the device&apos;s files; &quot;korvo-cli devices&quot; lists each volume and why it is not taken; --device DIR names a mount.</source>
            <translation>Looked at every mounted volume: %1 A device volume is removable, labelled ZIR and holds the device&apos;s files; &quot;korvo-cli devices&quot; lists each volume and why it is not taken; --device DIR names a mount.</translation>
        </message>
        <message>
            <source>The device runs firmware %1; firmware %2 is available: korvo-cli update-firmware installs it.</source>
            <translation>The device runs firmware %1; firmware %2 is available: korvo-cli update-firmware installs it.</translation>
        </message>
        <message>
            <source>There is no folder for kept copies: neither %1 nor HOME names one (an absolute path).</source>
            <translation>There is no folder for kept copies: neither %1 nor HOME names one (an absolute path).</translation>
        </message>
        <message numerus="yes">
            <source>%n bytes</source>
            <translation>
                <numerusform>%n byte</numerusform>
                <numerusform>%n bytes</numerusform>
            </translation>
        </message>
        <message>
            <source>Usage: korvo-cli [--device DIR] [--quiet | --verbose] COMMAND [ARGS]

Reads and writes WonderSwan cartridges through the Korvo device.

Commands:
  devices [--json]               every volume examined, whether the cartridge link and the
                                 system link would take it, and why not
  info [--json]                  the cartridge information report (a blank flash cartridge
                                 is one too); --json: one JSON object with the header&apos;s
                                 fields and its checksum checked
  dump-rom FILE [--size SIZE] [--verify] [--json] [--force]
                                 copy the cartridge ROM into FILE; SIZE: auto (from the
                                 cartridge header, the default), %1
                                 or %2; --verify reads every bank twice;
                                 then the verdict: the header checksum and the
                                 known-cartridge lists; --json: the report as one JSON object;
                                 refused when no cartridge answers unless --force
  read-save FILE [--size SIZE] [--force] [--json]
                                 copy the save memory (SRAM) into FILE; SIZE: auto (the
                                 default), %3
                                 or %4; refused when no cartridge answers unless --force
  write-save FILE|--latest-backup [--verify] [--force] [--yes] [--no-backup] [--json]
                                 write FILE into the save memory, asking first (refused with no
                                 cartridge,
                                 an EEPROM save, or a file larger than the header&apos;s save
                                 size unless --force, which writes what the save memory
                                 holds of it); --verify reads it back. The current
                                 save is first copied to $XDG_DATA_HOME/korvo/save-backups
                                 unless --no-backup; --latest-backup writes the newest copy
                                 kept of the inserted cartridge
  flash FILE|--latest-backup [--fast] [--verify] [--yes] [--erase=chip|changed] [--no-backup] [--json]
                                 erase a flash cartridge and write FILE into it (burn type
                                 STABLE unless --fast); --verify reads it back; asks before
                                 erasing; --erase=changed erases
                                 and programs only the banks that differ from FILE, the
                                 default --erase=chip erases the whole chip first. What the
                                 cartridge holds is first copied to
                                 $XDG_DATA_HOME/korvo/flash-backups unless --no-backup;
                                 --latest-backup writes the newest copy kept of the
                                 inserted cartridge back
  update-firmware [--yes] [--json]
                                 bring the device&apos;s firmware up to the release this program
                                 carries (ZIV_ADI02_ZU301); shows the device and asks first;
                                 cannot be interrupted once it has begun to change the device.
                                 Exit 0 when updated or when no update is needed
  identify FILE... [--json]      the verdict, size, CRC32 and SHA-1 of ROM files on disk (no
                                 device needed)

flash, write-save and update-firmware ask on a terminal before they change anything; with
no terminal on standard input they need --yes, and are refused (exit 2) without it.
  backups [--json]               every copy the program kept before writing over a cartridge
                                 (saves, flash content), newest first (no device needed)

Sizes: b or bit means bits (4Mb, 256Kbit), B or no letter bytes (512KB, 4M); K and M
are capitals.

Options:
  --device DIR   use the device volume mounted at DIR (as KORVO_DEVICE=DIR does)
  --quiet        no progress and no notes; results, warnings and errors still
  --verbose      also the device&apos;s identity (&quot;FW:&quot; line) on standard error
  --database FILE  one more known-cartridge list (logiqx DAT or software-list XML;
                 repeatable); every *.dat and *.xml in $XDG_DATA_HOME/korvo/databases
                 is read too
  --json         (after a command) one JSON object on standard output, however the
                 command ends: result (succeeded, doubtful, failed, cancelled, declined,
                 refused, no_device, ...), error, and what was left behind
  --help         this text; after a command, that command&apos;s usage
  --version      the program&apos;s name and version

Results go to standard output (reports, the dump&apos;s report, the data of -; the dump&apos;s
report goes to standard error when the ROM itself goes to standard output); progress and
notes go to standard error as they are, warnings and errors there after &quot;korvo-cli: &quot;.
Ctrl-C stops a transfer after its current bank (a flash chip&apos;s erase is never cut short:
Ctrl-C during it stops the write after the first bank, or with --erase=changed when the
sector&apos;s erase has ended).
Exit status: 0 success, 1 the operation failed or a question was answered no, 2 usage
error, 3 complete but doubtful (a dump that does not look right: see its verdict line),
130 interrupted. When no device is found, the last lines say what was seen instead:
no removable volume, each volume and why it is not the device, a folder that does not
exist, or the device in its bootloader (update-firmware finishes its last update).</source>
            <translation>Usage: korvo-cli [--device DIR] [--quiet | --verbose] COMMAND [ARGS]

Reads and writes WonderSwan cartridges through the Korvo device.

Commands:
  devices [--json]               every volume examined, whether the cartridge link and the
                                 system link would take it, and why not
  info [--json]                  the cartridge information report (a blank flash cartridge
                                 is one too); --json: one JSON object with the header&apos;s
                                 fields and its checksum checked
  dump-rom FILE [--size SIZE] [--verify] [--json] [--force]
                                 copy the cartridge ROM into FILE; SIZE: auto (from the
                                 cartridge header, the default), %1
                                 or %2; --verify reads every bank twice;
                                 then the verdict: the header checksum and the
                                 known-cartridge lists; --json: the report as one JSON object;
                                 refused when no cartridge answers unless --force
  read-save FILE [--size SIZE] [--force] [--json]
                                 copy the save memory (SRAM) into FILE; SIZE: auto (the
                                 default), %3
                                 or %4; refused when no cartridge answers unless --force
  write-save FILE|--latest-backup [--verify] [--force] [--yes] [--no-backup] [--json]
                                 write FILE into the save memory, asking first (refused with no
                                 cartridge,
                                 an EEPROM save, or a file larger than the header&apos;s save
                                 size unless --force, which writes what the save memory
                                 holds of it); --verify reads it back. The current
                                 save is first copied to $XDG_DATA_HOME/korvo/save-backups
                                 unless --no-backup; --latest-backup writes the newest copy
                                 kept of the inserted cartridge
  flash FILE|--latest-backup [--fast] [--verify] [--yes] [--erase=chip|changed] [--no-backup] [--json]
                                 erase a flash cartridge and write FILE into it (burn type
                                 STABLE unless --fast); --verify reads it back; asks before
                                 erasing; --erase=changed erases
                                 and programs only the banks that differ from FILE, the
                                 default --erase=chip erases the whole chip first. What the
                                 cartridge holds is first copied to
                                 $XDG_DATA_HOME/korvo/flash-backups unless --no-backup;
                                 --latest-backup writes the newest copy kept of the
                                 inserted cartridge back
  update-firmware [--yes] [--json]
                                 bring the device&apos;s firmware up to the release this program
                                 carries (ZIV_ADI02_ZU301); shows the device and asks first;
                                 cannot be interrupted once it has begun to change the device.
                                 Exit 0 when updated or when no update is needed
  identify FILE... [--json]      the verdict, size, CRC32 and SHA-1 of ROM files on disk (no
                                 device needed)

flash, write-save and update-firmware ask on a terminal before they change anything; with
no terminal on standard input they need --yes, and are refused (exit 2) without it.
  backups [--json]               every copy the program kept before writing over a cartridge
                                 (saves, flash content), newest first (no device needed)

Sizes: b or bit means bits (4Mb, 256Kbit), B or no letter bytes (512KB, 4M); K and M
are capitals.

Options:
  --device DIR   use the device volume mounted at DIR (as KORVO_DEVICE=DIR does)
  --quiet        no progress and no notes; results, warnings and errors still
  --verbose      also the device&apos;s identity (&quot;FW:&quot; line) on standard error
  --database FILE  one more known-cartridge list (logiqx DAT or software-list XML;
                 repeatable); every *.dat and *.xml in $XDG_DATA_HOME/korvo/databases
                 is read too
  --json         (after a command) one JSON object on standard output, however the
                 command ends: result (succeeded, doubtful, failed, cancelled, declined,
                 refused, no_device, ...), error, and what was left behind
  --help         this text; after a command, that command&apos;s usage
  --version      the program&apos;s name and version

Results go to standard output (reports, the dump&apos;s report, the data of -; the dump&apos;s
report goes to standard error when the ROM itself goes to standard output); progress and
notes go to standard error as they are, warnings and errors there after &quot;korvo-cli: &quot;.
Ctrl-C stops a transfer after its current bank (a flash chip&apos;s erase is never cut short:
Ctrl-C during it stops the write after the first bank, or with --erase=changed when the
sector&apos;s erase has ended).
Exit status: 0 success, 1 the operation failed or a question was answered no, 2 usage
error, 3 complete but doubtful (a dump that does not look right: see its verdict line),
130 interrupted. When no device is found, the last lines say what was seen instead:
no removable volume, each volume and why it is not the device, a folder that does not
exist, or the device in its bootloader (update-firmware finishes its last update).</translation>
        </message>
        <message numerus="yes">
            <source>%1 (%n bytes) is written into the cartridge&apos;s save memory (%2, %3), over what it holds now.</source>
            <translation>
                <numerusform>%1 (%n byte) is written into the cartridge&apos;s save memory (%2, %3), over what it holds now.</numerusform>
                <numerusform>%1 (%n bytes) is written into the cartridge&apos;s save memory (%2, %3), over what it holds now.</numerusform>
            </translation>
        </message>
        <message>
            <source>%1 - cannot take --json: both would go to standard output</source>
            <translation>%1 - cannot take --json: both would go to standard output</translation>
        </message>
        <message>
            <source>  Size: %1</source>
            <translation>  Size: %1</translation>
        </message>
        <message>
            <source>  CRC32: %1</source>
            <translation>  CRC32: %1</translation>
        </message>
        <message>
            <source>  SHA-1: %1</source>
            <translation>  SHA-1: %1</translation>
        </message>
        <message>
            <source>Global options (before or after the command): --device DIR, --quiet (no progress or notes; results,
warnings and errors still), --verbose, --database FILE. --json: one JSON object on standard output,
however the command ends (keys in korvo-cli(1)); usage errors still go to standard error (exit 2).</source>
            <translation>Global options (before or after the command): --device DIR, --quiet (no progress or notes; results,
warnings and errors still), --verbose, --database FILE. --json: one JSON object on standard output,
however the command ends (keys in korvo-cli(1)); usage errors still go to standard error (exit 2).</translation>
        </message>
        <message>
            <source>Usage: korvo-cli devices [--json]

Lists every volume examined, in order: root, label, whether it is removable, its
identity record, and whether the cartridge link and the system link would take it,
and why not. Exit 0 when a volume is a device, 1 otherwise.</source>
            <translation>Usage: korvo-cli devices [--json]

Lists every volume examined, in order: root, label, whether it is removable, its
identity record, and whether the cartridge link and the system link would take it,
and why not. Exit 0 when a volume is a device, 1 otherwise.</translation>
        </message>
        <message>
            <source>Usage: korvo-cli info [--json]

Prints the cartridge information report on standard output: ROM size, save type and
size, the flash chip of a rewritable cartridge (a blank flash cartridge is one too).
--json adds the header&apos;s fields and its checksum checked against the ROM.
Exit 0 with a readable header or a blank flash cartridge, 1 otherwise.</source>
            <translation>Usage: korvo-cli info [--json]

Prints the cartridge information report on standard output: ROM size, save type and
size, the flash chip of a rewritable cartridge (a blank flash cartridge is one too).
--json adds the header&apos;s fields and its checksum checked against the ROM.
Exit 0 with a readable header or a blank flash cartridge, 1 otherwise.</translation>
        </message>
        <message>
            <source>Usage: korvo-cli dump-rom FILE|- [--size SIZE] [--verify] [--force] [--json]

Copies the cartridge ROM into FILE (- : standard output, not a terminal). SIZE: auto
(from the cartridge header, the default), %1
or %2. --verify reads every bank twice. --force reads even when no
cartridge answers. The report (header checksum, CRC32, SHA-1, verdict) goes to standard
output, or to standard error when the ROM does. Exit 0 good, 3 complete but doubtful,
1 failed; an incomplete file is kept as FILE.XXXXXX.part.</source>
            <translation>Usage: korvo-cli dump-rom FILE|- [--size SIZE] [--verify] [--force] [--json]

Copies the cartridge ROM into FILE (- : standard output, not a terminal). SIZE: auto
(from the cartridge header, the default), %1
or %2. --verify reads every bank twice. --force reads even when no
cartridge answers. The report (header checksum, CRC32, SHA-1, verdict) goes to standard
output, or to standard error when the ROM does. Exit 0 good, 3 complete but doubtful,
1 failed; an incomplete file is kept as FILE.XXXXXX.part.</translation>
        </message>
        <message>
            <source>Usage: korvo-cli read-save FILE|- [--size SIZE] [--force] [--json]

Copies the save memory (SRAM) into FILE (- : standard output, not a terminal). SIZE:
auto (from the cartridge header, the default), %1
or %2. --force reads even when no cartridge answers.</source>
            <translation>Usage: korvo-cli read-save FILE|- [--size SIZE] [--force] [--json]

Copies the save memory (SRAM) into FILE (- : standard output, not a terminal). SIZE:
auto (from the cartridge header, the default), %1
or %2. --force reads even when no cartridge answers.</translation>
        </message>
        <message>
            <source>Usage: korvo-cli write-save FILE|--latest-backup [--verify] [--force] [--yes] [--no-backup] [--json]

Writes FILE into the cartridge&apos;s save memory, over what it holds. Asks first on a
terminal; with no terminal on standard input it needs --yes (refused, exit 2, without).
The current save is first copied to $XDG_DATA_HOME/korvo/save-backups unless
--no-backup; --latest-backup writes the newest copy kept of the inserted cartridge.
--force writes as much of a file larger than the header&apos;s save size as fits.
--verify reads it back.</source>
            <translation>Usage: korvo-cli write-save FILE|--latest-backup [--verify] [--force] [--yes] [--no-backup] [--json]

Writes FILE into the cartridge&apos;s save memory, over what it holds. Asks first on a
terminal; with no terminal on standard input it needs --yes (refused, exit 2, without).
The current save is first copied to $XDG_DATA_HOME/korvo/save-backups unless
--no-backup; --latest-backup writes the newest copy kept of the inserted cartridge.
--force writes as much of a file larger than the header&apos;s save size as fits.
--verify reads it back.</translation>
        </message>
        <message>
            <source>Usage: korvo-cli flash FILE|--latest-backup [--fast] [--verify] [--yes] [--erase=chip|changed]
                          [--no-backup] [--json]

Erases a flash cartridge and writes FILE into it (burn type STABLE unless --fast).
Asks first on a terminal; with no terminal on standard input it needs --yes (refused,
exit 2, without). --erase=changed erases and programs only the banks that differ from
FILE; the default --erase=chip erases the whole chip. What the cartridge holds is first
copied to $XDG_DATA_HOME/korvo/flash-backups unless --no-backup. --verify reads it back.</source>
            <translation>Usage: korvo-cli flash FILE|--latest-backup [--fast] [--verify] [--yes] [--erase=chip|changed]
                          [--no-backup] [--json]

Erases a flash cartridge and writes FILE into it (burn type STABLE unless --fast).
Asks first on a terminal; with no terminal on standard input it needs --yes (refused,
exit 2, without). --erase=changed erases and programs only the banks that differ from
FILE; the default --erase=chip erases the whole chip. What the cartridge holds is first
copied to $XDG_DATA_HOME/korvo/flash-backups unless --no-backup. --verify reads it back.</translation>
        </message>
        <message>
            <source>Usage: korvo-cli update-firmware [--yes] [--json]

Brings the device&apos;s firmware up to the release this program carries (%1). Shows the
device and asks first on a terminal; with no terminal on standard input it needs --yes
(refused, exit 2, without). It cannot be interrupted once it has begun to change the
device. Exit 0 when updated or when no update is needed.</source>
            <translation>Usage: korvo-cli update-firmware [--yes] [--json]

Brings the device&apos;s firmware up to the release this program carries (%1). Shows the
device and asks first on a terminal; with no terminal on standard input it needs --yes
(refused, exit 2, without). It cannot be interrupted once it has begun to change the
device. Exit 0 when updated or when no update is needed.</translation>
        </message>
        <message>
            <source>Usage: korvo-cli identify FILE... [--json]

For each ROM file on disk (no device needed): its verdict, size, CRC32 and SHA-1, from
the header checksum and the known-cartridge lists. Exit 0 when every file is good,
3 when one is doubtful, 1 when one cannot be read.</source>
            <translation>Usage: korvo-cli identify FILE... [--json]

For each ROM file on disk (no device needed): its verdict, size, CRC32 and SHA-1, from
the header checksum and the known-cartridge lists. Exit 0 when every file is good,
3 when one is doubtful, 1 when one cannot be read.</translation>
        </message>
        <message>
            <source>Usage: korvo-cli backups [--json]

Lists every copy the program kept before writing over a cartridge (saves, flash
content), newest first, with its cartridge, size, SHA-1 and path. No device needed.</source>
            <translation>Usage: korvo-cli backups [--json]

Lists every copy the program kept before writing over a cartridge (saves, flash
content), newest first, with its cartridge, size, SHA-1 and path. No device needed.</translation>
        </message>
    </context>
    <context>
        <name>FileChooser</name>
        <message>
            <source>%1 already exists.
Do you want to replace it?</source>
            <translation>%1 already exists.
Do you want to replace it?</translation>
        </message>
    </context>
    <context>
        <name>SettingWSC</name>
        <message>
            <source>Settings</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>ROM SIZE:</source>
            <translation>ROM SIZE:</translation>
        </message>
        <message>
            <source>RAM TYPE:</source>
            <translation>RAM TYPE:</translation>
        </message>
        <message>
            <source>RAM SIZE:</source>
            <translation>RAM SIZE:</translation>
        </message>
        <message>
            <source>BURN TYPE:</source>
            <translation>BURN TYPE:</translation>
        </message>
        <message>
            <source>Verify the data after writing</source>
            <translation>Verify the data after writing</translation>
        </message>
        <message>
            <source>NONE</source>
            <translation>NONE</translation>
        </message>
        <message>
            <source>ERASE:</source>
            <translation>ERASE:</translation>
        </message>
        <message>
            <source>WHOLE CHIP</source>
            <translation>WHOLE CHIP</translation>
        </message>
        <message>
            <source>ONLY CHANGES</source>
            <translation>ONLY CHANGES</translation>
        </message>
        <message>
            <source>How FLASH makes room for the file: erase the whole chip and write every bank, or read the cartridge first and erase and write only the banks that differ from the file.</source>
            <translation>How FLASH makes room for the file: erase the whole chip and write every bank, or read the cartridge first and erase and write only the banks that differ from the file.</translation>
        </message>
    </context>
    <context>
        <name>Startup</name>
        <message>
            <source>Usage: korvo [--help | --version]

The window of Korvo Driver: dumps a WonderSwan cartridge&apos;s ROM, backs up and restores its
save memory, shows what the inserted cartridge is, writes ROM images to flash cartridges
and updates the device&apos;s firmware, through the Korvo USB device.

Options:
  --help      this text
  --version   the program&apos;s name and version
Qt&apos;s own options (such as -platform or -style) are Qt&apos;s; other arguments are ignored.

Environment:
  KORVO_DEVICE=DIR   use the device volume mounted at DIR
  KORVO_LANG=LANG    the window&apos;s language: en, chs (Chinese), jpn (Japanese) or source
                     (the texts untranslated); otherwise LC_ALL, LC_MESSAGES or LANG decide

The same operations from a terminal: korvo-cli --help. The manual: man korvo.</source>
            <translation>Usage: korvo [--help | --version]

The window of Korvo Driver: dumps a WonderSwan cartridge&apos;s ROM, backs up and restores its
save memory, shows what the inserted cartridge is, writes ROM images to flash cartridges
and updates the device&apos;s firmware, through the Korvo USB device.

Options:
  --help      this text
  --version   the program&apos;s name and version
Qt&apos;s own options (such as -platform or -style) are Qt&apos;s; other arguments are ignored.

Environment:
  KORVO_DEVICE=DIR   use the device volume mounted at DIR
  KORVO_LANG=LANG    the window&apos;s language: en, chs (Chinese), jpn (Japanese) or source
                     (the texts untranslated); otherwise LC_ALL, LC_MESSAGES or LANG decide

The same operations from a terminal: korvo-cli --help. The manual: man korvo.</translation>
        </message>
        <message>
            <source>korvo: KORVO_LANG is none of en, chs, jpn and source; the locale decides.</source>
            <translation>korvo: KORVO_LANG is none of en, chs, jpn or source; the locale decides.</translation>
        </message>
        <message>
            <source>KORVO_DEVICE (&quot;%1&quot;) is not valid UTF-8: as text it would name another folder. Rename the folder, or start korvo without it.</source>
            <translation>KORVO_DEVICE (&quot;%1&quot;) is not valid UTF-8: as text it would name another folder. Rename the folder, or start korvo without it.</translation>
        </message>
    </context>
    <context>
        <name>TabAbout</name>
        <message>
            <source>Korvo Cartridge Driver/Dumper</source>
            <translation>Korvo Cartridge Driver/Dumper</translation>
        </message>
        <message>
            <source>Wonderswan Cartridge Dumper</source>
            <translation>WonderSwan Cartridge Dumper</translation>
        </message>
        <message>
            <source>This program and device, called set, enables to:
- make game backups from owned cartridges and play them on PC,
- transfer game saves between cartridge and PC,
- test written by yourself games directly on console 
  (rewritable cartridge required).
</source>
            <translation>This program and the device, together called the set, let you:
- make backups of games from cartridges you own and play them on a PC,
- transfer game saves between a cartridge and a PC,
- test games you have written yourself directly on the console
  (a rewritable cartridge is required).
</translation>
        </message>
        <message>
            <source>This program</source>
            <translation>This program</translation>
        </message>
        <message>
            <source>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later). This program comes with no warranty.</source>
            <translation>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later). This program comes with no warranty.</translation>
        </message>
        <message>
            <source>No device seen yet: press Info to look for it.</source>
            <translation>No device seen yet: press Info to look for it.</translation>
        </message>
        <message>
            <source>Version %1, built %2</source>
            <translation>Version %1, built %2</translation>
        </message>
        <message>
            <source>Device last seen: %1, running %2</source>
            <translation>Device last seen: %1, running %2</translation>
        </message>
        <message>
            <source>README: %1</source>
            <translation>README: %1</translation>
        </message>
        <message>
            <source>Manual pages: %1</source>
            <translation>Manual pages: %1</translation>
        </message>
        <message>
            <source>Before it writes over a cartridge, the program keeps a copy of what was there, and never deletes it: saves in %1, flash cartridge content in %2.</source>
            <translation>Before it writes over a cartridge, the program keeps a copy of what was there, and never deletes it: saves in %1, flash cartridge content in %2.</translation>
        </message>
        <message>
            <source>Open the saves&apos; copies</source>
            <translation>Open the saves&apos; copies</translation>
        </message>
        <message>
            <source>Open the flash cartridges&apos; copies</source>
            <translation>Open the flash cartridges&apos; copies</translation>
        </message>
        <message>
            <source>There is no folder for the copies the program keeps before it writes over a cartridge: neither %1 nor HOME names one (an absolute path). Write RAM and FLASH refuse to run until one is set.</source>
            <translation>There is no folder for the copies the program keeps before it writes over a cartridge: neither %1 nor HOME names one (an absolute path). Write RAM and FLASH refuse to run until one is set.</translation>
        </message>
    </context>
    <context>
        <name>TabDialog</name>
        <message>
            <source>ZIR</source>
            <translation>ZIR</translation>
        </message>
        <message>
            <source>About</source>
            <translation>About</translation>
        </message>
        <message>
            <source>Korvo Driver 1.0 build - </source>
            <translation>Korvo Driver 1.0 build - </translation>
        </message>
        <message>
            <source>The firmware update is running; the window can be closed when it has finished.</source>
            <translation>The firmware update is running; the window can be closed when it has finished.</translation>
        </message>
        <message>
            <source>The device is rewriting its own firmware. Stopping it now could leave it without a working program, so the window stays open until the update has finished.</source>
            <translation>The device is rewriting its own firmware. Stopping it now could leave it without a working program, so the window stays open until the update has finished.</translation>
        </message>
        <message>
            <source>The update usually takes under a minute; keep the device plugged in.</source>
            <translation>The update usually takes under a minute; keep the device plugged in.</translation>
        </message>
        <message>
            <source>About %1 left; keep the device plugged in.</source>
            <translation>About %1 left; keep the device plugged in.</translation>
        </message>
        <message>
            <source>Firmware update running</source>
            <translation>Firmware update running</translation>
        </message>
        <message>
            <source>Operation running</source>
            <translation>Operation running</translation>
        </message>
        <message>
            <source>Stop it and close the window?</source>
            <translation>Stop it and close the window?</translation>
        </message>
    </context>
    <context>
        <name>TabWSC</name>
        <message>
            <source>Cancel</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Info</source>
            <translation>Info</translation>
        </message>
        <message>
            <source>Dump</source>
            <translation>Dump</translation>
        </message>
        <message>
            <source>Read RAM</source>
            <translation>Read RAM</translation>
        </message>
        <message>
            <source>FLASH</source>
            <translation>FLASH</translation>
        </message>
        <message>
            <source>Write RAM</source>
            <translation>Write RAM</translation>
        </message>
        <message>
            <source>Update</source>
            <translation>Update</translation>
        </message>
        <message>
            <source>Show cartridge information!</source>
            <translation>Show the cartridge information!</translation>
        </message>
        <message>
            <source>Dump ROM from cartridge!</source>
            <translation>Dump the ROM from the cartridge!</translation>
        </message>
        <message>
            <source>Read SRAM from cartridge!</source>
            <translation>Read the SRAM from the cartridge!</translation>
        </message>
        <message>
            <source>Flash ROM to a writeable cartridge!</source>
            <translation>Flash a ROM to a writable cartridge!</translation>
        </message>
        <message>
            <source>Write SRAM to cartridge!</source>
            <translation>Write the SRAM to the cartridge!</translation>
        </message>
        <message>
            <source>Update Firmwaree!</source>
            <translation>Update the firmware!</translation>
        </message>
        <message>
            <source>Korvo Driver Series for WS/ZIR 1.0 started.</source>
            <translation>Korvo Driver Series for WS/ZIR 1.0 started.</translation>
        </message>
        <message>
            <source>Device: ZIR at %1, firmware %2</source>
            <translation>Device: ZIR at %1, firmware %2</translation>
        </message>
        <message>
            <source>The flash chip is being erased, which cannot be stopped half-way. The write stops after the first bank has been programmed.</source>
            <translation>The flash chip is being erased, which cannot be stopped half-way. The write stops after the first bank has been programmed.</translation>
        </message>
        <message>
            <source>Stopping the operation; the window closes when it has ended.</source>
            <translation>Stopping the operation; the window closes when it has ended.</translation>
        </message>
        <message>
            <source>The file %1 (%2 bytes) is larger than the save memory that the cartridge header names (%3 bytes). Write its first %3 bytes anyway? The rest of the file is left out.</source>
            <translation>The file %1 (%2 bytes) is larger than the save memory that the cartridge header names (%3 bytes). Write its first %3 bytes anyway? The rest of the file is left out.</translation>
        </message>
        <message>
            <source>The save file is larger than the cartridge</source>
            <translation>The save file is larger than the cartridge</translation>
        </message>
        <message>
            <source>Writing save to cartridge from file:</source>
            <translation>Writing save to cartridge from file:</translation>
        </message>
        <message>
            <source>Read ROM to...</source>
            <translation>Read ROM to...</translation>
        </message>
        <message>
            <source>WonderSwan Color ROM (*.wsc)</source>
            <translation>WonderSwan Color ROM (*.wsc)</translation>
        </message>
        <message>
            <source>WonderSwan ROM (*.ws)</source>
            <translation>WonderSwan ROM (*.ws)</translation>
        </message>
        <message>
            <source>All files (*)</source>
            <translation>All files (*)</translation>
        </message>
        <message>
            <source>Reading data from ROM to file:</source>
            <translation>Reading data from ROM to file:</translation>
        </message>
        <message>
            <source>Read SRAM to...</source>
            <translation>Read SRAM to...</translation>
        </message>
        <message>
            <source>WS/ZIR Save (*.sav)</source>
            <translation>WS/ZIR Save (*.sav)</translation>
        </message>
        <message>
            <source>Reading save to file:</source>
            <translation>Reading save to file:</translation>
        </message>
        <message>
            <source>Get ROM File.</source>
            <translation>Choose a ROM file</translation>
        </message>
        <message>
            <source>WS/ZIR ROM Files (*.ws *.wsc)</source>
            <translation>WS/ZIR ROM Files (*.ws *.wsc)</translation>
        </message>
        <message>
            <source>Writing rom to cartridge from file:</source>
            <translation>Writing ROM to cartridge from file:</translation>
        </message>
        <message>
            <source>Get Save File.</source>
            <translation>Choose a save file</translation>
        </message>
        <message>
            <source>WS/ZIR Save Files (*.sav)</source>
            <translation>WS/ZIR Save Files (*.sav)</translation>
        </message>
        <message>
            <source>&gt;Operation failure.</source>
            <translation>&gt;Operation failed.</translation>
        </message>
        <message>
            <source>&gt;Dump complete, but it does not look right; the file is kept.</source>
            <translation>&gt;Dump complete, but it does not look right; the file is kept.</translation>
        </message>
        <message>
            <source>&gt;Success!</source>
            <translation>&gt;Success!</translation>
        </message>
        <message>
            <source>The dump in %1 is complete, but it does not look right:</source>
            <translation>The dump in %1 is complete, but it does not look right:</translation>
        </message>
        <message>
            <source>The dump does not look right</source>
            <translation>The dump does not look right</translation>
        </message>
        <message>
            <source>The file is 2 GB or larger and cannot be written to the cartridge: </source>
            <translation>The file is 2 GB or larger and cannot be written to the cartridge: </translation>
        </message>
        <message>
            <source>%1, ids %2/%3, %4</source>
            <translation>%1, ids %2/%3, %4</translation>
        </message>
        <message>
            <source>a chip this program does not know, ids %1/%2, size unknown</source>
            <translation>a chip this program does not know, ids %1/%2, size unknown</translation>
        </message>
        <message>
            <source>Erase the flash cartridge?</source>
            <translation>Erase the flash cartridge?</translation>
        </message>
        <message>
            <source>The cartridge&apos;s flash chip: %1.

It is erased first: everything on the cartridge is lost. Then %2 (%3 bytes) is written into it.

Erase the cartridge and write the file?</source>
            <translation>The cartridge&apos;s flash chip: %1.

It is erased first: everything on the cartridge is lost. Then %2 (%3 bytes) is written into it.

Erase the cartridge and write the file?</translation>
        </message>
        <message>
            <source>Nothing was erased or written: the cartridge is unchanged.</source>
            <translation>Nothing was erased or written: the cartridge is unchanged.</translation>
        </message>
        <message>
            <source>The device at %1 runs its bootloader (%2): an earlier update did not finish. Firmware %3 is written into it and checked, and the device restarts into it.</source>
            <translation>The device at %1 runs its bootloader (%2): an earlier update did not finish. Firmware %3 is written into it and checked, and the device restarts into it.</translation>
        </message>
        <message>
            <source>The device at %1 runs firmware %2. It is updated to %3: the device restarts into its bootloader, its firmware is rewritten and checked, and it restarts into the new firmware.</source>
            <translation>The device at %1 runs firmware %2. It is updated to %3: the device restarts into its bootloader, its firmware is rewritten and checked, and it restarts into the new firmware.</translation>
        </message>
        <message>
            <source>Update the device&apos;s firmware?</source>
            <translation>Update the device&apos;s firmware?</translation>
        </message>
        <message>
            <source>Update the firmware now?</source>
            <translation>Update the firmware now?</translation>
        </message>
        <message>
            <source>The firmware was not updated: the device is unchanged.</source>
            <translation>The firmware was not updated: the device is unchanged.</translation>
        </message>
        <message>
            <source>No copy of the current save is made.</source>
            <translation>No copy of the current save is made.</translation>
        </message>
        <message>
            <source>A copy of the current save is made first, in:
%1</source>
            <translation>A copy of the current save is made first, in:
%1</translation>
        </message>
        <message>
            <source>Write the save file now?</source>
            <translation>Write the save file now?</translation>
        </message>
        <message>
            <source>Write over the cartridge&apos;s save?</source>
            <translation>Write over the cartridge&apos;s save?</translation>
        </message>
        <message>
            <source>Nothing was written: the cartridge&apos;s save is unchanged.</source>
            <translation>Nothing was written: the cartridge&apos;s save is unchanged.</translation>
        </message>
        <message>
            <source>No cartridge answers</source>
            <translation>No cartridge answers</translation>
        </message>
        <message>
            <source>No cartridge answers: the header reads as an empty slot. A blank or erased flash cartridge reads the same way.

Read it anyway into %1?</source>
            <translation>No cartridge answers: the header reads as an empty slot. A blank or erased flash cartridge reads the same way.

Read it anyway into %1?</translation>
        </message>
        <message>
            <source>A sector of the flash chip is being erased, which cannot be stopped half-way. The write stops when that erase has ended.</source>
            <translation>A sector of the flash chip is being erased, which cannot be stopped half-way. The write stops when that erase has ended.</translation>
        </message>
        <message>
            <source>Dump %1 (the header&apos;s)</source>
            <translation>Dump %1 (the header&apos;s)</translation>
        </message>
        <message>
            <source>Dump %1 (the panel&apos;s)</source>
            <translation>Dump %1 (the panel&apos;s)</translation>
        </message>
        <message>
            <source>The cartridge header gives a ROM size of %1, but the settings panel is set to %2. Which size should be dumped?</source>
            <translation>The cartridge header gives a ROM size of %1, but the settings panel is set to %2. Which size should be dumped?</translation>
        </message>
        <message>
            <source>ROM size</source>
            <translation>ROM size</translation>
        </message>
        <message>
            <source>The cartridge&apos;s flash chip: %1.

It is read first; the banks that differ from %2 (%3 bytes) are erased, sector by sector, and written. A sector erase also clears what shares its sector, even outside the file&apos;s banks.

Erase and write the banks that differ?</source>
            <translation>The cartridge&apos;s flash chip: %1.

It is read first; the banks that differ from %2 (%3 bytes) are erased, sector by sector, and written. A sector erase also clears what shares its sector, even outside the file&apos;s banks.

Erase and write the banks that differ?</translation>
        </message>
        <message>
            <source>The name %1 holds a character that stands for bytes that are not valid UTF-8, so it may name another file. Nothing was done; rename the file or its folder and choose it again.</source>
            <translation>The name %1 holds a character that stands for bytes that are not valid UTF-8, so it may name another file. Nothing was done; rename the file or its folder and choose it again.</translation>
        </message>
        <message>
            <source>The cartridge&apos;s current content is kept in %1 first (unless it is blank).</source>
            <translation>The cartridge&apos;s current content is kept in %1 first (unless it is blank).</translation>
        </message>
        <message>
            <source>Looking for the device...</source>
            <translation>Looking for the device...</translation>
        </message>
        <message>
            <source>Waiting for the device...</source>
            <translation>Waiting for the device...</translation>
        </message>
        <message>
            <source>The operation was stopped</source>
            <translation>The operation was stopped</translation>
        </message>
        <message>
            <source>The operation has ended</source>
            <translation>The operation has ended</translation>
        </message>
        <message>
            <source>%1, %2</source>
            <translation>%1, %2</translation>
        </message>
        <message>
            <source>Dumped %1 in %2</source>
            <translation>Dumped %1 in %2</translation>
        </message>
        <message>
            <source>Read %1 of save memory in %2</source>
            <translation>Read %1 of save memory in %2</translation>
        </message>
        <message>
            <source>Wrote %1 of save memory in %2</source>
            <translation>Wrote %1 of save memory in %2</translation>
        </message>
        <message>
            <source>The cartridge already held the file; nothing written (%1)</source>
            <translation>The cartridge already held the file; nothing written (%1)</translation>
        </message>
        <message>
            <source>Flashed %1 in %2</source>
            <translation>Flashed %1 in %2</translation>
        </message>
        <message>
            <source>The firmware is up to date (%1)</source>
            <translation>The firmware is up to date (%1)</translation>
        </message>
        <message>
            <source>Firmware updated to %1 in %2</source>
            <translation>Firmware updated to %1 in %2</translation>
        </message>
        <message>
            <source>%1; it does not look right</source>
            <translation>%1; it does not look right</translation>
        </message>
        <message>
            <source>Failed after %1</source>
            <translation>Failed after %1</translation>
        </message>
        <message>
            <source>Stopped after %1</source>
            <translation>Stopped after %1</translation>
        </message>
        <message>
            <source>The file %1 is complete.</source>
            <translation>The file %1 is complete.</translation>
        </message>
        <message>
            <source>%1 holds what was read before the stop and is incomplete; %2 is unchanged.</source>
            <translation>%1 holds what was read before the stop and is incomplete; %2 is unchanged.</translation>
        </message>
        <message>
            <source>Nothing was read; no file was written.</source>
            <translation>Nothing was read; no file was written.</translation>
        </message>
        <message>
            <source>The cartridge is unchanged.</source>
            <translation>The cartridge is unchanged.</translation>
        </message>
        <message>
            <source>The flash chip is erased; nothing of %1 was written into it.</source>
            <translation>The flash chip is erased; nothing of %1 was written into it.</translation>
        </message>
        <message>
            <source>The flash cartridge holds %1.</source>
            <translation>The flash cartridge holds %1.</translation>
        </message>
        <message>
            <source>The flash cartridge holds %1; it was not checked to the end.</source>
            <translation>The flash cartridge holds %1; it was not checked to the end.</translation>
        </message>
        <message>
            <source>The save it held before is kept in %1.</source>
            <translation>The save it held before is kept in %1.</translation>
        </message>
        <message>
            <source>The cartridge&apos;s save is unchanged.</source>
            <translation>The cartridge&apos;s save is unchanged.</translation>
        </message>
        <message>
            <source>The save memory holds the file.</source>
            <translation>The save memory holds the file.</translation>
        </message>
        <message>
            <source>The save memory holds the file; it was not checked to the end.</source>
            <translation>The save memory holds the file; it was not checked to the end.</translation>
        </message>
        <message>
            <source>The device&apos;s firmware is unchanged.</source>
            <translation>The device&apos;s firmware is unchanged.</translation>
        </message>
        <message>
            <source>Nothing was written, but the device starts its bootloader at its next power-up; run the update again.</source>
            <translation>Nothing was written, but the device starts its bootloader at its next power-up; run the update again.</translation>
        </message>
        <message>
            <source>The device waits in its bootloader; run the update again to finish it.</source>
            <translation>The device waits in its bootloader; run the update again to finish it.</translation>
        </message>
        <message>
            <source>The new firmware is written; the device was not seen running it.</source>
            <translation>The new firmware is written; the device was not seen running it.</translation>
        </message>
        <message>
            <source>The device runs firmware %1.</source>
            <translation>The device runs firmware %1.</translation>
        </message>
        <message>
            <source>Info is reading the cartridge; it ends in a moment, and nothing on the cartridge changes.</source>
            <translation>Info is reading the cartridge; it ends in a moment, and nothing on the cartridge changes.</translation>
        </message>
        <message>
            <source>The read stops after its current bank; what was read into %1 is kept as an incomplete file.</source>
            <translation>The read stops after its current bank; what was read into %1 is kept as an incomplete file.</translation>
        </message>
        <message>
            <source>The cartridge already holds the whole image; only the check is cut short.</source>
            <translation>The cartridge already holds the whole image; only the check is cut short.</translation>
        </message>
        <message>
            <source>The cartridge will hold only part of the image %1: what was erased is lost, and it must be written again.</source>
            <translation>The cartridge will hold only part of the image %1: what was erased is lost, and it must be written again.</translation>
        </message>
        <message>
            <source>The chip&apos;s erase cannot be stopped half-way: the write stops once it has ended.</source>
            <translation>The chip&apos;s erase cannot be stopped half-way: the write stops once it has ended.</translation>
        </message>
        <message>
            <source>Nothing on the cartridge has been erased yet: it stays as it is.</source>
            <translation>Nothing on the cartridge has been erased yet: it stays as it is.</translation>
        </message>
        <message>
            <source>The save is written; only the check is cut short.</source>
            <translation>The save is written; only the check is cut short.</translation>
        </message>
        <message>
            <source>The save will be partly written, and no copy of what it held was made.</source>
            <translation>The save will be partly written, and no copy of what it held was made.</translation>
        </message>
        <message>
            <source>The save will be partly written; the copy of what it held is at %1.</source>
            <translation>The save will be partly written; the copy of what it held is at %1.</translation>
        </message>
        <message>
            <source>Nothing has been written to the save memory yet: it stays as it is.</source>
            <translation>Nothing has been written to the save memory yet: it stays as it is.</translation>
        </message>
        <message>
            <source>(firmware %1 is available: press Update)</source>
            <translation>(firmware %1 is available: press Update)</translation>
        </message>
        <message>
            <source>Name the device&apos;s folder with KORVO_DEVICE.</source>
            <translation>Name the device&apos;s folder with KORVO_DEVICE.</translation>
        </message>
        <message>
            <source>Plug the device in at %1 (named by KORVO_DEVICE).</source>
            <translation>Plug the device in at %1 (named by KORVO_DEVICE).</translation>
        </message>
        <message>
            <source>Plug it in, or set KORVO_DEVICE to its folder; `korvo-cli devices` tells more.</source>
            <translation>Plug it in, or set KORVO_DEVICE to its folder; `korvo-cli devices` tells more.</translation>
        </message>
        <message>
            <source>&gt;Read complete, but no cartridge answered; the file is kept.</source>
            <translation>&gt;Read complete, but no cartridge answered; the file is kept.</translation>
        </message>
        <message numerus="yes">
            <source>The flash cartridge holds only part of %1: %n of its %2 banks were written. Write it again.</source>
            <translation>
                <numerusform>The flash cartridge holds only part of %1: %n of its %2 banks was written. Write it again.</numerusform>
                <numerusform>The flash cartridge holds only part of %1: %n of its %2 banks were written. Write it again.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>The save memory is only partly written: %n of %1 banks hold the file.</source>
            <translation>
                <numerusform>The save memory is only partly written: %n of %1 banks holds the file.</numerusform>
                <numerusform>The save memory is only partly written: %n of %1 banks hold the file.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>Keep the device plugged in until this window says the update has finished: unplugged half-way, the device may be left without a working program. It takes about %n seconds.</source>
            <translation>
                <numerusform>Keep the device plugged in until this window says the update has finished: unplugged half-way, the device may be left without a working program. It takes about %n second.</numerusform>
                <numerusform>Keep the device plugged in until this window says the update has finished: unplugged half-way, the device may be left without a working program. It takes about %n seconds.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%1 (%n bytes) is written into the cartridge&apos;s save memory (%2, %3). What the save memory holds now is overwritten.</source>
            <translation>
                <numerusform>%1 (%n byte) is written into the cartridge&apos;s save memory (%2, %3). What the save memory holds now is overwritten.</numerusform>
                <numerusform>%1 (%n bytes) is written into the cartridge&apos;s save memory (%2, %3). What the save memory holds now is overwritten.</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>TransferRate</name>
        <message>
            <source>%1 left</source>
            <translation>%1 left</translation>
        </message>
        <message>
            <source>erasing %1 of about %2</source>
            <translation>erasing %1 of about %2</translation>
        </message>
        <message>
            <source>erasing %1 (time limit %2)</source>
            <translation>erasing %1 (time limit %2)</translation>
        </message>
    </context>
    <context>
        <name>Device</name>
        <message>
            <source>The device is in use by another program (process %1).</source>
            <translation>The device is in use by another program (process %1).</translation>
        </message>
        <message>
            <source>Can not lock the device: %1 (%2).</source>
            <translation>Cannot lock the device: %1 (%2).</translation>
        </message>
        <message>
            <source>Can not found ZIR Driver.</source>
            <translation>Cannot find the ZIR device.</translation>
        </message>
        <message>
            <source>Initialize device error.</source>
            <translation>Device initialization error.</translation>
        </message>
        <message>
            <source>Device removed.</source>
            <translation>Device removed.</translation>
        </message>
        <message>
            <source>Warning: the known-cartridge list %1 is skipped: %2.</source>
            <translation>Warning: the known-cartridge list %1 is skipped: %2.</translation>
        </message>
        <message>
            <source>the file is empty</source>
            <translation>the file is empty</translation>
        </message>
        <message>
            <source>neither a logiqx DAT nor a software list (its first element is &lt;%1&gt;)</source>
            <translation>neither a logiqx DAT nor a software list (its first element is &lt;%1&gt;)</translation>
        </message>
        <message>
            <source>line %1: %2</source>
            <translation>line %1: %2</translation>
        </message>
        <message>
            <source>not removable</source>
            <translation>not removable</translation>
        </message>
        <message>
            <source>label &quot;%1&quot; does not begin with &quot;%2&quot;</source>
            <translation>label &quot;%1&quot; does not begin with &quot;%2&quot;</translation>
        </message>
        <message>
            <source>identity record unreadable</source>
            <translation>identity record unreadable</translation>
        </message>
        <message>
            <source>identity &quot;%1&quot; is the bootloader, not the cartridge firmware &quot;%2...&quot;</source>
            <translation>identity &quot;%1&quot; is the bootloader, not the cartridge firmware &quot;%2...&quot;</translation>
        </message>
        <message>
            <source>identity &quot;%1&quot; does not begin with &quot;%2&quot;</source>
            <translation>identity &quot;%1&quot; does not begin with &quot;%2&quot;</translation>
        </message>
        <message>
            <source>%1 could not be read: %2</source>
            <translation>%1 could not be read: %2</translation>
        </message>
        <message>
            <source>not read: the volume is not removable</source>
            <translation>not read: the volume is not removable</translation>
        </message>
        <message>
            <source>The folder %1 does not exist.</source>
            <translation>The folder %1 does not exist.</translation>
        </message>
        <message>
            <source>No removable volume is mounted.</source>
            <translation>No removable volume is mounted.</translation>
        </message>
        <message>
            <source>The device is in its bootloader, so its last firmware update did not finish: press Update (`korvo-cli update-firmware`) to finish it.</source>
            <translation>The device is in its bootloader, so its last firmware update did not finish: press Update (`korvo-cli update-firmware`) to finish it.</translation>
        </message>
        <message>
            <source>%1 (%2)</source>
            <translation>%1 (%2)</translation>
        </message>
        <message>
            <source>No volume holds the device: %1.</source>
            <translation>No volume holds the device: %1.</translation>
        </message>
        <message>
            <source>Warning: the known-cartridge list %1, line %2: the SHA-1 &quot;%3&quot; of %4 is not 40 hexadecimal digits; the entry counts as one without SHA-1.</source>
            <translation>Warning: the known-cartridge list %1, line %2: the SHA-1 &quot;%3&quot; of %4 is not 40 hexadecimal digits; the entry counts as one without SHA-1.</translation>
        </message>
        <message>
            <source>Warning: the known-cartridge list %1, line %2: an entry with an empty description is skipped.</source>
            <translation>Warning: the known-cartridge list %1, line %2: an entry with an empty description is skipped.</translation>
        </message>
        <message>
            <source>not a regular file (a folder)</source>
            <translation>not a regular file (a folder)</translation>
        </message>
        <message>
            <source>not a regular file (a FIFO)</source>
            <translation>not a regular file (a FIFO)</translation>
        </message>
        <message>
            <source>not a regular file (a character device)</source>
            <translation>not a regular file (a character device)</translation>
        </message>
        <message>
            <source>not a regular file (a block device)</source>
            <translation>not a regular file (a block device)</translation>
        </message>
        <message>
            <source>not a regular file (a socket)</source>
            <translation>not a regular file (a socket)</translation>
        </message>
        <message>
            <source>not a regular file</source>
            <translation>not a regular file</translation>
        </message>
        <message>
            <source>the list is too large</source>
            <translation>the list is too large</translation>
        </message>
    </context>
    <context>
        <name>RomDump</name>
        <message>
            <source>ROM size not supported: %1 bytes.</source>
            <translation>ROM size not supported: %1 bytes.</translation>
        </message>
        <message>
            <source>Start dumping,please wait</source>
            <translation>Starting the dump, please wait.</translation>
        </message>
        <message>
            <source>Dump finished, time : </source>
            <translation>Dump finished, time: </translation>
        </message>
        <message>
            <source>S</source>
            <translation>s</translation>
        </message>
        <message>
            <source>Header checksum %1 matches the sum of the dumped bytes %2.</source>
            <translation>Header checksum %1 matches the sum of the dumped bytes %2.</translation>
        </message>
        <message>
            <source>Header checksum %1 does not match the sum of the dumped bytes %2.</source>
            <translation>Header checksum %1 does not match the sum of the dumped bytes %2.</translation>
        </message>
        <message>
            <source>Warning: the header gives a ROM size of %1; this dump holds only the top %2 of it. The header checksum covers the whole ROM and is not checked.</source>
            <translation>Warning: the header gives a ROM size of %1; this dump holds only the top %2 of it. The header checksum covers the whole ROM and is not checked.</translation>
        </message>
        <message>
            <source>CRC32: %1</source>
            <translation>CRC32: %1</translation>
        </message>
        <message>
            <source>SHA-1: %1</source>
            <translation>SHA-1: %1</translation>
        </message>
        <message>
            <source>Every bank read twice and equal.</source>
            <translation>Every bank was read twice, and the two reads were equal.</translation>
        </message>
        <message>
            <source>Warning: the reads of bank %1 differed before two reads agreed; the cartridge&apos;s contacts may need cleaning.</source>
            <translation>Warning: the reads of bank %1 differed before two reads agreed; the cartridge&apos;s contacts may need cleaning.</translation>
        </message>
        <message>
            <source>every byte reads 0xFF (an empty slot or an erased flash cartridge)</source>
            <translation>every byte reads 0xFF (an empty slot or an erased flash cartridge)</translation>
        </message>
        <message>
            <source>the dump (%1) is smaller than the ROM size the header gives (%2)</source>
            <translation>the dump (%1) is smaller than the ROM size the header gives (%2)</translation>
        </message>
        <message>
            <source>the header checksum %1 does not match the sum of the dumped bytes %2, and the dump is no known good dump</source>
            <translation>the header checksum %1 does not match the sum of the dumped bytes %2, and the dump is not a known good dump</translation>
        </message>
        <message>
            <source>the reads of bank %1 differed before two reads agreed</source>
            <translation>the reads of bank %1 differed before two reads agreed</translation>
        </message>
        <message>
            <source>The dump does not look right: %1.</source>
            <translation>The dump does not look right: %1.</translation>
        </message>
        <message>
            <source>The dump matches the known cartridge %1.</source>
            <translation>The dump matches the known cartridge %1.</translation>
        </message>
        <message>
            <source>The dump matches the known cartridge %1 (%2).</source>
            <translation>The dump matches the known cartridge %1 (%2).</translation>
        </message>
        <message>
            <source>The header checksum matches; the cartridge is not in the known-cartridge lists (a prototype, a homebrew or an unlisted revision).</source>
            <translation>The header checksum matches; the cartridge is not in the known-cartridge lists (a prototype, a homebrew or an unlisted revision).</translation>
        </message>
        <message>
            <source>Nothing was dumped: no size was chosen.</source>
            <translation>Nothing was dumped: no size was chosen.</translation>
        </message>
        <message>
            <source>the file (%1 bytes) is larger than any cartridge (%2): it cannot be a cartridge&apos;s ROM</source>
            <translation>the file (%1 bytes) is larger than any cartridge (%2): it cannot be a cartridge&apos;s ROM</translation>
        </message>
        <message>
            <source>CRC32 and size match %1, an entry without SHA-1</source>
            <translation>CRC32 and size match %1, an entry without SHA-1</translation>
        </message>
        <message>
            <source>every byte is 0x00 (no ROM data)</source>
            <translation>every byte is 0x00 (no ROM data)</translation>
        </message>
        <message>
            <source>the dump (%1) is larger than the ROM size the header gives (%2): only its last %2 can be the ROM</source>
            <translation>the dump (%1) is larger than the ROM size the header gives (%2): only its last %2 can be the ROM</translation>
        </message>
        <message>
            <source>The dump does not look right: %1. %2.</source>
            <translation>The dump does not look right: %1. %2.</translation>
        </message>
        <message>
            <source>The header checksum matches; %1.</source>
            <translation>The header checksum matches; %1.</translation>
        </message>
        <message>
            <source>Can not select the ROM&apos;s bank %1 of %2 (file offset 0x%3): %4. The file %5 is incomplete.</source>
            <translation>Cannot select the ROM&apos;s bank %1 of %2 (file offset 0x%3): %4. The file %5 is incomplete.</translation>
        </message>
        <message>
            <source>Can not read the ROM&apos;s bank %1 of %2 (file offset 0x%3): %4. The file %5 is incomplete.</source>
            <translation>Cannot read the ROM&apos;s bank %1 of %2 (file offset 0x%3): %4. The file %5 is incomplete.</translation>
        </message>
        <message numerus="yes">
            <source>The ROM&apos;s bank %1 of %2 (file offset 0x%3) read differently every time, %n reads. Clean the cartridge&apos;s contacts and dump again. The file %4 is incomplete.</source>
            <translation>
                <numerusform>The ROM&apos;s bank %1 of %2 (file offset 0x%3) read differently every time, %n read. Clean the cartridge&apos;s contacts and dump again. The file %4 is incomplete.</numerusform>
                <numerusform>The ROM&apos;s bank %1 of %2 (file offset 0x%3) read differently every time, %n reads. Clean the cartridge&apos;s contacts and dump again. The file %4 is incomplete.</numerusform>
            </translation>
        </message>
        <message>
            <source>Plug the device back in and dump again.</source>
            <translation>Plug the device back in and dump again.</translation>
        </message>
        <message>
            <source>Clean the cartridge&apos;s contacts and dump again.</source>
            <translation>Clean the cartridge&apos;s contacts and dump again.</translation>
        </message>
    </context>
    <context>
        <name>SaveRead</name>
        <message>
            <source>Error save size.</source>
            <translation>Invalid save size.</translation>
        </message>
        <message>
            <source>Not support.</source>
            <translation>Not supported.</translation>
        </message>
        <message>
            <source>Save size not supported: %1 bytes.</source>
            <translation>Save size not supported: %1 bytes.</translation>
        </message>
        <message>
            <source>Start reading,please wait</source>
            <translation>Starting to read, please wait.</translation>
        </message>
        <message>
            <source>Can not select cartridge bank %1 (%2). The file %3 is incomplete.</source>
            <translation>Cannot select cartridge bank %1 (%2). The file %3 is incomplete.</translation>
        </message>
        <message>
            <source>Can not read cartridge bank %1 (%2). The file %3 is incomplete.</source>
            <translation>Cannot read cartridge bank %1 (%2). The file %3 is incomplete.</translation>
        </message>
        <message>
            <source>Read finished, time : </source>
            <translation>Read finished, time: </translation>
        </message>
        <message>
            <source>ms</source>
            <translation>ms</translation>
        </message>
        <message>
            <source>Choose the save size, or press Info to read it from the cartridge header.</source>
            <translation>Choose the save size, or press Info to read it from the cartridge header.</translation>
        </message>
        <message>
            <source>No save size chosen: reading the save memory the cartridge header names, %1 %2.</source>
            <translation>No save size chosen: reading the save memory the cartridge header names, %1 %2.</translation>
        </message>
        <message>
            <source>No cartridge answered, so the file may hold no save at all.</source>
            <translation>No cartridge answered, so the file may hold no save at all.</translation>
        </message>
    </context>
    <context>
        <name>CartridgeCopy</name>
        <message>
            <source>Can not create file: %1 (%2)</source>
            <translation>Cannot create file: %1 (%2)</translation>
        </message>
        <message>
            <source>Can not read cartridge header. Nothing was read.</source>
            <translation>Cannot read the cartridge header. Nothing was read.</translation>
        </message>
        <message>
            <source>No cartridge answers (ROM size code %1 in the header); reading anyway, as asked.</source>
            <translation>No cartridge answers (ROM size code %1 in the header); reading anyway, as asked.</translation>
        </message>
        <message>
            <source>No cartridge answers (ROM size code %1 in the header). Nothing was read; no file was written.</source>
            <translation>No cartridge answers (ROM size code %1 in the header). Nothing was read; no file was written.</translation>
        </message>
        <message>
            <source>Cancelled. The file %1 is incomplete.</source>
            <translation>Cancelled. The file %1 is incomplete.</translation>
        </message>
        <message>
            <source>Can not write file: %1 (%2). The file is incomplete.</source>
            <translation>Cannot write file: %1 (%2). The file is incomplete.</translation>
        </message>
        <message>
            <source>Can not close file: %1 (%2). The file may be incomplete.</source>
            <translation>Cannot close file: %1 (%2). The file may be incomplete.</translation>
        </message>
        <message>
            <source>%1 was written by another program while this run wrote its data, so it was not replaced. The complete result is kept as %2.</source>
            <translation>%1 was written by another program while this run wrote its data, so it was not replaced. The complete result is kept as %2.</translation>
        </message>
        <message>
            <source>Can not replace %1 with %2 (%3). %1 is unchanged.</source>
            <translation>Cannot replace %1 with %2 (%3). %1 is unchanged.</translation>
        </message>
        <message>
            <source>Can not sync the folder of %1 (%2).</source>
            <translation>Cannot sync the folder of %1 (%2).</translation>
        </message>
    </context>
    <context>
        <name>CartridgeInfo</name>
        <message>
            <source>FLASH TYPE: LOW SPEED</source>
            <translation>FLASH TYPE: LOW SPEED</translation>
        </message>
        <message>
            <source>FLASH TYPE: HIGH SPEED</source>
            <translation>FLASH TYPE: HIGH SPEED</translation>
        </message>
        <message>
            <source>FLASH TYPE: FAST SPEED</source>
            <translation>FLASH TYPE: FAST SPEED</translation>
        </message>
        <message>
            <source><byte value="xd" />
--Flash cart information--</source>
            <translation><byte value="xd" />
--Flash cartridge information--</translation>
        </message>
        <message>
            <source>FLASH SIZE: </source>
            <translation>FLASH SIZE: </translation>
        </message>
        <message>
            <source>KB</source>
            <translation>KB</translation>
        </message>
        <message>
            <source>Unknow FLASH SIZE: </source>
            <translation>Unknown FLASH SIZE: chip IDs </translation>
        </message>
        <message>
            <source>.</source>
            <translation>/</translation>
        </message>
        <message>
            <source>Can not read cartridge header.</source>
            <translation>Cannot read the cartridge header.</translation>
        </message>
        <message>
            <source>Can not detect cartridge infomation.</source>
            <translation>Cannot detect the cartridge information. ROM size code: </translation>
        </message>
        <message>
            <source><byte value="xd" />
--Game information--</source>
            <translation><byte value="xd" />
--Game information--</translation>
        </message>
        <message>
            <source>ROM SIZE: </source>
            <translation>ROM SIZE: </translation>
        </message>
        <message>
            <source>RAM SIZE: </source>
            <translation>RAM SIZE: </translation>
        </message>
        <message>
            <source>B</source>
            <translation>B</translation>
        </message>
        <message>
            <source>RAM TYPE: </source>
            <translation>RAM TYPE: </translation>
        </message>
        <message>
            <source>No cartridge answers: the header reads 0xFF.</source>
            <translation>No cartridge answers: the header reads 0xFF.</translation>
        </message>
        <message>
            <source>Can not read cartridge bank %1 for the header checksum (%2).</source>
            <translation>Cannot read cartridge bank %1 for the header checksum (%2).</translation>
        </message>
        <message>
            <source>Stopped before the whole ROM was read for the header checksum.</source>
            <translation>Stopped before the whole ROM was read for the header checksum.</translation>
        </message>
        <message>
            <source>Blank flash cartridge (erased): no game on it yet.</source>
            <translation>Blank flash cartridge (erased): no game on it yet.</translation>
        </message>
    </context>
    <context>
        <name>FirmwareUpdate</name>
        <message>
            <source>Start Update firmware.</source>
            <translation>Starting the firmware update.</translation>
        </message>
        <message>
            <source>The firmware image built into this program is missing or damaged; nothing was sent to the device.</source>
            <translation>The firmware image built into this program is missing or damaged; nothing was sent to the device.</translation>
        </message>
        <message>
            <source>Can not found device Driver.</source>
            <translation>Cannot find the device.</translation>
        </message>
        <message>
            <source>Device: </source>
            <translation>Device: </translation>
        </message>
        <message>
            <source>Device not need update firmware.</source>
            <translation>The device&apos;s firmware is up to date.</translation>
        </message>
        <message>
            <source>Device not support.</source>
            <translation>Device not supported.</translation>
        </message>
        <message>
            <source>Bootloader not support</source>
            <translation>Bootloader not supported.</translation>
        </message>
        <message>
            <source>Can not read the device&apos;s boot pages (%1). Nothing was written.</source>
            <translation>Cannot read the device&apos;s boot pages (%1). Nothing was written.</translation>
        </message>
        <message>
            <source>Start update firmware.</source>
            <translation>Updating the firmware in the bootloader.</translation>
        </message>
        <message>
            <source>Update init error.</source>
            <translation>Update initialization error.</translation>
        </message>
        <message>
            <source>Can not start the update in the bootloader (%1).</source>
            <translation>Cannot start the update in the bootloader (%1).</translation>
        </message>
        <message>
            <source>read serial number error.</source>
            <translation>Error reading the serial number.</translation>
        </message>
        <message>
            <source>Can not read the device&apos;s serial number (%1).</source>
            <translation>Cannot read the device&apos;s serial number (%1).</translation>
        </message>
        <message>
            <source>Updating...</source>
            <translation>Updating...</translation>
        </message>
        <message>
            <source>Can not erase firmware page 0 (%1).</source>
            <translation>Cannot erase firmware page 0 (%1).</translation>
        </message>
        <message>
            <source>Try reboot to bootloader please wait....</source>
            <translation>Trying to restart into the bootloader, please wait...</translation>
        </message>
        <message>
            <source>Can not send the restart into the bootloader to the device (%1). Nothing was written.</source>
            <translation>Cannot send the restart into the bootloader to the device (%1). Nothing was written.</translation>
        </message>
        <message>
            <source>Can not send the restart into the bootloader to the device (%1).</source>
            <translation>Cannot send the restart into the bootloader to the device (%1).</translation>
        </message>
        <message>
            <source>System reboot, please wait 5 s....</source>
            <translation>The system is restarting, please wait 5 s...</translation>
        </message>
        <message>
            <source>System reboot....</source>
            <translation>System restarting... </translation>
        </message>
        <message>
            <source>s</source>
            <translation>s</translation>
        </message>
        <message>
            <source>Nothing was written. The boot flag was set back: the device runs its firmware as before.</source>
            <translation>Nothing was written. The boot flag was set back: the device runs its firmware as before.</translation>
        </message>
        <message>
            <source>Nothing was written, but the device is still set to start its bootloader at its next power-up, where the cartridge side can not find it. Run the update again to finish it.</source>
            <translation>Nothing was written, but the device is still set to start its bootloader at its next power-up, where the cartridge side cannot find it. Run the update again to finish it.</translation>
        </message>
        <message>
            <source>The device waits in its bootloader with its firmware not yet written. Run the update again to finish it.</source>
            <translation>The device waits in its bootloader with its firmware not yet written. Run the update again to finish it.</translation>
        </message>
        <message>
            <source>A device in its bootloader at %1 has boot pages this update does not support; it is left alone.</source>
            <translation>A device in its bootloader at %1 has boot pages this update does not support; it is left alone.</translation>
        </message>
        <message>
            <source>A device in its bootloader at %1 can not be checked (%2); it is left alone.</source>
            <translation>A device in its bootloader at %1 cannot be checked (%2); it is left alone.</translation>
        </message>
        <message>
            <source>The device is back at %1.</source>
            <translation>The device is back at %1.</translation>
        </message>
        <message>
            <source>The device did not restart into its bootloader; it still runs its firmware.</source>
            <translation>The device did not restart into its bootloader; it still runs its firmware.</translation>
        </message>
        <message>
            <source>The device was not found again after its restart. Plug it in again and run the update again.</source>
            <translation>The device was not found again after its restart. Plug it in again and run the update again.</translation>
        </message>
        <message>
            <source>Upgrade firmware failed!</source>
            <translation>Firmware upgrade failed!</translation>
        </message>
        <message>
            <source>Can not read the check value of firmware page %1 (%2).</source>
            <translation>Cannot read the check value of firmware page %1 (%2).</translation>
        </message>
        <message>
            <source>Can not erase firmware page %1 (%2).</source>
            <translation>Cannot erase firmware page %1 (%2).</translation>
        </message>
        <message>
            <source>Can not write firmware page %1 (%2).</source>
            <translation>Cannot write firmware page %1 (%2).</translation>
        </message>
        <message>
            <source>Error Write Firmware: </source>
            <translation>Error writing firmware page: </translation>
        </message>
        <message>
            <source>Update success for bank: </source>
            <translation>Update succeeded for bank: </translation>
        </message>
        <message>
            <source>The new firmware is written, but the restart into it could not be sent to the device (%1). Run the update again.</source>
            <translation>The new firmware is written, but the restart into it could not be sent to the device (%1). Run the update again.</translation>
        </message>
        <message>
            <source>Waiting for the device to start its new firmware...</source>
            <translation>Waiting for the device to start its new firmware...</translation>
        </message>
        <message>
            <source>The device restarted, but it reports firmware %1, not %2.</source>
            <translation>The device restarted, but it reports firmware %1, not %2.</translation>
        </message>
        <message>
            <source>The device now reports firmware %1.</source>
            <translation>The device now reports firmware %1.</translation>
        </message>
        <message>
            <source>Update firmware successful.</source>
            <translation>Firmware update successful.</translation>
        </message>
        <message>
            <source>The new firmware is written and checked, but the device did not report back within %1 s. Unplug it, plug it in again and look at the firmware it reports (korvo-cli devices).</source>
            <translation>The new firmware is written and checked, but the device did not report back within %1 s. Unplug it, plug it in again and look at the firmware it reports (korvo-cli devices).</translation>
        </message>
        <message>
            <source>Stopped before anything was changed: the device&apos;s firmware is unchanged.</source>
            <translation>Stopped before anything was changed: the device&apos;s firmware is unchanged.</translation>
        </message>
    </context>
    <context>
        <name>FlashWrite</name>
        <message>
            <source>Error file size.</source>
            <translation>Invalid file size.</translation>
        </message>
        <message>
            <source>ROM file %1 is %2 bytes, not a whole number of 64 KB banks (65536 bytes each).</source>
            <translation>ROM file %1 is %2 bytes, not a whole number of 64 KB banks (65536 bytes each).</translation>
        </message>
        <message>
            <source>ROM file %1 is %2 bytes, more than the %3 bytes (16 MB) a cartridge holds.</source>
            <translation>ROM file %1 is %2 bytes, more than the %3 bytes (16 MB) a cartridge holds.</translation>
        </message>
        <message>
            <source>Can not read file: %1 (%2).</source>
            <translation>Cannot read file: %1 (%2).</translation>
        </message>
        <message>
            <source>ROM file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).</source>
            <translation>ROM file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).</translation>
        </message>
        <message>
            <source>Can not flash rewriteable wsc cartridge.</source>
            <translation>Cannot flash the rewritable WSC cartridge.</translation>
        </message>
        <message>
            <source>ROM file %1 is %2 bytes, more than the flash chip&apos;s %3 bytes.</source>
            <translation>ROM file %1 is %2 bytes, more than the flash chip&apos;s %3 bytes.</translation>
        </message>
        <message>
            <source>Eraseing rewriteable cartridge, please wait.</source>
            <translation>Erasing the flash cartridge, please wait.</translation>
        </message>
        <message>
            <source>Can not send the chip erase command (%1).</source>
            <translation>Cannot send the chip erase command (%1).</translation>
        </message>
        <message>
            <source>Can not read the erase status (%1).</source>
            <translation>Cannot read the erase status (%1).</translation>
        </message>
        <message>
            <source>Time out. connection is not good.</source>
            <translation>Timed out. The connection is not good.</translation>
        </message>
        <message>
            <source>Eraseing finished, time : </source>
            <translation>Erasing finished, time: </translation>
        </message>
        <message>
            <source>S</source>
            <translation>s</translation>
        </message>
        <message>
            <source>Can not read the device key (%1). Nothing was programmed; the flash chip is erased.</source>
            <translation>Cannot read the device key (%1). Nothing was programmed; the flash chip is erased.</translation>
        </message>
        <message>
            <source>Start flashing,please wait</source>
            <translation>Starting to flash, please wait.</translation>
        </message>
        <message>
            <source>The flash cartridge holds only part of the file.</source>
            <translation>The flash cartridge holds only part of the file.</translation>
        </message>
        <message>
            <source>Time out! Please try stable burn/flash mode!</source>
            <translation>Timed out! Please try the stable burn/flash mode!</translation>
        </message>
        <message>
            <source>Flashing finished, time : </source>
            <translation>Flashing finished, time: </translation>
        </message>
        <message>
            <source>Start checking,please wait</source>
            <translation>Starting the check, please wait.</translation>
        </message>
        <message>
            <source>Check passed: every bank equals the file.</source>
            <translation>Check passed: every bank equals the file.</translation>
        </message>
        <message>
            <source>The check is incomplete.</source>
            <translation>The check is incomplete.</translation>
        </message>
        <message>
            <source>Check error, bolock  :</source>
            <translation>Check error in block at offset </translation>
        </message>
        <message>
            <source>Cancelled. The flash cartridge holds only part of the file.</source>
            <translation>Cancelled. The flash cartridge holds only part of the file.</translation>
        </message>
        <message>
            <source>Cancelled. The check is incomplete.</source>
            <translation>Cancelled. The check is incomplete.</translation>
        </message>
        <message>
            <source>Stopped before erasing: the cartridge is unchanged.</source>
            <translation>Stopped before erasing: the cartridge is unchanged.</translation>
        </message>
        <message>
            <source>Warning: the flash chip&apos;s ids 0x%1/0x%2 are not in the table of known chips; its size is unknown, so the image is only checked against the 16 MB limit.</source>
            <translation>Warning: the flash chip&apos;s ids 0x%1/0x%2 are not in the table of known chips; its size is unknown, so the image is only checked against the 16 MB limit.</translation>
        </message>
        <message>
            <source>No flash chip answered: this cartridge is not rewritable.</source>
            <translation>No flash chip answered: this cartridge is not rewritable.</translation>
        </message>
        <message>
            <source>Can not read the device key (%1). The cartridge is unchanged.</source>
            <translation>Cannot read the device key (%1). The cartridge is unchanged.</translation>
        </message>
        <message>
            <source>The cartridge is unchanged.</source>
            <translation>The cartridge is unchanged.</translation>
        </message>
        <message>
            <source>Cartridge bank %1 did not read erased within %2 s of its sector erase.</source>
            <translation>Cartridge bank %1 did not read erased within %2 s of its sector erase.</translation>
        </message>
        <message>
            <source>Can not send the sector erase command (%1).</source>
            <translation>Cannot send the sector erase command (%1).</translation>
        </message>
        <message>
            <source>Cartridge bank %1 still holds data at offset 0x%2 after its sector erase.</source>
            <translation>Cartridge bank %1 still holds data at offset 0x%2 after its sector erase.</translation>
        </message>
        <message>
            <source>Cartridge bank %1 was erased with the sector of bank %2.</source>
            <translation>Cartridge bank %1 was erased with the sector of bank %2.</translation>
        </message>
        <message>
            <source>Erasing the banks that differ, please wait.</source>
            <translation>Erasing the banks that differ, please wait.</translation>
        </message>
        <message>
            <source>Warning: the reads of cartridge bank %1 differed before two reads agreed; the cartridge&apos;s contacts may need cleaning.</source>
            <translation>Warning: the reads of cartridge bank %1 differed before two reads agreed; the cartridge&apos;s contacts may need cleaning.</translation>
        </message>
        <message>
            <source>Can not read cartridge header. Nothing was erased.</source>
            <translation>Cannot read cartridge header. Nothing was erased.</translation>
        </message>
        <message>
            <source>Copying the cartridge&apos;s current content before erasing it, please wait.</source>
            <translation>Copying the cartridge&apos;s current content before erasing it, please wait.</translation>
        </message>
        <message>
            <source>Not enough free space in %1 for a copy of the cartridge: %2 needed, %3 free. Nothing was erased.</source>
            <translation>Not enough free space in %1 for a copy of the cartridge: %2 needed, %3 free. Nothing was erased.</translation>
        </message>
        <message>
            <source>Can not keep a copy of the cartridge in %1 (%2). Nothing was erased.</source>
            <translation>Cannot keep a copy of the cartridge in %1 (%2). Nothing was erased.</translation>
        </message>
        <message>
            <source>Can not read cartridge bank %1 for the copy (%2). The cartridge is unchanged.</source>
            <translation>Cannot read cartridge bank %1 for the copy (%2). The cartridge is unchanged.</translation>
        </message>
        <message>
            <source>The incomplete copy is kept as %1.</source>
            <translation>The incomplete copy is kept as %1.</translation>
        </message>
        <message>
            <source>No copy is kept: the cartridge reads blank.</source>
            <translation>No copy is kept: the cartridge reads blank.</translation>
        </message>
        <message>
            <source>No copy is kept: the cartridge already holds what the write leaves.</source>
            <translation>No copy is kept: the cartridge already holds what the write leaves.</translation>
        </message>
        <message>
            <source>The cartridge&apos;s current content is kept in %1.</source>
            <translation>The cartridge&apos;s current content is kept in %1.</translation>
        </message>
        <message>
            <source>Cancelled after the last bank: the flash cartridge holds the whole file; it was not checked.</source>
            <translation>Cancelled after the last bank: the flash cartridge holds the whole file; it was not checked.</translation>
        </message>
        <message>
            <source>The last bank written is the file&apos;s bank %1 of %2.</source>
            <translation>The last bank written is the file&apos;s bank %1 of %2.</translation>
        </message>
        <message>
            <source>Can not keep a copy of the cartridge: neither %1 nor HOME names a folder (an absolute path) to keep it in. Set one of them. Nothing was erased.</source>
            <translation>Cannot keep a copy of the cartridge: neither %1 nor HOME names a folder (an absolute path) to keep it in. Set one of them. Nothing was erased.</translation>
        </message>
        <message numerus="yes">
            <source>The file&apos;s bank %1 of %2 (file offset 0x%3) read differently on the cartridge every time, %n reads, so what it holds is not known. Clean the cartridge&apos;s contacts and flash again.</source>
            <translation>
                <numerusform>The file&apos;s bank %1 of %2 (file offset 0x%3) read differently on the cartridge every time, %n read, so what it holds is not known. Clean the cartridge&apos;s contacts and flash again.</numerusform>
                <numerusform>The file&apos;s bank %1 of %2 (file offset 0x%3) read differently on the cartridge every time, %n reads, so what it holds is not known. Clean the cartridge&apos;s contacts and flash again.</numerusform>
            </translation>
        </message>
        <message>
            <source>Can not select the file&apos;s bank %1 of %2 (file offset 0x%3) on the cartridge: %4.</source>
            <translation>Cannot select the file&apos;s bank %1 of %2 (file offset 0x%3) on the cartridge: %4.</translation>
        </message>
        <message>
            <source>Can not program the file&apos;s bank %1 of %2 (file offset 0x%3) into the cartridge: %4.</source>
            <translation>Cannot program the file&apos;s bank %1 of %2 (file offset 0x%3) into the cartridge: %4.</translation>
        </message>
        <message>
            <source>Can not read the file&apos;s bank %1 of %2 (file offset 0x%3) from the cartridge: %4.</source>
            <translation>Cannot read the file&apos;s bank %1 of %2 (file offset 0x%3) from the cartridge: %4.</translation>
        </message>
        <message>
            <source>Plug the device back in and flash again.</source>
            <translation>Plug the device back in and flash again.</translation>
        </message>
        <message>
            <source>Flash again.</source>
            <translation>Flash again.</translation>
        </message>
        <message>
            <source>Comparing the cartridge with the file, please wait.</source>
            <translation>Comparing the cartridge with the file, please wait.</translation>
        </message>
        <message>
            <source>%1, %2, %3 (%4).</source>
            <translation>%1, %2, %3 (%4).</translation>
        </message>
        <message numerus="yes">
            <source>%n banks already equal</source>
            <translation>
                <numerusform>%n bank already equal</numerusform>
                <numerusform>%n banks already equal</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n programmed without erasing</source>
            <translation>
                <numerusform>%n programmed without erasing</numerusform>
                <numerusform>%n programmed without erasing</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n erased</source>
            <translation>
                <numerusform>%n erased</numerusform>
                <numerusform>%n erased</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n sectors</source>
            <translation>
                <numerusform>%n sector</numerusform>
                <numerusform>%n sectors</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>SaveWrite</name>
        <message>
            <source>Error file size.</source>
            <translation>Invalid file size.</translation>
        </message>
        <message>
            <source>Save file size not supported: %1 bytes.</source>
            <translation>Save file size not supported: %1 bytes.</translation>
        </message>
        <message>
            <source>Can not read file: %1 (%2).</source>
            <translation>Cannot read file: %1 (%2).</translation>
        </message>
        <message>
            <source>Save file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).</source>
            <translation>Save file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).</translation>
        </message>
        <message>
            <source>Can not read cartridge header. Nothing was written.</source>
            <translation>Cannot read the cartridge header. Nothing was written.</translation>
        </message>
        <message>
            <source>No cartridge found (ROM size code %1 in the header). Nothing was written.</source>
            <translation>No cartridge found (ROM size code %1 in the header). Nothing was written.</translation>
        </message>
        <message>
            <source>Not support.</source>
            <translation>Not supported.</translation>
        </message>
        <message>
            <source>The cartridge has no save memory. Nothing was written.</source>
            <translation>The cartridge has no save memory. Nothing was written.</translation>
        </message>
        <message>
            <source>The file (%1 bytes) is larger than the cartridge&apos;s save memory (%2 bytes). Nothing was written.</source>
            <translation>The file (%1 bytes) is larger than the cartridge&apos;s save memory (%2 bytes). Nothing was written.</translation>
        </message>
        <message>
            <source>Start writing,please wait</source>
            <translation>Starting to write, please wait.</translation>
        </message>
        <message>
            <source>Can not select save bank %1 (%2). The save memory is only partly written.</source>
            <translation>Cannot select save bank %1 (%2). The save memory is only partly written.</translation>
        </message>
        <message>
            <source>Can not write save bank %1 (%2). The save memory is only partly written.</source>
            <translation>Cannot write save bank %1 (%2). The save memory is only partly written.</translation>
        </message>
        <message>
            <source>The save memory is only partly written.</source>
            <translation>The save memory is only partly written.</translation>
        </message>
        <message>
            <source>Writing finished, time : </source>
            <translation>Writing finished, time: </translation>
        </message>
        <message>
            <source>ms</source>
            <translation>ms</translation>
        </message>
        <message>
            <source>Start checking,please wait</source>
            <translation>Starting the check, please wait.</translation>
        </message>
        <message>
            <source>Check passed: every bank equals the file.</source>
            <translation>Check passed: every bank equals the file.</translation>
        </message>
        <message>
            <source>Can not select save bank %1 (%2). The check is incomplete.</source>
            <translation>Cannot select save bank %1 (%2). The check is incomplete.</translation>
        </message>
        <message>
            <source>Can not read save bank %1 (%2). The check is incomplete.</source>
            <translation>Cannot read save bank %1 (%2). The check is incomplete.</translation>
        </message>
        <message>
            <source>The check is incomplete.</source>
            <translation>The check is incomplete.</translation>
        </message>
        <message>
            <source>Check error, bolock  :</source>
            <translation>Check error in block at offset </translation>
        </message>
        <message>
            <source>Stopped before writing: the save memory is unchanged.</source>
            <translation>Stopped before writing: the save memory is unchanged.</translation>
        </message>
        <message>
            <source>Can not make a copy of the current save in %1 (%2). Nothing was written.</source>
            <translation>Cannot make a copy of the current save in %1 (%2). Nothing was written.</translation>
        </message>
        <message>
            <source>Copying the current save before writing over it.</source>
            <translation>Copying the current save before writing over it.</translation>
        </message>
        <message>
            <source>Can not read save bank %1 for the copy (%2). Nothing was written.</source>
            <translation>Cannot read save bank %1 for the copy (%2). Nothing was written.</translation>
        </message>
        <message>
            <source>The current save is copied to %1.</source>
            <translation>The current save is copied to %1.</translation>
        </message>
        <message>
            <source>The file (%1 bytes) is larger than the cartridge&apos;s save memory (%2 bytes); as asked, its first %2 bytes are written and its last %3 bytes (from offset 0x%4) are left out.</source>
            <translation>The file (%1 bytes) is larger than the cartridge&apos;s save memory (%2 bytes); as asked, its first %2 bytes are written and its last %3 bytes (from offset 0x%4) are left out.</translation>
        </message>
        <message>
            <source>The incomplete copy is kept as %1.</source>
            <translation>The incomplete copy is kept as %1.</translation>
        </message>
        <message>
            <source>Cancelled after the last bank: the save memory holds the whole file; it was not checked.</source>
            <translation>Cancelled after the last bank: the save memory holds the whole file; it was not checked.</translation>
        </message>
        <message>
            <source>Its earlier content is in %1.</source>
            <translation>Its earlier content is in %1.</translation>
        </message>
        <message>
            <source>Cancelled. The save memory holds the whole file; the check is incomplete.</source>
            <translation>Cancelled. The save memory holds the whole file; the check is incomplete.</translation>
        </message>
        <message>
            <source>Can not make a copy of the current save: neither %1 nor HOME names a folder (an absolute path) to keep it in. Set one of them. Nothing was written.</source>
            <translation>Cannot make a copy of the current save: neither %1 nor HOME names a folder (an absolute path) to keep it in. Set one of them. Nothing was written.</translation>
        </message>
        <message numerus="yes">
            <source>The file (%n bytes) is smaller than the cartridge&apos;s save memory (%1 bytes); the rest of the save memory keeps its content.</source>
            <translation>
                <numerusform>The file (%n byte) is smaller than the cartridge&apos;s save memory (%1 bytes); the rest of the save memory keeps its content.</numerusform>
                <numerusform>The file (%n bytes) is smaller than the cartridge&apos;s save memory (%1 bytes); the rest of the save memory keeps its content.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>Cancelled. The save memory is only partly written: %n of %1 banks hold the file.</source>
            <translation>
                <numerusform>Cancelled. The save memory is only partly written: %n of %1 banks holds the file.</numerusform>
                <numerusform>Cancelled. The save memory is only partly written: %n of %1 banks hold the file.</numerusform>
            </translation>
        </message>
    </context>
</TS>
