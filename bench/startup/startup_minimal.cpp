// The yardstick: a minimal Qt dialog with a tab widget of two tabs, shown
// once and ended after its first paint.

#include "FirstPaint.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("fusion"));
    QDialog dialog;
    auto* tabs = new QTabWidget(&dialog);
    tabs->addTab(new QLabel(QStringLiteral("one")), QStringLiteral("ZIR"));
    tabs->addTab(new QLabel(QStringLiteral("two")), QStringLiteral("About"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(tabs);
    QuitAfterFirstPaint quit;
    dialog.installEventFilter(&quit);
    dialog.show();
    return app.exec();
}
