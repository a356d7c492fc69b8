// The catalogues' plural forms as the program reads them, from the .qm files
// the build makes: a count of 1 and of 2 through each catalogue.

#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Numerus {
    QString context;
    QString source;
    int forms = 0;  // <numerusform> elements in the catalogue
};

// Every message marked numerus="yes" in a .ts file, with its count of forms.
QList<Numerus> numerusMessages(const QString& path)
{
    QList<Numerus> found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    QXmlStreamReader xml(&file);
    QString context;
    bool inNumerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            inNumerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            if (inNumerus)
                found.append({context, {}, 0});
        } else if (inNumerus && xml.name() == QLatin1String("source")) {
            found.last().source = xml.readElementText();
        } else if (inNumerus && xml.name() == QLatin1String("numerusform")) {
            ++found.last().forms;
        }
    }
    return found;
}

QString catalogue(const char* language)
{
    return QStringLiteral(KORVO_CATALOGUE_DIR "/rurevur_%1.qm").arg(QLatin1String(language));
}

QString tsFile(const char* language)
{
    return QStringLiteral(KORVO_TRANSLATIONS_DIR "/rurevur_%1.ts").arg(QLatin1String(language));
}

// The text as the program gets it: through QCoreApplication::translate with
// only `translator` installed, which puts the count in for %n.
QString shown(QTranslator& translator, const QString& context, const QString& source, int n)
{
    QCoreApplication::installTranslator(&translator);
    const QString text = QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData(),
                                                     nullptr, n);
    QCoreApplication::removeTranslator(&translator);
    return text;
}

} // namespace

class TestPlurals : public QObject {
    Q_OBJECT
private slots:
    void formsForOneAndTwo_data();
    void formsForOneAndTwo();
    void everyNumerusText_data();
    void everyNumerusText();
};

// Texts as a reader sees them, for a count of 1 and of 2.
void TestPlurals::formsForOneAndTwo_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("two");
    const auto row = [](const char* name, const char* language, const char* context, const char* source,
                        const char* one, const char* two) {
        QTest::newRow(name) << QString::fromLatin1(language) << QString::fromLatin1(context)
                            << QString::fromUtf8(source) << QString::fromUtf8(one) << QString::fromUtf8(two);
    };
    row("en banks", "en", "FlashWrite", "%n banks already equal", "1 bank already equal", "2 banks already equal");
    row("en sectors", "en", "FlashWrite", "%n sectors", "1 sector", "2 sectors");
    row("en bytes", "en", "KorvoCli", "%n bytes", "1 byte", "2 bytes");
    row("en kept copies", "en", "KorvoCli", "%n kept copies, %1 in all, in %2 and %3.",
        "1 kept copy, %1 in all, in %2 and %3.", "2 kept copies, %1 in all, in %2 and %3.");
    row("en banks written", "en", "TabWSC",
        "The flash cartridge holds only part of %1: %n of its %2 banks were written. Write it again.",
        "The flash cartridge holds only part of %1: 1 of its %2 banks was written. Write it again.",
        "The flash cartridge holds only part of %1: 2 of its %2 banks were written. Write it again.");
    row("en reads", "en", "RomDump",
        "The ROM's bank %1 of %2 (file offset 0x%3) read differently every time, %n reads. Clean the cartridge's "
        "contacts and dump again. The file %4 is incomplete.",
        "The ROM's bank %1 of %2 (file offset 0x%3) read differently every time, 1 read. Clean the cartridge's "
        "contacts and dump again. The file %4 is incomplete.",
        "The ROM's bank %1 of %2 (file offset 0x%3) read differently every time, 2 reads. Clean the cartridge's "
        "contacts and dump again. The file %4 is incomplete.");
    row("chs banks", "chs", "FlashWrite", "%n banks already equal", "1 个存储体已一致", "2 个存储体已一致");
    row("chs sectors", "chs", "FlashWrite", "%n sectors", "1 个扇区", "2 个扇区");
    row("jpn banks", "jpn", "FlashWrite", "%n banks already equal", "1 バンクは一致済み", "2 バンクは一致済み");
    row("jpn save banks", "jpn", "SaveWrite", "Cancelled. The save memory is only partly written: %n of %1 banks hold the file.",
        "中止しました。セーブメモリは一部しか書き込まれていません：%1 バンク中 1 バンクがファイルの内容です。",
        "中止しました。セーブメモリは一部しか書き込まれていません：%1 バンク中 2 バンクがファイルの内容です。");
}

void TestPlurals::formsForOneAndTwo()
{
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, one);
    QFETCH(QString, two);
    QTranslator translator;
    QVERIFY2(translator.load(catalogue(language.toLatin1().constData())), qPrintable(language));
    QCOMPARE(shown(translator, context, source, 1), one);
    QCOMPARE(shown(translator, context, source, 2), two);
}

void TestPlurals::everyNumerusText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("forms");
    // English tells one from many; Chinese and Japanese have one form.
    const struct {
        const char* language;
        int forms;
    } catalogues[] = {{"en", 2}, {"chs", 1}, {"jpn", 1}};
    int count = 0;
    for (const auto& c : catalogues) {
        const QList<Numerus> messages = numerusMessages(tsFile(c.language));
        for (const Numerus& m : messages) {
            QTest::addRow("%s %s: %s", c.language, qPrintable(m.context), qPrintable(m.source.left(40)))
                << QString::fromLatin1(c.language) << m.context << m.source << m.forms;
            ++count;
        }
        // Each catalogue holds plural texts at all.
        QVERIFY2(!messages.isEmpty(), c.language);
        Q_UNUSED(c.forms);
    }
    QVERIFY(count > 0);
}

// Every plural text of each catalogue has the forms its language needs, and
// each form puts the count in: no "%n" left, the number there, the other
// placeholders kept.
void TestPlurals::everyNumerusText()
{
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(int, forms);
    QCOMPARE(forms, language == QLatin1String("en") ? 2 : 1);
    QTranslator translator;
    QVERIFY(translator.load(catalogue(language.toLatin1().constData())));
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QStringList wanted;
    for (auto it = placeholder.globalMatch(source); it.hasNext();)
        wanted << it.next().captured();
    wanted.sort();
    for (int n : {1, 2, 5}) {
        // Present in the catalogue, not the source handed back.
        QVERIFY2(!translator.translate(context.toUtf8().constData(), source.toUtf8().constData(), nullptr, n).isEmpty(),
                 qPrintable(QStringLiteral("no translation for %1").arg(n)));
        const QString text = shown(translator, context, source, n);
        QVERIFY2(!text.contains(QLatin1String("%n")), qPrintable(text));
        // The count itself, not the digit of a placeholder such as %1.
        const QRegularExpression count(QStringLiteral("(?<![%\\d])%1(?!\\d)").arg(n));
        QVERIFY2(text.contains(count), qPrintable(text));
        QStringList got;
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            got << it.next().captured();
        got.sort();
        QCOMPARE(got, wanted);
    }
}

QTEST_GUILESS_MAIN(TestPlurals)
#include "tst_plurals.moc"
