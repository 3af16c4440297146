// A delete asked for a record that had no linked records is checked again inside its write transaction,
// in both form families: records another user linked to it since refuse the delete whole.
#pragma once

#include <QString>

class DeleteLinkRecheck {
public:
    // Refuses the grid's delete under way: the grid rolls its transaction back and shows text.
    [[noreturn]] static void Refuse(const QString &text);
    // What a form whose delete of a linked record asks first says when it refuses: tables is the
    // table list of its question.
    static QString LinkedSinceText(const QString &tables);
};
