/*
 * Checks which translation catalogue the program picks at startup, whether it takes effect, and
 * which help files it points to. Apart from the check of the built catalogues, each row lays out a
 * small folder tree in a temporary directory, passes the program's folder in it to the startup
 * functions, and compares the paths they return. The catalogue tests also install the choice and
 * look at how "About" reads, since a file can be chosen and still not translate. Installed
 * translators and the working directory belong to the whole process, so they are put back before
 * the comparisons, which leave the function when they fail.
 */
#include "app/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace korvo;

namespace {

// What a catalogue file in a directory is: absent, a valid test catalogue,
// or a file with that name that is no catalogue.
enum class Kind { Absent, Valid, Corrupt };

// Puts one file of the given kind into an existing folder; validSource is read only for
// Kind::Valid. False means the setup failed, so callers wrap it in QVERIFY.
bool place(const QString& dir, const QString& name, Kind kind, const QString& validSource)
{
    const QString path = dir + QLatin1Char('/') + name;
    // QFile::copy does not overwrite: the name must still be free, as it is in a fresh temporary
    // folder.
    if (kind == Kind::Valid)
        return QFile::copy(validSource, path);
    if (kind == Kind::Corrupt) {
        QFile file(path);
        // write() returns the number of bytes or -1, so a failed write counts as a failure too.
        // The file is closed when it goes out of scope.
        return file.open(QIODevice::WriteOnly) && file.write("not a catalogue, just text\n") > 0;
    }
    // For Absent there is nothing to do, and that is a success.
    return true;
}

// A test catalogue for a file name: Chinese, Japanese or English.
QString testCatalogue(const QString& name)
{
    if (name == QLatin1String("rurevur_chs.qm"))
        return QStringLiteral(KORVO_TEST_CHS_QM);
    if (name == QLatin1String("rurevur_jpn.qm"))
        return QStringLiteral(KORVO_TEST_JPN_QM);
    // Any name but the two above gets the English catalogue, so a further language needs a branch
    // of its own here.
    return QStringLiteral(KORVO_TEST_EN_QM);
}

// Each "folder/file" of `files` copied from the test catalogues under `root`.
bool placeAll(const QString& root, const QStringList& files)
{
    // Stops at the first failure. Naming the same file twice is one, because the second copy finds
    // its target in place.
    for (const QString& file : files) {
        const QString path = root + QLatin1Char('/') + file;
        // QFile::copy makes no folders, so the parents come first; mkpath also succeeds when they
        // exist. The last part of the path alone selects the content:
        // "inst/share/korvo/translations/rurevur_jpn.qm" gets the Japanese test catalogue.
        if (!QDir().mkpath(QFileInfo(path).path()) || !QFile::copy(testCatalogue(QFileInfo(path).fileName()), path))
            return false;
    }
    return true;
}

} // namespace

// Needed for the data columns of this type, and placed outside the unnamed namespace because the
// macro specialises a template of Qt's.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(korvo::Language)

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void catalogueChoice_data();
    void catalogueChoice();
    void builtCataloguesTranslate_data();
    void builtCataloguesTranslate();
    void languageChoice_data();
    void languageChoice();
    void helpPlaces_data();
    void helpPlaces();
};

