/*
 * Tests whether file names survive the trip between bytes and text, and renders raw bytes readably
 * for messages. On Linux the first test is a round trip through Qt's file name codec, and the
 * second looks for the replacement character in text already decoded; on Windows both give a fixed
 * answer. The rendering walks the bytes one UTF-8 sequence at a time.
 */
#include "platform/NameBytes.h"

#include <QFile>

namespace korvo {

namespace {

// The length of the valid UTF-8 sequence at `p` (at most `left` bytes), 0
// when there is none: no overlong forms, no surrogates, nothing past U+10FFFF.
int utf8Sequence(const unsigned char* p, int left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    int length = 0;
    unsigned min = 0;
    unsigned code = 0;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
        code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
        code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
        code = c & 0x07;
    } else {
        return 0;
    }
    if (length > left)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (p[k] & 0x3F);
    }
    // An overlong form fails on min: C0 AF gives code 0x2F, below the 0x80 a two-byte sequence
    // must reach.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

bool survivesDecoding(const QByteArray& raw)
{
#ifdef _WIN32
    Q_UNUSED(raw);
    return true;
#else
    return QFile::encodeName(QFile::decodeName(raw)) == raw;
#endif
}

QString shownBytes(const QByteArray& raw)
{
    QByteArray shown;
    const auto* bytes = reinterpret_cast<const unsigned char*>(raw.constData());
    const int size = int(raw.size());
    for (int i = 0; i < size;) {
        const int length = utf8Sequence(bytes + i, size - i);
        // Control characters are valid UTF-8 but are escaped too, so a newline shows as \x0A and
        // cannot break the message's line.
        if (length > 0 && bytes[i] >= 0x20 && bytes[i] != 0x7F) {
            shown.append(raw.constData() + i, length);
            i += length;
        } else {
            shown.append("\\x");
            shown.append(QByteArray::number(bytes[i], 16).rightJustified(2, '0').toUpper());
            // One byte only, so a valid character right after a bad byte is still found.
            ++i;
        }
    }
    return QString::fromUtf8(shown);
}

bool mayHideUndecodedBytes(const QString& name)
{
#ifdef _WIN32
    Q_UNUSED(name);
    return false;
#else
    return name.contains(QChar(QChar::ReplacementCharacter));
#endif
}

} // namespace korvo
