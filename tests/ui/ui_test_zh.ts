<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TabDialog</name>
    <message>
        <source>Korvo Driver 1.0 build - </source>
        <translation>Korvo 驱动 1.0 构建 - </translation>
    </message>
    <message>
        <source>ZIR</source>
        <translation>卡带</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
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
- 备份自己拥有的卡带并在电脑上游玩，
- 在卡带与电脑之间传送存档，
- 直接在主机上测试自己编写的游戏
  （需要可重写卡带）。
</translation>
    </message>
</context>
<context>
    <name>SettingWSC</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>TabWSC</name>
    <message>
        <source>Korvo Driver Series for WS/ZIR 1.0 started.</source>
        <translation>Korvo 驱动系列 WS/ZIR 1.0 已启动。</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;成功！</translation>
    </message>
</context>
</TS>