void TestStartup::catalogueChoice_data()
{
    QTest::addColumn<Kind>("chinese");
    QTest::addColumn<Kind>("japanese");
    QTest::addColumn<bool>("inWorkingDirOnly");
    // Just the file name; the test puts the program's folder in front of it.
    QTest::addColumn<QString>("chosen");  // file name or empty
    QTest::addColumn<QString>("about");   // what "About" reads as afterwards

    // With no translator installed, "About" comes back as the source text.
    QTest::newRow("neither") << Kind::Absent << Kind::Absent << false << "" << "About";
    QTest::newRow("only Japanese") << Kind::Absent << Kind::Valid << false << "rurevur_jpn.qm" << "バージョン情報";
    QTest::newRow("only Chinese") << Kind::Valid << Kind::Absent << false << "rurevur_chs.qm" << "关于";
    QTest::newRow("both: Chinese wins") << Kind::Valid << Kind::Valid << false << "rurevur_chs.qm" << "关于";
    // The broken Chinese file is still the choice; Japanese is not a fallback.
    QTest::newRow("Chinese corrupt, Japanese valid")
        << Kind::Corrupt << Kind::Valid << false << "rurevur_chs.qm" << "About";
    // Both files are valid but lie in the current directory, so nothing may be chosen: the
    // program's folder is what counts.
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
    // Both catalogues go into the same folder, and the other folder stays empty.
    const QString filesDir = inWorkingDirOnly ? workDir.path() : appDir.path();
    QVERIFY(place(filesDir, "rurevur_chs.qm", chinese, QStringLiteral(KORVO_TEST_CHS_QM)));
    QVERIFY(place(filesDir, "rurevur_jpn.qm", japanese, QStringLiteral(KORVO_TEST_JPN_QM)));

    const QString oldCwd = QDir::currentPath();
    // Makes the two folders differ in role: a lookup by a relative name would now find files in
    // workDir and fail the last row.
    QVERIFY(QDir::setCurrent(workDir.path()));
    const QString choice = chooseCatalogue(appDir.path());
    QTranslator translator;
    const bool installed = installCatalogue(translator, appDir.path());
    const QString seen = QCoreApplication::translate("TabDialog", "About");
    QCoreApplication::removeTranslator(&translator);
    // Restored before the comparisons, because a failing QCOMPARE returns at once and the later
    // rows would run in a folder that has been deleted.
    QDir::setCurrent(oldCwd);

    // With no choice the whole path is empty, not the folder with nothing after it.
    QCOMPARE(choice, chosen.isEmpty() ? QString() : appDir.path() + QLatin1Char('/') + chosen);
    // True means that a catalogue was chosen, not that it could be read: the corrupt Chinese file
    // gives true here while "About" stays untranslated.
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
    // Loaded but not installed, so the calls below ask this one catalogue and nothing else.
    QVERIFY(translator.load(QStringLiteral(KORVO_CATALOGUE_DIR) + QLatin1Char('/') + file));
    QCOMPARE(translator.translate("TabDialog", "About"), about);
    // The source text is the key and is matched letter for letter, so it has to be spelt here just
    // as in the catalogue.
    QCOMPARE(translator.translate("TabWSC", "Update Firmwaree!"), update);
    // The list entries are shown as they are; only the RAM SIZE "NONE" is translated.
    QVERIFY(!translator.translate("SettingWSC", "NONE").isEmpty());
    // QTranslator returns an empty string for a text it lacks, where QCoreApplication::translate
    // would fall back to "SRAM" itself.
    QVERIFY(translator.translate("SettingWSC", "SRAM").isEmpty());
}

// The two layouts under a temporary root: an installed program in
// inst/lib/korvo with its catalogues in inst/share/korvo/translations, and a
// build tree's program in build/src/app with build/translations.
const QString kInstalledApp = QStringLiteral("inst/lib/korvo");
// Ends with a slash, so file names are appended directly, while the program folders need one
// added. chooseLanguage gets no path but the program's folder, so this place must be found
// relative to it: two levels up from inst/lib/korvo, then share/korvo/translations. Changing one
// of the two constants alone breaks that relation.
const QString kInstalled = QStringLiteral("inst/share/korvo/translations/");
const QString kBuildApp = QStringLiteral("build/src/app");
// Found in the same way from build/src/app: two levels up, then translations.
const QString kBuilt = QStringLiteral("build/translations/");

