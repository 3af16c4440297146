// Help topics by context number. The pages are local HTML files, help/<context>.html with help/index.html
// as the contents, looked for in the application's data directories (QStandardPaths' AppDataLocation:
// $XDG_DATA_HOME, then each of $XDG_DATA_DIRS, followed by the organisation and application name) and
// then beside the program, where the build puts the pages shipped with it.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QString>
#include <QStringList>

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_FINDER = 0x000B;

// The help folders in the order they are searched; a page found earlier hides one of the same name
// later, so that an installed page can stand in for a shipped one.
QStringList HelpFolders();

// The page for a context (HELP_CONTEXT), else the contents page; empty when no help is installed.
QString FindHelpPage(UINT data, UINT command = HELP_CONTEXT, const QStringList &folders = HelpFolders());

// Opens the page in the desktop's browser; tells the user when no help is installed or the page cannot
// be shown. True when the page was handed over.
bool WinHelp(UINT data, UINT command = HELP_CONTEXT);
// The contents page opened at one of its sections (an anchor of index.html), as WinHelp does.
bool ShowHelpContents(const QString &section);
// A page by its name without ".html" (a context number, "report", "index"), at a section when one is
// given; the contents page when no such page is installed.
QString FindNamedHelpPage(const QString &name, const QStringList &folders = HelpFolders());
bool ShowHelpPage(const QString &name, const QString &section = QString());
// The box that says a page was not shown, also when the browser fails after the page was handed over.
void ReportHelpPageNotShown(const QString &page);
