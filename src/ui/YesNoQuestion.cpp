/*
 * Puts questions to the user in modal message boxes and turns the button pressed into a bool or an
 * index into the caller's answers.
 */
#include "ui/YesNoQuestion.h"

#include <QMessageBox>
#include <QPushButton>

namespace korvo {

bool MessageBoxQuestion::ask(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

int YesNoQuestion::choose(QWidget*, const QString&, const QString&, const QStringList&, int, int escape)
{
    return escape;
}

int MessageBoxQuestion::choose(QWidget* parent, const QString& title, const QString& text, const QStringList& answers,
                               int preferred, int escape)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QList<QPushButton*> buttons;
    // Buttons are added in the order of the answers, so a button's position in the list is its
    // answer's index, however the platform arranges them on screen.
    for (int i = 0; i < answers.size(); ++i)
        buttons << box.addButton(answers[i], i == escape ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    if (preferred >= 0 && preferred < buttons.size())
        box.setDefaultButton(buttons[preferred]);
    if (escape >= 0 && escape < buttons.size())
        box.setEscapeButton(buttons[escape]);
    box.exec();
    // A clicked button that is not in the list, or none at all, gives -1, which becomes the escape
    // answer.
    const int chosen = int(buttons.indexOf(static_cast<QPushButton*>(box.clickedButton())));
    return chosen >= 0 ? chosen : escape;
}

} // namespace korvo
