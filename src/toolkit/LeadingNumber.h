// The number at the start of a text, read the way the C library's atof and atol read it (leading
// blanks skipped, one sign, then as far as the characters make a number; none gives 0), but always in
// the C locale whatever the user's locale says.
#pragma once

#include <QStringView>

double LeadingDouble(QStringView text);
long long LeadingInteger(QStringView text);
