<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
    <context>
        <name>ReadROMThread</name>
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
            <source>ROM size not supported: %1 bytes.</source>
            <translation>不支持的 ROM 容量: %1 字节。</translation>
        </message>
        <message>
            <source>Start dumping,please wait</source>
            <translation>开始备份，请稍候</translation>
        </message>
        <message>
            <source>Can not create file: %1 (%2)</source>
            <translation>无法创建文件: %1 (%2)</translation>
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
            <source>Can not select cartridge bank %1 (%2). The file %3 is incomplete.</source>
            <translation>无法选择卡带存储体 %1 (%2)。文件 %3 不完整。</translation>
        </message>
        <message>
            <source>Can not read cartridge bank %1 (%2). The file %3 is incomplete.</source>
            <translation>无法读取卡带存储体 %1 (%2)。文件 %3 不完整。</translation>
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
            <source>Bank 0x%1 (file offset 0x%2) read differently every time, %3 reads. Clean the cartridge's contacts and dump again. The file %4 is incomplete.</source>
            <translation>第 0x%1 块（文件偏移 0x%2）每次读取结果都不同，共读取 %3 次。请清洁卡带触点后重新读取。文件 %4 不完整。</translation>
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
    </context>
    <context>
        <name>ReadRamThread</name>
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
            <source>Can not create file: %1 (%2)</source>
            <translation>无法创建文件: %1 (%2)</translation>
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
    </context>
    <context>
        <name>TabDialog</name>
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
            <source>An operation is still running. Cancel it and quit?</source>
            <translation>仍有操作正在进行。要取消它并退出吗？</translation>
        </message>
        <message>
            <source>Korvo Driver 1.0 build - </source>
            <translation>Korvo 驱动程序 1.0 构建 - </translation>
        </message>
        <message>
            <source>The firmware update is running; the window can be closed when it has finished.</source>
            <translation>固件正在更新；更新完成后才能关闭窗口。</translation>
        </message>
    </context>
    <context>
        <name>TabWSC</name>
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
            <source>Can not found ZIR Driver.</source>
            <translation>找不到 ZIR 设备。</translation>
        </message>
        <message>
            <source>Initialize device error.</source>
            <translation>设备初始化错误。</translation>
        </message>
        <message>
            <source>Can not read cartridge header.</source>
            <translation>无法读取卡带头信息。</translation>
        </message>
        <message>
            <source>Device removed.</source>
            <translation>设备已被移除。</translation>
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
            <source>The file %1 (%2 bytes) is larger than the save memory that the cartridge header names (%3 bytes). Write it anyway?</source>
            <translation>文件 %1（%2 字节）大于卡带头所标明的存档存储器（%3 字节）。仍然写入吗？</translation>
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
            <source>WS/ZIR Rom (*.ws *.wsc)</source>
            <translation>WS/ZIR ROM (*.ws *.wsc)</translation>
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
    </context>
    <context>
        <name>UpFWThread</name>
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
            <source>The device did not restart into its bootloader; it still runs its firmware. Nothing was written.</source>
            <translation>设备没有重启到引导程序，仍在运行其固件。未写入任何内容。</translation>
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
    </context>
    <context>
        <name>WriteFlashThread</name>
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
            <source>Can not select cartridge bank %1 (%2).</source>
            <translation>无法选择卡带存储体 %1 (%2)。</translation>
        </message>
        <message>
            <source>Can not program cartridge bank %1 (%2).</source>
            <translation>无法写入卡带存储体 %1 (%2)。</translation>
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
            <source>Can not read cartridge bank %1 (%2).</source>
            <translation>无法读取卡带存储体 %1 (%2)。</translation>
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
    </context>
    <context>
        <name>WriteRamThread</name>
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
            <source>The file (%1 bytes) is larger than the cartridge&apos;s save memory (%2 bytes); writing it as asked.</source>
            <translation>文件（%1 字节）大于卡带的存档存储器（%2 字节）；按要求仍然写入。</translation>
        </message>
        <message>
            <source>The file (%1 bytes) is smaller than the cartridge&apos;s save memory (%2 bytes); the rest of the save memory keeps its content.</source>
            <translation>文件（%1 字节）小于卡带的存档存储器（%2 字节）；存档存储器的其余部分保持原有内容。</translation>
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
    </context>
<context>
    <name>ReadROMThread</name>
    <message>
        <source>Can not replace %1 with %2 (%3). %1 is unchanged.</source>
        <translation>无法用 %2 替换 %1 (%3)。%1 未改变。</translation>
    </message>
    <message>
        <source>Can not sync the folder of %1 (%2).</source>
        <translation>无法同步 %1 所在的文件夹 (%2)。</translation>
    </message>
    <message>
        <source>Cancelled. The file %1 is incomplete.</source>
        <translation>已取消。文件 %1 不完整。</translation>
    </message>
    <message>
        <source>The device is in use by another program (process %1).</source>
        <translation>设备正被另一个程序使用 (进程 %1)。</translation>
    </message>
    <message>
        <source>Can not lock the device: %1 (%2).</source>
        <translation>无法锁定设备: %1 (%2)。</translation>
    </message>
</context>
<context>
    <name>ReadRamThread</name>
    <message>
        <source>Can not replace %1 with %2 (%3). %1 is unchanged.</source>
        <translation>无法用 %2 替换 %1 (%3)。%1 未改变。</translation>
    </message>
    <message>
        <source>Can not sync the folder of %1 (%2).</source>
        <translation>无法同步 %1 所在的文件夹 (%2)。</translation>
    </message>
    <message>
        <source>Cancelled. The file %1 is incomplete.</source>
        <translation>已取消。文件 %1 不完整。</translation>
    </message>
    <message>
        <source>The device is in use by another program (process %1).</source>
        <translation>设备正被另一个程序使用 (进程 %1)。</translation>
    </message>
    <message>
        <source>Can not lock the device: %1 (%2).</source>
        <translation>无法锁定设备: %1 (%2)。</translation>
    </message>
</context>
<context>
    <name>WriteRamThread</name>
    <message>
        <source>The device is in use by another program (process %1).</source>
        <translation>设备正被另一个程序使用 (进程 %1)。</translation>
    </message>
    <message>
        <source>Can not lock the device: %1 (%2).</source>
        <translation>无法锁定设备: %1 (%2)。</translation>
    </message>
</context>
<context>
    <name>WriteFlashThread</name>
    <message>
        <source>The device is in use by another program (process %1).</source>
        <translation>设备正被另一个程序使用 (进程 %1)。</translation>
    </message>
    <message>
        <source>Can not lock the device: %1 (%2).</source>
        <translation>无法锁定设备: %1 (%2)。</translation>
    </message>
</context>
<context>
    <name>UpFWThread</name>
    <message>
        <source>The device is in use by another program (process %1).</source>
        <translation>设备正被另一个程序使用 (进程 %1)。</translation>
    </message>
    <message>
        <source>Can not lock the device: %1 (%2).</source>
        <translation>无法锁定设备: %1 (%2)。</translation>
    </message>
</context>
<context>
    <name>TabWSC</name>
    <message>
        <source>The device is in use by another program (process %1).</source>
        <translation>设备正被另一个程序使用 (进程 %1)。</translation>
    </message>
    <message>
        <source>Can not lock the device: %1 (%2).</source>
        <translation>无法锁定设备: %1 (%2)。</translation>
    </message>
    <message>
        <source>Stopping the operation; the window closes when it has ended.</source>
        <translation>正在停止操作；操作结束后窗口将关闭。</translation>
    </message>
</context>
<context>
    <name>KnownCartridges</name>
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
</context>
</TS>
