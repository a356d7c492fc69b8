/*
 * Checks the Blowfish code against published test vectors and checks how much of a buffer it
 * changes. Both tests first run blowfishKeySchedule() to fill a BlowfishState, which the
 * enciphering calls then use. The vectors go through the raw rounds on two 32-bit halves and
 * through encipherBuffer() on bytes, with helpers bridging the difference in byte order. The
 * second test covers byte counts that are not whole blocks, zero and negative.
 */
#include "device/Blowfish.h"

#include <QtTest>

using namespace korvo;

namespace {

QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// The routine reads each 4-byte half little-endian; published vectors read
// them big-endian. Reversing the bytes within each half converts between them.
QByteArray reverseHalves(QByteArray b)
{
    // Works on its own copy and needs at least 8 bytes. 01 23 45 67 89 AB CD EF becomes 67 45 23
    // 01 EF CD AB 89; applying it twice restores the input.
    std::reverse(b.begin(), b.begin() + 4);
    std::reverse(b.begin() + 4, b.begin() + 8);
    return b;
}

// The cast to uint8_t comes before widening, because a signed char of 0xFE would otherwise extend
// to 0xFFFFFFFE and spoil the upper bytes.
uint32_t be32(const QByteArray& b, int at)
{
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8
        | uint32_t(uint8_t(b[at + 3]));
}

} // namespace

class TestBlowfish : public QObject {
    Q_OBJECT

private slots:
    void vectors_data();
    void vectors();
    void encipherBufferExtent_data();
    void encipherBufferExtent();
};

void TestBlowfish::vectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    // Eric Young's Blowfish ECB test vectors, as published (halves big-endian).
    const char* ecb[][3] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    };
    // The key's hex text also serves as the row name, so a failure shows which key it was.
    for (const auto& v : ecb)
        QTest::newRow(v[0]) << fromHex(v[0]) << fromHex(v[1]) << fromHex(v[2]);
    // His variable-length key set: prefixes of one key, plaintext FEDCBA9876543210.
    const QByteArray longKey = fromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    const struct {
        int length;
        const char* cipher;
    } setKey[] = {{1, "F9AD597C49DB005E"}, {5, "B39E44481BDB1E6E"}, {7, "8BB77032F960629D"},
                  {8, "E87A244E2CC85E82"}, {13, "884F80625060B8B4"}, {24, "05044B62FA52D080"}};
    // The key is the first length bytes of longKey: length 1 gives F0 alone, and 24 gives the
    // whole key.
    for (const auto& v : setKey)
        QTest::addRow("key of %d bytes", v.length) << longKey.left(v.length) << fromHex("FEDCBA9876543210")
                                                   << fromHex(v.cipher);
}

void TestBlowfish::vectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    BlowfishState state;
    blowfishKeySchedule(state, reinterpret_cast<const uint8_t*>(key.constData()), key.size());

    // The raw rounds take the halves as numbers.
    uint32_t left = be32(plain, 0);
    uint32_t right = be32(plain, 4);
    // Replaces both halves in place; afterwards left must hold the first four cipher bytes, so no
    // swap is left to the caller.
    blowfishEncipher(state, left, right);
    QCOMPARE(left, be32(cipher, 0));
    QCOMPARE(right, be32(cipher, 4));

    // encipherBuffer: the vector holds once each half's bytes are reversed.
    QByteArray data = reverseHalves(plain);
    encipherBuffer(state, reinterpret_cast<uint8_t*>(data.data()), 8);
    // Compared as hex so that a mismatch prints readable bytes.
    QCOMPARE(data.toHex().toUpper(), reverseHalves(cipher).toHex().toUpper());
}

void TestBlowfish::encipherBufferExtent_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("touched");
    QTest::newRow("8 bytes, one block") << 8 << 8;
    QTest::newRow("1 byte rounds up to a block") << 1 << 8;
    // Counts round up to whole 8-byte blocks: 9 needs two, so 16 bytes change. A caller's buffer
    // must have room for that.
    QTest::newRow("9 bytes, two blocks") << 9 << 16;
    QTest::newRow("16 bytes") << 16 << 16;
    QTest::newRow("nothing") << 0 << 0;
    QTest::newRow("negative") << -5 << 0;
}

void TestBlowfish::encipherBufferExtent()
{
    QFETCH(int, count);
    QFETCH(int, touched);
    BlowfishState state;
    const uint8_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    blowfishKeySchedule(state, key, 8);

    // 32 bytes leave at least 16 beyond the largest extent tested, so a block too many shows up as
    // a change instead of running off the buffer.
    QByteArray data(32, '\x42');
    // Shares its bytes with data until data.data() detaches them, so this copy keeps the original
    // contents.
    const QByteArray before = data;
    encipherBuffer(state, reinterpret_cast<uint8_t*>(data.data()), count);
    // With touched at 0 this compares the whole buffer, and the loop below does not run.
    QCOMPARE(data.mid(touched), before.mid(touched));
    // ECB: each touched block differs and equals the first (same plaintext).
    for (int b = 0; b < touched; b += 8) {
        QVERIFY(data.mid(b, 8) != before.mid(b, 8));
        QCOMPARE(data.mid(b, 8), data.left(8));
    }
}

QTEST_GUILESS_MAIN(TestBlowfish)
#include "tst_blowfish.moc"
