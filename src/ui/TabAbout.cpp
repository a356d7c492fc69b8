#include "ui/TabAbout.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace korvo {

// Texts are looked up under "TabAbout", the class name without the namespace
// that tr() would add: that is the context the catalogues use.

TabAbout::TabAbout(QWidget* parent)
    : QWidget(parent)
{
    mainLayout = new QVBoxLayout(this);
    aboutGroup = new QGroupBox(QCoreApplication::translate("TabAbout", "Korvo Cartridge Driver/Dumper"), this);
    groupLayout = new QVBoxLayout(aboutGroup);
    headingLabel = new QLabel(QCoreApplication::translate("TabAbout", "Wonderswan Cartridge Dumper"), aboutGroup);
    // Line 4 ends with a blank and line 5 starts with two: the catalogues key on this exact text.
    descriptionLabel = new QLabel(QCoreApplication::translate("TabAbout", "This program and device, called set, enables to:\n"
                                     "- make game backups from owned cartridges and play them on PC,\n"
                                     "- transfer game saves between cartridge and PC,\n"
                                     "- test written by yourself games directly on console \n"
                                     "  (rewritable cartridge required).\n"),
                                  aboutGroup);
    groupLayout->addWidget(headingLabel);
    groupLayout->addWidget(descriptionLabel);
    mainLayout->addWidget(aboutGroup);
}

} // namespace korvo
