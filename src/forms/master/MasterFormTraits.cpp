/*
 * Holds the fixed settings of the five master-data forms, one builder function per form, and hands
 * them out through SpecOf. The column flags steer ColumnList::Of, while postal, currency and
 * tableNameBefore correspond to the rules in LinkColumnMatch. Hyperlink fields are treated in one
 * of two ways: they trail (Categories, Employees), or they stay among the ordinary columns and
 * hyperlinkColumn is set (the other three).
 */
#include "forms/master/MasterFormTraits.h"

#include "core/FormControlIds.h"
#include "core/TableSlotScheme.h"

namespace {

// The two names are separate because the sentences need different wording, as in "Products" and
// "Products tables". Both go into one arg call, which fills %1 and %2 in a single pass.
QString OpenError(const char *table, const char *tables) {
    return QStringLiteral("Could not open %1 table to verify links !!\nDeleting this record or changing this "
                          "field is at\nyour own risk.  Verify yourself that changes are \npossible by "
                          "checking the %2 first !!")
        .arg(QLatin1String(table), QLatin1String(tables));
}

// Shared by Employees and Shippers. SpecOf copies these two strings when it is first called, so
// that call must not come from the initialiser of a global in another source file, which might run
// before they are constructed.
const QString kOrdersOpenError = QStringLiteral("Could not open Orders Received table to verify links !!");
// Fits DeleteRule::KeepRelated: it asks for consent and promises that the orders remain. A form
// with another delete rule needs a text of its own.
const QString kOrdersKeptText = QStringLiteral(
    "This record is linked to the Orders Received table\nDeleting this record will not effect the "
    "Orders\nReceived entries !! You can delete these records\nat your own discretion !!\n\nDo you "
    "still wish to continue ?");

// The only form that refuses to delete a linked record, so its linkedDeleteText is a plain
// statement, while the other forms end theirs with a question.
MasterFormTraits Suppliers() {
    // Designated initialisers must follow the order in which MasterFormTraits declares its
    // members, here and in the other builders. A new member has to be inserted at the same place
    // in each; one left out gets its default, as tableListBoth does here.
    return {
        .form = MasterForm::Suppliers,
        .slot = SLOT_SUPPLIERS,
        .related = {{.slot = SLOT_PRODUCTS,
                     .name = QStringLiteral("Products"),
                     .onlyText = QStringLiteral("Products."),
                     .openError = OpenError("Products", "Products tables")}},
        .label = QStringLiteral("Supplier"),
        .viewId = IDD_SUPPLIERS_FORM,
        .gridId = IDC_SUPPLIERS_GRID,
        .navBarId = IDC_SUPPLIERS_NAVBAR,
        .defaultRows = 15,
        .gridX = 5,
        .gridY = 85,
        .navX = 6,
        .navY = 60,
        .helpContext = IDH_SUPPLIERS_FORM,
        .reportKind = RK_SUPPLIERS,
        .noColumnsMessage =
            QStringLiteral("No columns found to display in Supplier Table !!\nOperation Cancelled !!"),
        .hyperlinksTrail = false,
        .memosTrail = false,
        .postal = false,
        .currency = false,
        .tableNameBefore = 2,
        .everyLinkedColumnChecked = true,
        .deleteRule = DeleteRule::Refuse,
        .linkedDeleteText =
            QStringLiteral("This record is linked to the Products tables and\ncannot be  deleted !!  Before "
                           "this record can be\ndeleted,  all linked records in  Products table\nshould be "
                           "deleted or changed first !!"),
        .hyperlinkColumn = true,
        .pictures = false,
        .memo = false,
    };
}

// The only form with two related tables. Their order matters, because the postal exclusion
// concerns the first one, so Orders Received has to stay ahead of Order Details.
MasterFormTraits Customers() {
    // The %1 in linkedDeleteText takes the list of affected tables: a table's onlyText when just
    // that one has linked rows, tableListBoth when both have. The text must keep this placeholder.
    return {
        .form = MasterForm::Customers,
        .slot = SLOT_CUSTOMERS,
        .related = {{.slot = SLOT_ORDERS,
                     .name = QStringLiteral("Orders Received"),
                     .onlyText = QStringLiteral("Orders Received table Only."),
                     .openError = OpenError("Orders Received", "Orders Received table")},
                    {.slot = SLOT_ORDER_DETAILS,
                     .name = QStringLiteral("Order Details"),
                     .onlyText = QStringLiteral("Order Details table Only."),
                     .openError = OpenError("Order Details", "Order Details table")}},
        .label = QStringLiteral("Customers"),
        .viewId = IDD_CUSTOMERS_FORM,
        .gridId = IDC_CUSTOMERS_GRID,
        .navBarId = IDC_CUSTOMERS_NAVBAR,
        .defaultRows = 15,
        .gridX = 5,
        .gridY = 85,
        .navX = 6,
        .navY = 60,
        .helpContext = IDH_CUSTOMERS_FORM,
        .reportKind = RK_CUSTOMERS,
        .noColumnsMessage =
            QStringLiteral("No columns found to display in Customers Table !!\nOperation Cancelled !!"),
        .hyperlinksTrail = false,
        .memosTrail = false,
        .postal = true,
        .currency = false,
        .tableNameBefore = 2,
        .everyLinkedColumnChecked = true,
        .deleteRule = DeleteRule::Cascade,
        .linkedDeleteText = QStringLiteral(
            "This is a linked record !!\nTables effected: %1\nIf you delete this Customer, all "
            "the associated linked\nrecords in the above tables will also be deleted "
            "!!\n\nDo you still wish to continue ?"),
        .hyperlinkColumn = true,
        .pictures = false,
        .memo = false,
        .tableListBoth = QStringLiteral("Orders Received + Order Details."),
    };
}

// With pictures set, ColumnList::Of puts the last long-binary field at the end of the list.
// Hyperlink fields trail as well, but plain memo fields stay among the ordinary columns.
MasterFormTraits Categories() {
    // A tableNameBefore of 1 opens the table-name rule to column 0 only; with 2, as for Suppliers
    // and Customers, column 1 may use it too.
    return {
        .form = MasterForm::Categories,
        .slot = SLOT_CATEGORIES,
        .related = {{.slot = SLOT_PRODUCTS,
                     .name = QStringLiteral("Products"),
                     .onlyText = QStringLiteral("Products Only."),
                     .openError = OpenError("Products", "Products tables")}},
        .label = QStringLiteral("Categories"),
        .viewId = IDD_CATEGORIES_FORM,
        .gridId = IDC_CATEGORIES_GRID,
        .navBarId = IDC_CATEGORIES_NAVBAR,
        .defaultRows = 14,
        .gridX = 5,
        .gridY = 85,
        .navX = 6,
        .navY = 60,
        .helpContext = IDH_CATEGORIES_FORM,
        .reportKind = RK_CATEGORIES,
        // "Categoriess" is the system's own text, kept as it writes it.
        .noColumnsMessage =
            QStringLiteral("No columns found to display in Categoriess Table !!\nOperation Cancelled !!"),
        .hyperlinksTrail = true,
        .memosTrail = false,
        .postal = false,
        .currency = false,
        .tableNameBefore = 1,
        .everyLinkedColumnChecked = true,
        .deleteRule = DeleteRule::Cascade,
        .linkedDeleteText = QStringLiteral(
            "This record is linked to the Products tables !!\nIf you delete this Category, all "
            "the associated\nProducts will also be deleted !!\n\nDo you still wish to "
            "continue ?"),
        .hyperlinkColumn = false,
        .pictures = true,
        .memo = false,
    };
}

// The one form with both picture and memo, so long-binary, hyperlink and memo fields all trail and
// leave the ordinary columns.
MasterFormTraits Employees() {
    // A tableNameBefore of 20 lets listed columns 0 to 19 try the table-name rule, yet Match still
    // grants it once per related table, to the first column that needs it.
    return {
        .form = MasterForm::Employees,
        .slot = SLOT_EMPLOYEES,
        .related = {{.slot = SLOT_ORDERS,
                     .name = QStringLiteral("Orders Received"),
                     .onlyText = QStringLiteral("Orders Received table only."),
                     .openError = kOrdersOpenError}},
        .label = QStringLiteral("Employees"),
        .viewId = IDD_EMPLOYEES_FORM,
        .gridId = IDC_EMPLOYEES_GRID,
        .navBarId = IDC_EMPLOYEES_NAVBAR,
        .defaultRows = 14,
        .gridX = 5,
        .gridY = 144,
        .navX = 7,
        .navY = 118,
        .helpContext = IDH_EMPLOYEES_FORM,
        .reportKind = RK_EMPLOYEES,
        .noColumnsMessage =
            QStringLiteral("No columns found to display in Employee Table !!\nOperation Cancelled !!"),
        .hyperlinksTrail = true,
        .memosTrail = true,
        .postal = true,
        .currency = false,
        .tableNameBefore = 20,
        .everyLinkedColumnChecked = true,
        .deleteRule = DeleteRule::KeepRelated,
        .linkedDeleteText = kOrdersKeptText,
        .hyperlinkColumn = false,
        .pictures = true,
        .memo = true,
    };
}

// The only form with the Currency rule: a listed Currency column can link to a Currency field in
// Orders Received whatever the two are called. It is also the only one with
// everyLinkedColumnChecked off.
MasterFormTraits Shippers() {
    return {
        .form = MasterForm::Shippers,
        .slot = SLOT_SHIPPERS,
        .related = {{.slot = SLOT_ORDERS,
                     .name = QStringLiteral("Orders Received"),
                     .onlyText = QStringLiteral("Orders Received Table only."),
                     .openError = kOrdersOpenError}},
        .label = QStringLiteral("Shippers"),
        .viewId = IDD_SHIPPERS_FORM,
        .gridId = IDC_SHIPPERS_GRID,
        .navBarId = IDC_SHIPPERS_NAVBAR,
        .defaultRows = 10,
        .gridX = 5,
        .gridY = 92,
        .navX = 7,
        .navY = 69,
        .helpContext = IDH_SHIPPERS_FORM,
        .reportKind = RK_SHIPPERS,
        .noColumnsMessage =
            QStringLiteral("No columns found to display in Shippers Table !!\nOperation Cancelled !!"),
        .hyperlinksTrail = false,
        .memosTrail = false,
        .postal = false,
        .currency = true,
        .tableNameBefore = 1,
        .everyLinkedColumnChecked = false,
        .deleteRule = DeleteRule::KeepRelated,
        .linkedDeleteText = kOrdersKeptText,
        .hyperlinkColumn = true,
        .pictures = false,
        .memo = false,
    };
}

} // namespace

// Returns a reference to a table built on the first call and kept until the program ends, so
// callers may hold on to it.
const MasterFormTraits &SpecOf(MasterForm form) {
    // The order must match the MasterForm enumerators, because the value is the index: Employees
    // is 3 and picks the fourth entry. A form added to the enum needs its entry at the same place,
    // or the lookup returns another form's settings or runs past the end.
    static const MasterFormTraits specs[] = {Suppliers(), Customers(), Categories(), Employees(), Shippers()};
    return specs[static_cast<int>(form)];
}
