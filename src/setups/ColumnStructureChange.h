// One change of a table's column structure as the column editor asks for it (a column edited, added or
// deleted), planned as the table's whole new field list and applied in one transaction: the table, its
// rows, indexes and catalogue entries change completely or not at all. TableID stays the last field.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDaoDatabase;

class ColumnStructureChange {
public:
    enum class Kind { Edit, Add, Delete, KeepTableIdLast };
    struct Request {
        Kind kind = Kind::Edit;
        // The column's index among the fields other than TableID (edit and delete).
        int column = 0;
        // The new description (edit and add).
        CDaoFieldInfo edited;
        // 1-based place among the fields other than TableID (edit and add).
        int position = 1;
        // Planned on a table read as empty: should another user have added a row since, an edit is
        // refused and an added column goes last, as on any table with records.
        bool plannedOnEmptyTable = false;
    };
    struct Plan {
        std::vector<CDaoFieldInfo> fields;
        QStringList sources;
        // Per new field, the index of the present field it keeps, or -1 for a new one.
        std::vector<int> from;
        QString refusal;
    };
    struct Outcome {
        bool applied = false;
        // The edit was refused because the table holds records now; nothing was written.
        bool tableHoldsRecords = false;
        // The column added went last, as on any table with records, because the table holds records now.
        bool addedLast = false;
        QString description;
        Plan plan;
    };

    static bool IsTableId(const CDaoFieldInfo &field);
    static Plan MakePlan(const std::vector<CDaoFieldInfo> &present, const Request &request);
    // Reads the table's fields, plans and applies in one transaction; a refusal or database error
    // changes nothing.
    static Outcome Apply(CDaoDatabase &database, const QString &table, const Request &request);
};
