#pragma once

#include <QString>

#include <optional>

class QProcessEnvironment;
class QTranslator;

namespace korvo {

// The languages the window can show. Source: the texts as the code holds
// them, with no catalogue at all.
enum class Language { Source, English, Chinese, Japanese };

// The catalogue to load from `dir` by presence alone (the system locale plays
// no part): rurevur_chs.qm when that file exists, else rurevur_jpn.qm, else
// rurevur_en.qm, else empty. This is how a program run from its build tree
// chooses.
QString chooseCatalogue(const QString& dir);

// The language the locale asks for: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty; "zh..." Chinese, "ja..." Japanese, anything else
// (or none set) English.
Language localeLanguage(const QProcessEnvironment& env);

// KORVO_LANG: en, chs, jpn or source. Nothing when it is unset or empty, and
// nothing with *unknown set when it holds another value.
std::optional<Language> languageOverride(const QProcessEnvironment& env, bool* unknown = nullptr);

// The file name of a language's catalogue (rurevur_en.qm, rurevur_chs.qm,
// rurevur_jpn.qm); empty for Source.
QString catalogueFileName(Language language);

// The catalogue folder of an installed program, PREFIX/share/korvo/translations
// for a program in PREFIX/lib/korvo, when it exists; empty otherwise (a build
// tree).
QString installedCatalogueFolder(const QString& appDir);

// What start-up loads: the language and the full path of our catalogue
// (empty when there is none to load; the texts then stay as in the code).
struct LanguageChoice {
    Language language = Language::English;
    QString catalogue;
    bool unknownOverride = false;  // KORVO_LANG held a value that is none of the four
};

// The choice for a program in `appDir`:
// - KORVO_LANG, when set to one of its values, decides the language; the
//   catalogue comes from the installed folder, or in a build tree from beside
//   the executable, else from the build's translations folder;
// - an installed program (installedCatalogueFolder not empty) follows the
//   locale (localeLanguage) with the installed catalogues;
// - a build tree chooses by presence beside the executable (chooseCatalogue).
// A catalogue that is not there leaves the texts as in the code.
LanguageChoice chooseLanguage(const QString& appDir, const QProcessEnvironment& env);

// Loads the catalogue at `path` into `translator` and installs it in the
// application. A file that exists but cannot be read still takes the place of
// any other: the empty translator is installed and the texts stay as they are.
// Returns whether a translator was installed (false for an empty path).
bool installCatalogueFile(QTranslator& translator, const QString& path);

// installCatalogueFile for the presence choice of `dir`.
bool installCatalogue(QTranslator& translator, const QString& dir);

// Qt's own catalogue for the language of our catalogue `ours` (a path or file
// name): qtbase_zh_CN for rurevur_chs, qtbase_ja for rurevur_jpn; empty for
// any other (English needs none).
QString qtCatalogueName(const QString& ours);

// Loads Qt's own catalogue for the language of our catalogue `ours` from
// `qtDir` (Qt's translations folder by default) into `translator` and installs
// it, so that standard dialogs and buttons (file dialogs, "Save", "Cancel")
// follow. Call before installing ours, so that ours is asked first. False when
// Qt's is not needed or could not be loaded (those texts stay English).
bool installQtCatalogueFor(QTranslator& translator, const QString& ours, const QString& qtDir = QString());

// installQtCatalogueFor for the presence choice of `dir`.
bool installQtCatalogue(QTranslator& translator, const QString& dir, const QString& qtDir = QString());

// Where a user reads more about the program in `appDir`: the README (a path,
// empty when it is not there) and how to open the manual pages. An installed
// program has its README in PREFIX/share/doc/korvo and its pages in man's
// path; a build tree has `sourceReadme` and the pages the build made in
// build/packaging, opened with man -l.
struct HelpPlaces {
    QString readme;
    QString manuals;
};
HelpPlaces helpPlaces(const QString& appDir, const QString& sourceReadme);

} // namespace korvo
