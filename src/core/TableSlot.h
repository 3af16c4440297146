// One record per table slot: the table that plays the slot's role and the size of its form.
#pragma once

#include <QString>

struct TableSlot {
    QString strTableName;
    int nFormWidth = 0;
    int nFormHeight = 0;
    int nRowOffset = 0;
};
