#include "forms/master/MasterFormTraits.h"

#include "core/TableSlotScheme.h"

namespace {

QString OpenError(const char *table, const char *tables) {
    return QStringLiteral("Could not open %1 table to verify links !!\nDeleting this record or changing this "
                          "field is at\nyour own risk.  Verify yourself that changes are \npossible by "
                          "checking the %2 first !!")
        .arg(QLatin1String(table), QLatin1String(tables));
}

const QString kOrdersOpenError = QStringLiteral("Could not open Orders Received table to verify links !!");

MasterFormTraits Suppliers() {
    return {MasterForm::Suppliers,
            SLOT_SUPPLIERS,
            {{SLOT_PRODUCTS, QStringLiteral("Products"), QStringLiteral("Products."),
              OpenError("Products", "Products tables")}},
            QStringLiteral("Supplier"),
            IDD_SUPPLIERS_FORM,
            32783,
            32782,
            15,
            5,
            85,
            6,
            60,
            98419,
            RK_SUPPLIERS,
            QStringLiteral("No columns found to display in Supplier Table !!\nOperation Cancelled !!"),
            false,
            false,
            false,
            false,
            2,
            true,
            DeleteRule::Refuse,
            QStringLiteral("This record is linked to the Products tables and\ncannot be  deleted !!  Before "
                           "this record can be\ndeleted,  all linked records in  Products table\nshould be "
                           "deleted or changed first !!"),
            true,
            false,
            false,
            {}};
}

MasterFormTraits Customers() {
    return {
        MasterForm::Customers,
        SLOT_CUSTOMERS,
        {{SLOT_ORDERS, QStringLiteral("Orders Received"), QStringLiteral("Orders Received table Only."),
          OpenError("Orders Received", "Orders Received table")},
         {SLOT_ORDER_DETAILS, QStringLiteral("Order Details"), QStringLiteral("Order Details table Only."),
          OpenError("Order Details", "Order Details table")}},
        QStringLiteral("Customers"),
        IDD_CUSTOMERS_FORM,
        32791,
        32790,
        15,
        5,
        85,
        6,
        60,
        98418,
        RK_CUSTOMERS,
        QStringLiteral("No columns found to display in Customers Table !!\nOperation Cancelled !!"),
        false,
        false,
        true,
        false,
        2,
        true,
        DeleteRule::Cascade,
        QStringLiteral("This is a linked record !!\nTables effected: %1\nIf you delete this Customer, all "
                       "the associated linked\nrecords in the above tables will also be deleted "
                       "!!\n\nDo you still wish to continue ?"),
        true,
        false,
        false,
        QStringLiteral("Orders Received + Order Details.")};
}

MasterFormTraits Categories() {
    return {
        MasterForm::Categories,
        SLOT_CATEGORIES,
        {{SLOT_PRODUCTS, QStringLiteral("Products"), QStringLiteral("Products Only."),
          OpenError("Products", "Products tables")}},
        QStringLiteral("Categories"),
        IDD_CATEGORIES_FORM,
        32808,
        32807,
        14,
        5,
        85,
        6,
        60,
        98420,
        RK_CATEGORIES,
        // "Categoriess" is the system's own text, kept as it writes it.
        QStringLiteral("No columns found to display in Categoriess Table !!\nOperation Cancelled !!"),
        true,
        false,
        false,
        false,
        1,
        true,
        DeleteRule::Cascade,
        QStringLiteral("This record is linked to the Products tables !!\nIf you delete this Category, all "
                       "the associated\nProducts will also be deleted !!\n\nDo you still wish to "
                       "continue ?"),
        false,
        true,
        false,
        {}};
}

MasterFormTraits Employees() {
    return {
        MasterForm::Employees,
        SLOT_EMPLOYEES,
        {{SLOT_ORDERS, QStringLiteral("Orders Received"), QStringLiteral("Orders Received table only."),
          kOrdersOpenError}},
        QStringLiteral("Employees"),
        IDD_EMPLOYEES_FORM,
        32813,
        32814,
        14,
        5,
        144,
        7,
        118,
        98422,
        RK_EMPLOYEES,
        QStringLiteral("No columns found to display in Employee Table !!\nOperation Cancelled !!"),
        true,
        true,
        true,
        false,
        20,
        true,
        DeleteRule::KeepRelated,
        QStringLiteral("This record is linked to the Orders Received table\nDeleting this record will not "
                       "effect the Orders\nReceived entries !! You can delete these records\nat your own "
                       "discretion !!\n\nDo you still wish to continue ?"),
        false,
        true,
        true,
        {}};
}

MasterFormTraits Shippers() {
    return {
        MasterForm::Shippers,
        SLOT_SHIPPERS,
        {{SLOT_ORDERS, QStringLiteral("Orders Received"), QStringLiteral("Orders Received Table only."),
          kOrdersOpenError}},
        QStringLiteral("Shippers"),
        IDD_SHIPPERS_FORM,
        32811,
        32810,
        10,
        5,
        92,
        7,
        69,
        98421,
        RK_SHIPPERS,
        QStringLiteral("No columns found to display in Shippers Table !!\nOperation Cancelled !!"),
        false,
        false,
        false,
        true,
        1,
        false,
        DeleteRule::KeepRelated,
        QStringLiteral("This record is linked to the Orders Received table\nDeleting this record will not "
                       "effect the Orders\nReceived entries !! You can delete these records\nat your own "
                       "discretion !!\n\nDo you still wish to continue ?"),
        true,
        false,
        false,
        {}};
}

} // namespace

const MasterFormTraits &SpecOf(MasterForm form) {
    static const MasterFormTraits specs[] = {Suppliers(), Customers(), Categories(), Employees(), Shippers()};
    return specs[static_cast<int>(form)];
}
