<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
    <context>
        <name>FileChooser</name>
        <message>
            <source>%1 already exists.
Do you want to replace it?</source>
            <translation>%1 は既に存在します。
置き換えますか？</translation>
        </message>
    </context>
    <context>
        <name>SettingWSC</name>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>ROM SIZE:</source>
            <translation>ROM サイズ:</translation>
        </message>
        <message>
            <source>RAM TYPE:</source>
            <translation>RAM タイプ:</translation>
        </message>
        <message>
            <source>RAM SIZE:</source>
            <translation>RAM サイズ:</translation>
        </message>
        <message>
            <source>BURN TYPE:</source>
            <translation>書込方式:</translation>
        </message>
        <message>
            <source>Verify the data after writing</source>
            <translation>書き込み後にデータを検証する</translation>
        </message>
        <message>
            <source>NONE</source>
            <translation>なし</translation>
        </message>
        <message>
            <source>ERASE:</source>
            <translation>消去方式:</translation>
        </message>
        <message>
            <source>WHOLE CHIP</source>
            <translation>チップ全体</translation>
        </message>
        <message>
            <source>ONLY CHANGES</source>
            <translation>変更部分のみ</translation>
        </message>
        <message>
            <source>How FLASH makes room for the file: erase the whole chip and write every bank, or read the cartridge first and erase and write only the banks that differ from the file.</source>
            <translation>FLASH がファイルのために領域を空ける方法：チップ全体を消去してすべてのバンクを書き込むか、先にカートリッジを読み、ファイルと異なるバンクだけを消去して書き込みます。</translation>
        </message>
    </context>
    <context>
        <name>TabAbout</name>
        <message>
            <source>Korvo Cartridge Driver/Dumper</source>
            <translation>Korvo カートリッジ ドライバ/ダンパー</translation>
        </message>
        <message>
            <source>Wonderswan Cartridge Dumper</source>
            <translation>WonderSwan カートリッジ ダンパー</translation>
        </message>
        <message>
            <source>This program and device, called set, enables to:
- make game backups from owned cartridges and play them on PC,
- transfer game saves between cartridge and PC,
- test written by yourself games directly on console 
  (rewritable cartridge required).
</source>
            <translation>本プログラムとデバイス（セット）で次のことができます：
- 所有するカートリッジのゲームをバックアップして PC で遊ぶ
- カートリッジと PC の間でセーブデータを転送する
- 自作のゲームを本体で直接テストする
  （書き換え可能なカートリッジが必要）
</translation>
        </message>
        <message>
            <source>This program</source>
            <translation>このプログラム</translation>
        </message>
        <message>
            <source>Version %1, built %2</source>
            <translation>バージョン %1、ビルド日 %2</translation>
        </message>
        <message>
            <source>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later). This program comes with no warranty.</source>
            <translation>ライセンス：GNU 一般公衆利用許諾書 バージョン 3 以降（GPL-3.0-or-later）。本プログラムは無保証です。</translation>
        </message>
        <message>
            <source>No device seen yet: press Info to look for it.</source>
            <translation>デバイスはまだ見つかっていません：「情報」を押すと探します。</translation>
        </message>
        <message>
            <source>Device last seen: %1, running %2</source>
            <translation>最後に見つかったデバイス：%1、%2 を実行中</translation>
        </message>
        <message>
            <source>README: %1</source>
            <translation>README：%1</translation>
        </message>
        <message>
            <source>Manual pages: %1</source>
            <translation>マニュアル ページ：%1</translation>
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
            <translation>使い方：korvo [--help | --version]

Korvo Driver のウィンドウ プログラム：Korvo USB デバイスを通じて、WonderSwan カートリッジの
ROM をダンプし、セーブメモリをバックアップ・復元し、挿入されたカートリッジの情報を表示し、
フラッシュ カートリッジに ROM イメージを書き込み、デバイスのファームウェアを更新します。

オプション：
  --help      この説明を表示する
  --version   プログラム名とバージョンを表示する
Qt 自身のオプション（-platform や -style など）は Qt が処理し、その他の引数は無視されます。

環境変数：
  KORVO_DEVICE=DIR   DIR にマウントされたデバイス ボリュームを使う
  KORVO_LANG=LANG    ウィンドウの言語：en、chs（中国語）、jpn（日本語）、source（翻訳なしの原文）。
                     指定がなければ LC_ALL、LC_MESSAGES、LANG で決まる

