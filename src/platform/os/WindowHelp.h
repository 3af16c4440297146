// The help page of a window, for F1 and the context help mode: the page a window names for itself, or
// the page its own Help button opens.
#pragma once

#include <QString>

#include <optional>

class QWidget;

struct HelpTopic {
    QString page;    // a shipped page's name without ".html": a context number, "report", "index"
    QString section; // an anchor of the page; empty for its top

    bool operator==(const HelpTopic &other) const = default;
};

// The window's own page, for every widget inside it.
void SetWindowHelp(QWidget *window, const HelpTopic &topic);
// The topic of the widget or of the nearest of its parents, inside its own window, that names one.
std::optional<HelpTopic> WindowHelpOf(const QWidget *widget);
// Clicks the enabled push button labelled "Help" of the widget's window, as the user would, even while
// the dialog hides it for a step; false when the window has none.
bool PressHelpButton(const QWidget *widget);
bool ShowHelpTopic(const HelpTopic &topic);
// The page the widget's window names, else the one its Help button opens, else the General Help.
void ShowWindowHelp(QWidget *widget);
