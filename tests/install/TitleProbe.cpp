// Preloaded into the installed korvo by the install test (LD_PRELOAD): it
// takes the place of QWidget::setWindowTitle, writes every title to standard
// error, passes it on to Qt's own, and ends the program as soon as its event
// loop runs. The test reads the title to see whether start-up found the
// catalogue beside the installed executable.
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

void QWidget::setWindowTitle(const QString& title)
{
    using SetTitle = void (*)(QWidget*, const QString&);
    static const auto qtSetTitle =
        reinterpret_cast<SetTitle>(dlsym(RTLD_NEXT, "_ZN7QWidget14setWindowTitleERK7QString"));
    if (!qtSetTitle) {
        std::fprintf(stderr, "title probe: QWidget::setWindowTitle not found in Qt\n");
        std::abort();
    }
    std::fprintf(stderr, "window title: %s\n", title.toUtf8().constData());
    qtSetTitle(this, title);
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}
