#pragma once

#include <QObject>
#include <QString>

namespace korvo {

class CartridgeLink;
class SystemLink;
class TabAbout;
class TabWSC;

// Carries the device a run saw (its volume and the program running in it) to
// the About tab. The cartridge link reports every identity record it reads,
// on the thread that searches (a worker's or the interface's); record() turns
// that into the queued signal seen(), so the tab is only touched on its own
// thread and a destroyed tab is simply no longer told.
class DeviceSeen : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Any thread. The identity is the record's text (up to its first NUL).
    void record(const QString& root, const QString& firmware);

    // Makes `about` show what the links see: the cartridge link's searches as
    // they happen (its identity sink, which still prints "FW:..." on standard
    // output), and the system link's last probe when a run of `tab` has
    // ended and that probe read something new (the firmware update).
    void follow(CartridgeLink& cartridge, SystemLink& system, TabWSC& tab, TabAbout& about);

signals:
    void seen(const QString& root, const QString& firmware);

private:
    QString m_systemSeen;  // the system link's last root and record already passed on
};

} // namespace korvo
