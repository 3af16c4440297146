// The criterion that keeps the one-record grid of an order-processing form on the related record of
// the main record: the related key compared with the main record's value, or, when there is none, with
// a value no key holds.
#pragma once

#include <QString>

struct OneRecordFilter {
    QString fieldName;
    bool numeric = false;
    // Empty main grid, or no value in the main record's key column.
    bool noValue = false;
    QString value;

    // "name = value And ", ready to lead the table's criteria.
    QString CriterionText() const;
};
