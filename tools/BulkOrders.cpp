#include "BulkOrders.h"

#include "PackedDate.h"
#include "SampleData.h"
#include "TableWriter.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"

namespace BulkOrders {
namespace {

using namespace Value;

constexpr float kDiscounts[] = {0, 0, 0, 5, 10, 12.5f};

std::int32_t HighestOrderId(CDaoDatabase &database) {
    CDaoRecordset orders(&database);
    orders.Open(dbOpenDynaset, QStringLiteral("SELECT OrderID FROM OrdersReceived ORDER BY OrderID DESC"));
    const std::int32_t highest = orders.IsEOF() ? 0 : std::int32_t(orders.GetFieldValue(0).ToLong());
    orders.Close();
    return highest;
}

// Dates walk through three years of 28-day months, so every one is valid.
std::int32_t OrderDate(int index) {
    return PackDate(2023 + index / 336 % 3, 1 + index / 28 % 12, 1 + index % 28);
}

} // namespace

int LineCount(int index) {
    return 1 + index % kMaxLinesPerOrder;
}

void Append(CDaoDatabase &database, int count) {
    const std::vector<SampleData::Customer> customers = SampleData::Customers();
    const std::vector<SampleData::Product> products = SampleData::Products();
    const std::vector<const char *> employees = SampleData::EmployeeNames();
    const std::vector<const char *> shippers = SampleData::ShipperNames();
    const std::int32_t firstId = HighestOrderId(database) + 1;

    TableWriter orders(database, QStringLiteral("OrdersReceived"));
    TableWriter lines(database, QStringLiteral("OrderDetails"));
    for (int index = 0; index < count; ++index) {
        const SampleData::Customer &customer = customers[index % customers.size()];
        const int employee = index % int(employees.size());
        const std::int32_t date = OrderDate(index);
        orders.Append({{"CustomerID", Text(customer.id)},
                       {"CustomerName", Text(customer.name)},
                       {"EmployeeName", Text(employees[employee])},
                       {"OrderDate", Long(date)},
                       {"RequiredDate", Long(date + 14)},
                       {"ShippedDate", Long(index % 10 == 0 ? 0 : date + 2)},
                       {"ShipperName", Text(shippers[index % shippers.size()])},
                       {"Freight", Currency(500 + index % 4000)},
                       {"ShipName", Text(customer.name)},
                       {"ShipAddress", Text(customer.address)},
                       {"ShipCity", Text(customer.city)},
                       {"ShipRegion", Text(customer.region)},
                       {"ShipPostalCode", Text(customer.postalCode)},
                       {"ShipCountry", Text(customer.country)},
                       {"EmployeeID", Long(employee + 1)},
                       {"DeliveredDateTime", Long(0)}});
        for (int line = 0; line < LineCount(index); ++line) {
            const int product = (index * 7 + line * 5) % int(products.size());
            lines.Append({{"OrderID", Long(firstId + index)},
                          {"CustomerID", Text(customer.id)},
                          {"CustomerName", Text(customer.name)},
                          {"ProductName", Text(products[product].name)},
                          {"QtyPerUnit", Text(products[product].qtyPerUnit)},
                          {"UnitPrice", Currency(products[product].unitPriceCents)},
                          {"Quantity", Integer(std::int16_t(1 + (index + line) % 20))},
                          {"LineDiscount", Single(kDiscounts[(index + line) % std::size(kDiscounts)])},
                          {"ProdID", Long(product + 1)}});
        }
    }
}

} // namespace BulkOrders
