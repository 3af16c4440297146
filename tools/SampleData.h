// The business rows of the sample database, and the security rows both databases start with.
// Keys of the auto-numbered tables are the row numbers from 1, in the order the rows are written.
#pragma once

#include "FieldValues.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TableRows {
    QString table;
    std::vector<FieldValues> rows;
};

namespace SampleData {

struct Customer {
    const char *id;
    const char *name;
    const char *address;
    const char *city;
    const char *region;
    const char *postalCode;
    const char *country;
};

struct Product {
    const char *name;
    const char *qtyPerUnit;
    std::int64_t unitPriceCents;
};

// The one row of PASSWORD: access control off, no application or administrator password.
FieldValues PasswordRow();

// Every sample table with its rows, in writing order: masters before the rows that refer to them.
std::vector<TableRows> BusinessTables();

TableRows SupplierRows();
TableRows CustomerRows();
TableRows CategoryRows();
TableRows EmployeeRows();
TableRows ShipperRows();
TableRows AccessControlRows();
TableRows ProductRows();
TableRows OrderRows();
TableRows OrderDetailRows();

// What the bulk generator copies into the orders it makes over the same masters.
std::vector<Customer> Customers();
std::vector<Product> Products();
std::vector<const char *> EmployeeNames();
std::vector<const char *> ShipperNames();

} // namespace SampleData
