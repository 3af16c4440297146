// The refresh messages a form sends the main frame when its save changed rows another open form shows:
// wParam the sender's view id, lParam 0.
#pragma once

#include "platform/ui/CMessageTarget.h"

inline constexpr UINT WM_REMOTEUPDATE_ORDDETAILS = WM_USER + 0x6F;
inline constexpr UINT WM_REMOTEUPDATE_PRODUCTS = WM_USER + 0x70;
inline constexpr UINT WM_REMOTEUPDATE_ORDERS = WM_USER + 0x71;
