// The criterion that keeps the one-record grid of an order-processing form on the related record of
// the main record: the related key compared with the main record's value, or, when there is none, with
// a value no key holds. The value is the statement's parameter, so that the grid following one record
// after another keeps its statements and only binds the next value.
#pragma once

#include "platform/dao/COleVariant.h"

#include <QString>

struct OneRecordFilter {
    QString fieldName;
    bool numeric = false;
    // Empty main grid, or no value in the main record's key column.
    bool noValue = false;
    QString value;

    // "name = ?1 And ", ready to lead the table's criteria.
    QString CriterionText() const;
    // What ?1 stands for: a plain number of a numeric key as a number, anything else as text.
    COleVariant Parameter() const;
};