端末から同じ操作を行うには：korvo-cli --help。マニュアル：man korvo。</translation>
        </message>
        <message>
            <source>korvo: KORVO_LANG is none of en, chs, jpn and source; the locale decides.</source>
            <translation>korvo：KORVO_LANG が en、chs、jpn、source のいずれでもないため、ロケールで決めます。</translation>
        </message>
    </context>
    <context>
        <name>TabDialog</name>
        <message>
            <source>The device is rewriting its own firmware. Stopping it now could leave it without a working program, so the window stays open until the update has finished.</source>
            <translation>デバイスは自身のファームウェアを書き換えています。いま中断するとデバイスが動作しなくなる恐れがあるため、更新が終わるまでウィンドウは閉じられません。</translation>
        </message>
        <message>
            <source>The update usually takes under a minute; keep the device plugged in.</source>
            <translation>更新は通常 1 分以内に終わります。デバイスを接続したままにしてください。</translation>
        </message>
        <message>
            <source>About %1 left; keep the device plugged in.</source>
            <translation>残り約 %1 です。デバイスを接続したままにしてください。</translation>
        </message>
        <message>
            <source>Firmware update running</source>
            <translation>ファームウェア更新中</translation>
        </message>
        <message>
            <source>ZIR</source>
            <translation>ZIR カートリッジ</translation>
        </message>
        <message>
            <source>About</source>
            <translation>バージョン情報</translation>
        </message>
        <message>
            <source>Operation running</source>
            <translation>処理中</translation>
        </message>
        <message>
            <source>Korvo Driver 1.0 build - </source>
            <translation>Korvo ドライバ 1.0 ビルド - </translation>
        </message>
        <message>
            <source>The firmware update is running; the window can be closed when it has finished.</source>
            <translation>ファームウェアを更新中です。完了するまでウィンドウは閉じられません。</translation>
        </message>
        <message>
            <source>Stop it and close the window?</source>
            <translation>操作を停止してウィンドウを閉じますか？</translation>
        </message>
    </context>
    <context>
        <name>TabWSC</name>
        <message>
            <source>Device: ZIR at %1, firmware %2</source>
            <translation>デバイス: ZIR (%1)、ファームウェア %2</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Info</source>
            <translation>情報</translation>
        </message>
        <message>
            <source>Dump</source>
            <translation>ダンプ</translation>
        </message>
        <message>
            <source>Read RAM</source>
            <translation>RAM 読込</translation>
        </message>
        <message>
            <source>FLASH</source>
            <translation>フラッシュ書込</translation>
        </message>
        <message>
            <source>Write RAM</source>
            <translation>RAM 書込</translation>
        </message>
        <message>
            <source>The save file is larger than the cartridge</source>
            <translation>セーブファイルがカートリッジより大きいです</translation>
        </message>
        <message>
            <source>The file %1 (%2 bytes) is larger than the save memory that the cartridge header names (%3 bytes). Write its first %3 bytes anyway? The rest of the file is left out.</source>
            <translation>ファイル %1 (%2 バイト) はカートリッジヘッダーが示すセーブメモリ (%3 バイト) より大きいです。それでも先頭の %3 バイトを書き込みますか？ファイルの残りは書き込まれません。</translation>
        </message>
        <message>
            <source>Update</source>
            <translation>更新</translation>
        </message>
        <message>
            <source>Show cartridge information!</source>
            <translation>カートリッジ情報を表示！</translation>
        </message>
        <message>
            <source>Dump ROM from cartridge!</source>
            <translation>カートリッジから ROM をダンプ！</translation>
        </message>
        <message>
            <source>Read SRAM from cartridge!</source>
            <translation>カートリッジから SRAM を読込！</translation>
        </message>
        <message>
            <source>Flash ROM to a writeable cartridge!</source>
            <translation>書き込み可能なカートリッジへ ROM を書込！</translation>
        </message>
        <message>
            <source>Write SRAM to cartridge!</source>
            <translation>カートリッジへ SRAM を書込！</translation>
        </message>
        <message>
            <source>Update Firmwaree!</source>
            <translation>ファームウェアを更新！</translation>
        </message>
        <message>
            <source>Korvo Driver Series for WS/ZIR 1.0 started.</source>
            <translation>Korvo ドライバシリーズ WS/ZIR 1.0 を起動しました。</translation>
        </message>
        <message>
            <source>Read ROM to...</source>
            <translation>ROM の保存先...</translation>
        </message>
        <message>
            <source>WonderSwan Color ROM (*.wsc)</source>
            <translation>ワンダースワンカラー ROM (*.wsc)</translation>
        </message>
        <message>
            <source>WonderSwan ROM (*.ws)</source>
            <translation>ワンダースワン ROM (*.ws)</translation>
        </message>
        <message>
            <source>All files (*)</source>
            <translation>すべてのファイル (*)</translation>
        </message>
        <message>
            <source>Reading data from ROM to file:</source>
            <translation>ROM のデータをファイルへ読込中:</translation>
        </message>
        <message>
            <source>Read SRAM to...</source>
            <translation>SRAM の保存先...</translation>
        </message>
        <message>
            <source>WS/ZIR Save (*.sav)</source>
            <translation>WS/ZIR セーブ (*.sav)</translation>
        </message>
        <message>
            <source>Reading save to file:</source>
            <translation>セーブをファイルへ読込中:</translation>
        </message>
        <message>
            <source>Get ROM File.</source>
            <translation>ROM ファイルを選択。</translation>
        </message>
        <message>
            <source>WS/ZIR ROM Files (*.ws *.wsc)</source>
            <translation>WS/ZIR ROM ファイル (*.ws *.wsc)</translation>
        </message>
        <message>
            <source>Writing rom to cartridge from file:</source>
            <translation>ファイルから ROM をカートリッジへ書込中:</translation>
        </message>
        <message>
            <source>Get Save File.</source>
            <translation>セーブファイルを選択。</translation>
        </message>
        <message>
            <source>WS/ZIR Save Files (*.sav)</source>
            <translation>WS/ZIR セーブファイル (*.sav)</translation>
        </message>
        <message>
            <source>Writing save to cartridge from file:</source>
            <translation>ファイルからセーブをカートリッジへ書込中:</translation>
        </message>
        <message>
            <source>&gt;Operation failure.</source>
            <translation>&gt;操作に失敗しました。</translation>
        </message>
        <message>
            <source>&gt;Success!</source>
            <translation>&gt;成功！</translation>
        </message>
        <message>
            <source>The file is 2 GB or larger and cannot be written to the cartridge: </source>
            <translation>ファイルが 2 GB 以上のため、カートリッジに書き込めません: </translation>
        </message>
        <message>
            <source>The flash chip is being erased, which cannot be stopped half-way. The write stops after the first bank has been programmed.</source>
            <translation>フラッシュチップを消去中です。消去は途中で止められません。書き込みは最初のバンクの書き込み後に停止します。</translation>
        </message>
        <message>
            <source>&gt;Dump complete, but it does not look right; the file is kept.</source>
            <translation>&gt;吸い出しは完了しましたが、正しくないようです。ファイルは残してあります。</translation>
        </message>
        <message>
            <source>The dump in %1 is complete, but it does not look right:</source>
            <translation>%1 への吸い出しは完了しましたが、正しくないようです：</translation>
        </message>
        <message>
            <source>The dump does not look right</source>
            <translation>吸い出したデータが正しくないようです</translation>
        </message>
    <message>
        <source>The cartridge&apos;s flash chip: %1.

It is read first; the banks that differ from %2 (%3 bytes) are erased, sector by sector, and written. A sector erase also clears what shares its sector, even outside the file&apos;s banks.

Erase and write the banks that differ?</source>
        <translation>カートリッジのフラッシュチップ：%1。

まずカートリッジを読み取り、%2（%3 バイト）と異なるバンクをセクタごとに消去して書き込みます。セクタ消去は、ファイルのバンク外であっても同じセクタにある内容も消去します。

