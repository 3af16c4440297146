/*
 * Keeps a window's help topic in two dynamic properties on the widget itself, so the topic lives
 * exactly as long as the widget. ShowWindowHelp looks for that topic first, then for a Help
 * button, and falls back to the contents.
 */
#include "platform/os/WindowHelp.h"

#include "platform/os/Help.h"

#include <QPushButton>
#include <QVariant>

namespace {

constexpr const char *kPageProperty = "helpPage";
constexpr const char *kSectionProperty = "helpSection";

} // namespace

void SetWindowHelp(QWidget *window, const HelpTopic &topic) {
    window->setProperty(kPageProperty, topic.page);
    window->setProperty(kSectionProperty, topic.section);
}

std::optional<HelpTopic> WindowHelpOf(const QWidget *widget) {
    // The window itself is still examined before the walk ends, so a dialog does not take over the
    // topic of its parent window.
    for (const QWidget *each = widget; each; each = each->isWindow() ? nullptr : each->parentWidget()) {
        const QString page = each->property(kPageProperty).toString();
        if (!page.isEmpty())
            return HelpTopic{page, each->property(kSectionProperty).toString()};
    }
    return std::nullopt;
}

bool PressHelpButton(const QWidget *widget) {
    if (!widget)
        return false;
    for (QPushButton *button : widget->window()->findChildren<QPushButton *>()) {
        // Removing the mnemonic mark lets "&Help" match. findChildren also descends into child
        // dialogs, whose buttons the window comparison leaves out.
        if (button->text().remove(QLatin1Char('&')) == QLatin1String("Help") && button->isEnabled() &&
            button->window() == widget->window()) {
            button->click();
            return true;
        }
    }
    return false;
}

bool ShowHelpTopic(const HelpTopic &topic) {
    return ShowHelpPage(topic.page, topic.section);
}

void ShowWindowHelp(QWidget *widget) {
    if (const std::optional<HelpTopic> topic = WindowHelpOf(widget))
        ShowHelpTopic(*topic);
    else if (!PressHelpButton(widget))
        ShowHelpContents(QString());
}
