<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
    <context>
        <name>FileChooser</name>
        <message>
            <source>%1 already exists.
Do you want to replace it?</source>
            <translation>%1 已存在。
要替换它吗？</translation>
        </message>
    </context>
    <context>
        <name>SettingWSC</name>
        <message>
            <source>Settings</source>
            <translation>设置</translation>
        </message>
        <message>
            <source>ROM SIZE:</source>
            <translation>ROM 大小:</translation>
        </message>
        <message>
            <source>RAM TYPE:</source>
            <translation>RAM 类型:</translation>
        </message>
        <message>
            <source>RAM SIZE:</source>
            <translation>RAM 大小:</translation>
        </message>
        <message>
            <source>BURN TYPE:</source>
            <translation>烧录方式:</translation>
        </message>
        <message>
            <source>Verify the data after writing</source>
            <translation>写入后校验数据</translation>
        </message>
        <message>
            <source>NONE</source>
            <translation>无</translation>
        </message>
        <message>
            <source>ERASE:</source>
            <translation>擦除方式:</translation>
        </message>
        <message>
            <source>WHOLE CHIP</source>
            <translation>整片擦除</translation>
        </message>
        <message>
            <source>ONLY CHANGES</source>
            <translation>仅擦写变化部分</translation>
        </message>
        <message>
            <source>How FLASH makes room for the file: erase the whole chip and write every bank, or read the cartridge first and erase and write only the banks that differ from the file.</source>
            <translation>FLASH 如何为文件腾出空间：擦除整片芯片并写入每个存储体，或先读取卡带，仅擦除并写入与文件不同的存储体。</translation>
        </message>
    </context>
    <context>
        <name>TabAbout</name>
        <message>
            <source>Korvo Cartridge Driver/Dumper</source>
            <translation>Korvo 卡带驱动/备份器</translation>
        </message>
        <message>
            <source>Wonderswan Cartridge Dumper</source>
            <translation>WonderSwan 卡带备份器</translation>
        </message>
        <message>
            <source>This program and device, called set, enables to:
- make game backups from owned cartridges and play them on PC,
- transfer game saves between cartridge and PC,
- test written by yourself games directly on console 
  (rewritable cartridge required).
</source>
            <translation>本程序与设备（合称套件）可以：
- 备份您拥有的卡带，并在电脑上游玩，
- 在卡带与电脑之间传送游戏存档，
- 直接在主机上测试您自己编写的游戏
  （需要可重写卡带）。
</translation>
        </message>
        <message>
            <source>This program</source>
            <translation>本程序</translation>
        </message>
        <message>
            <source>Version %1, built %2</source>
            <translation>版本 %1，构建于 %2</translation>
        </message>
        <message>
            <source>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later). This program comes with no warranty.</source>
            <translation>许可证：GNU 通用公共许可证第 3 版或更高版本（GPL-3.0-or-later）。本程序不提供任何担保。</translation>
        </message>
        <message>
            <source>No device seen yet: press Info to look for it.</source>
            <translation>尚未发现设备：按“信息”查找设备。</translation>
        </message>
        <message>
            <source>Device last seen: %1, running %2</source>
            <translation>最近发现的设备：%1，运行 %2</translation>
        </message>
        <message>
            <source>README: %1</source>
            <translation>说明文件：%1</translation>
        </message>
        <message>
            <source>Manual pages: %1</source>
            <translation>手册页：%1</translation>
        </message>
    </context>
    <context>
        <name>Startup</name>
        <message>
            <source>Usage: korvo [--help | --version]

The window of Korvo Driver: dumps a WonderSwan cartridge's ROM, backs up and restores its
save memory, shows what the inserted cartridge is, writes ROM images to flash cartridges
and updates the device's firmware, through the Korvo USB device.

Options:
  --help      this text
  --version   the program's name and version
Qt's own options (such as -platform or -style) are Qt's; other arguments are ignored.

Environment:
  KORVO_DEVICE=DIR   use the device volume mounted at DIR
  KORVO_LANG=LANG    the window's language: en, chs (Chinese), jpn (Japanese) or source
                     (the texts untranslated); otherwise LC_ALL, LC_MESSAGES or LANG decide

The same operations from a terminal: korvo-cli --help. The manual: man korvo.</source>
            <translation>用法：korvo [--help | --version]

Korvo Driver 的窗口程序：通过 Korvo USB 设备备份 WonderSwan 卡带的 ROM，备份和恢复
存档存储器，显示所插卡带的信息，将 ROM 映像写入闪存卡带，并更新设备固件。

选项：
  --help      显示本说明
  --version   显示程序名称和版本
Qt 自身的选项（如 -platform 或 -style）由 Qt 处理；其他参数将被忽略。

环境变量：
  KORVO_DEVICE=DIR   使用挂载在 DIR 的设备卷
  KORVO_LANG=LANG    窗口语言：en、chs（中文）、jpn（日文）或 source（未翻译的原文）；
                     未设置时由 LC_ALL、LC_MESSAGES 或 LANG 决定