異なるバンクを消去して書き込みますか？</translation>
    </message>
        <message>
            <source>Looking for the device...</source>
            <translation>デバイスを探しています…</translation>
        </message>
        <message>
            <source>Waiting for the device...</source>
            <translation>デバイスを待っています…</translation>
        </message>
        <message>
            <source>The operation was stopped</source>
            <translation>操作は停止しました</translation>
        </message>
        <message>
            <source>The operation has ended</source>
            <translation>操作は終了しました</translation>
        </message>
        <message>
            <source>%1, %2</source>
            <translation>%1、%2</translation>
        </message>
        <message>
            <source>Dumped %1 in %2</source>
            <translation>%1 をダンプしました（%2）</translation>
        </message>
        <message>
            <source>Read %1 of save memory in %2</source>
            <translation>セーブメモリ %1 を読み取りました（%2）</translation>
        </message>
        <message>
            <source>Wrote %1 of save memory in %2</source>
            <translation>セーブメモリ %1 を書き込みました（%2）</translation>
        </message>
        <message>
            <source>The cartridge already held the file; nothing written (%1)</source>
            <translation>カートリッジには既にファイルが入っていました。何も書き込んでいません（%1）</translation>
        </message>
        <message>
            <source>Flashed %1 in %2</source>
            <translation>%1 を書き込みました（%2）</translation>
        </message>
        <message>
            <source>The firmware is up to date (%1)</source>
            <translation>ファームウェアは最新です（%1）</translation>
        </message>
        <message>
            <source>Firmware updated to %1 in %2</source>
            <translation>ファームウェアを %1 に更新しました（%2）</translation>
        </message>
        <message>
            <source>%1; it does not look right</source>
            <translation>%1。ただし正しくないようです</translation>
        </message>
        <message>
            <source>Failed after %1</source>
            <translation>%1 後に失敗しました</translation>
        </message>
        <message>
            <source>Stopped after %1</source>
            <translation>%1 後に停止しました</translation>
        </message>
        <message>
            <source>The file %1 is complete.</source>
            <translation>ファイル %1 は完全です。</translation>
        </message>
        <message>
            <source>%1 holds what was read before the stop and is incomplete; %2 is unchanged.</source>
            <translation>%1 には停止前に読み取った内容が入っていて、不完全です。%2 は変更されていません。</translation>
        </message>
        <message>
            <source>Nothing was read; no file was written.</source>
            <translation>何も読み取っていません。ファイルは書き込まれていません。</translation>
        </message>
        <message>
            <source>The cartridge is unchanged.</source>
            <translation>カートリッジは変更されていません。</translation>
        </message>
        <message>
            <source>The flash chip is erased; nothing of %1 was written into it.</source>
            <translation>フラッシュチップは消去されました。%1 はまだ書き込まれていません。</translation>
        </message>
        <message>
            <source>The flash cartridge holds %1.</source>
            <translation>フラッシュカートリッジには %1 が入っています。</translation>
        </message>
        <message>
            <source>The flash cartridge holds %1; it was not checked to the end.</source>
            <translation>フラッシュカートリッジには %1 が入っています。検証は最後まで行われていません。</translation>
        </message>
        <message>
            <source>The save it held before is kept in %1.</source>
            <translation>以前のセーブは %1 に保存されています。</translation>
        </message>
        <message>
            <source>The cartridge&apos;s save is unchanged.</source>
            <translation>カートリッジのセーブは変更されていません。</translation>
        </message>
        <message>
            <source>The save memory holds the file.</source>
            <translation>セーブメモリにはファイルが入っています。</translation>
        </message>
        <message>
            <source>The save memory holds the file; it was not checked to the end.</source>
            <translation>セーブメモリにはファイルが入っています。検証は最後まで行われていません。</translation>
        </message>
        <message>
            <source>The device&apos;s firmware is unchanged.</source>
            <translation>デバイスのファームウェアは変更されていません。</translation>
        </message>
        <message>
            <source>Nothing was written, but the device starts its bootloader at its next power-up; run the update again.</source>
            <translation>何も書き込んでいませんが、デバイスは次の電源投入時にブートローダーを起動します。もう一度更新を実行してください。</translation>
        </message>
        <message>
            <source>The device waits in its bootloader; run the update again to finish it.</source>
            <translation>デバイスはブートローダーで待機しています。もう一度更新を実行して完了させてください。</translation>
        </message>
        <message>
            <source>The new firmware is written; the device was not seen running it.</source>
            <translation>新しいファームウェアは書き込まれましたが、デバイスがそれで動作しているのを確認できませんでした。</translation>
        </message>
        <message>
            <source>The device runs firmware %1.</source>
            <translation>デバイスはファームウェア %1 で動作しています。</translation>
        </message>
        <message>
            <source>Info is reading the cartridge; it ends in a moment, and nothing on the cartridge changes.</source>
            <translation>情報を読み取っています。すぐに終わり、カートリッジの内容は変わりません。</translation>
        </message>
        <message>
            <source>The read stops after its current bank; what was read into %1 is kept as an incomplete file.</source>
            <translation>読み取りは現在のバンクの後で停止します。%1 に読み取った内容は不完全なファイルとして残ります。</translation>
        </message>
        <message>
            <source>The cartridge already holds the whole image; only the check is cut short.</source>
            <translation>カートリッジには既にイメージ全体が入っています。検証だけが途中で終わります。</translation>
        </message>
        <message>
            <source>The cartridge will hold only part of the image %1: what was erased is lost, and it must be written again.</source>
            <translation>カートリッジにはイメージ %1 の一部しか入りません。消去した内容は失われ、もう一度書き込む必要があります。</translation>
        </message>
        <message>
            <source>The chip&apos;s erase cannot be stopped half-way: the write stops once it has ended.</source>
            <translation>チップの消去は途中で止められません。消去が終わってから書き込みが停止します。</translation>
        </message>
        <message>
            <source>Nothing on the cartridge has been erased yet: it stays as it is.</source>
            <translation>カートリッジはまだ何も消去されていません。そのままです。</translation>
        </message>
        <message>
            <source>The save is written; only the check is cut short.</source>
            <translation>セーブは書き込まれています。検証だけが途中で終わります。</translation>
        </message>
        <message>
            <source>The save will be partly written, and no copy of what it held was made.</source>
            <translation>セーブは一部しか書き込まれず、以前の内容のコピーもありません。</translation>
        </message>
        <message>
            <source>The save will be partly written; the copy of what it held is at %1.</source>
            <translation>セーブは一部しか書き込まれません。以前の内容のコピーは %1 にあります。</translation>
        </message>
        <message>
            <source>Nothing has been written to the save memory yet: it stays as it is.</source>
            <translation>セーブメモリにはまだ何も書き込まれていません。そのままです。</translation>
        </message>
        <message>
            <source>(firmware %1 is available: press Update)</source>
            <translation>（ファームウェア %1 があります：「更新」を押してください）</translation>
        </message>
        <message>
            <source>Name the device&apos;s folder with KORVO_DEVICE.</source>
            <translation>KORVO_DEVICE でデバイスのフォルダーを指定してください。</translation>
        </message>
        <message>
            <source>Plug the device in at %1 (named by KORVO_DEVICE).</source>
            <translation>%1（KORVO_DEVICE で指定）にデバイスを接続してください。</translation>
        </message>
        <message>
            <source>Plug it in, or set KORVO_DEVICE to its folder; `korvo-cli devices` tells more.</source>
            <translation>デバイスを接続するか、KORVO_DEVICE をそのフォルダーに設定してください。`korvo-cli devices` が詳しく説明します。</translation>
        </message>
        <message numerus="yes">
            <source>The flash cartridge holds only part of %1: %n of its %2 banks were written. Write it again.</source>
            <translation>
                <numerusform>フラッシュカートリッジには %1 の一部しか入っていません：%2 バンク中 %n バンクが書き込まれました。もう一度書き込んでください。</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>The save memory is only partly written: %n of %1 banks hold the file.</source>
            <translation>
                <numerusform>セーブメモリは一部しか書き込まれていません：%1 バンク中 %n バンクがファイルの内容です。</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>Keep the device plugged in until this window says the update has finished: unplugged half-way, the device may be left without a working program. It takes about %n seconds.</source>
            <translation>
                <numerusform>このウィンドウが更新の完了を知らせるまで、デバイスを接続したままにしてください。途中で抜くと、デバイスが動作するプログラムを失うおそれがあります。所要時間は約 %n 秒です。</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%1 (%n bytes) is written into the cartridge&apos;s save memory (%2, %3). What the save memory holds now is overwritten.</source>
            <translation>
                <numerusform>%1（%n バイト）をカートリッジのセーブメモリ（%2、%3）に書き込みます。セーブメモリの現在の内容は上書きされます。</numerusform>
            </translation>
        </message>
    </context>
<context>
    <name>TabWSC</name>
    <message>
        <source>Stopping the operation; the window closes when it has ended.</source>
        <translation>操作を停止しています。終了するとウィンドウが閉じます。</translation>
    </message>
    <message>
        <source>%1, ids %2/%3, %4</source>
        <translation>%1、ID %2/%3、%4</translation>
    </message>
    <message>
        <source>a chip this program does not know, ids %1/%2, size unknown</source>
        <translation>このプログラムが知らないチップ、ID %1/%2、容量不明</translation>
    </message>
    <message>
        <source>Erase the flash cartridge?</source>
        <translation>フラッシュカートリッジを消去しますか？</translation>
    </message>
    <message>
        <source>The cartridge's flash chip: %1.

It is erased first: everything on the cartridge is lost. Then %2 (%3 bytes) is written into it.

Erase the cartridge and write the file?</source>
        <translation>カートリッジのフラッシュチップ：%1。

まず消去されます。カートリッジの内容はすべて失われます。その後 %2（%3 バイト）を書き込みます。

カートリッジを消去してファイルを書き込みますか？</translation>
    </message>
    <message>
        <source>Nothing was erased or written: the cartridge is unchanged.</source>
        <translation>何も消去も書き込みもしていません。カートリッジは変更されていません。</translation>
    </message>
    <message>
        <source>The device at %1 runs its bootloader (%2): an earlier update did not finish. Firmware %3 is written into it and checked, and the device restarts into it.</source>
        <translation>%1 のデバイスはブートローダー（%2）で動作しています。前回の更新が完了していません。ファームウェア %3 を書き込んで検査し、デバイスはそのファームウェアで再起動します。</translation>
    </message>
    <message>
        <source>The device at %1 runs firmware %2. It is updated to %3: the device restarts into its bootloader, its firmware is rewritten and checked, and it restarts into the new firmware.</source>
        <translation>%1 のデバイスはファームウェア %2 で動作しています。%3 に更新します。デバイスはブートローダーで再起動し、ファームウェアを書き換えて検査し、新しいファームウェアで再起動します。</translation>
    </message>
    <message>
        <source>Keep the device plugged in until this window says the update has finished: unplugged half-way, the device may be left without a working program. It takes about %1 seconds.</source>
        <translation>このウィンドウが更新の完了を知らせるまで、デバイスを接続したままにしてください。途中で抜くと、デバイスが動作するプログラムを失うおそれがあります。所要時間は約 %1 秒です。</translation>
    </message>
    <message>
        <source>Update the firmware now?</source>
        <translation>今すぐファームウェアを更新しますか？</translation>
    </message>
    <message>
        <source>Update the device's firmware?</source>
        <translation>デバイスのファームウェアを更新しますか？</translation>
    </message>
    <message>
        <source>The firmware was not updated: the device is unchanged.</source>
        <translation>ファームウェアは更新されていません。デバイスは変更されていません。</translation>
    </message>
    <message>
        <source>%1 (%2 bytes) is written into the cartridge's save memory (%3, %4). What the save memory holds now is overwritten.</source>
        <translation>%1（%2 バイト）をカートリッジのセーブメモリ（%3、%4）に書き込みます。セーブメモリの現在の内容は上書きされます。</translation>
    </message>
    <message>
        <source>No copy of the current save is made.</source>
        <translation>現在のセーブのコピーは作成されません。</translation>
    </message>
    <message>
        <source>A copy of the current save is made first, in:
