// Where the desktop host opens a dialog or a box: centred on the window it belongs to, and kept on that
// window's screen, whatever place the dialog gave itself.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSpacerItem>
#include <QWidget>

namespace DialogPlacement {

// The window a dialog or box shown now belongs to: the modal dialog running (other than window), else
// the owner's window, else the active window, else the program's main window; null when there is none.
QWidget *OwnerWindow(QWidget *owner, const QWidget *window = nullptr);
// Moves window so that its centre is owner's centre, inside the screen owner is on.
void CentreOn(QWidget &window, const QWidget *owner);
// While it lives, centres window on owner each time window is shown.
class CentredWhenShown : public QObject {
public:
    CentredWhenShown(QWidget &window, QWidget *owner);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    QPointer<QWidget> m_owner;
};
// The width a box needs for its title to be read whole in a window manager's title bar.
int TitleWidth(const QWidget &window);

// A box that takes its size as it is shown, then is made wide enough for its title and centred on the
// window it belongs to.
class PlacedMessageBox : public QMessageBox {
public:
    PlacedMessageBox(Icon icon, const QString &title, const QString &text, QWidget *owner);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QWidget> m_owner;
    QSpacerItem *m_titleRow = nullptr; // owned by the layout
};

} // namespace DialogPlacement
