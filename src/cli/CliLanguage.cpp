/*
 * Picks a translation file from the language setting and the program's folder, then loads and
 * installs it. The first existing candidate wins, even if loading it then fails.
 */
#include "cli/CliLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

namespace korvo::cli {

QString cliCatalogue(const QString& appDir, const QString& korvoLang)
{
    QString name = QStringLiteral("rurevur_en.qm");
    if (korvoLang == QLatin1String("source"))
        return QString();
    // Just these two values become part of a file name; other text from the environment never
    // reaches the path.
    if (korvoLang == QLatin1String("chs") || korvoLang == QLatin1String("jpn"))
        name = QStringLiteral("rurevur_%1.qm").arg(korvoLang);
    for (const char* folder : {"/../share/korvo/translations", "/../../translations", "/translations", ""}) {
        const QString path = QDir::cleanPath(appDir + QLatin1String(folder) + QLatin1Char('/') + name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

bool installCliCatalogue(QTranslator& translator)
{
    const QString path = cliCatalogue(QCoreApplication::applicationDirPath(), qEnvironmentVariable("KORVO_LANG"));
    if (path.isEmpty() || !translator.load(path))
        return false;
    // Qt does not take ownership, so the caller's translator must outlive its use.
    QCoreApplication::installTranslator(&translator);
    return true;
}

} // namespace korvo::cli
