// Which columns a master-data form lists, in which order: the ordinary fields in table order without
// "TableID", then the trailing fields (long binary, and by the form's rule hyperlink and memo fields),
// the last long-binary field last of all when the form shows pictures.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct MasterFormTraits;

struct ColumnField {
    QString name; // the source-field name
    short type = 0;
    long attributes = 0;
};

struct ColumnList {
    QStringList names;
    std::vector<int> tableIndex;        // per listed position, the field's index in the table
    std::vector<int> trailingPositions; // positions of the trailing fields in the list
    int ordinaryCount = 0;

    // "SELECT " and the names, quoted, joined by ", " with one trailing blank; empty without ordinary
    // columns.
    QString SelectText() const;

    static ColumnList Of(const std::vector<ColumnField> &fields, const MasterFormTraits &spec);
};
