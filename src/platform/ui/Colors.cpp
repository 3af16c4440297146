/*
 * Looks up system colours in the application palette; an index other than COLOR_BTNFACE gets the
 * window colour.
 */
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QPalette>

COLORREF GetSysColor(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
    case COLOR_BTNFACE:
        return ToColorref(palette.color(QPalette::Button));
    default:
        return ToColorref(palette.color(QPalette::Window));
    }
}
