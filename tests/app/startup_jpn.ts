<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>TabDialog</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
</context>
</TS>
