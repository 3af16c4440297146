// The matching passes that find which field of a related table holds the values of an own field: by
// field names, for some pairs by both fields being Currency, and by names that overlap a table's name.
// Works on field lists only, so the rules can be checked apart from any database.
#pragma once

#include "core/TableLink.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

struct LinkField {
    QString name; // the source field name
    short type = 0;
};

struct LinkTable {
    QString name; // trimmed
    QVector<LinkField> fields;
};

enum class TableNameForm { Forward, Reverse };

// Where a pass may apply its table-name rule.
enum class TableNameCondition { Always, NotAtRelatedField0, NotForOwnField0, OwnField0Only, OwnFields01Only };

struct LinkPass {
    int relatedSlot;
    bool secondLink;
    bool postal;
    bool currency;
    TableNameForm form;
    TableNameCondition condition;
    bool lastMatchWins;
};

using LinkRow = TableLink[kLinksPerSlot];

class LinkMatcher {
public:
    // The passes of the discoverer of slot 0 to 7, in order.
    static const std::vector<LinkPass> &PassesOf(int slot);
    // Whether one name contains the other, case-sensitively.
    static bool Overlap(const QString &a, const QString &b);
    // Runs the passes for own fields 0 to 19 of own; related[k] is the table of passes[k], named in the
    // links as relatedNames[k]. Writes into row, which the caller has reset.
    static void Match(const LinkTable &own, const std::vector<LinkPass> &passes,
                      const std::vector<LinkTable> &related, const QStringList &relatedNames, LinkRow &row);
    static void Reset(LinkRow &row);
};