void TestStartup::languageChoice_data()
{
    QTest::addColumn<QString>("app");           // the program's folder under the root
    QTest::addColumn<QStringList>("files");     // catalogues placed under the root
    // Paths with folders, unlike the bare names in catalogueChoice; placeAll takes the content
    // from the file name.
    QTest::addColumn<QStringList>("env");       // NAME=VALUE, nothing else set
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("chosen");        // under the root, or empty
    QTest::addColumn<QString>("about");         // what "About" reads as afterwards
    // Expected to be true only for a value that is set, not empty and not recognised.
    QTest::addColumn<bool>("unknown");          // KORVO_LANG held an unknown value

    // Leaves the English catalogue out, so the English rows that use it expect an empty path and
    // the source text.
    const QStringList both{kInstalled + "rurevur_chs.qm", kInstalled + "rurevur_jpn.qm"};
    // The English test catalogue turns "About" into "About Korvo", which tells a loaded English
    // catalogue from none at all.
    const QStringList all = both + QStringList{kInstalled + "rurevur_en.qm"};
    const QString chs = kInstalled + "rurevur_chs.qm";
    const QString jpn = kInstalled + "rurevur_jpn.qm";
    const QString en = kInstalled + "rurevur_en.qm";

    // An installed program follows the locale.
    QTest::newRow("installed, LANG Japanese") << kInstalledApp << both << QStringList{"LANG=ja_JP.UTF-8"}
                                              << Language::Japanese << jpn << "バージョン情報" << false;
    QTest::newRow("installed, LANG Chinese") << kInstalledApp << both << QStringList{"LANG=zh_CN.UTF-8"}
                                             << Language::Chinese << chs << "关于" << false;
    // The language part of the locale decides: zh_TW gets the same catalogue as zh_CN, and the
    // missing .UTF-8 makes no difference.
    QTest::newRow("installed, LANG Taiwanese Chinese") << kInstalledApp << both << QStringList{"LANG=zh_TW"}
                                                       << Language::Chinese << chs << "关于" << false;
    // The language is still reported as English when there is no file for it; the choice of
    // language and the search for its catalogue have separate results.
    QTest::newRow("installed, LANG English") << kInstalledApp << both << QStringList{"LANG=en_US.UTF-8"}
                                             << Language::English << "" << "About" << false;
    QTest::newRow("installed, LANG C") << kInstalledApp << both << QStringList{"LANG=C"} << Language::English << ""
                                       << "About" << false;
    QTest::newRow("installed, no locale set") << kInstalledApp << both << QStringList{} << Language::English << ""
                                              << "About" << false;
    // A locale that is neither Chinese nor Japanese ends up as English, here with a catalogue to
    // load.
    QTest::newRow("installed, German with the English catalogue")
        << kInstalledApp << all << QStringList{"LANG=de_DE.UTF-8"} << Language::English << en << "About Korvo" << false;
    // LC_ALL before LC_MESSAGES before LANG; an empty one does not count.
    QTest::newRow("LC_MESSAGES before LANG") << kInstalledApp << both
                                             << QStringList{"LANG=zh_CN.UTF-8", "LC_MESSAGES=ja_JP.UTF-8"}
                                             << Language::Japanese << jpn << "バージョン情報" << false;
    // All three variables name a different language, so the result shows which one was taken.
    QTest::newRow("LC_ALL before LC_MESSAGES")
        << kInstalledApp << both << QStringList{"LC_ALL=zh_CN.UTF-8", "LC_MESSAGES=ja_JP.UTF-8", "LANG=en_GB"}
        << Language::Chinese << chs << "关于" << false;
    // An English LC_ALL is an answer, not a gap: the search must not go on to the Japanese LANG.
    QTest::newRow("LC_ALL English before LANG Japanese")
        << kInstalledApp << both << QStringList{"LC_ALL=en_US.UTF-8", "LANG=ja_JP.UTF-8"} << Language::English << ""
        << "About" << false;
    QTest::newRow("empty LC_ALL does not count")
        << kInstalledApp << both << QStringList{"LC_ALL=", "LANG=ja_JP.UTF-8"} << Language::Japanese << jpn
        << "バージョン情報" << false;
    // Chinese is present but is no substitute: the language stays Japanese, without a catalogue.
    QTest::newRow("installed, Japanese catalogue missing")
        << kInstalledApp << QStringList{chs} << QStringList{"LANG=ja_JP.UTF-8"} << Language::Japanese << ""
        << "About" << false;
    // A catalogue beside the installed program is no longer a switch.
    QTest::newRow("installed, Chinese beside the program")
        << kInstalledApp << both + QStringList{kInstalledApp + "/rurevur_chs.qm"} << QStringList{"LANG=ja_JP.UTF-8"}
        << Language::Japanese << jpn << "バージョン情報" << false;

    // KORVO_LANG overrides the locale.
    QTest::newRow("KORVO_LANG chs over LANG Japanese")
        << kInstalledApp << both << QStringList{"LANG=ja_JP.UTF-8", "KORVO_LANG=chs"} << Language::Chinese << chs
        << "关于" << false;
    QTest::newRow("KORVO_LANG jpn over LC_ALL Chinese")
        << kInstalledApp << both << QStringList{"LC_ALL=zh_CN.UTF-8", "KORVO_LANG=jpn"} << Language::Japanese << jpn
        << "バージョン情報" << false;
    QTest::newRow("KORVO_LANG en, no English catalogue")
        << kInstalledApp << both << QStringList{"LANG=ja_JP.UTF-8", "KORVO_LANG=en"} << Language::English << ""
        << "About" << false;
    QTest::newRow("KORVO_LANG en, English catalogue")
        << kInstalledApp << all << QStringList{"LANG=ja_JP.UTF-8", "KORVO_LANG=en"} << Language::English << en
        << "About Korvo" << false;
    // Source is not the same as English: the English catalogue is there, yet "About" stays as the
    // code has it instead of becoming "About Korvo".
    QTest::newRow("KORVO_LANG source: no catalogue at all")
        << kInstalledApp << all << QStringList{"LANG=ja_JP.UTF-8", "KORVO_LANG=source"} << Language::Source << ""
        << "About" << false;
    // The value is reported through the last column but otherwise ignored, so LANG gives Japanese.
    QTest::newRow("KORVO_LANG unknown: the locale decides")
        << kInstalledApp << both << QStringList{"LANG=ja_JP.UTF-8", "KORVO_LANG=German"} << Language::Japanese
        << jpn << "バージョン情報" << true;
    // An empty value counts as not set, so unlike "German" it is not reported as unknown.
    QTest::newRow("KORVO_LANG empty: the locale decides")
        << kInstalledApp << both << QStringList{"LANG=zh_CN.UTF-8", "KORVO_LANG="} << Language::Chinese << chs
        << "关于" << false;

    // A build tree chooses by what lies beside the program, whatever the locale.
    QTest::newRow("build tree, LANG Japanese, nothing beside")
        << kBuildApp << QStringList{kBuilt + "rurevur_chs.qm", kBuilt + "rurevur_jpn.qm"}
        << QStringList{"LANG=ja_JP.UTF-8"} << Language::English << "" << "About" << false;
    // The reverse of the installed case, where the Chinese file beside the program lost to a
    // Japanese LANG.
    QTest::newRow("build tree, Chinese beside, LANG Japanese")
        << kBuildApp << QStringList{kBuildApp + "/rurevur_chs.qm"} << QStringList{"LANG=ja_JP.UTF-8"}
        << Language::Chinese << kBuildApp + "/rurevur_chs.qm" << "关于" << false;
    QTest::newRow("build tree, English beside")
        << kBuildApp << QStringList{kBuildApp + "/rurevur_en.qm"} << QStringList{} << Language::English
        << kBuildApp + "/rurevur_en.qm" << "About Korvo" << false;
    // No file lies beside the program; the override looks in build/translations instead.
    QTest::newRow("build tree, KORVO_LANG jpn from the build's folder")
        << kBuildApp << QStringList{kBuilt + "rurevur_chs.qm", kBuilt + "rurevur_jpn.qm"}
        << QStringList{"KORVO_LANG=jpn"} << Language::Japanese << kBuilt + "rurevur_jpn.qm" << "バージョン情報" << false;
    // The override wins even over a catalogue beside the program, which would decide without it.
    QTest::newRow("build tree, KORVO_LANG jpn over Chinese beside")
        << kBuildApp << QStringList{kBuildApp + "/rurevur_chs.qm", kBuilt + "rurevur_jpn.qm"}
        << QStringList{"KORVO_LANG=jpn"} << Language::Japanese << kBuilt + "rurevur_jpn.qm" << "バージョン情報" << false;
    QTest::newRow("build tree, KORVO_LANG source over Chinese beside")
        << kBuildApp << QStringList{kBuildApp + "/rurevur_chs.qm"} << QStringList{"KORVO_LANG=source"}
        << Language::Source << "" << "About" << false;
}