%1</source>
        <translation>まず現在のセーブのコピーを次の場所に作成します：
%1</translation>
    </message>
    <message>
        <source>Write the save file now?</source>
        <translation>今すぐセーブファイルを書き込みますか？</translation>
    </message>
    <message>
        <source>Write over the cartridge's save?</source>
        <translation>カートリッジのセーブを上書きしますか？</translation>
    </message>
    <message>
        <source>Nothing was written: the cartridge's save is unchanged.</source>
        <translation>何も書き込まれていません。カートリッジのセーブは変更されていません。</translation>
    </message>
    <message>
        <source>No cartridge answers</source>
        <translation>カートリッジが応答しません</translation>
    </message>
    <message>
        <source>No cartridge answers: the header reads as an empty slot. A blank or erased flash cartridge reads the same way.

Read it anyway into %1?</source>
        <translation>カートリッジが応答しません。ヘッダーは空のスロットと同じに読めます。空のまたは消去済みのフラッシュカートリッジも同じように読めます。

それでも %1 に読み込みますか？</translation>
    </message>
    <message>
        <source>ROM size</source>
        <translation>ROM 容量</translation>
    </message>
    <message>
        <source>Dump %1 (the header&apos;s)</source>
        <translation>%1 をダンプ（ヘッダーの容量）</translation>
    </message>
    <message>
        <source>Dump %1 (the panel&apos;s)</source>
        <translation>%1 をダンプ（設定パネルの容量）</translation>
    </message>
    <message>
        <source>The cartridge header gives a ROM size of %1, but the settings panel is set to %2. Which size should be dumped?</source>
        <translation>カートリッジのヘッダーの ROM 容量は %1 ですが、設定パネルは %2 になっています。どちらの容量をダンプしますか？</translation>
    </message>
        <message>
            <source>A sector of the flash chip is being erased, which cannot be stopped half-way. The write stops when that erase has ended.</source>
            <translation>フラッシュチップのセクタを消去中です。消去は途中で止められません。書き込みはその消去が終わった時点で停止します。</translation>
        </message>
