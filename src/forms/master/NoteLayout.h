// The places of a form's note lines in the width the form has: a line keeps its place while it fits,
// moves left as far as it must (never past the margin), and a line too long even from the margin goes on
// at its last blank that fits on a line of its own below, the lines after it moving down with it.
#pragma once

#include <QPoint>
#include <QString>

#include <vector>

class QFontMetrics;

struct NoteLine {
    QPoint topLeft;
    QString text;
};

namespace NoteLayout {

inline constexpr int kMargin = 4;

std::vector<NoteLine> Fit(const std::vector<NoteLine> &lines, const QFontMetrics &metrics, int width);

} // namespace NoteLayout