void TestStartup::languageChoice()
{
    QFETCH(QString, app);
    QFETCH(QStringList, files);
    QFETCH(QStringList, env);
    QFETCH(Language, language);
    QFETCH(QString, chosen);
    QFETCH(QString, about);
    QFETCH(bool, unknown);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString appDir = root.filePath(app);
    // Many rows place no file in the program's folder, so it is made separately.
    QVERIFY(QDir().mkpath(appDir));
    QVERIFY(placeAll(root.path(), files));
    // Starts empty rather than from the system, so the locale of whoever runs the test cannot
    // decide a row.
    QProcessEnvironment environment;
    // Splits at the first equals sign: "LANG=ja_JP.UTF-8" gives LANG and ja_JP.UTF-8, and
    // "LC_ALL=" gives a variable that is set but empty, which the rows on empty values need.
    for (const QString& entry : env)
        environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));

    const LanguageChoice choice = chooseLanguage(appDir, environment);
    QTranslator translator;
    // Takes the chosen path itself, which may be empty; then it must return false and leave the
    // source text.
    const bool installed = installCatalogueFile(translator, choice.catalogue);
    const QString seen = QCoreApplication::translate("TabDialog", "About");
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(choice.language, language);
    // The path may climb from the program's folder with "..": cleanPath turns
    // inst/lib/korvo/../../share into inst/share, so both sides compare as text. An empty path
    // stays empty.
    QCOMPARE(QDir::cleanPath(choice.catalogue), chosen.isEmpty() ? QString() : root.filePath(chosen));
    QCOMPARE(installed, !chosen.isEmpty());
    QCOMPARE(seen, about);
    QCOMPARE(choice.unknownOverride, unknown);
}