在终端中执行相同操作：korvo-cli --help。手册：man korvo。</translation>
        </message>
        <message>
            <source>korvo: KORVO_LANG is none of en, chs, jpn and source; the locale decides.</source>
            <translation>korvo：KORVO_LANG 不是 en、chs、jpn 或 source 之一；由区域设置决定语言。</translation>
        </message>
    </context>
    <context>
        <name>TabDialog</name>
        <message>
            <source>The device is rewriting its own firmware. Stopping it now could leave it without a working program, so the window stays open until the update has finished.</source>
            <translation>设备正在改写自身的固件。现在中断可能使设备无法正常工作，因此在更新完成之前窗口保持打开。</translation>
        </message>
        <message>
            <source>The update usually takes under a minute; keep the device plugged in.</source>
            <translation>更新通常不超过一分钟；请保持设备连接。</translation>
        </message>
        <message>
            <source>About %1 left; keep the device plugged in.</source>
            <translation>大约还剩 %1；请保持设备连接。</translation>
        </message>
        <message>
            <source>Firmware update running</source>
            <translation>固件更新进行中</translation>
        </message>
        <message>
            <source>ZIR</source>
            <translation>ZIR 卡带</translation>
        </message>
        <message>
            <source>About</source>
            <translation>关于</translation>
        </message>
        <message>
            <source>Operation running</source>
            <translation>操作进行中</translation>
        </message>
        <message>
            <source>Korvo Driver 1.0 build - </source>
            <translation>Korvo 驱动程序 1.0 构建 - </translation>
        </message>
        <message>
            <source>The firmware update is running; the window can be closed when it has finished.</source>
            <translation>固件正在更新；更新完成后才能关闭窗口。</translation>
        </message>
        <message>
            <source>Stop it and close the window?</source>
            <translation>停止操作并关闭窗口吗？</translation>
        </message>
    </context>
    <context>
        <name>TabWSC</name>
        <message>
            <source>Device: ZIR at %1, firmware %2</source>
            <translation>设备：ZIR 位于 %1，固件 %2</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Info</source>
            <translation>信息</translation>
        </message>
        <message>
            <source>Dump</source>
            <translation>备份</translation>
        </message>
        <message>
            <source>Read RAM</source>
            <translation>读取存档</translation>
        </message>
        <message>
            <source>FLASH</source>
            <translation>烧录</translation>
        </message>
        <message>
            <source>Write RAM</source>
            <translation>写入存档</translation>
        </message>
        <message>
            <source>The save file is larger than the cartridge</source>
            <translation>存档文件大于卡带容量</translation>
        </message>
        <message>
            <source>The file %1 (%2 bytes) is larger than the save memory that the cartridge header names (%3 bytes). Write its first %3 bytes anyway? The rest of the file is left out.</source>
            <translation>文件 %1（%2 字节）大于卡带头所标明的存档存储器（%3 字节）。仍然写入它的前 %3 字节吗？文件的其余部分不会写入。</translation>
        </message>
        <message>
            <source>Update</source>
            <translation>更新</translation>
        </message>
        <message>
            <source>Show cartridge information!</source>
            <translation>显示卡带信息！</translation>
        </message>
        <message>
            <source>Dump ROM from cartridge!</source>
            <translation>从卡带备份 ROM！</translation>
        </message>
        <message>
            <source>Read SRAM from cartridge!</source>
            <translation>从卡带读取 SRAM！</translation>
        </message>
        <message>
            <source>Flash ROM to a writeable cartridge!</source>
            <translation>将 ROM 烧录到可写卡带！</translation>
        </message>
        <message>
            <source>Write SRAM to cartridge!</source>
            <translation>将 SRAM 写入卡带！</translation>
        </message>
        <message>
            <source>Update Firmwaree!</source>
            <translation>更新固件！</translation>
        </message>
        <message>
            <source>Korvo Driver Series for WS/ZIR 1.0 started.</source>
            <translation>Korvo 驱动程序系列 WS/ZIR 1.0 已启动。</translation>
        </message>
        <message>
            <source>Read ROM to...</source>
            <translation>将 ROM 读取到...</translation>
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
            <translation>所有文件 (*)</translation>
        </message>
        <message>
            <source>Reading data from ROM to file:</source>
            <translation>正在将 ROM 数据读取到文件:</translation>
        </message>
        <message>
            <source>Read SRAM to...</source>
            <translation>将 SRAM 读取到...</translation>
        </message>
        <message>
            <source>WS/ZIR Save (*.sav)</source>
            <translation>WS/ZIR 存档 (*.sav)</translation>
        </message>
        <message>
            <source>Reading save to file:</source>
            <translation>正在将存档读取到文件:</translation>
        </message>
        <message>
            <source>Get ROM File.</source>
            <translation>选择 ROM 文件。</translation>
        </message>
        <message>
            <source>WS/ZIR ROM Files (*.ws *.wsc)</source>
            <translation>WS/ZIR ROM 文件 (*.ws *.wsc)</translation>
        </message>
        <message>
            <source>Writing rom to cartridge from file:</source>
            <translation>正在从文件将 ROM 写入卡带:</translation>
        </message>
        <message>
            <source>Get Save File.</source>
            <translation>选择存档文件。</translation>
        </message>
        <message>
            <source>WS/ZIR Save Files (*.sav)</source>
            <translation>WS/ZIR 存档文件 (*.sav)</translation>
        </message>
        <message>
            <source>Writing save to cartridge from file:</source>
            <translation>正在从文件将存档写入卡带:</translation>
        </message>
        <message>
            <source>&gt;Operation failure.</source>
            <translation>&gt;操作失败。</translation>
        </message>
        <message>
            <source>&gt;Success!</source>
            <translation>&gt;成功！</translation>
        </message>
        <message>
            <source>The file is 2 GB or larger and cannot be written to the cartridge: </source>
            <translation>文件为 2 GB 或更大，无法写入卡带: </translation>
        </message>
        <message>
            <source>The flash chip is being erased, which cannot be stopped half-way. The write stops after the first bank has been programmed.</source>
            <translation>正在擦除闪存芯片，擦除无法中途停止。烧录将在第一个存储体写入后停止。</translation>
        </message>
        <message>
            <source>&gt;Dump complete, but it does not look right; the file is kept.</source>
            <translation>&gt;读取完成，但结果看起来不正确；文件已保留。</translation>
        </message>
        <message>
            <source>The dump in %1 is complete, but it does not look right:</source>
            <translation>%1 中的读取已完成，但结果看起来不正确：</translation>
        </message>
        <message>
            <source>The dump does not look right</source>
            <translation>读取结果看起来不正确</translation>
        </message>
    <message>
        <source>The cartridge&apos;s flash chip: %1.

It is read first; the banks that differ from %2 (%3 bytes) are erased, sector by sector, and written. A sector erase also clears what shares its sector, even outside the file&apos;s banks.

Erase and write the banks that differ?</source>
        <translation>卡带的闪存芯片：%1。

先读取卡带；与 %2（%3 字节）不同的存储体将按扇区擦除并写入。扇区擦除也会清除同一扇区中的其他内容，即使它们不在文件的存储体内。

