// Help topics by context number. The pages are local HTML files installed as help/<context>.html, with
// help/index.html as the contents, under the application's data directories (QStandardPaths'
// AppDataLocation: $XDG_DATA_HOME, then each of $XDG_DATA_DIRS, followed by the organisation and
// application name).
#pragma once

#include "platform/ui/WinTypes.h"

#include <QString>

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_FINDER = 0x000B;

// The installed page for a context (HELP_CONTEXT), else the contents page; empty when no help is
// installed.
QString FindHelpPage(UINT data, UINT command = HELP_CONTEXT);

// Opens the page in the desktop's browser; tells the user when no help is installed or the page cannot
// be shown. True when the page was handed over.
bool WinHelp(UINT data, UINT command = HELP_CONTEXT);
