// A cell shows tabs, line feeds and carriage returns of a stored text as no-break spaces. When the
// edited text goes back, the characters the user did not touch come back exactly as they were stored.
#pragma once

#include <QString>

namespace UntouchedText {

inline constexpr QChar kLineBreakMark = QChar(0xA0);

// The cell form of a stored text: every tab, line feed and carriage return becomes a no-break space.
QString ToCellText(const QString &stored);

// stored is the field's text, edited what the cell holds now. The part before and after the change
// keeps the stored characters; in the changed part a no-break space stands for a line feed.
QString Restore(const QString &stored, const QString &edited);

} // namespace UntouchedText
