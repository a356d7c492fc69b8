#include "app/DeviceSeen.h"

#include "device/CartridgeLink.h"
#include "device/SystemLink.h"
#include "ui/TabAbout.h"
#include "ui/TabWSC.h"

#include <cstdio>

namespace korvo {

void DeviceSeen::record(const QString& root, const QString& firmware)
{
    emit seen(root, firmware);
}

void DeviceSeen::follow(CartridgeLink& cartridge, SystemLink& system, TabWSC& tab, TabAbout& about)
{
    // Queued even when emitted on the interface thread (the Info report), so
    // the label changes between events, never inside a search.
    connect(this, &DeviceSeen::seen, &about, &TabAbout::setDeviceSeen, Qt::QueuedConnection);
    CartridgeLink* link = &cartridge;
    cartridge.setIdentitySink([this, link](const QByteArray& identity) {
        // The link's own report, kept: one line per record read.
        std::printf("FW:%s\n", identity.constData());
        std::fflush(stdout);
        // The search sets the root of the volume it is reading before it reads.
        record(link->rootPath(), QString::fromLatin1(identity.constData()));
    });
    SystemLink* systemLink = &system;
    connect(&tab, &TabWSC::workersIdle, this, [this, systemLink] {
        const QString firmware = systemLink->identityText();
        if (firmware.isEmpty())
            return;
        const QString key = systemLink->driveRoot() + QLatin1Char('\n') + firmware;
        if (key == m_systemSeen)
            return;
        m_systemSeen = key;
        record(systemLink->driveRoot(), firmware);
    });
}

} // namespace korvo
