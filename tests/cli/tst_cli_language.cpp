/*
 * Runs cliCatalogue() against small folder trees built in a temporary directory and checks which
 * translation file it names. A data row gives the files to create, the program's folder, the
 * language setting and the path expected back. The test function creates the tree, makes its root
 * the working folder and compares the returned path. The files are created empty, so the choice is
 * tested by name and place, not by content.
 */
#include "cli/CliLanguage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Which catalogue korvo-cli loads, for the layouts it runs from: the install
// tree, a build tree, the Windows folder; and KORVO_LANG.
class TestCliLanguage : public QObject {
    Q_OBJECT

private slots:
    void catalogue_data();
    void catalogue();
};

void TestCliLanguage::catalogue_data()
{
    QTest::addColumn<QStringList>("files");  // catalogues placed, relative to the temporary folder
    QTest::addColumn<QString>("appDir");     // korvo-cli's folder, relative
    QTest::addColumn<QString>("korvoLang");
    QTest::addColumn<QString>("expected");   // relative; empty for none

    // Relative to the temporary root, like the other paths here; the closing slash lets file names
    // be appended directly.
    const QString installed = QStringLiteral("usr/share/korvo/translations/");
    const QStringList all{installed + "rurevur_en.qm", installed + "rurevur_chs.qm", installed + "rurevur_jpn.qm"};
    QTest::newRow("installed: English") << all << "usr/bin" << "" << installed + "rurevur_en.qm";
    QTest::newRow("installed: KORVO_LANG=en") << all << "usr/bin" << "en" << installed + "rurevur_en.qm";
    QTest::newRow("installed: KORVO_LANG=jpn") << all << "usr/bin" << "jpn" << installed + "rurevur_jpn.qm";
    QTest::newRow("installed: KORVO_LANG=chs") << all << "usr/bin" << "chs" << installed + "rurevur_chs.qm";
    QTest::newRow("installed: KORVO_LANG=source, no catalogue") << all << "usr/bin" << "source" << "";
    // An unknown name falls back to English, whereas a known language whose file is absent gives
    // no catalogue at all, as the build tree row for jpn expects.
    QTest::newRow("installed: an unknown KORVO_LANG is English") << all << "usr/bin" << "German"
                                                                 << installed + "rurevur_en.qm";
    // Both places hold an English file, so this row fixes their order of precedence.
    QTest::newRow("installed, one beside it too: the installed one")
        << all + QStringList{"usr/bin/rurevur_en.qm"} << "usr/bin" << "" << installed + "rurevur_en.qm";
    QTest::newRow("build tree") << QStringList{"build/translations/rurevur_en.qm"} << "build/src/cli" << ""
                                << "build/translations/rurevur_en.qm";
    QTest::newRow("build tree without catalogues") << QStringList{} << "build/src/cli" << "" << "";
    QTest::newRow("build tree: KORVO_LANG=jpn, not built") << QStringList{"build/translations/rurevur_en.qm"}
                                                           << "build/src/cli" << "jpn" << "";
    QTest::newRow("Windows folder: beside the program") << QStringList{"dist/rurevur_en.qm"} << "dist" << ""
                                                        << "dist/rurevur_en.qm";
    QTest::newRow("Windows folder: in translations/")
        << QStringList{"dist/translations/rurevur_en.qm", "dist/translations/rurevur_chs.qm"} << "dist" << "chs"
        << "dist/translations/rurevur_chs.qm";
    // The file lies in the temporary root, which catalogue() makes the working folder before the
    // call.
    QTest::newRow("catalogues in the working folder only are not found")
        << QStringList{"rurevur_en.qm"} << "usr/bin" << "" << "";
}

void TestCliLanguage::catalogue()
{
    QFETCH(QStringList, files);
    QFETCH(QString, appDir);
    QFETCH(QString, korvoLang);
    QFETCH(QString, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(appDir));
    for (const QString& file : files) {
        // mkpath also succeeds for a folder that already exists, so several files may share one.
        QVERIFY(dir.mkpath(QFileInfo(file).path()));
        QFile qm(dir.filePath(file));
        QVERIFY(qm.open(QIODevice::WriteOnly));
    }
    // The test's own working folder must not count.
    QVERIFY(QDir::setCurrent(root.path()));
    // The language goes in as an argument, so rows need no change to the process environment.
    const QString chosen = korvo::cli::cliCatalogue(dir.filePath(appDir), korvoLang);
    // The result must already be in clean form: a path from build/src/cli that still held "../.."
    // would not compare equal.
    QCOMPARE(chosen, expected.isEmpty() ? QString() : QDir::cleanPath(dir.filePath(expected)));
}

QTEST_GUILESS_MAIN(TestCliLanguage)
#include "tst_cli_language.moc"
