/*
 * Picks the interface language and loads the catalogues for it, and finds the help texts for the
 * same program folder. chooseLanguage turns the folder and the environment into a LanguageChoice,
 * whose catalogue path then goes to installQtCatalogueFor and installCatalogueFile.
 * installedCatalogueFolder tells an installed program from a build tree for both chooseLanguage
 * and helpPlaces. An empty path means "nothing there" throughout, and the functions pass it on
 * instead of failing.
 */
#include "app/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QTranslator>

namespace korvo {

namespace {

const char* const kChinese = "rurevur_chs.qm";
const char* const kJapanese = "rurevur_jpn.qm";
const char* const kEnglish = "rurevur_en.qm";

// Both checks matter: an empty dir would give "/name" in the root folder, and an empty name would
// give "dir/", which exists and would pass for a catalogue.
QString existing(const QString& dir, const QString& name)
{
    if (dir.isEmpty() || name.isEmpty())
        return QString();
    const QString path = dir + QLatin1Char('/') + name;
    return QFileInfo::exists(path) ? path : QString();
}

// Goes by the file name alone, so an empty or unfamiliar path counts as English.
Language languageOfFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (name == QLatin1String(kChinese))
        return Language::Chinese;
    if (name == QLatin1String(kJapanese))
        return Language::Japanese;
    return Language::English;
}

} // namespace