擦除并写入不同的存储体吗？</translation>
    </message>
        <message>
            <source>Looking for the device...</source>
            <translation>正在查找设备……</translation>
        </message>
        <message>
            <source>Waiting for the device...</source>
            <translation>正在等待设备……</translation>
        </message>
        <message>
            <source>The operation was stopped</source>
            <translation>操作已停止</translation>
        </message>
        <message>
            <source>The operation has ended</source>
            <translation>操作已结束</translation>
        </message>
        <message>
            <source>%1, %2</source>
            <translation>%1，%2</translation>
        </message>
        <message>
            <source>Dumped %1 in %2</source>
            <translation>已转储 %1，用时 %2</translation>
        </message>
        <message>
            <source>Read %1 of save memory in %2</source>
            <translation>已读取存档存储器 %1，用时 %2</translation>
        </message>
        <message>
            <source>Wrote %1 of save memory in %2</source>
            <translation>已写入存档存储器 %1，用时 %2</translation>
        </message>
        <message>
            <source>The cartridge already held the file; nothing written (%1)</source>
            <translation>卡带已包含该文件，未写入任何内容（%1）</translation>
        </message>
        <message>
            <source>Flashed %1 in %2</source>
            <translation>已烧录 %1，用时 %2</translation>
        </message>
        <message>
            <source>The firmware is up to date (%1)</source>
            <translation>固件已是最新（%1）</translation>
        </message>
        <message>
            <source>Firmware updated to %1 in %2</source>
            <translation>固件已更新为 %1，用时 %2</translation>
        </message>
        <message>
            <source>%1; it does not look right</source>
            <translation>%1；结果看起来不对</translation>
        </message>
        <message>
            <source>Failed after %1</source>
            <translation>%1 后失败</translation>
        </message>
        <message>
            <source>Stopped after %1</source>
            <translation>%1 后停止</translation>
        </message>
        <message>
            <source>The file %1 is complete.</source>
            <translation>文件 %1 完整。</translation>
        </message>
        <message>
            <source>%1 holds what was read before the stop and is incomplete; %2 is unchanged.</source>
            <translation>%1 包含停止前读取的内容，并不完整；%2 未改变。</translation>
        </message>
        <message>
            <source>Nothing was read; no file was written.</source>
            <translation>未读取任何内容；未写入文件。</translation>
        </message>
        <message>
            <source>The cartridge is unchanged.</source>
            <translation>卡带未改变。</translation>
        </message>
        <message>
            <source>The flash chip is erased; nothing of %1 was written into it.</source>
            <translation>闪存芯片已擦除；%1 尚未写入。</translation>
        </message>
        <message>
            <source>The flash cartridge holds %1.</source>
            <translation>闪存卡带包含 %1。</translation>
        </message>
        <message>
            <source>The flash cartridge holds %1; it was not checked to the end.</source>
            <translation>闪存卡带包含 %1；校验没有完成。</translation>
        </message>
        <message>
            <source>The save it held before is kept in %1.</source>
            <translation>之前的存档保存在 %1。</translation>
        </message>
        <message>
            <source>The cartridge&apos;s save is unchanged.</source>
            <translation>卡带的存档未改变。</translation>
        </message>
        <message>
            <source>The save memory holds the file.</source>
            <translation>存档存储器包含该文件。</translation>
        </message>
        <message>
            <source>The save memory holds the file; it was not checked to the end.</source>
            <translation>存档存储器包含该文件；校验没有完成。</translation>
        </message>
        <message>
            <source>The device&apos;s firmware is unchanged.</source>
            <translation>设备固件未改变。</translation>
        </message>
        <message>
            <source>Nothing was written, but the device starts its bootloader at its next power-up; run the update again.</source>
            <translation>未写入任何内容，但设备下次通电时会启动引导加载程序；请再次运行更新。</translation>
        </message>
        <message>
            <source>The device waits in its bootloader; run the update again to finish it.</source>
            <translation>设备停在引导加载程序中；请再次运行更新以完成。</translation>
        </message>
        <message>
            <source>The new firmware is written; the device was not seen running it.</source>
            <translation>新固件已写入；但未看到设备运行它。</translation>
        </message>
        <message>
            <source>The device runs firmware %1.</source>
            <translation>设备运行固件 %1。</translation>
        </message>
        <message>
            <source>Info is reading the cartridge; it ends in a moment, and nothing on the cartridge changes.</source>
            <translation>“信息”正在读取卡带；很快就会结束，卡带上的内容不会改变。</translation>
        </message>
        <message>
            <source>The read stops after its current bank; what was read into %1 is kept as an incomplete file.</source>
            <translation>读取将在当前存储体之后停止；已读入 %1 的内容会作为不完整的文件保留。</translation>
        </message>
        <message>
            <source>The cartridge already holds the whole image; only the check is cut short.</source>
            <translation>卡带已包含整个映像；只是校验会被中断。</translation>
        </message>
        <message>
            <source>The cartridge will hold only part of the image %1: what was erased is lost, and it must be written again.</source>
            <translation>卡带将只包含映像 %1 的一部分：已擦除的内容会丢失，必须重新写入。</translation>
        </message>
        <message>
            <source>The chip&apos;s erase cannot be stopped half-way: the write stops once it has ended.</source>
            <translation>芯片的擦除无法中途停止：擦除结束后写入才会停止。</translation>
        </message>
        <message>
            <source>Nothing on the cartridge has been erased yet: it stays as it is.</source>
            <translation>卡带上还没有任何内容被擦除：它将保持原样。</translation>
        </message>
        <message>
            <source>The save is written; only the check is cut short.</source>
            <translation>存档已写入；只是校验会被中断。</translation>
        </message>
        <message>
            <source>The save will be partly written, and no copy of what it held was made.</source>
            <translation>存档将只写入一部分，并且没有保存其原先内容的副本。</translation>
        </message>
        <message>
            <source>The save will be partly written; the copy of what it held is at %1.</source>
            <translation>存档将只写入一部分；其原先内容的副本在 %1。</translation>
        </message>
        <message>
            <source>Nothing has been written to the save memory yet: it stays as it is.</source>
            <translation>存档存储器还没有写入任何内容：它将保持原样。</translation>
        </message>
        <message>
            <source>(firmware %1 is available: press Update)</source>
            <translation>（可用固件 %1：请按“更新”）</translation>
        </message>
        <message>
            <source>Name the device&apos;s folder with KORVO_DEVICE.</source>
            <translation>请用 KORVO_DEVICE 指定设备的文件夹。</translation>
        </message>
        <message>
            <source>Plug the device in at %1 (named by KORVO_DEVICE).</source>
            <translation>请在 %1（由 KORVO_DEVICE 指定）插入设备。</translation>
        </message>
        <message>
            <source>Plug it in, or set KORVO_DEVICE to its folder; `korvo-cli devices` tells more.</source>
            <translation>请插入设备，或将 KORVO_DEVICE 设为其文件夹；`korvo-cli devices` 会说明更多。</translation>
        </message>
        <message numerus="yes">
            <source>The flash cartridge holds only part of %1: %n of its %2 banks were written. Write it again.</source>
            <translation>
                <numerusform>闪存卡带只包含 %1 的一部分：%2 个存储体中写入了 %n 个。请重新写入。</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>The save memory is only partly written: %n of %1 banks hold the file.</source>
            <translation>
                <numerusform>存档存储器只写入了一部分：%1 个存储体中有 %n 个是该文件的内容。</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>Keep the device plugged in until this window says the update has finished: unplugged half-way, the device may be left without a working program. It takes about %n seconds.</source>
            <translation>
                <numerusform>在本窗口提示更新完成之前，请保持设备连接：中途拔出可能使设备失去可用的程序。大约需要 %n 秒。</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%1 (%n bytes) is written into the cartridge&apos;s save memory (%2, %3). What the save memory holds now is overwritten.</source>
            <translation>
                <numerusform>%1（%n 字节）将写入卡带的存档存储器（%2，%3）。存档存储器中现有的内容将被覆盖。</numerusform>
            </translation>
        </message>
    </context>
<context>
    <name>TabWSC</name>
    <message>
        <source>Stopping the operation; the window closes when it has ended.</source>
        <translation>正在停止操作；操作结束后窗口将关闭。</translation>
    </message>
    <message>
        <source>%1, ids %2/%3, %4</source>
        <translation>%1，ID %2/%3，%4</translation>
    </message>
    <message>
        <source>a chip this program does not know, ids %1/%2, size unknown</source>
        <translation>本程序不认识的芯片，ID %1/%2，容量未知</translation>
    </message>
    <message>
        <source>Erase the flash cartridge?</source>
        <translation>擦除闪存卡带？</translation>
    </message>
    <message>
        <source>The cartridge's flash chip: %1.

It is erased first: everything on the cartridge is lost. Then %2 (%3 bytes) is written into it.

Erase the cartridge and write the file?</source>
        <translation>卡带的闪存芯片：%1。

它将先被擦除：卡带上的所有内容都会丢失。然后写入 %2（%3 字节）。

擦除卡带并写入该文件吗？</translation>
    </message>
    <message>
        <source>Nothing was erased or written: the cartridge is unchanged.</source>
        <translation>未擦除也未写入任何内容：卡带未被改变。</translation>
    </message>
    <message>
        <source>The device at %1 runs its bootloader (%2): an earlier update did not finish. Firmware %3 is written into it and checked, and the device restarts into it.</source>
        <translation>%1 处的设备正在运行其引导程序（%2）：上一次更新没有完成。将写入并检查固件 %3，然后设备重启进入该固件。</translation>
    </message>
    <message>
        <source>The device at %1 runs firmware %2. It is updated to %3: the device restarts into its bootloader, its firmware is rewritten and checked, and it restarts into the new firmware.</source>
        <translation>%1 处的设备运行固件 %2。它将更新到 %3：设备重启进入引导程序，重写并检查其固件，然后重启进入新固件。</translation>
    </message>
    <message>
        <source>Keep the device plugged in until this window says the update has finished: unplugged half-way, the device may be left without a working program. It takes about %1 seconds.</source>
        <translation>在本窗口提示更新完成之前，请保持设备连接：中途拔出可能使设备失去可用的程序。大约需要 %1 秒。</translation>
    </message>
    <message>
        <source>Update the firmware now?</source>
        <translation>现在更新固件吗？</translation>
    </message>
    <message>
        <source>Update the device's firmware?</source>
        <translation>更新设备的固件？</translation>
    </message>
    <message>
        <source>The firmware was not updated: the device is unchanged.</source>
        <translation>固件未更新：设备未被改变。</translation>
    </message>
    <message>
        <source>%1 (%2 bytes) is written into the cartridge's save memory (%3, %4). What the save memory holds now is overwritten.</source>
        <translation>%1（%2 字节）将写入卡带的存档存储器（%3，%4）。存档存储器中现有的内容将被覆盖。</translation>
    </message>
    <message>
        <source>No copy of the current save is made.</source>
        <translation>不会制作当前存档的副本。</translation>
    </message>
    <message>
        <source>A copy of the current save is made first, in:
