// Hands a web address to the desktop's browser.
#pragma once

#include <QString>

// target is read as a user would type it ("www.example.com" is a web address). Only http, https, ftp
// and mailto addresses are opened; false for any other and when nothing could open it.
bool HlinkSimpleNavigateToString(const QString &target);
// The box that says an address was not opened, also when the browser fails after it was handed over.
void ReportAddressNotOpened(const QString &address);