</context>
    <context>
        <name>TransferRate</name>
        <message>
            <source>%1 left</source>
            <translation>残り %1</translation>
        </message>
        <message>
            <source>erasing %1 of about %2</source>
            <translation>消去中 %1（目安 %2）</translation>
        </message>
        <message>
            <source>erasing %1 (time limit %2)</source>
            <translation>消去中 %1（制限時間 %2）</translation>
        </message>
    </context>
    <context>
        <name>Device</name>
        <message>
            <source>Can not found ZIR Driver.</source>
            <translation>ZIR デバイスが見つかりません。</translation>
        </message>
        <message>
            <source>Initialize device error.</source>
            <translation>デバイスの初期化エラー。</translation>
        </message>
        <message>
            <source>Device removed.</source>
            <translation>デバイスが取り外されました。</translation>
        </message>
        <message>
            <source>The device is in use by another program (process %1).</source>
            <translation>デバイスは別のプログラムが使用中です (プロセス %1)。</translation>
        </message>
        <message>
            <source>Can not lock the device: %1 (%2).</source>
            <translation>デバイスをロックできません: %1 (%2)。</translation>
        </message>
        <message>
            <source>neither a logiqx DAT nor a software list (its first element is &lt;%1&gt;)</source>
            <translation>logiqx DAT でもソフトウェアリストでもありません（最初の要素は &lt;%1&gt;）</translation>
        </message>
        <message>
            <source>line %1: %2</source>
            <translation>%1 行目：%2</translation>
        </message>
        <message>
            <source>the file is empty</source>
            <translation>ファイルが空です</translation>
        </message>
        <message>
            <source>Warning: the known-cartridge list %1 is skipped: %2.</source>
            <translation>警告：既知のカートリッジ一覧 %1 を読み飛ばしました：%2。</translation>
        </message>
        <message>
            <source>The folder %1 does not exist.</source>
            <translation>フォルダー %1 は存在しません。</translation>
        </message>
        <message>
            <source>No removable volume is mounted.</source>
            <translation>リムーバブルボリュームがマウントされていません。</translation>
        </message>
        <message>
            <source>The device is in its bootloader, so its last firmware update did not finish: press Update (`korvo-cli update-firmware`) to finish it.</source>
            <translation>デバイスはブートローダーで動作しています。前回のファームウェア更新が完了していません。「更新」（`korvo-cli update-firmware`）を押して完了させてください。</translation>
        </message>
        <message>
            <source>%1 (%2)</source>
            <translation>%1（%2）</translation>
        </message>
        <message>
            <source>No volume holds the device: %1.</source>
            <translation>デバイスのあるボリュームはありません：%1。</translation>
        </message>
        <message>
            <source>Warning: the known-cartridge list %1, line %2: the SHA-1 &quot;%3&quot; of %4 is not 40 hexadecimal digits; the entry counts as one without SHA-1.</source>
            <translation>警告：既知のカートリッジ一覧 %1 の %2 行目：%4 の SHA-1「%3」は 16 進数 40 桁ではありません。この項目は SHA-1 のないものとして扱います。</translation>
        </message>
        <message>
            <source>Warning: the known-cartridge list %1, line %2: an entry with an empty description is skipped.</source>
            <translation>警告：既知のカートリッジ一覧 %1 の %2 行目：説明が空の項目を読み飛ばしました。</translation>
        </message>
        <message>
            <source>not a regular file (a folder)</source>
            <translation>通常のファイルではありません（フォルダー）</translation>
        </message>
        <message>
            <source>not a regular file (a FIFO)</source>
            <translation>通常のファイルではありません（FIFO）</translation>
        </message>
        <message>
            <source>not a regular file (a character device)</source>
            <translation>通常のファイルではありません（キャラクターデバイス）</translation>
        </message>
        <message>
            <source>not a regular file (a block device)</source>
            <translation>通常のファイルではありません（ブロックデバイス）</translation>
        </message>
        <message>
            <source>not a regular file (a socket)</source>
            <translation>通常のファイルではありません（ソケット）</translation>
        </message>
        <message>
            <source>not a regular file</source>
            <translation>通常のファイルではありません</translation>
        </message>
        <message>
            <source>the list is too large</source>
            <translation>一覧が大きすぎます</translation>
        </message>
    </context>
    <context>
        <name>RomDump</name>
        <message>
            <source>ROM size not supported: %1 bytes.</source>
            <translation>対応していない ROM 容量です: %1 バイト。</translation>
        </message>
        <message>
            <source>Start dumping,please wait</source>
            <translation>ダンプを開始します。お待ちください</translation>
        </message>
        <message>
            <source>Dump finished, time : </source>
            <translation>ダンプ完了、時間 : </translation>
        </message>
        <message>
            <source>S</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>Header checksum %1 matches the sum of the dumped bytes %2.</source>
            <translation>ヘッダのチェックサム %1 はダンプしたデータの合計 %2 と一致しました。</translation>
        </message>
        <message>
            <source>Header checksum %1 does not match the sum of the dumped bytes %2.</source>
            <translation>ヘッダのチェックサム %1 はダンプしたデータの合計 %2 と一致しません。</translation>
        </message>
        <message>
            <source>Warning: the header gives a ROM size of %1; this dump holds only the top %2 of it. The header checksum covers the whole ROM and is not checked.</source>
            <translation>警告：ヘッダの ROM サイズは %1 ですが、このダンプはその上位 %2 だけを含みます。ヘッダのチェックサムは ROM 全体が対象のため、確認しません。</translation>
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
            <translation>すべてのバンクを2回読み、一致しました。</translation>
        </message>
        <message>
            <source>Warning: the reads of bank %1 differed before two reads agreed; the cartridge's contacts may need cleaning.</source>
            <translation>警告：バンク %1 の読み取りは、2回一致するまでに食い違いがありました。カートリッジの端子の清掃が必要かもしれません。</translation>
        </message>
        <message>
            <source>every byte reads 0xFF (an empty slot or an erased flash cartridge)</source>
            <translation>すべてのバイトが 0xFF です（スロットが空か、消去済みのフラッシュカートリッジ）</translation>
        </message>
        <message>
            <source>the dump (%1) is smaller than the ROM size the header gives (%2)</source>
            <translation>吸い出したデータ（%1）がヘッダーの示す ROM サイズ（%2）より小さい</translation>
        </message>
        <message>
            <source>the header checksum %1 does not match the sum of the dumped bytes %2, and the dump is no known good dump</source>
            <translation>ヘッダーのチェックサム %1 が吸い出したバイトの合計 %2 と一致せず、既知の正しいダンプでもない</translation>
        </message>
        <message>
            <source>the reads of bank %1 differed before two reads agreed</source>
            <translation>バンク %1 の読み取りが2回一致するまでに食い違った</translation>
        </message>
        <message>
            <source>The dump does not look right: %1.</source>
            <translation>吸い出したデータは正しくないようです：%1。</translation>
        </message>
        <message>
            <source>The dump matches the known cartridge %1.</source>
            <translation>吸い出したデータは既知のカートリッジ %1 と一致します。</translation>
        </message>
        <message>
            <source>The dump matches the known cartridge %1 (%2).</source>
            <translation>吸い出したデータは既知のカートリッジ %1（%2）と一致します。</translation>
        </message>
        <message>
            <source>The header checksum matches; the cartridge is not in the known-cartridge lists (a prototype, a homebrew or an unlisted revision).</source>
            <translation>ヘッダーのチェックサムは一致しました。このカートリッジは既知のカートリッジ一覧にありません（試作品、自作ソフト、または未収録の版）。</translation>
        </message>
        <message>
            <source>Nothing was dumped: no size was chosen.</source>
            <translation>何もダンプしていません：サイズが選ばれませんでした。</translation>
        </message>
        <message>
            <source>the file (%1 bytes) is larger than any cartridge (%2): it cannot be a cartridge&apos;s ROM</source>
            <translation>ファイル（%1 バイト）はどのカートリッジよりも大きく（%2）、カートリッジの ROM ではありえません</translation>
        </message>
        <message>
            <source>CRC32 and size match %1, an entry without SHA-1</source>
            <translation>CRC32 とサイズが %1（SHA-1 のない項目）と一致します</translation>
        </message>
        <message>
            <source>every byte is 0x00 (no ROM data)</source>
            <translation>すべてのバイトが 0x00 です（ROM のデータがありません）</translation>
        </message>
        <message>
            <source>the dump (%1) is larger than the ROM size the header gives (%2): only its last %2 can be the ROM</source>
            <translation>吸い出したデータ（%1）はヘッダーの ROM サイズ（%2）より大きく、ROM でありうるのは最後の %2 だけです</translation>
        </message>
        <message>
            <source>The dump does not look right: %1. %2.</source>
            <translation>吸い出したデータは正しくないようです：%1。%2。</translation>
        </message>
        <message>
            <source>The header checksum matches; %1.</source>
            <translation>ヘッダーのチェックサムは一致しました。%1。</translation>
        </message>
        <message>
            <source>Can not select the ROM&apos;s bank %1 of %2 (file offset 0x%3): %4. The file %5 is incomplete.</source>
            <translation>ROM のバンク %1（全 %2 バンク、ファイルオフセット 0x%3）を選択できません：%4。ファイル %5 は不完全です。</translation>
        </message>
        <message>
            <source>Can not read the ROM&apos;s bank %1 of %2 (file offset 0x%3): %4. The file %5 is incomplete.</source>
            <translation>ROM のバンク %1（全 %2 バンク、ファイルオフセット 0x%3）を読み取れません：%4。ファイル %5 は不完全です。</translation>
        </message>
        <message numerus="yes">
            <source>The ROM&apos;s bank %1 of %2 (file offset 0x%3) read differently every time, %n reads. Clean the cartridge&apos;s contacts and dump again. The file %4 is incomplete.</source>
            <translation>
                <numerusform>ROM のバンク %1（全 %2 バンク、ファイルオフセット 0x%3）は %n 回読んでも毎回異なりました。カートリッジの端子を清掃してから吸い出し直してください。ファイル %4 は不完全です。</numerusform>
            </translation>
        </message>
        <message>
            <source>Plug the device back in and dump again.</source>
            <translation>デバイスを接続し直してから、もう一度吸い出してください。</translation>
        </message>
        <message>
            <source>Clean the cartridge&apos;s contacts and dump again.</source>
            <translation>カートリッジの端子を清掃してから、もう一度吸い出してください。</translation>
        </message>
    </context>
    <context>
        <name>SaveRead</name>
        <message>
            <source>Error save size.</source>
            <translation>セーブ容量エラー。</translation>
        </message>
        <message>
            <source>Not support.</source>
            <translation>未対応です。</translation>
        </message>
        <message>
            <source>Save size not supported: %1 bytes.</source>
            <translation>対応していないセーブ容量です: %1 バイト。</translation>
        </message>
        <message>
            <source>Start reading,please wait</source>
            <translation>読込を開始します。お待ちください</translation>
        </message>
        <message>
            <source>Can not select cartridge bank %1 (%2). The file %3 is incomplete.</source>
            <translation>カートリッジのバンク %1 を選択できません (%2)。ファイル %3 は不完全です。</translation>
        </message>
        <message>
            <source>Can not read cartridge bank %1 (%2). The file %3 is incomplete.</source>
            <translation>カートリッジのバンク %1 を読み取れません (%2)。ファイル %3 は不完全です。</translation>
        </message>
        <message>
            <source>Read finished, time : </source>
            <translation>読込完了、時間 : </translation>
        </message>
        <message>
            <source>ms</source>
            <translation>ミリ秒</translation>
        </message>
        <message>
            <source>Choose the save size, or press Info to read it from the cartridge header.</source>
            <translation>セーブ容量を選ぶか、「情報」を押してカートリッジのヘッダーから読み取ってください。</translation>
        </message>
        <message>
            <source>No save size chosen: reading the save memory the cartridge header names, %1 %2.</source>
            <translation>セーブ容量が選ばれていません：カートリッジのヘッダーが示すセーブメモリ %1 %2 を読み込みます。</translation>
        </message>
    </context>
    <context>
        <name>CartridgeCopy</name>
        <message>
            <source>Can not create file: %1 (%2)</source>
            <translation>ファイルを作成できません: %1 (%2)</translation>
        </message>
        <message>
            <source>Can not read cartridge header. Nothing was read.</source>
            <translation>カートリッジヘッダーを読み取れません。何も読み取っていません。</translation>
        </message>
        <message>
            <source>No cartridge answers (ROM size code %1 in the header); reading anyway, as asked.</source>
            <translation>カートリッジが応答しません (ヘッダーの ROM サイズコード %1)。指定どおり読み取りを続けます。</translation>
        </message>
        <message>
            <source>No cartridge answers (ROM size code %1 in the header). Nothing was read; no file was written.</source>
            <translation>カートリッジが応答しません (ヘッダーの ROM サイズコード %1)。何も読み取らず、ファイルも書き込んでいません。</translation>
        </message>
        <message>
            <source>Cancelled. The file %1 is incomplete.</source>
            <translation>キャンセルしました。ファイル %1 は不完全です。</translation>
        </message>
        <message>
            <source>Can not write file: %1 (%2). The file is incomplete.</source>
            <translation>ファイルに書き込めません: %1 (%2)。ファイルは不完全です。</translation>
        </message>
        <message>
            <source>Can not close file: %1 (%2). The file may be incomplete.</source>
            <translation>ファイルを閉じられません: %1 (%2)。ファイルが不完全な可能性があります。</translation>
        </message>
        <message>
            <source>Can not replace %1 with %2 (%3). %1 is unchanged.</source>
            <translation>%1 を %2 で置き換えできません (%3)。%1 は変更されていません。</translation>
        </message>
        <message>
            <source>Can not sync the folder of %1 (%2).</source>
            <translation>%1 のフォルダを同期できません (%2)。</translation>
        </message>
    </context>
    <context>
        <name>CartridgeInfo</name>
        <message>
            <source><byte value="xd" />
