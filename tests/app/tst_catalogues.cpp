#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
    QString file;  // the first <location>'s file, as written (relative to the catalogue)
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
            current = Message{context, {}, {}, true, {}};
        } else if (xml.name() == QLatin1String("location") && current.file.isEmpty()) {
            current.file = xml.attributes().value(QLatin1String("filename")).toString();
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

// Where a text's context is not written beside it: files that translate
// through a helper of their own, `tr(const char* text)` calling
// QCoreApplication::translate("Context", text). lupdate names the context of
// such a tr() after the namespace around it, which is no context the program
// uses, so the helper's context is read from the file. Empty, with *error
// set, when the file has no such helper or more than one context in them.
QString helperContext(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return QString();
    }
    static const QRegularExpression helper(
        QStringLiteral("QCoreApplication::translate\\(\\s*\"([^\"]+)\"\\s*,\\s*[A-Za-z_]\\w*\\s*\\)"));
    QSet<QString> contexts;
    for (auto it = helper.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
        contexts.insert(it.next().captured(1));
    if (contexts.size() != 1) {
        *error = path + QStringLiteral(": a tr() outside a class, and ")
                 + (contexts.isEmpty() ? QStringLiteral("no translate(\"Context\", text) helper")
                                       : QStringLiteral("helpers of several contexts"));
        return QString();
    }
    return *contexts.begin();
}

// Every (context, source text) the program's code shows, as lupdate finds it
// in src/ (run now, into a temporary catalogue), with the contexts of the
// files' own tr() helpers put right.
QList<Message> textsOfTheCode(QString* error)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return {};
    }
    const QString ts = dir.filePath(QStringLiteral("code.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(KORVO_LUPDATE),
                  {QStringLiteral("-locations"), QStringLiteral("absolute"), QStringLiteral("-no-obsolete"),
                   QStringLiteral("-silent"), QStringLiteral(KORVO_SOURCE_DIR "/src"), QStringLiteral("-ts"), ts});
    if (!lupdate.waitForFinished(300000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0) {
        *error = QStringLiteral("lupdate failed: ") + QString::fromLocal8Bit(lupdate.readAll());
        return {};
    }
    QList<Message> texts = readCatalogue(ts, error);
    QMap<QString, QString> helpers;  // file -> its helper's context
    for (Message& m : texts) {
        if (!m.context.startsWith(QLatin1String("korvo")))
            continue;
        const QString path = QDir(dir.path()).absoluteFilePath(m.file);
        if (!helpers.contains(path))
            helpers.insert(path, helperContext(path, error));
        m.context = helpers.value(path);
        if (m.context.isEmpty())
            return {};
    }
    return texts;
}

// A text as it stands in a catalogue's <source>, to be pasted there.
QString asCatalogueSource(const QString& text)
{
    QString escaped = text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return escaped.replace(QLatin1String("\r"), QLatin1String("<byte value=\"xd\" />"));
}

} // namespace

class TestCatalogues : public QObject {
    Q_OBJECT

private slots:
    void everyTextTranslated_data();
    void everyTextTranslated();
    void bothCataloguesHoldTheSameTexts();
    void englishHoldsEveryTextOfTheCode();
};

void TestCatalogues::everyTextTranslated_data()
{
    QTest::addColumn<QString>("path");
    // English mends texts such as "Check error, bolock  :" followed by a
    // number, which then needs the blank its source lacks.
    QTest::addColumn<bool>("mayAddTrailingBlank");
    QTest::newRow("Chinese") << QStringLiteral(KORVO_TRANSLATIONS_DIR "/rurevur_chs.ts") << false;
    QTest::newRow("Japanese") << QStringLiteral(KORVO_TRANSLATIONS_DIR "/rurevur_jpn.ts") << false;
    QTest::newRow("English") << QStringLiteral(KORVO_TRANSLATIONS_DIR "/rurevur_en.ts") << true;
}

// Each message is finished and keeps what the program glues to it: the
// inserted values, the leading line break of the report headings, the blank
// that separates a prefix from its number, the file patterns of a filter.
void TestCatalogues::everyTextTranslated()
{
    QFETCH(QString, path);
    QFETCH(bool, mayAddTrailingBlank);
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
        if (mayAddTrailingBlank)
            QVERIFY2(!m.source.endsWith(QLatin1Char(' ')) || m.translation.endsWith(QLatin1Char(' ')), qPrintable(where));
        else
            QVERIFY2(m.source.endsWith(QLatin1Char(' ')) == m.translation.endsWith(QLatin1Char(' ')), qPrintable(where));
        static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.[^)]*\\)"));
        const QRegularExpressionMatch filter = pattern.match(m.source);
        if (filter.hasMatch())
            QVERIFY2(m.translation.contains(filter.captured()), qPrintable(where));
    }
    for (const char* name : {"TabDialog", "TabAbout", "TabWSC", "SettingWSC", "RomDump", "SaveRead", "CartridgeCopy",
                             "SaveWrite", "FlashWrite", "FirmwareUpdate", "CartridgeInfo", "Device"})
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

// The English catalogue holds every text of the code, so English is read
// right everywhere (a text it lacks would show as the code holds it); one
// that is right already has itself as translation.
void TestCatalogues::englishHoldsEveryTextOfTheCode()
{
    QString error;
    const QList<Message> code = textsOfTheCode(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // lupdate found the texts of every layer, not just a few.
    QSet<QString> codeContexts;
    for (const Message& m : code)
        codeContexts.insert(m.context);
    for (const char* name : {"TabWSC", "RomDump", "FirmwareUpdate", "KorvoCli"})
        QVERIFY2(codeContexts.contains(QLatin1String(name)), name);

    QSet<QString> english;
    for (const Message& m : readCatalogue(QStringLiteral(KORVO_TRANSLATIONS_DIR "/rurevur_en.ts"), &error))
        english.insert(m.context + QLatin1Char('\x1f') + m.source);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QMap<QString, QStringList> missing;  // context -> its sources, in the code's order
    int count = 0;
    for (const Message& m : code) {
        if (english.contains(m.context + QLatin1Char('\x1f') + m.source)
            || missing.value(m.context).contains(asCatalogueSource(m.source)))
            continue;
        missing[m.context] << asCatalogueSource(m.source);
        ++count;
    }
    if (count == 0)
        return;
    QString report = QStringLiteral("translations/rurevur_en.ts lacks %1 text(s) of the code; "
                                    "add each in its context (source as below, XML-escaped):\n")
                         .arg(count);
    for (auto it = missing.cbegin(); it != missing.cend(); ++it) {
        report += QStringLiteral("  context %1:\n").arg(it.key());
        for (const QString& source : it.value())
            report += QStringLiteral("    <source>%1</source>\n").arg(source);
    }
    QFAIL(qPrintable(report));
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
