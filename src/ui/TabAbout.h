#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace korvo {

// The About page: what the program and the device are for.
class TabAbout : public QWidget {
    Q_OBJECT
public:
    explicit TabAbout(QWidget* parent = nullptr);

    QVBoxLayout* mainLayout;
    QGroupBox* aboutGroup;
    QVBoxLayout* groupLayout;
    QLabel* headingLabel;
    QLabel* descriptionLabel;
};

} // namespace korvo
