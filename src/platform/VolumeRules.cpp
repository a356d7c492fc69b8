/*
 * Pure functions over strings and Volume records, with no state beyond one constant table. The
 * sort rests on the natural comparison, which must stay a strict ordering because std::stable_sort
 * requires one. The file system and label rules stand alone and match exact, case-sensitive text.
 */
#include "platform/VolumeRules.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace korvo {

bool isPseudoFileSystem(const QString& fsType)
{
    static const QSet<QString> pseudo = {
        QStringLiteral("proc"),       QStringLiteral("sysfs"),     QStringLiteral("cgroup"),
        QStringLiteral("cgroup2"),    QStringLiteral("devpts"),    QStringLiteral("devtmpfs"),
        QStringLiteral("securityfs"), QStringLiteral("debugfs"),   QStringLiteral("tracefs"),
        QStringLiteral("configfs"),   QStringLiteral("pstore"),    QStringLiteral("bpf"),
        QStringLiteral("mqueue"),     QStringLiteral("hugetlbfs"), QStringLiteral("fusectl"),
        QStringLiteral("binfmt_misc"), QStringLiteral("autofs"),   QStringLiteral("efivarfs"),
        QStringLiteral("rpc_pipefs"), QStringLiteral("nsfs"),      QStringLiteral("selinuxfs"),
    };
    return pseudo.contains(fsType);
}

QString desktopMountLabel(const QString& mountPoint)
{
    // Empty parts are dropped, so a doubled or trailing slash does not change the count; a folder
    // below the label makes one part too many and gets no label.
    const QStringList parts = mountPoint.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // media/USER/LABEL or run/media/USER/LABEL
    if (parts.size() == 3 && parts[0] == QLatin1String("media"))
        return parts[2];
    if (parts.size() == 4 && parts[0] == QLatin1String("run") && parts[1] == QLatin1String("media"))
        return parts[3];
    return QString();
}

bool naturalLess(const QString& a, const QString& b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i;
            int ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Compare the values without converting: skip leading zeros, then
            // the longer run is larger, then digit by digit.
            int si = i;
            int sj = j;
            // Stopping one short of the end keeps a digit in an all-zero run, so "000" compares as
            // "0".
            while (si < ei - 1 && a[si] == QLatin1Char('0'))
                ++si;
            while (sj < ej - 1 && b[sj] == QLatin1Char('0'))
                ++sj;
            // For sdb2 and sdb10 the lengths are 1 and 2, so sdb2 comes first; no run is too long,
            // as nothing can overflow.
            if (ei - si != ej - sj)
                return ei - si < ej - sj;
            for (int k = 0; k < ei - si; ++k) {
                if (a[si + k] != b[sj + k])
                    return a[si + k] < b[sj + k];
            }
            // Equal values: fewer leading zeros first, so the order stays strict.
            if (ei - i != ej - j)
                return ei - i < ej - j;
            i = ei;
            j = ej;
            continue;
        }
        // A digit facing a non-digit also lands here and compares as a plain character.
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // At least one string is used up: "sdb" precedes "sdb1", and equal strings give false both
    // ways.
    return a.size() - i < b.size() - j;
}

void sortVolumes(std::vector<Volume>& volumes)
{
    std::stable_sort(volumes.begin(), volumes.end(), [](const Volume& x, const Volume& y) {
        // Volumes sharing a device, or all lacking one, are ordered by root.
        if (x.device != y.device)
            return naturalLess(x.device, y.device);
        return naturalLess(x.root, y.root);
    });
}

} // namespace korvo
