#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

// Text of the current element, with <byte value="xd"/> read as the
// character it stands for (lupdate writes a carriage return that way).
QString elementText(QXmlStreamReader& xml)
{
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
        else if (xml.isEndElement() && xml.name() != QLatin1String("byte"))
            break;
    }
    return text;
}

QList<Message> readCatalogue(const QString& path, QString* error)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            current = Message{context, {}, {}, true};
        } else if (xml.name() == QLatin1String("source")) {
            current.source = elementText(xml);
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            current.finished = type.isEmpty();
            current.translation = elementText(xml);
            messages.append(current);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

QStringList placeholders(const QString& text)
{
    QStringList found;
    static const QRegularExpression re(QStringLiteral("%\\d"));
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

} // namespace

class TestCatalogues : public QObject {
    Q_OBJECT

private slots:
    void everyTextTranslated_data();
    void everyTextTranslated();
    void bothCataloguesHoldTheSameTexts();
};

void TestCatalogues::everyTextTranslated_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("Chinese") << QStringLiteral(KORVO_TRANSLATIONS_DIR "/rurevur_chs.ts");
    QTest::newRow("Japanese") << QStringLiteral(KORVO_TRANSLATIONS_DIR "/rurevur_jpn.ts");
}

// Each message is finished and keeps what the program glues to it: the
// inserted values, the leading line break of the report headings, the blank
// that separates a prefix from its number, the file patterns of a filter.
void TestCatalogues::everyTextTranslated()
{
    QFETCH(QString, path);
    QString error;
    const QList<Message> messages = readCatalogue(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QSet<QString> contexts;
    for (const Message& m : messages) {
        const QString where = m.context + QStringLiteral(": ") + m.source;
        contexts.insert(m.context);
        QVERIFY2(m.finished && !m.translation.isEmpty(), qPrintable(where));
        QVERIFY2(placeholders(m.translation) == placeholders(m.source), qPrintable(where));
        QVERIFY2(m.source.startsWith(QStringLiteral("\r\n")) == m.translation.startsWith(QStringLiteral("\r\n")),
                 qPrintable(where));
        QVERIFY2(m.source.endsWith(QLatin1Char(' ')) == m.translation.endsWith(QLatin1Char(' ')), qPrintable(where));
        static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.[^)]*\\)"));
        const QRegularExpressionMatch filter = pattern.match(m.source);
        if (filter.hasMatch())
            QVERIFY2(m.translation.contains(filter.captured()), qPrintable(where));
    }
    for (const char* name : {"TabDialog", "TabAbout", "TabWSC", "SettingWSC", "RomDump", "SaveRead", "SaveWrite",
                             "FlashWrite", "FirmwareUpdate", "CartridgeInfo", "Device"})
        QVERIFY2(contexts.contains(QLatin1String(name)), name);
}

void TestCatalogues::bothCataloguesHoldTheSameTexts()
{
    QString error;
    QSet<QString> chinese;
    QSet<QString> japanese;
    for (const Message& m : readCatalogue(QStringLiteral(KORVO_TRANSLATIONS_DIR "/rurevur_chs.ts"), &error))
        chinese.insert(m.context + QLatin1Char('\x1f') + m.source);
    for (const Message& m : readCatalogue(QStringLiteral(KORVO_TRANSLATIONS_DIR "/rurevur_jpn.ts"), &error))
        japanese.insert(m.context + QLatin1Char('\x1f') + m.source);
    QVERIFY(error.isEmpty());
    QVERIFY(!chinese.isEmpty());
    QCOMPARE(chinese, japanese);
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
