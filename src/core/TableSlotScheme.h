// The table-slot scheme every form, document, dialog and registry value is keyed by: per slot 0 to 7
// the role, its TableID default, registry prefix, form code, view id, template id, open command, rights
// keywords, report kind, default form size and dependency-display row.
#pragma once

#include "platform/ui/WinTypes.h"

constexpr int kTableSlotCount = 16;
constexpr int kAppTableCount = 8;
constexpr int kTableIdBase = 10;
constexpr int kMaxTables = 16;
constexpr int kDependencyRows = 8;
constexpr int kDependencyCols = 20;
constexpr int kGridWidthCols = 100;
constexpr int kPrintWidthCols = 21;

enum TableSlotIndex {
    SLOT_SUPPLIERS = 0,
    SLOT_CUSTOMERS = 1,
    SLOT_CATEGORIES = 2,
    SLOT_EMPLOYEES = 3,
    SLOT_ORDER_DETAILS = 4,
    SLOT_PRODUCTS = 5,
    SLOT_ORDERS = 6,
    SLOT_SHIPPERS = 7,
};

// Form codes: the value of TableForms::OpeningForm.
enum FormCode {
    FORM_REPORT = 1,
    FORM_SUPPLIERS = 2,
    FORM_CUSTOMERS = 3,
    FORM_CATEGORIES = 4,
    FORM_SHIPPERS = 5,
    FORM_ORDER_DETAILS = 6,
    FORM_ORDERS = 7,
    FORM_EMPLOYEES = 8,
    FORM_PRODUCTS = 9,
};

// View ids: the form views' dialog resource ids, which name the sender on the refresh bus.
enum ViewId {
    IDD_SUPPLIERS_FORM = 142,
    IDD_CUSTOMERS_FORM = 143,
    IDD_CATEGORIES_FORM = 144,
    IDD_SHIPPERS_FORM = 145,
    IDD_EMPLOYEES_FORM = 146,
    IDD_PRODUCTS_FORM = 147,
    IDD_ORDER_DETAILS_FORM = 148,
    IDD_ORDERS_FORM = 149,
};

// Document template ids.
enum TemplateId {
    IDR_REPORT_TEMPLATE = 301,
    IDR_SUPPLIERS_TEMPLATE = 302,
    IDR_CUSTOMERS_TEMPLATE = 303,
    IDR_CATEGORIES_TEMPLATE = 304,
    IDR_SHIPPERS_TEMPLATE = 305,
    IDR_EMPLOYEES_TEMPLATE = 308,
    IDR_PRODUCTS_TEMPLATE = 309,
    IDR_ORDER_DETAILS_TEMPLATE = 310,
    IDR_ORDERS_TEMPLATE = 311,
};

// Report kinds of the print lists.
enum ReportKind {
    RK_SUPPLIERS = 0,
    RK_CUSTOMERS = 1,
    RK_CATEGORIES = 2,
    RK_ORDERS = 3,
    RK_ORDER_DETAILS = 4,
    RK_PRODUCTS = 5,
    RK_EMPLOYEES = 6,
    RK_SHIPPERS = 7,
    RK_COLUMN_CONFIG = 8,
    RK_PASTED_TEXT = 9,
};

// Rows of the dependency-display selections (TableScheme::DependencyCols).
enum DependencyRow {
    DEP_SUPPLIERS = 0,
    DEP_CUSTOMERS = 1,
    DEP_CUSTOMER_INVOICE = 2,
    DEP_CATEGORIES = 3,
    DEP_EMPLOYEES = 4,
    DEP_ORDERS = 5,
    DEP_PRODUCTS = 6,
    DEP_SHIPPERS = 7,
};

struct TableSlotInfo {
    const char *roleName;
    int tableId;
    const char *registryPrefix;
    int formCode;
    int viewId;
    int templateId;
    UINT openCommand;
    const char *rightsKeyword;
    const char *altRightsKeyword; // tried when no column holds the first keyword; null when none
    int reportKind;
    int defaultFormWidth;
    int defaultFormHeight;
    int dependencyRow; // -1 when the table has none
};

// The scheme row of slot 0 to 7.
const TableSlotInfo &SlotInfo(int slot);
// The slot whose form has this code, or -1 (the report and unknown codes).
int SlotOfFormCode(int formCode);
// The slot whose view has this id, or -1.
int SlotOfViewId(int viewId);
