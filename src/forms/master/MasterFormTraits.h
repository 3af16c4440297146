// What sets the five master-data forms apart: their slots, related tables, ids, layout, texts and
// column rules. Everything else of the family is shared.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QString>

#include <vector>

enum class MasterForm { Suppliers, Customers, Categories, Employees, Shippers };

// The fixed layouts of the command buttons and the status box.
enum class LayoutVariant { A, B, C, D, E };

// What a delete of a record with related rows does.
enum class DeleteRule { Refuse, Cascade, KeepRelated };

struct RelatedTable {
    int slot;
    QString name;     // as the forms name it in their texts: "Orders Received", "Order Details", "Products"
    QString onlyText; // the table list when only this table has rows
    QString openError;
};

struct MasterFormTraits {
    MasterForm form;
    int slot;
    std::vector<RelatedTable> related;
    QString label; // "Supplier", "Customers", ...: the name in the form's warnings
    UINT viewId;
    UINT gridId;
    UINT navBarId;
    int defaultRows;
    int gridX, gridY, navX, navY;
    int helpContext;
    int reportKind;
    QString noColumnsMessage;
    // Trailing fields besides long-binary ones.
    bool hyperlinksTrail;
    bool memosTrail;
    // Link matching.
    bool postal;         // the postal exclusion (Customers: against its first related table only)
    bool currency;       // the Currency rule
    int tableNameBefore; // the table-name rule applies at list positions below this
    // Only Shippers checks a key change for column 0 alone.
    bool everyLinkedColumnChecked;
    DeleteRule deleteRule;
    QString linkedDeleteText;
    bool hyperlinkColumn;    // double-clicking the first hyperlink field opens it
    bool pictures;           // picture panel (Categories, Employees)
    bool memo;               // memo box (Employees)
    QString tableListBoth{}; // Customers: rows in both related tables; empty in the others
};

const MasterFormTraits &SpecOf(MasterForm form);
