// Menu 301: the main window's menu while a report is the active document.
#pragma once

#include "res/MainFrameResources.h"

const std::vector<PopupResource> &ReportMenuResource();