%1</source>
        <translation>将先在以下位置制作当前存档的副本：
%1</translation>
    </message>
    <message>
        <source>Write the save file now?</source>
        <translation>现在写入存档文件吗？</translation>
    </message>
    <message>
        <source>Write over the cartridge's save?</source>
        <translation>覆盖卡带的存档？</translation>
    </message>
    <message>
        <source>Nothing was written: the cartridge's save is unchanged.</source>
        <translation>未写入任何内容：卡带的存档未被改变。</translation>
    </message>
    <message>
        <source>No cartridge answers</source>
        <translation>没有卡带应答</translation>
    </message>
    <message>
        <source>No cartridge answers: the header reads as an empty slot. A blank or erased flash cartridge reads the same way.

Read it anyway into %1?</source>
        <translation>没有卡带应答：读取到的头部与空插槽相同。空白或已擦除的闪存卡带读起来也是这样。

仍然读取到 %1 吗？</translation>
    </message>
    <message>
        <source>ROM size</source>
        <translation>ROM 容量</translation>
    </message>
    <message>
        <source>Dump %1 (the header&apos;s)</source>
        <translation>读取 %1（卡带头的容量）</translation>
    </message>
    <message>
        <source>Dump %1 (the panel&apos;s)</source>
        <translation>读取 %1（设置面板的容量）</translation>
    </message>
    <message>
        <source>The cartridge header gives a ROM size of %1, but the settings panel is set to %2. Which size should be dumped?</source>
        <translation>卡带头给出的 ROM 容量为 %1，但设置面板设为 %2。要读取哪个容量？</translation>
    </message>
        <message>
            <source>A sector of the flash chip is being erased, which cannot be stopped half-way. The write stops when that erase has ended.</source>
            <translation>正在擦除闪存芯片的一个扇区，擦除无法中途停止。烧录将在该擦除结束时停止。</translation>
        </message>