QString chooseCatalogue(const QString& dir)
{
    // The order is the priority: with the Chinese and English files both present, the Chinese one
    // is taken.
    for (const char* name : {kChinese, kJapanese, kEnglish}) {
        const QString path = existing(dir, QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

Language localeLanguage(const QProcessEnvironment& env)
{
    // POSIX precedence for message texts: the first one set and not empty.
    QString locale;
    // An empty LC_ALL with LANG=ja_JP.UTF-8 gives Japanese, but LC_ALL=C ends the search and gives
    // English whatever LANG holds.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = env.value(QLatin1String(name));
        if (!locale.isEmpty())
            break;
    }
    if (locale.startsWith(QLatin1String("zh")))
        return Language::Chinese;
    if (locale.startsWith(QLatin1String("ja")))
        return Language::Japanese;
    return Language::English;
}

std::optional<Language> languageOverride(const QProcessEnvironment& env, bool* unknown)
{
    // Cleared before any return, so the caller never reads a stale flag.
    if (unknown)
        *unknown = false;
    const QString value = env.value(QStringLiteral("KORVO_LANG"));
    if (value.isEmpty())
        return std::nullopt;
    // The comparisons are exact: "EN" or "zh" counts as unknown.
    if (value == QLatin1String("en"))
        return Language::English;
    if (value == QLatin1String("chs"))
        return Language::Chinese;
    if (value == QLatin1String("jpn"))
        return Language::Japanese;
    if (value == QLatin1String("source"))
        return Language::Source;
    if (unknown)
        *unknown = true;
    return std::nullopt;
}

QString catalogueFileName(Language language)
{
    switch (language) {
    case Language::English:
        return QLatin1String(kEnglish);
    case Language::Chinese:
        return QLatin1String(kChinese);
    case Language::Japanese:
        return QLatin1String(kJapanese);
    case Language::Source:
        break;
    }
    return QString();
}

QString installedCatalogueFolder(const QString& appDir)
{
    // PREFIX/lib/korvo/korvo and PREFIX/share/korvo/translations (cmake/Install.cmake).
    const QDir program(appDir);
    // The folder's own name is tested first, so a program elsewhere is not taken as installed.
    // From /usr/lib/korvo the path below becomes /usr/share/korvo/translations.
    if (program.dirName() != QLatin1String("korvo"))
        return QString();
    const QString folder = QDir::cleanPath(appDir + QStringLiteral("/../../share/korvo/translations"));
    return QFileInfo(folder).isDir() ? folder : QString();
}

LanguageChoice chooseLanguage(const QString& appDir, const QProcessEnvironment& env)
{
    LanguageChoice choice;
    const QString installed = installedCatalogueFolder(appDir);
    // An unknown value sets the flag but leaves wanted empty, so the choice goes on below as if
    // the variable were unset.
    const std::optional<Language> wanted = languageOverride(env, &choice.unknownOverride);
    if (wanted) {
        choice.language = *wanted;
        // Empty for Source, which makes each existing() below return empty, so no catalogue is
        // loaded.
        const QString name = catalogueFileName(*wanted);
        if (!installed.isEmpty()) {
            choice.catalogue = existing(installed, name);
        } else {
            // A build tree: beside the executable (build/src/app), else the
            // folder the build makes every catalogue in (build/translations).
            choice.catalogue = existing(appDir, name);
            // From build/src/app this leads to build/translations.
            if (choice.catalogue.isEmpty())
                choice.catalogue = existing(QDir::cleanPath(appDir + QStringLiteral("/../../translations")), name);
        }
        return choice;
    }
    // The language stays the locale's even when its catalogue is missing; no other language's file
    // is tried.
    if (!installed.isEmpty()) {
        choice.language = localeLanguage(env);
        choice.catalogue = existing(installed, catalogueFileName(choice.language));
        return choice;
    }
    // Here the file found decides the language, not the reverse; with none found the result is
    // English and an empty path.
    choice.catalogue = chooseCatalogue(appDir);
    choice.language = languageOfFile(choice.catalogue);
    return choice;
}

bool installCatalogueFile(QTranslator& translator, const QString& path)
{
    if (path.isEmpty())
        return false;
    // The full path, with no search directory or suffix; a failed load is not
    // examined, so a broken Chinese catalogue does not fall back to another.
    (void)translator.load(path);
    // The application does not take ownership, so the caller must keep the translator alive while
    // its texts are needed.
    QCoreApplication::installTranslator(&translator);
    return true;
}

bool installCatalogue(QTranslator& translator, const QString& dir)
{
    return installCatalogueFile(translator, chooseCatalogue(dir));
}

QString qtCatalogueName(const QString& ours)
{
    if (ours.isEmpty())
        return QString();
    switch (languageOfFile(ours)) {
    case Language::Chinese:
        return QStringLiteral("qtbase_zh_CN");
    case Language::Japanese:
        return QStringLiteral("qtbase_ja");
    case Language::English:
    case Language::Source:
        break;
    }
    return QString();
}

bool installQtCatalogueFor(QTranslator& translator, const QString& ours, const QString& qtDir)
{
    const QString name = qtCatalogueName(ours);
    if (name.isEmpty())
        return false;
    const QString folder = qtDir.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : qtDir;
    // Unlike our own catalogue, one of Qt's that fails to load is not installed.
    if (!translator.load(name, folder))
        return false;
    QCoreApplication::installTranslator(&translator);
    return true;
}

bool installQtCatalogue(QTranslator& translator, const QString& dir, const QString& qtDir)
{
    return installQtCatalogueFor(translator, chooseCatalogue(dir), qtDir);
}

HelpPlaces helpPlaces(const QString& appDir, const QString& sourceReadme)
{
    HelpPlaces places;
    // The manuals line is set even when the README is missing, which leaves that path empty.
    if (!installedCatalogueFolder(appDir).isEmpty()) {
        places.readme = existing(QDir::cleanPath(appDir + QStringLiteral("/../../share/doc/korvo")),
                                 QStringLiteral("README.md"));
        places.manuals = QStringLiteral("man korvo, man korvo-cli, man korvo-devsim");
        return places;
    }
    if (QFileInfo::exists(sourceReadme))
        places.readme = sourceReadme;
    // From build/src/app this is build/packaging.
    const QString pages = QDir::cleanPath(appDir + QStringLiteral("/../../packaging"));
    places.manuals = QStringLiteral("man -l %1/korvo.1.gz (korvo-cli.1.gz, korvo-devsim.1.gz)").arg(pages);
    return places;
}

} // namespace korvo
