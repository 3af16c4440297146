// One entry of the link map: the related table and the position of its field that holds the values of
// an own field. ("", -1) is no link.
#pragma once

#include <QString>

struct TableLink {
    QString strLinkedTable;
    int nLinkedField = 0;
};

constexpr int kLinksPerSlot = 40;
constexpr int kLinkedOwnFields = 20;