</context>
    <context>
        <name>TransferRate</name>
        <message>
            <source>%1 left</source>
            <translation>剩余 %1</translation>
        </message>
        <message>
            <source>erasing %1 of about %2</source>
            <translation>正在擦除 %1，预计约 %2</translation>
        </message>
        <message>
            <source>erasing %1 (time limit %2)</source>
            <translation>正在擦除 %1（时限 %2）</translation>
        </message>
    </context>
    <context>
        <name>Device</name>
        <message>
            <source>Can not found ZIR Driver.</source>
            <translation>找不到 ZIR 设备。</translation>
        </message>
        <message>
            <source>Initialize device error.</source>
            <translation>设备初始化错误。</translation>
        </message>
        <message>
            <source>Device removed.</source>
            <translation>设备已被移除。</translation>
        </message>
        <message>
            <source>The device is in use by another program (process %1).</source>
            <translation>设备正被另一个程序使用 (进程 %1)。</translation>
        </message>
        <message>
            <source>Can not lock the device: %1 (%2).</source>
            <translation>无法锁定设备: %1 (%2)。</translation>
        </message>
        <message>
            <source>neither a logiqx DAT nor a software list (its first element is &lt;%1&gt;)</source>
            <translation>既不是 logiqx DAT 也不是软件列表（其第一个元素是 &lt;%1&gt;）</translation>
        </message>
        <message>
            <source>line %1: %2</source>
            <translation>第 %1 行：%2</translation>
        </message>
        <message>
            <source>the file is empty</source>
            <translation>文件为空</translation>
        </message>
        <message>
            <source>Warning: the known-cartridge list %1 is skipped: %2.</source>
            <translation>警告：已跳过已知卡带列表 %1：%2。</translation>
        </message>
        <message>
            <source>The folder %1 does not exist.</source>
            <translation>文件夹 %1 不存在。</translation>
        </message>
        <message>
            <source>No removable volume is mounted.</source>
            <translation>没有挂载任何可移动卷。</translation>
        </message>
        <message>
            <source>The device is in its bootloader, so its last firmware update did not finish: press Update (`korvo-cli update-firmware`) to finish it.</source>
            <translation>设备正在运行引导加载程序，说明上次固件更新没有完成：请按“更新”（`korvo-cli update-firmware`）完成更新。</translation>
        </message>
        <message>
            <source>%1 (%2)</source>
            <translation>%1（%2）</translation>
        </message>
        <message>
            <source>No volume holds the device: %1.</source>
            <translation>没有卷包含该设备：%1。</translation>
        </message>
        <message>
            <source>Warning: the known-cartridge list %1, line %2: the SHA-1 &quot;%3&quot; of %4 is not 40 hexadecimal digits; the entry counts as one without SHA-1.</source>
            <translation>警告：已知卡带列表 %1 第 %2 行：%4 的 SHA-1“%3”不是 40 位十六进制数字；该条目按没有 SHA-1 处理。</translation>
        </message>
        <message>
            <source>Warning: the known-cartridge list %1, line %2: an entry with an empty description is skipped.</source>
            <translation>警告：已知卡带列表 %1 第 %2 行：已跳过描述为空的条目。</translation>
        </message>
        <message>
            <source>not a regular file (a folder)</source>
            <translation>不是普通文件（是文件夹）</translation>
        </message>
        <message>
            <source>not a regular file (a FIFO)</source>
            <translation>不是普通文件（是 FIFO）</translation>
        </message>
        <message>
            <source>not a regular file (a character device)</source>
            <translation>不是普通文件（是字符设备）</translation>
        </message>
        <message>
            <source>not a regular file (a block device)</source>
            <translation>不是普通文件（是块设备）</translation>
        </message>
        <message>
            <source>not a regular file (a socket)</source>
            <translation>不是普通文件（是套接字）</translation>
        </message>
        <message>
            <source>not a regular file</source>
            <translation>不是普通文件</translation>
        </message>
        <message>
            <source>the list is too large</source>
            <translation>列表过大</translation>
        </message>
    </context>
    <context>
        <name>RomDump</name>
        <message>
            <source>ROM size not supported: %1 bytes.</source>
            <translation>不支持的 ROM 容量: %1 字节。</translation>
        </message>
        <message>
            <source>Start dumping,please wait</source>
            <translation>开始备份，请稍候</translation>
        </message>
        <message>
            <source>Dump finished, time : </source>
            <translation>备份完成，用时 : </translation>
        </message>
        <message>
            <source>S</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>Header checksum %1 matches the sum of the dumped bytes %2.</source>
            <translation>头部校验和 %1 与备份数据之和 %2 一致。</translation>
        </message>
        <message>
            <source>Header checksum %1 does not match the sum of the dumped bytes %2.</source>
            <translation>头部校验和 %1 与备份数据之和 %2 不一致。</translation>
        </message>
        <message>
            <source>Warning: the header gives a ROM size of %1; this dump holds only the top %2 of it. The header checksum covers the whole ROM and is not checked.</source>
            <translation>警告：头部记录的 ROM 容量为 %1，本次备份只包含其顶部的 %2。头部校验和覆盖整个 ROM，未进行检查。</translation>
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
            <translation>每一块都读取了两次，结果一致。</translation>
        </message>
        <message>
            <source>Warning: the reads of bank %1 differed before two reads agreed; the cartridge's contacts may need cleaning.</source>
            <translation>警告：第 %1 块的读取结果在两次一致之前出现过差异；卡带触点可能需要清洁。</translation>
        </message>
        <message>
            <source>every byte reads 0xFF (an empty slot or an erased flash cartridge)</source>
            <translation>所有字节都读为 0xFF（卡槽为空或是已擦除的闪存卡带）</translation>
        </message>
        <message>
            <source>the dump (%1) is smaller than the ROM size the header gives (%2)</source>
            <translation>读取的数据（%1）小于卡带头给出的 ROM 大小（%2）</translation>
        </message>
        <message>
            <source>the header checksum %1 does not match the sum of the dumped bytes %2, and the dump is no known good dump</source>
            <translation>卡带头校验和 %1 与读取数据的和 %2 不符，且该数据不是已知的正确数据</translation>
        </message>
        <message>
            <source>the reads of bank %1 differed before two reads agreed</source>
            <translation>第 %1 块的读取结果在两次一致之前出现过差异</translation>
        </message>
        <message>
            <source>The dump does not look right: %1.</source>
            <translation>读取结果看起来不正确：%1。</translation>
        </message>
        <message>
            <source>The dump matches the known cartridge %1.</source>
            <translation>读取结果与已知卡带 %1 一致。</translation>
        </message>
        <message>
            <source>The dump matches the known cartridge %1 (%2).</source>
            <translation>读取结果与已知卡带 %1（%2）一致。</translation>
        </message>
        <message>
            <source>The header checksum matches; the cartridge is not in the known-cartridge lists (a prototype, a homebrew or an unlisted revision).</source>
            <translation>卡带头校验和一致；该卡带不在已知卡带列表中（可能是样品、自制卡带或未收录的版本）。</translation>
        </message>
        <message>
            <source>Nothing was dumped: no size was chosen.</source>
            <translation>未转储任何内容：没有选择大小。</translation>
        </message>
        <message>
            <source>the file (%1 bytes) is larger than any cartridge (%2): it cannot be a cartridge&apos;s ROM</source>
            <translation>文件（%1 字节）比任何卡带都大（%2）：不可能是卡带的 ROM</translation>
        </message>
        <message>
            <source>CRC32 and size match %1, an entry without SHA-1</source>
            <translation>CRC32 和大小与 %1 一致（该条目没有 SHA-1）</translation>
        </message>
        <message>
            <source>every byte is 0x00 (no ROM data)</source>
            <translation>所有字节均为 0x00（没有 ROM 数据）</translation>
        </message>
        <message>
            <source>the dump (%1) is larger than the ROM size the header gives (%2): only its last %2 can be the ROM</source>
            <translation>读取结果（%1）大于卡带头给出的 ROM 大小（%2）：只有最后的 %2 可能是 ROM</translation>
        </message>
        <message>
            <source>The dump does not look right: %1. %2.</source>
            <translation>读取结果看起来不正确：%1。%2。</translation>
        </message>
        <message>
            <source>The header checksum matches; %1.</source>
            <translation>卡带头校验和一致；%1。</translation>
        </message>
        <message>
            <source>Can not select the ROM&apos;s bank %1 of %2 (file offset 0x%3): %4. The file %5 is incomplete.</source>
            <translation>无法选择 ROM 的第 %1 个存储体（共 %2 个，文件偏移 0x%3）：%4。文件 %5 不完整。</translation>
        </message>
        <message>
            <source>Can not read the ROM&apos;s bank %1 of %2 (file offset 0x%3): %4. The file %5 is incomplete.</source>
            <translation>无法读取 ROM 的第 %1 个存储体（共 %2 个，文件偏移 0x%3）：%4。文件 %5 不完整。</translation>
        </message>
        <message numerus="yes">
            <source>The ROM&apos;s bank %1 of %2 (file offset 0x%3) read differently every time, %n reads. Clean the cartridge&apos;s contacts and dump again. The file %4 is incomplete.</source>
            <translation>
                <numerusform>ROM 的第 %1 个存储体（共 %2 个，文件偏移 0x%3）每次读取结果都不同，共读取 %n 次。请清洁卡带触点后重新读取。文件 %4 不完整。</numerusform>
            </translation>
        </message>
        <message>
            <source>Plug the device back in and dump again.</source>
            <translation>请重新连接设备后再次读取。</translation>
        </message>
        <message>
            <source>Clean the cartridge&apos;s contacts and dump again.</source>
            <translation>请清洁卡带触点后再次读取。</translation>
        </message>
    </context>
    <context>
        <name>SaveRead</name>
        <message>
            <source>Error save size.</source>
            <translation>存档容量错误。</translation>
        </message>
        <message>
            <source>Not support.</source>
            <translation>不支持。</translation>
        </message>
        <message>
            <source>Save size not supported: %1 bytes.</source>
            <translation>不支持的存档容量: %1 字节。</translation>
        </message>
        <message>
            <source>Start reading,please wait</source>
            <translation>开始读取，请稍候</translation>
        </message>
        <message>
            <source>Can not select cartridge bank %1 (%2). The file %3 is incomplete.</source>
            <translation>无法选择卡带存储体 %1 (%2)。文件 %3 不完整。</translation>
        </message>
        <message>
            <source>Can not read cartridge bank %1 (%2). The file %3 is incomplete.</source>
            <translation>无法读取卡带存储体 %1 (%2)。文件 %3 不完整。</translation>
        </message>
        <message>
            <source>Read finished, time : </source>
            <translation>读取完成，用时 : </translation>
        </message>
        <message>
            <source>ms</source>
            <translation>毫秒</translation>
        </message>
        <message>
            <source>Choose the save size, or press Info to read it from the cartridge header.</source>
            <translation>请选择存档容量，或按“信息”从卡带头读取。</translation>
        </message>
        <message>
            <source>No save size chosen: reading the save memory the cartridge header names, %1 %2.</source>
            <translation>未选择存档容量：读取卡带头指明的存档存储器，%1 %2。</translation>
        </message>
    </context>
    <context>
        <name>CartridgeCopy</name>
        <message>
            <source>Can not create file: %1 (%2)</source>
            <translation>无法创建文件: %1 (%2)</translation>
        </message>
        <message>
            <source>Can not read cartridge header. Nothing was read.</source>
            <translation>无法读取卡带头信息。未读取任何内容。</translation>
        </message>
        <message>
            <source>No cartridge answers (ROM size code %1 in the header); reading anyway, as asked.</source>
            <translation>没有卡带应答 (头信息中的 ROM 容量代码为 %1)；按要求仍然读取。</translation>
        </message>
        <message>
            <source>No cartridge answers (ROM size code %1 in the header). Nothing was read; no file was written.</source>
            <translation>没有卡带应答 (头信息中的 ROM 容量代码为 %1)。未读取任何内容，也未写入任何文件。</translation>
        </message>
        <message>
            <source>Cancelled. The file %1 is incomplete.</source>
            <translation>已取消。文件 %1 不完整。</translation>
        </message>
        <message>
            <source>Can not write file: %1 (%2). The file is incomplete.</source>
            <translation>无法写入文件: %1 (%2)。文件不完整。</translation>
        </message>
        <message>
            <source>Can not close file: %1 (%2). The file may be incomplete.</source>
            <translation>无法关闭文件: %1 (%2)。文件可能不完整。</translation>
        </message>
        <message>
            <source>Can not replace %1 with %2 (%3). %1 is unchanged.</source>
            <translation>无法用 %2 替换 %1 (%3)。%1 未改变。</translation>
        </message>
        <message>
            <source>Can not sync the folder of %1 (%2).</source>
            <translation>无法同步 %1 所在的文件夹 (%2)。</translation>
        </message>
    </context>
    <context>
        <name>CartridgeInfo</name>
        <message>
            <source><byte value="xd" />
