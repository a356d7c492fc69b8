#include "app/Startup.h"

#include <QCoreApplication>
#include <QFileInfo>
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

} // namespace korvo