--Flash cart information--</source>
            <translation><byte value="xd" />
--フラッシュカートリッジ情報--</translation>
        </message>
        <message>
            <source>FLASH SIZE: </source>
            <translation>フラッシュ容量: </translation>
        </message>
        <message>
            <source>KB</source>
            <translation>KB</translation>
        </message>
        <message>
            <source>FLASH TYPE: LOW SPEED</source>
            <translation>フラッシュ種別: 低速</translation>
        </message>
        <message>
            <source>FLASH TYPE: HIGH SPEED</source>
            <translation>フラッシュ種別: 高速</translation>
        </message>
        <message>
            <source>FLASH TYPE: FAST SPEED</source>
            <translation>フラッシュ種別: 超高速</translation>
        </message>
        <message>
            <source>Unknow FLASH SIZE: </source>
            <translation>不明なフラッシュ容量: </translation>
        </message>
        <message>
            <source>.</source>
            <translation>.</translation>
        </message>
        <message>
            <source>Can not read cartridge header.</source>
            <translation>カートリッジヘッダーを読み取れません。</translation>
        </message>
        <message>
            <source>Can not detect cartridge infomation.</source>
            <translation>カートリッジ情報を検出できません。</translation>
        </message>
        <message>
            <source><byte value="xd" />
--Game information--</source>
            <translation><byte value="xd" />
