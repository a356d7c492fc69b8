#include "app/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace korvo;

namespace {

// What a catalogue file in a directory is: absent, a valid test catalogue,
// or a file with that name that is no catalogue.
enum class Kind { Absent, Valid, Corrupt };

bool place(const QString& dir, const QString& name, Kind kind, const QString& validSource)
{
    const QString path = dir + QLatin1Char('/') + name;
    if (kind == Kind::Valid)
        return QFile::copy(validSource, path);
    if (kind == Kind::Corrupt) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("not a catalogue, just text\n") > 0;
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void catalogueChoice_data();
    void catalogueChoice();
    void builtCataloguesTranslate_data();
    void builtCataloguesTranslate();
};

void TestStartup::catalogueChoice_data()
{
    QTest::addColumn<Kind>("chinese");
    QTest::addColumn<Kind>("japanese");
    QTest::addColumn<bool>("inWorkingDirOnly");
    QTest::addColumn<QString>("chosen");  // file name or empty
    QTest::addColumn<QString>("about");   // what "About" reads as afterwards

    QTest::newRow("neither") << Kind::Absent << Kind::Absent << false << "" << "About";
    QTest::newRow("only Japanese") << Kind::Absent << Kind::Valid << false << "rurevur_jpn.qm" << "バージョン情報";
    QTest::newRow("only Chinese") << Kind::Valid << Kind::Absent << false << "rurevur_chs.qm" << "关于";
    QTest::newRow("both: Chinese wins") << Kind::Valid << Kind::Valid << false << "rurevur_chs.qm" << "关于";
    // The broken Chinese file is still the choice; Japanese is not a fallback.
    QTest::newRow("Chinese corrupt, Japanese valid")
        << Kind::Corrupt << Kind::Valid << false << "rurevur_chs.qm" << "About";
    QTest::newRow("only in the working directory") << Kind::Valid << Kind::Valid << true << "" << "About";
}

void TestStartup::catalogueChoice()
{
    QFETCH(Kind, chinese);
    QFETCH(Kind, japanese);
    QFETCH(bool, inWorkingDirOnly);
    QFETCH(QString, chosen);
    QFETCH(QString, about);

    QTemporaryDir appDir;
    QTemporaryDir workDir;
    QVERIFY(appDir.isValid() && workDir.isValid());
    const QString filesDir = inWorkingDirOnly ? workDir.path() : appDir.path();
    QVERIFY(place(filesDir, "rurevur_chs.qm", chinese, QStringLiteral(KORVO_TEST_CHS_QM)));
    QVERIFY(place(filesDir, "rurevur_jpn.qm", japanese, QStringLiteral(KORVO_TEST_JPN_QM)));

    const QString oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir.path()));
    const QString choice = chooseCatalogue(appDir.path());
    QTranslator translator;
    const bool installed = installCatalogue(translator, appDir.path());
    const QString seen = QCoreApplication::translate("TabDialog", "About");
    QCoreApplication::removeTranslator(&translator);
    QDir::setCurrent(oldCwd);

    QCOMPARE(choice, chosen.isEmpty() ? QString() : appDir.path() + QLatin1Char('/') + chosen);
    QCOMPARE(installed, !chosen.isEmpty());
    QCOMPARE(seen, about);
}

void TestStartup::builtCataloguesTranslate_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("about");
    QTest::addColumn<QString>("update");
    QTest::newRow("Chinese") << "rurevur_chs.qm" << "关于" << "更新固件！";
    QTest::newRow("Japanese") << "rurevur_jpn.qm" << "バージョン情報" << "ファームウェアを更新！";
}

// The program's own catalogues, as the build makes them, translate.
void TestStartup::builtCataloguesTranslate()
{
    QFETCH(QString, file);
    QFETCH(QString, about);
    QFETCH(QString, update);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(KORVO_CATALOGUE_DIR) + QLatin1Char('/') + file));
    QCOMPARE(translator.translate("TabDialog", "About"), about);
    QCOMPARE(translator.translate("TabWSC", "Update Firmwaree!"), update);
    // The list entries are shown as they are; only the RAM SIZE "NONE" is translated.
    QVERIFY(!translator.translate("SettingWSC", "NONE").isEmpty());
    QVERIFY(translator.translate("SettingWSC", "SRAM").isEmpty());
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