--Flash cart information--</source>
            <translation><byte value="xd" />
--闪存卡带信息--</translation>
        </message>
        <message>
            <source>FLASH SIZE: </source>
            <translation>闪存容量: </translation>
        </message>
        <message>
            <source>KB</source>
            <translation>KB</translation>
        </message>
        <message>
            <source>FLASH TYPE: LOW SPEED</source>
            <translation>闪存类型: 低速</translation>
        </message>
        <message>
            <source>FLASH TYPE: HIGH SPEED</source>
            <translation>闪存类型: 高速</translation>
        </message>
        <message>
            <source>FLASH TYPE: FAST SPEED</source>
            <translation>闪存类型: 超高速</translation>
        </message>
        <message>
            <source>Unknow FLASH SIZE: </source>
            <translation>未知闪存容量: </translation>
        </message>
        <message>
            <source>.</source>
            <translation>.</translation>
        </message>
        <message>
            <source>Can not read cartridge header.</source>
            <translation>无法读取卡带头信息。</translation>
        </message>
        <message>
            <source>Can not detect cartridge infomation.</source>
            <translation>无法识别卡带信息。</translation>
        </message>
        <message>
            <source><byte value="xd" />
--Game information--</source>
            <translation><byte value="xd" />
--游戏信息--</translation>
        </message>
        <message>
            <source>ROM SIZE: </source>
            <translation>ROM 容量: </translation>
        </message>
        <message>
            <source>RAM SIZE: </source>
            <translation>RAM 容量: </translation>
        </message>
        <message>
            <source>B</source>
            <translation>字节</translation>
        </message>
        <message>
            <source>RAM TYPE: </source>
            <translation>RAM 类型: </translation>
        </message>
    <message>
        <source>No cartridge answers: the header reads 0xFF.</source>
        <translation>没有卡带应答：卡带头读出 0xFF。</translation>
    </message>
        <message>
            <source>Blank flash cartridge (erased): no game on it yet.</source>
            <translation>空白闪存卡带（已擦除）：上面还没有游戏。</translation>
        </message>
    </context>
    <context>
        <name>FirmwareUpdate</name>
        <message>
            <source>Waiting for the device to start its new firmware...</source>
            <translation>正在等待设备启动新固件...</translation>
        </message>
        <message>
            <source>The device restarted, but it reports firmware %1, not %2.</source>
            <translation>设备已重启，但报告的固件是 %1，而不是 %2。</translation>
        </message>
        <message>
            <source>The device now reports firmware %1.</source>
            <translation>设备现在报告的固件为 %1。</translation>
        </message>
        <message>
            <source>The new firmware is written and checked, but the device did not report back within %1 s. Unplug it, plug it in again and look at the firmware it reports (korvo-cli devices).</source>
            <translation>新固件已写入并校验，但设备在 %1 秒内没有重新出现。请拔下并重新插入设备，然后查看它报告的固件（korvo-cli devices）。</translation>
        </message>
        <message>
            <source>Start Update firmware.</source>
            <translation>开始更新固件。</translation>
        </message>
        <message>
            <source>The firmware image built into this program is missing or damaged; nothing was sent to the device.</source>
            <translation>程序内置的固件映像缺失或已损坏；未向设备发送任何内容。</translation>
        </message>
        <message>
            <source>Can not found device Driver.</source>
            <translation>找不到设备。</translation>
        </message>
        <message>
            <source>Device: </source>
            <translation>设备: </translation>
        </message>
        <message>
            <source>Device not need update firmware.</source>
            <translation>设备无需更新固件。</translation>
        </message>
        <message>
            <source>Device not support.</source>
            <translation>不支持此设备。</translation>
        </message>
        <message>
            <source>Bootloader not support</source>
            <translation>不支持此引导程序</translation>
        </message>
        <message>
            <source>Try reboot to bootloader please wait....</source>
            <translation>正在尝试重启到引导程序，请稍候....</translation>
        </message>
        <message>
            <source>Can not send the restart into the bootloader to the device (%1). Nothing was written.</source>
            <translation>无法向设备发送重启到引导程序的命令 (%1)。未写入任何内容。</translation>
        </message>
        <message>
            <source>System reboot, please wait 5 s....</source>
            <translation>系统正在重启，请等待 5 秒....</translation>
        </message>
        <message>
            <source>System reboot....</source>
            <translation>系统重启....</translation>
        </message>
        <message>
            <source>s</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>The device is back at %1.</source>
            <translation>设备已在 %1 重新出现。</translation>
        </message>
        <message>
            <source>The device was not found again after its restart. Plug it in again and run the update again.</source>
            <translation>设备重启后未能再次找到。请重新插入设备并再次运行更新。</translation>
        </message>
        <message>
            <source>Start update firmware.</source>
            <translation>开始写入固件。</translation>
        </message>
        <message>
            <source>Update init error.</source>
            <translation>更新初始化错误。</translation>
        </message>
        <message>
            <source>read serial number error.</source>
            <translation>读取序列号错误。</translation>
        </message>
        <message>
            <source>Updating...</source>
            <translation>正在更新...</translation>
        </message>
        <message>
            <source>Error Write Firmware: </source>
            <translation>固件写入错误: </translation>
        </message>
        <message>
            <source>Upgrade firmware failed!</source>
            <translation>固件升级失败！</translation>
        </message>
        <message>
            <source>Update success for bank: </source>
            <translation>更新成功，页: </translation>
        </message>
        <message>
            <source>The new firmware is written, but the restart into it could not be sent to the device (%1). Run the update again.</source>
            <translation>新固件已写入，但无法向设备发送启动新固件的重启命令 (%1)。请再次运行更新。</translation>
        </message>
        <message>
            <source>Update firmware successful.</source>
            <translation>固件更新成功。</translation>
        </message>
        <message>
            <source>Can not read the device&apos;s boot pages (%1). Nothing was written.</source>
            <translation>无法读取设备的引导页 (%1)。未写入任何内容。</translation>
        </message>
        <message>
            <source>Can not start the update in the bootloader (%1).</source>
            <translation>无法在引导程序中开始更新 (%1)。</translation>
        </message>
        <message>
            <source>Can not read the device&apos;s serial number (%1).</source>
            <translation>无法读取设备的序列号 (%1)。</translation>
        </message>
        <message>
            <source>Can not erase firmware page 0 (%1).</source>
            <translation>无法擦除固件页 0 (%1)。</translation>
        </message>
        <message>
            <source>Can not send the restart into the bootloader to the device (%1).</source>
            <translation>无法向设备发送重启进入引导程序的命令 (%1)。</translation>
        </message>
        <message>
            <source>Nothing was written. The boot flag was set back: the device runs its firmware as before.</source>
            <translation>未写入任何内容。启动标志已恢复：设备照常运行其固件。</translation>
        </message>
        <message>
            <source>Nothing was written, but the device is still set to start its bootloader at its next power-up, where the cartridge side can not find it. Run the update again to finish it.</source>
            <translation>未写入任何内容，但设备仍设置为下次上电时启动引导程序，届时卡带功能将找不到它。请再次运行更新以完成。</translation>
        </message>
        <message>
            <source>The device waits in its bootloader with its firmware not yet written. Run the update again to finish it.</source>
            <translation>设备停留在引导程序中，固件尚未写入。请再次运行更新以完成。</translation>
        </message>
        <message>
            <source>A device in its bootloader at %1 has boot pages this update does not support; it is left alone.</source>
            <translation>位于 %1 的引导程序中的设备，其引导页不受此更新支持；不对其进行操作。</translation>
        </message>
        <message>
            <source>A device in its bootloader at %1 can not be checked (%2); it is left alone.</source>
            <translation>无法检查位于 %1 的引导程序中的设备 (%2)；不对其进行操作。</translation>
        </message>
        <message>
            <source>The device did not restart into its bootloader; it still runs its firmware.</source>
            <translation>设备没有重启进入引导程序；它仍在运行其固件。</translation>
        </message>
        <message>
            <source>Can not read the check value of firmware page %1 (%2).</source>
            <translation>无法读取固件页 %1 的校验值 (%2)。</translation>
        </message>
        <message>
            <source>Can not erase firmware page %1 (%2).</source>
            <translation>无法擦除固件页 %1 (%2)。</translation>
        </message>
        <message>
            <source>Can not write firmware page %1 (%2).</source>
            <translation>无法写入固件页 %1 (%2)。</translation>
        </message>
    </context>
    <context>
        <name>FlashWrite</name>
        <message>
            <source>Check passed: every bank equals the file.</source>
            <translation>校验通过：每个存储块都与文件一致。</translation>
        </message>
        <message>
            <source>Error file size.</source>
            <translation>文件大小错误。</translation>
        </message>
        <message>
            <source>ROM file %1 is %2 bytes, not a whole number of 64 KB banks (65536 bytes each).</source>
            <translation>ROM 文件 %1 为 %2 字节，不是 64 KB 存储体（每个 65536 字节）的整数倍。</translation>
        </message>
        <message>
            <source>ROM file %1 is %2 bytes, more than the %3 bytes (16 MB) a cartridge holds.</source>
            <translation>ROM 文件 %1 为 %2 字节，超过卡带可容纳的 %3 字节 (16 MB)。</translation>
        </message>
        <message>
            <source>Can not read file: %1 (%2).</source>
            <translation>无法读取文件: %1 (%2)。</translation>
        </message>
        <message>
            <source>ROM file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).</source>
            <translation>ROM 文件在选择后大小发生了变化: %1 (%2 字节，原为 %3 字节)。</translation>
        </message>
        <message>
            <source>Can not flash rewriteable wsc cartridge.</source>
            <translation>无法烧录可擦写 wsc 卡带。</translation>
        </message>
        <message>
            <source>ROM file %1 is %2 bytes, more than the flash chip's %3 bytes.</source>
            <translation>ROM 文件 %1 为 %2 字节，超过闪存芯片的 %3 字节。</translation>
        </message>
        <message>
            <source>Eraseing rewriteable cartridge, please wait.</source>
            <translation>正在擦除可擦写卡带，请稍候。</translation>
        </message>
        <message>
            <source>Can not send the chip erase command (%1).</source>
            <translation>无法发送芯片擦除命令 (%1)。</translation>
        </message>
        <message>
            <source>Can not read the erase status (%1).</source>
            <translation>无法读取擦除状态 (%1)。</translation>
        </message>
        <message>
            <source>Time out. connection is not good.</source>
            <translation>超时。连接不良。</translation>
        </message>
        <message>
            <source>Eraseing finished, time : </source>
            <translation>擦除完成，用时 : </translation>
        </message>
        <message>
            <source>S</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>Can not read the device key (%1). Nothing was programmed; the flash chip is erased.</source>
            <translation>无法读取设备密钥 (%1)。未写入任何数据；闪存芯片已被擦除。</translation>
        </message>
        <message>
            <source>Start flashing,please wait</source>
            <translation>开始烧录，请稍候</translation>
        </message>
        <message>
            <source>The flash cartridge holds only part of the file.</source>
            <translation>闪存卡带中只有文件的一部分。</translation>
        </message>
        <message>
            <source>Time out! Please try stable burn/flash mode!</source>
            <translation>超时！请尝试稳定烧录模式！</translation>
        </message>
        <message>
            <source>Flashing finished, time : </source>
            <translation>烧录完成，用时 : </translation>
        </message>
        <message>
            <source>Start checking,please wait</source>
            <translation>开始校验，请稍候</translation>
        </message>
        <message>
            <source>The check is incomplete.</source>
            <translation>校验未完成。</translation>
        </message>
        <message>
            <source>Check error, bolock  :</source>
            <translation>校验错误，块  :</translation>
        </message>
        <message>
            <source>Cancelled. The flash cartridge holds only part of the file.</source>
            <translation>已取消。闪存卡带中只有文件的一部分。</translation>
        </message>
        <message>
            <source>Cancelled. The check is incomplete.</source>
            <translation>已取消。校验未完成。</translation>
        </message>
        <message>
            <source>Stopped before erasing: the cartridge is unchanged.</source>
            <translation>已在擦除前停止：卡带未被改变。</translation>
        </message>
        <message>
            <source>Warning: the flash chip&apos;s ids 0x%1/0x%2 are not in the table of known chips; its size is unknown, so the image is only checked against the 16 MB limit.</source>
            <translation>警告：闪存芯片的 ID 0x%1/0x%2 不在已知芯片表中；其容量未知，因此映像只按 16 MB 上限检查。</translation>
        </message>
        <message>
            <source>No flash chip answered: this cartridge is not rewritable.</source>
            <translation>没有闪存芯片应答：此卡带不可改写。</translation>
        </message>
        <message>
            <source>Can not read the device key (%1). The cartridge is unchanged.</source>
            <translation>无法读取设备密钥 (%1)。卡带未被改动。</translation>
        </message>
        <message>
            <source>The cartridge is unchanged.</source>
            <translation>卡带未被改动。</translation>
        </message>
        <message>
            <source>Cartridge bank %1 did not read erased within %2 s of its sector erase.</source>
            <translation>卡带存储体 %1 在扇区擦除后 %2 秒内仍未读出已擦除的内容。</translation>
        </message>
        <message>
            <source>Can not send the sector erase command (%1).</source>
            <translation>无法发送扇区擦除命令 (%1)。</translation>
        </message>
        <message>
            <source>Cartridge bank %1 still holds data at offset 0x%2 after its sector erase.</source>
            <translation>扇区擦除后，卡带存储体 %1 在偏移 0x%2 处仍有数据。</translation>
        </message>
        <message>
            <source>Cartridge bank %1 was erased with the sector of bank %2.</source>
            <translation>卡带存储体 %1 随存储体 %2 的扇区一起被擦除。</translation>
        </message>
        <message>
            <source>Erasing the banks that differ, please wait.</source>
            <translation>正在擦除与文件不同的存储体，请稍候。</translation>
        </message>
        <message>
            <source>Cancelled after the last bank: the flash cartridge holds the whole file; it was not checked.</source>
            <translation>在最后一个存储体之后取消：闪存卡带已包含整个文件，但未校验。</translation>
        </message>
        <message>
            <source>The last bank written is the file&apos;s bank %1 of %2.</source>
            <translation>最后写入的是文件的第 %1 个存储体（共 %2 个）。</translation>
        </message>
        <message numerus="yes">
            <source>The file&apos;s bank %1 of %2 (file offset 0x%3) read differently on the cartridge every time, %n reads, so what it holds is not known. Clean the cartridge&apos;s contacts and flash again.</source>
            <translation>
                <numerusform>文件的第 %1 个存储体（共 %2 个，文件偏移 0x%3）在卡带上每次读取结果都不同，共读取 %n 次，因此无法确定其内容。请清洁卡带触点后重新写入。</numerusform>
            </translation>
        </message>
        <message>
            <source>Can not select the file&apos;s bank %1 of %2 (file offset 0x%3) on the cartridge: %4.</source>
            <translation>无法在卡带上选择文件的第 %1 个存储体（共 %2 个，文件偏移 0x%3）：%4。</translation>
        </message>
        <message>
            <source>Can not program the file&apos;s bank %1 of %2 (file offset 0x%3) into the cartridge: %4.</source>
            <translation>无法将文件的第 %1 个存储体（共 %2 个，文件偏移 0x%3）写入卡带：%4。</translation>
        </message>
        <message>
            <source>Can not read the file&apos;s bank %1 of %2 (file offset 0x%3) from the cartridge: %4.</source>
            <translation>无法从卡带读取文件的第 %1 个存储体（共 %2 个，文件偏移 0x%3）：%4。</translation>
        </message>
        <message>
            <source>Plug the device back in and flash again.</source>
            <translation>请重新连接设备后再次写入。</translation>
        </message>
        <message>
            <source>Flash again.</source>
            <translation>请再次写入。</translation>
        </message>
        <message>
            <source>Comparing the cartridge with the file, please wait.</source>
            <translation>正在将卡带与文件比较，请稍候。</translation>
        </message>
        <message>
            <source>%1, %2, %3 (%4).</source>
            <translation>%1，%2，%3 (%4)。</translation>
        </message>
        <message numerus="yes">
            <source>%n banks already equal</source>
            <translation>
                <numerusform>%n 个存储体已一致</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n programmed without erasing</source>
            <translation>
                <numerusform>%n 个未擦除直接写入</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n erased</source>
            <translation>
                <numerusform>%n 个已擦除</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n sectors</source>
            <translation>
                <numerusform>%n 个扇区</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>SaveWrite</name>
        <message>
            <source>Check passed: every bank equals the file.</source>
            <translation>校验通过：每个存储块都与文件一致。</translation>
        </message>
        <message>
            <source>Error file size.</source>
            <translation>文件大小错误。</translation>
        </message>
        <message>
            <source>Save file size not supported: %1 bytes.</source>
            <translation>不支持的存档文件大小: %1 字节。</translation>
        </message>
        <message>
            <source>Can not read file: %1 (%2).</source>
            <translation>无法读取文件: %1 (%2)。</translation>
        </message>
        <message>
            <source>Save file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).</source>
            <translation>存档文件在选择后大小已改变: %1 (%2 字节，原为 %3 字节)。</translation>
        </message>
        <message>
            <source>Can not read cartridge header. Nothing was written.</source>
            <translation>无法读取卡带头信息。未写入任何数据。</translation>
        </message>
        <message>
            <source>No cartridge found (ROM size code %1 in the header). Nothing was written.</source>
            <translation>未找到卡带（卡带头中的 ROM 容量代码为 %1）。未写入任何数据。</translation>
        </message>
        <message>
            <source>Not support.</source>
            <translation>不支持。</translation>
        </message>
        <message>
            <source>The cartridge has no save memory. Nothing was written.</source>
            <translation>此卡带没有存档存储器。未写入任何数据。</translation>
        </message>
        <message>
            <source>The file (%1 bytes) is larger than the cartridge&apos;s save memory (%2 bytes). Nothing was written.</source>
            <translation>文件（%1 字节）大于卡带的存档存储器（%2 字节）。未写入任何数据。</translation>
        </message>
        <message>
            <source>Start writing,please wait</source>
            <translation>开始写入，请稍候</translation>
        </message>
        <message>
            <source>Can not select save bank %1 (%2). The save memory is only partly written.</source>
            <translation>无法选择存档存储体 %1 (%2)。存档存储器仅部分写入。</translation>
        </message>
        <message>
            <source>Can not write save bank %1 (%2). The save memory is only partly written.</source>
            <translation>无法写入存档存储体 %1 (%2)。存档存储器仅部分写入。</translation>
        </message>
        <message>
            <source>The save memory is only partly written.</source>
            <translation>存档存储器仅部分写入。</translation>
        </message>
        <message>
            <source>Writing finished, time : </source>
            <translation>写入完成，用时 : </translation>
        </message>
        <message>
            <source>ms</source>
            <translation>毫秒</translation>
        </message>
        <message>
            <source>Start checking,please wait</source>
            <translation>开始校验，请稍候</translation>
        </message>
        <message>
            <source>Can not select save bank %1 (%2). The check is incomplete.</source>
            <translation>无法选择存档存储体 %1 (%2)。校验未完成。</translation>
        </message>
        <message>
            <source>Can not read save bank %1 (%2). The check is incomplete.</source>
            <translation>无法读取存档存储体 %1 (%2)。校验未完成。</translation>
        </message>
        <message>
            <source>The check is incomplete.</source>
            <translation>校验未完成。</translation>
        </message>
        <message>
            <source>Check error, bolock  :</source>
            <translation>校验错误，块  :</translation>
        </message>
        <message>
            <source>Stopped before writing: the save memory is unchanged.</source>
            <translation>已在写入前停止：存档存储器未被改变。</translation>
        </message>
        <message>
            <source>Can not make a copy of the current save in %1 (%2). Nothing was written.</source>
            <translation>无法在 %1 中制作当前存档的副本 (%2)。未写入任何内容。</translation>
        </message>
        <message>
            <source>Copying the current save before writing over it.</source>
            <translation>正在覆盖之前复制当前存档。</translation>
        </message>
        <message>
            <source>Can not read save bank %1 for the copy (%2). Nothing was written.</source>
            <translation>无法为副本读取存档 bank %1 (%2)。未写入任何内容。</translation>
        </message>
        <message>
            <source>The current save is copied to %1.</source>
            <translation>当前存档已复制到 %1。</translation>
        </message>
        <message>
            <source>Cancelled after the last bank: the save memory holds the whole file; it was not checked.</source>
            <translation>在最后一个存储体之后取消：存档存储器已包含整个文件，但未校验。</translation>
        </message>
        <message>
            <source>Its earlier content is in %1.</source>
            <translation>其原先的内容在 %1。</translation>
        </message>
        <message>
            <source>Cancelled. The save memory holds the whole file; the check is incomplete.</source>
            <translation>已取消。存档存储器已包含整个文件；校验未完成。</translation>
        </message>
        <message>
            <source>Can not make a copy of the current save: neither %1 nor HOME names a folder (an absolute path) to keep it in. Set one of them. Nothing was written.</source>
            <translation>无法备份当前存档：%1 和 HOME 都没有给出存放备份的文件夹（绝对路径）。请设置其中之一。未写入任何内容。</translation>
        </message>
        <message numerus="yes">
            <source>The file (%n bytes) is smaller than the cartridge&apos;s save memory (%1 bytes); the rest of the save memory keeps its content.</source>
            <translation>
                <numerusform>文件（%n 字节）小于卡带的存档存储器（%1 字节）；存档存储器的其余部分保持原有内容。</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>Cancelled. The save memory is only partly written: %n of %1 banks hold the file.</source>
            <translation>
                <numerusform>已取消。存档存储器只写入了一部分：%1 个存储体中有 %n 个是该文件的内容。</numerusform>
            </translation>
        </message>
    </context>
</TS>