void TestStartup::helpPlaces_data()
{
    QTest::addColumn<QString>("app");
    // Their content does not matter, only whether they exist.
    QTest::addColumn<QStringList>("files");     // empty files placed under the root
    QTest::addColumn<QString>("readme");        // under the root, or empty
    QTest::addColumn<QString>("manuals");       // what the text begins with

    // Both READMEs exist, and the installed one must win over the one in the sources.
    QTest::newRow("installed")
        << kInstalledApp << QStringList{kInstalled + "rurevur_chs.qm", "inst/share/doc/korvo/README.md", "src/README.md"}
        << "inst/share/doc/korvo/README.md" << "man korvo, man korvo-cli, man korvo-devsim";
    // The README of the sources exists here as well, but an installed program must not point to
    // it.
    QTest::newRow("installed without its README")
        << kInstalledApp << QStringList{kInstalled + "rurevur_chs.qm", "src/README.md"} << "" << "man korvo,";
    QTest::newRow("build tree") << kBuildApp << QStringList{"src/README.md"} << "src/README.md" << "man -l ";
    // The path of the README is still passed in, but a file that does not exist must not be
    // offered.
    QTest::newRow("build tree, sources gone") << kBuildApp << QStringList{} << "" << "man -l ";
}

void TestStartup::helpPlaces()
{
    QFETCH(QString, app);
    QFETCH(QStringList, files);
    QFETCH(QString, readme);
    QFETCH(QString, manuals);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Needed for the row without files, where nothing else would create the folder.
    QVERIFY(QDir().mkpath(root.filePath(app)));
    for (const QString& file : files) {
        QVERIFY(QDir().mkpath(QFileInfo(root.filePath(file)).path()));
        QFile f(root.filePath(file));
        // Opening for writing creates the file, and nothing is written to it.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Qualified with the namespace because the test slot of the same name hides the function
    // inside this class. The second argument is the same in each row, also for an installed
    // program.
    const HelpPlaces places = korvo::helpPlaces(root.filePath(app), root.filePath(QStringLiteral("src/README.md")));
    QCOMPARE(QDir::cleanPath(places.readme), readme.isEmpty() ? QString() : root.filePath(readme));
    // Only the beginning is compared, since what follows "man -l " depends on the temporary
    // folder.
    QVERIFY2(places.manuals.startsWith(manuals), qPrintable(places.manuals));
    // No row creates this page, so its path must be worked out from the program's folder without a
    // check that it exists: two levels up from build/src/app, then packaging.
    if (app == kBuildApp)  // the pages the build made, found from the program's folder
        QVERIFY2(places.manuals.contains(root.filePath(QStringLiteral("build/packaging/korvo.1.gz"))),
                 qPrintable(places.manuals));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
