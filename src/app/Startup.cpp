#include "app/Startup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace korvo {

QString chooseCatalogue(const QString& dir)
{
    const QString chinese = dir + QStringLiteral("/rurevur_chs.qm");
    const QString japanese = dir + QStringLiteral("/rurevur_jpn.qm");
    if (QFileInfo::exists(chinese))
        return chinese;
    if (QFileInfo::exists(japanese))
        return japanese;
    return QString();
}

bool installCatalogue(QTranslator& translator, const QString& dir)
{
    const QString path = chooseCatalogue(dir);
    if (path.isEmpty())
        return false;
    // The full path, with no search directory or suffix; a failed load is not
    // examined, so a broken Chinese catalogue does not fall back to Japanese.
    (void)translator.load(path);
    QCoreApplication::installTranslator(&translator);
    return true;
}

QString qtCatalogueName(const QString& ours)
{
    const QString name = QFileInfo(ours).completeBaseName();
    if (name == QLatin1String("rurevur_chs"))
        return QStringLiteral("qtbase_zh_CN");
    if (name == QLatin1String("rurevur_jpn"))
        return QStringLiteral("qtbase_ja");
    return QString();
}

bool installQtCatalogue(QTranslator& translator, const QString& dir, const QString& qtDir)
{
    const QString name = qtCatalogueName(chooseCatalogue(dir));
    if (name.isEmpty())
        return false;
    const QString folder = qtDir.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : qtDir;
    if (!translator.load(name, folder))
        return false;
    QCoreApplication::installTranslator(&translator);
    return true;
}

} // namespace korvo