--ゲーム情報--</translation>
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
            <translation>バイト</translation>
        </message>
        <message>
            <source>RAM TYPE: </source>
            <translation>RAM 種別: </translation>
        </message>
    <message>
        <source>No cartridge answers: the header reads 0xFF.</source>
        <translation>カートリッジが応答しません：ヘッダーが 0xFF と読めます。</translation>
    </message>
        <message>
            <source>Blank flash cartridge (erased): no game on it yet.</source>
            <translation>空のフラッシュカートリッジ（消去済み）：まだゲームは入っていません。</translation>
        </message>
    </context>
    <context>
        <name>FirmwareUpdate</name>
        <message>
            <source>Waiting for the device to start its new firmware...</source>
            <translation>デバイスが新しいファームウェアを起動するのを待っています...</translation>
        </message>
        <message>
            <source>The device restarted, but it reports firmware %1, not %2.</source>
            <translation>デバイスは再起動しましたが、報告されたファームウェアは %1 で、%2 ではありません。</translation>
        </message>
        <message>
            <source>The device now reports firmware %1.</source>
            <translation>デバイスは現在ファームウェア %1 を報告しています。</translation>
        </message>
        <message>
            <source>The new firmware is written and checked, but the device did not report back within %1 s. Unplug it, plug it in again and look at the firmware it reports (korvo-cli devices).</source>
            <translation>新しいファームウェアは書き込まれ検証されましたが、デバイスが %1 秒以内に戻りませんでした。いったん抜いて接続し直し、報告されるファームウェアを確認してください (korvo-cli devices)。</translation>
        </message>
        <message>
            <source>Start Update firmware.</source>
            <translation>ファームウェアの更新を開始します。</translation>
        </message>
        <message>
            <source>The firmware image built into this program is missing or damaged; nothing was sent to the device.</source>
            <translation>プログラムに組み込まれたファームウェアイメージが見つからないか壊れています。デバイスには何も送信していません。</translation>
        </message>
        <message>
            <source>Can not found device Driver.</source>
            <translation>デバイスが見つかりません。</translation>
        </message>
        <message>
            <source>Device: </source>
            <translation>デバイス: </translation>
        </message>
        <message>
            <source>Device not need update firmware.</source>
            <translation>デバイスのファームウェアは更新不要です。</translation>
        </message>
        <message>
            <source>Device not support.</source>
            <translation>このデバイスはサポートされていません。</translation>
        </message>
        <message>
            <source>Bootloader not support</source>
            <translation>このブートローダーはサポートされていません</translation>
        </message>
        <message>
            <source>Try reboot to bootloader please wait....</source>
            <translation>ブートローダーへ再起動しています。お待ちください....</translation>
        </message>
        <message>
            <source>Can not send the restart into the bootloader to the device (%1). Nothing was written.</source>
            <translation>ブートローダーへの再起動をデバイスに送信できません (%1)。何も書き込んでいません。</translation>
        </message>
        <message>
            <source>System reboot, please wait 5 s....</source>
            <translation>システムを再起動しています。5 秒お待ちください....</translation>
        </message>
        <message>
            <source>System reboot....</source>
            <translation>システム再起動....</translation>
        </message>
        <message>
            <source>s</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>The device is back at %1.</source>
            <translation>デバイスが %1 に戻りました。</translation>
        </message>
        <message>
            <source>The device was not found again after its restart. Plug it in again and run the update again.</source>
            <translation>再起動後にデバイスが見つかりません。デバイスを接続し直して、もう一度更新を実行してください。</translation>
        </message>
        <message>
            <source>Start update firmware.</source>
            <translation>ファームウェアの書き込みを開始します。</translation>
        </message>
        <message>
            <source>Update init error.</source>
            <translation>更新の初期化エラー。</translation>
        </message>
        <message>
            <source>read serial number error.</source>
            <translation>シリアル番号の読み取りエラー。</translation>
        </message>
        <message>
            <source>Updating...</source>
            <translation>更新中...</translation>
        </message>
        <message>
            <source>Error Write Firmware: </source>
            <translation>ファームウェア書き込みエラー: </translation>
        </message>
        <message>
            <source>Upgrade firmware failed!</source>
            <translation>ファームウェアの更新に失敗しました！</translation>
        </message>
        <message>
            <source>Update success for bank: </source>
            <translation>更新成功、ページ: </translation>
        </message>
        <message>
            <source>The new firmware is written, but the restart into it could not be sent to the device (%1). Run the update again.</source>
            <translation>新しいファームウェアは書き込みましたが、その起動への再起動をデバイスに送信できません (%1)。もう一度更新を実行してください。</translation>
        </message>
        <message>
            <source>Update firmware successful.</source>
            <translation>ファームウェアの更新に成功しました。</translation>
        </message>
        <message>
            <source>Can not read the device&apos;s boot pages (%1). Nothing was written.</source>
            <translation>デバイスのブートページを読み取れません (%1)。何も書き込んでいません。</translation>
        </message>
        <message>
            <source>Can not start the update in the bootloader (%1).</source>
            <translation>ブートローダーで更新を開始できません (%1)。</translation>
        </message>
        <message>
            <source>Can not read the device&apos;s serial number (%1).</source>
            <translation>デバイスのシリアル番号を読み取れません (%1)。</translation>
        </message>
        <message>
            <source>Can not erase firmware page 0 (%1).</source>
            <translation>ファームウェアページ 0 を消去できません (%1)。</translation>
        </message>
        <message>
            <source>Can not send the restart into the bootloader to the device (%1).</source>
            <translation>ブートローダーへの再起動をデバイスに送れません (%1)。</translation>
        </message>
        <message>
            <source>Nothing was written. The boot flag was set back: the device runs its firmware as before.</source>
            <translation>何も書き込んでいません。起動フラグを元に戻しました。デバイスは以前どおりファームウェアで動作します。</translation>
        </message>
        <message>
            <source>Nothing was written, but the device is still set to start its bootloader at its next power-up, where the cartridge side can not find it. Run the update again to finish it.</source>
            <translation>何も書き込んでいませんが、デバイスは次の電源投入時にブートローダーで起動する設定のままです。その場合カートリッジ側から見つかりません。更新をもう一度実行して完了してください。</translation>
        </message>
        <message>
            <source>The device waits in its bootloader with its firmware not yet written. Run the update again to finish it.</source>
            <translation>デバイスはファームウェアが未書き込みのままブートローダーで待機しています。更新をもう一度実行して完了してください。</translation>
        </message>
        <message>
            <source>A device in its bootloader at %1 has boot pages this update does not support; it is left alone.</source>
            <translation>%1 のブートローダー中のデバイスは、この更新が対応しないブートページを持っています。手を付けません。</translation>
        </message>
        <message>
            <source>A device in its bootloader at %1 can not be checked (%2); it is left alone.</source>
            <translation>%1 のブートローダー中のデバイスを確認できません (%2)。手を付けません。</translation>
        </message>
        <message>
            <source>The device did not restart into its bootloader; it still runs its firmware.</source>
            <translation>デバイスはブートローダーで再起動しませんでした。まだファームウェアで動作しています。</translation>
        </message>
        <message>
            <source>Can not read the check value of firmware page %1 (%2).</source>
            <translation>ファームウェアページ %1 のチェック値を読み取れません (%2)。</translation>
        </message>
        <message>
            <source>Can not erase firmware page %1 (%2).</source>
            <translation>ファームウェアページ %1 を消去できません (%2)。</translation>
        </message>
        <message>
            <source>Can not write firmware page %1 (%2).</source>
            <translation>ファームウェアページ %1 を書き込めません (%2)。</translation>
        </message>
    </context>
    <context>
        <name>FlashWrite</name>
        <message>
            <source>Check passed: every bank equals the file.</source>
            <translation>検証に成功しました: すべてのバンクがファイルと一致します。</translation>
        </message>
        <message>
            <source>Error file size.</source>
            <translation>ファイルサイズのエラー。</translation>
        </message>
        <message>
            <source>ROM file %1 is %2 bytes, not a whole number of 64 KB banks (65536 bytes each).</source>
            <translation>ROM ファイル %1 は %2 バイトで、64 KB のバンク（各 65536 バイト）の整数倍ではありません。</translation>
        </message>
        <message>
            <source>ROM file %1 is %2 bytes, more than the %3 bytes (16 MB) a cartridge holds.</source>
            <translation>ROM ファイル %1 は %2 バイトで、カートリッジに収まる %3 バイト (16 MB) を超えています。</translation>
        </message>
        <message>
            <source>Can not read file: %1 (%2).</source>
            <translation>ファイルを読み取れません: %1 (%2)。</translation>
        </message>
        <message>
            <source>ROM file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).</source>
            <translation>ROM ファイルのサイズが選択後に変わりました: %1 (%2 バイト、以前は %3 バイト)。</translation>
        </message>
        <message>
            <source>Can not flash rewriteable wsc cartridge.</source>
            <translation>書き換え可能な wsc カートリッジに書き込めません。</translation>
        </message>
        <message>
            <source>ROM file %1 is %2 bytes, more than the flash chip's %3 bytes.</source>
            <translation>ROM ファイル %1 は %2 バイトで、フラッシュチップの %3 バイトを超えています。</translation>
        </message>
        <message>
            <source>Eraseing rewriteable cartridge, please wait.</source>
            <translation>書き換え可能なカートリッジを消去しています。お待ちください。</translation>
        </message>
        <message>
            <source>Can not send the chip erase command (%1).</source>
            <translation>チップ消去コマンドを送信できません (%1)。</translation>
        </message>
        <message>
            <source>Can not read the erase status (%1).</source>
            <translation>消去の状態を読み取れません (%1)。</translation>
        </message>
        <message>
            <source>Time out. connection is not good.</source>
            <translation>タイムアウト。接続が良くありません。</translation>
        </message>
        <message>
            <source>Eraseing finished, time : </source>
            <translation>消去完了、時間 : </translation>
        </message>
        <message>
            <source>S</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>Can not read the device key (%1). Nothing was programmed; the flash chip is erased.</source>
            <translation>デバイスの鍵を読み取れません (%1)。何も書き込まれていません。フラッシュチップは消去済みです。</translation>
        </message>
        <message>
            <source>Start flashing,please wait</source>
            <translation>書き込みを開始します。お待ちください</translation>
        </message>
        <message>
            <source>The flash cartridge holds only part of the file.</source>
            <translation>フラッシュカートリッジにはファイルの一部しか書き込まれていません。</translation>
        </message>
        <message>
            <source>Time out! Please try stable burn/flash mode!</source>
            <translation>タイムアウト！安定書き込みモードをお試しください！</translation>
        </message>
        <message>
            <source>Flashing finished, time : </source>
            <translation>書き込み完了、時間 : </translation>
        </message>
        <message>
            <source>Start checking,please wait</source>
            <translation>検証を開始します。お待ちください</translation>
        </message>
        <message>
            <source>The check is incomplete.</source>
            <translation>検証は完了していません。</translation>
        </message>
        <message>
            <source>Check error, bolock  :</source>
            <translation>検証エラー、ブロック  :</translation>
        </message>
        <message>
            <source>Cancelled. The flash cartridge holds only part of the file.</source>
            <translation>キャンセルしました。フラッシュカートリッジにはファイルの一部しか書き込まれていません。</translation>
        </message>
        <message>
            <source>Cancelled. The check is incomplete.</source>
            <translation>キャンセルしました。検証は完了していません。</translation>
        </message>
        <message>
            <source>Stopped before erasing: the cartridge is unchanged.</source>
            <translation>消去前に停止しました。カートリッジは変更されていません。</translation>
        </message>
        <message>
            <source>Warning: the flash chip&apos;s ids 0x%1/0x%2 are not in the table of known chips; its size is unknown, so the image is only checked against the 16 MB limit.</source>
            <translation>警告: フラッシュチップの ID 0x%1/0x%2 は既知のチップ表にありません。容量が不明なため、イメージは 16 MB の上限でのみ確認されます。</translation>
        </message>
        <message>
            <source>No flash chip answered: this cartridge is not rewritable.</source>
            <translation>フラッシュチップが応答しません：このカートリッジは書き換えできません。</translation>
        </message>
        <message>
            <source>Can not read the device key (%1). The cartridge is unchanged.</source>
            <translation>デバイスキーを読み取れません (%1)。カートリッジは変更されていません。</translation>
        </message>
        <message>
            <source>The cartridge is unchanged.</source>
            <translation>カートリッジは変更されていません。</translation>
        </message>
        <message>
            <source>Cartridge bank %1 did not read erased within %2 s of its sector erase.</source>
            <translation>カートリッジのバンク %1 はセクタ消去から %2 秒以内に消去済みになりませんでした。</translation>
        </message>
        <message>
            <source>Can not send the sector erase command (%1).</source>
            <translation>セクタ消去コマンドを送信できません (%1)。</translation>
        </message>
        <message>
            <source>Cartridge bank %1 still holds data at offset 0x%2 after its sector erase.</source>
            <translation>セクタ消去の後も、カートリッジのバンク %1 のオフセット 0x%2 にデータが残っています。</translation>
        </message>
        <message>
            <source>Cartridge bank %1 was erased with the sector of bank %2.</source>
            <translation>カートリッジのバンク %1 はバンク %2 のセクタと一緒に消去されました。</translation>
        </message>
        <message>
            <source>Erasing the banks that differ, please wait.</source>
            <translation>ファイルと異なるバンクを消去しています。お待ちください。</translation>
        </message>
        <message>
            <source>Cancelled after the last bank: the flash cartridge holds the whole file; it was not checked.</source>
            <translation>最後のバンクの後で中止しました：フラッシュカートリッジにはファイル全体が入っていますが、検証されていません。</translation>
        </message>
        <message>
            <source>The last bank written is the file&apos;s bank %1 of %2.</source>
            <translation>最後に書き込まれたのはファイルのバンク %1（全 %2 バンク）です。</translation>
        </message>
        <message numerus="yes">
            <source>The file&apos;s bank %1 of %2 (file offset 0x%3) read differently on the cartridge every time, %n reads, so what it holds is not known. Clean the cartridge&apos;s contacts and flash again.</source>
            <translation>
                <numerusform>ファイルのバンク %1（全 %2 バンク、ファイルオフセット 0x%3）はカートリッジ上で %n 回読んでも毎回異なり、内容が分かりません。カートリッジの端子を清掃してから書き込み直してください。</numerusform>
            </translation>
        </message>
        <message>
            <source>Can not select the file&apos;s bank %1 of %2 (file offset 0x%3) on the cartridge: %4.</source>
            <translation>カートリッジ上でファイルのバンク %1（全 %2 バンク、ファイルオフセット 0x%3）を選択できません：%4。</translation>
        </message>
        <message>
            <source>Can not program the file&apos;s bank %1 of %2 (file offset 0x%3) into the cartridge: %4.</source>
            <translation>ファイルのバンク %1（全 %2 バンク、ファイルオフセット 0x%3）をカートリッジに書き込めません：%4。</translation>
        </message>
        <message>
            <source>Can not read the file&apos;s bank %1 of %2 (file offset 0x%3) from the cartridge: %4.</source>
            <translation>ファイルのバンク %1（全 %2 バンク、ファイルオフセット 0x%3）をカートリッジから読み取れません：%4。</translation>
        </message>
        <message>
            <source>Plug the device back in and flash again.</source>
            <translation>デバイスを接続し直してから、もう一度書き込んでください。</translation>
        </message>
        <message>
            <source>Flash again.</source>
            <translation>もう一度書き込んでください。</translation>
        </message>
        <message>
            <source>Comparing the cartridge with the file, please wait.</source>
            <translation>カートリッジとファイルを比較しています。お待ちください。</translation>
        </message>
        <message>
            <source>%1, %2, %3 (%4).</source>
            <translation>%1、%2、%3 (%4)。</translation>
        </message>
        <message numerus="yes">
            <source>%n banks already equal</source>
            <translation>
                <numerusform>%n バンクは一致済み</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n programmed without erasing</source>
            <translation>
                <numerusform>%n バンクは消去せずに書き込み</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n erased</source>
            <translation>
                <numerusform>%n バンクを消去</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>%n sectors</source>
            <translation>
                <numerusform>%n セクタ</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>SaveWrite</name>
        <message>
            <source>Check passed: every bank equals the file.</source>
            <translation>検証に成功しました: すべてのバンクがファイルと一致します。</translation>
        </message>
        <message>
            <source>Error file size.</source>
            <translation>ファイルサイズエラー。</translation>
        </message>
        <message>
            <source>Save file size not supported: %1 bytes.</source>
            <translation>対応していないセーブファイルサイズです: %1 バイト。</translation>
        </message>
        <message>
            <source>Can not read file: %1 (%2).</source>
            <translation>ファイルを読み取れません: %1 (%2)。</translation>
        </message>
        <message>
            <source>Save file size changed since it was chosen: %1 (%2 bytes, was %3 bytes).</source>
            <translation>選択後にセーブファイルのサイズが変わりました: %1 (%2 バイト、元は %3 バイト)。</translation>
        </message>
        <message>
            <source>Can not read cartridge header. Nothing was written.</source>
            <translation>カートリッジヘッダーを読み取れません。何も書き込んでいません。</translation>
        </message>
        <message>
            <source>No cartridge found (ROM size code %1 in the header). Nothing was written.</source>
            <translation>カートリッジが見つかりません (ヘッダーの ROM サイズコード %1)。何も書き込んでいません。</translation>
        </message>
        <message>
            <source>Not support.</source>
            <translation>未対応です。</translation>
        </message>
        <message>
            <source>The cartridge has no save memory. Nothing was written.</source>
            <translation>このカートリッジにはセーブメモリがありません。何も書き込んでいません。</translation>
        </message>
        <message>
            <source>The file (%1 bytes) is larger than the cartridge&apos;s save memory (%2 bytes). Nothing was written.</source>
            <translation>ファイル (%1 バイト) がカートリッジのセーブメモリ (%2 バイト) より大きいです。何も書き込んでいません。</translation>
        </message>
        <message>
            <source>Start writing,please wait</source>
            <translation>書込を開始します。お待ちください</translation>
        </message>
        <message>
            <source>Can not select save bank %1 (%2). The save memory is only partly written.</source>
            <translation>セーブのバンク %1 を選択できません (%2)。セーブメモリは一部しか書き込まれていません。</translation>
        </message>
        <message>
            <source>Can not write save bank %1 (%2). The save memory is only partly written.</source>
            <translation>セーブのバンク %1 に書き込めません (%2)。セーブメモリは一部しか書き込まれていません。</translation>
        </message>
        <message>
            <source>The save memory is only partly written.</source>
            <translation>セーブメモリは一部しか書き込まれていません。</translation>
        </message>
        <message>
            <source>Writing finished, time : </source>
            <translation>書込完了、時間 : </translation>
        </message>
        <message>
            <source>ms</source>
            <translation>ミリ秒</translation>
        </message>
        <message>
            <source>Start checking,please wait</source>
            <translation>検証を開始します。お待ちください</translation>
        </message>
        <message>
            <source>Can not select save bank %1 (%2). The check is incomplete.</source>
            <translation>セーブのバンク %1 を選択できません (%2)。検証は完了していません。</translation>
        </message>
        <message>
            <source>Can not read save bank %1 (%2). The check is incomplete.</source>
            <translation>セーブのバンク %1 を読み取れません (%2)。検証は完了していません。</translation>
        </message>
        <message>
            <source>The check is incomplete.</source>
            <translation>検証は完了していません。</translation>
        </message>
        <message>
            <source>Check error, bolock  :</source>
            <translation>検証エラー、ブロック  :</translation>
        </message>
        <message>
            <source>Stopped before writing: the save memory is unchanged.</source>
            <translation>書き込み前に停止しました。セーブメモリは変更されていません。</translation>
        </message>
        <message>
            <source>Can not make a copy of the current save in %1 (%2). Nothing was written.</source>
            <translation>%1 に現在のセーブのコピーを作成できません (%2)。何も書き込まれていません。</translation>
        </message>
        <message>
            <source>Copying the current save before writing over it.</source>
            <translation>上書きする前に現在のセーブをコピーしています。</translation>
        </message>
        <message>
            <source>Can not read save bank %1 for the copy (%2). Nothing was written.</source>
            <translation>コピーのためにセーブのバンク %1 を読み取れません (%2)。何も書き込まれていません。</translation>
        </message>
        <message>
            <source>The current save is copied to %1.</source>
            <translation>現在のセーブを %1 にコピーしました。</translation>
        </message>
        <message>
            <source>Cancelled after the last bank: the save memory holds the whole file; it was not checked.</source>
            <translation>最後のバンクの後で中止しました：セーブメモリにはファイル全体が入っていますが、検証されていません。</translation>
        </message>
        <message>
            <source>Its earlier content is in %1.</source>
            <translation>以前の内容は %1 にあります。</translation>
        </message>
        <message>
            <source>Cancelled. The save memory holds the whole file; the check is incomplete.</source>
            <translation>中止しました。セーブメモリにはファイル全体が入っています。検証は完了していません。</translation>
        </message>
        <message>
            <source>Can not make a copy of the current save: neither %1 nor HOME names a folder (an absolute path) to keep it in. Set one of them. Nothing was written.</source>
            <translation>現在のセーブのコピーを作れません：%1 も HOME も保存先のフォルダー（絶対パス）を示していません。どちらかを設定してください。何も書き込んでいません。</translation>
        </message>
        <message numerus="yes">
            <source>The file (%n bytes) is smaller than the cartridge&apos;s save memory (%1 bytes); the rest of the save memory keeps its content.</source>
            <translation>
                <numerusform>ファイル (%n バイト) がカートリッジのセーブメモリ (%1 バイト) より小さいです。セーブメモリの残りは元の内容のままです。</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>Cancelled. The save memory is only partly written: %n of %1 banks hold the file.</source>
            <translation>
                <numerusform>中止しました。セーブメモリは一部しか書き込まれていません：%1 バンク中 %n バンクがファイルの内容です。</numerusform>
            </translation>
        </message>
    </context>
</TS>
