/*
 * Puts together the menu shown with a report: its own popups first, then those of the main menu
 * that it does not replace, a few items reworded. The table is built at the first call, and later
 * calls return the same one.
 */
#include "reports/ReportMenuResource.h"

#include <cstring>
#include <map>

const std::vector<PopupResource> &ReportMenuResource() {
    // A function-local static is initialised once, even with several threads, and the returned
    // reference stays valid while the program runs.
    static const std::vector<PopupResource> menu = [] {
        std::vector<PopupResource> popups = {
            {"&Report",
             {{57600, "&New\tCtrl+N"},
              {57601, "&Open...\tCtrl+O"},
              {57602, "&Close"},
              {57603, "&Save\tCtrl+S"},
              {57604, "Save &As..."},
              {0, nullptr},
              {57607, "&Print...\tCtrl+P"},
              {57609, "Print Pre&view"},
              {32771, "Page Se&tup..."},
              {57606, "P&rint Setup..."},
              {0, nullptr},
              {57616, "&Recent File"},
              {0, nullptr},
              {57612, "Send &e-mail...."},
              {0, nullptr},
              {57665, "E&xit\tAlt+F4"}}},
            {"&Edit",
             {{57643, "&Undo\tCtrl+Z"},
              {0, nullptr},
              {57635, "Cu&t\tCtrl+X"},
              {57634, "&Copy\tCtrl+C"},
              {57637, "&Paste\tCtrl+V"},
              {57632, "&Delete\tDel"},
              {0, nullptr},
              {57636, "&Find..."},
              {57640, "Find &Next\tF3"},
              {57641, "&Replace..."},
              {0, nullptr},
              {57642, "Select &All"}}},
            {"&View", {{59392, "&Toolbar"}, {59393, "&Status Bar"}}},
            {"&Text Fonts",
             {{32774, "Select &Text Font..."},
              {32772, "Select &Printer Font..."},
              {32776, "Select &Header/Footer Font"},
              {32773, "&Mirror Display Font"}}},
        };
        // The form, setup, security, database, window and help popups of the main menu follow, a few
        // items worded as the report menu has them.
        const std::map<UINT, const char *> ownTexts = {
            {57664, "&About REPORT..."},
            {32798, "&Order Details"},
            {32846, "Setup &Form Sizes"},
            {32853, "Setup Col.&Widths For PrintList."},
            {32848, "Print &All  Dotted Lines For Table Grids."},
        };
        for (const PopupResource &popup : MainMenuResource()) {
            // The popups are told apart by their exact text, ampersand included. If the main
            // menu's wording changed, its popup would be added beside the one above.
            if (!std::strcmp(popup.text, "&Report") || !std::strcmp(popup.text, "&View"))
                continue;
            // Items are reworded in a copy, so the main menu keeps its own texts.
            PopupResource copy = popup;
            // Items are matched by id, and one without an entry in the map keeps its text. The new
            // texts are string literals, so the pointers outlive the map.
            for (MenuItemResource &item : copy.items)
                if (const auto own = ownTexts.find(item.id); own != ownTexts.end())
                    item.text = own->second;
            popups.push_back(copy);
        }
        return popups;
    }();
    return menu;
}
