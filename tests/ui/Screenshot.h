#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

// With KORVO_SCREENSHOTS=DIR, a window test keeps a picture of the screen at
// the moments it names, as DIR/NAME.png, for a person to look at (run the
// test under a display, e.g. xvfb-run with QT_QPA_PLATFORM=xcb). Nothing
// happens otherwise; no test depends on it.
inline void screenshot(const QString& name)
{
    const QString dir = qEnvironmentVariable("KORVO_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QTest::qWait(100);  // the last changes painted
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("-"));
    QDir().mkpath(dir);
    screen->grabWindow(0).save(QDir(dir).filePath(file + QStringLiteral(".png")));
}
