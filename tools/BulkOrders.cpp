/*
 * Generates orders and their lines from a running index, without random numbers. Append() gets the
 * buyer from Buyers, chooses employee, shipper and products by remainder, and writes each order
 * before its lines. Orders are appended without an OrderID, while their lines carry a predicted
 * one, so the two agree only if the table numbers new rows consecutively from its highest and
 * nothing else adds orders meanwhile.
 */
#include "BulkOrders.h"

#include "BulkCustomers.h"
#include "PackedDate.h"
#include "SampleData.h"
#include "TableWriter.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"

namespace BulkOrders {
namespace {

using namespace Value;

// Chosen by remainder, so the repeated zeros leave three of every six successive values without a
// discount.
constexpr float kDiscounts[] = {0, 0, 0, 5, 10, 12.5f};

std::int32_t HighestOrderId(CDaoDatabase &database) {
    CDaoRecordset orders(&database);
    orders.Open(dbOpenDynaset, QStringLiteral("SELECT OrderID FROM OrdersReceived ORDER BY OrderID DESC"));
    // Descending order puts the highest number in the first row. An empty table gives 0, so
    // numbering starts at 1.
    const std::int32_t highest = orders.IsEOF() ? 0 : std::int32_t(orders.GetFieldValue(0).ToLong());
    orders.Close();
    return highest;
}

// Dates walk through three years of 28-day months, so every one is valid.
std::int32_t OrderDate(int index) {
    // Index 30 gives 3 February 2023 and index 336 gives 1 January 2024; after 1008 orders the
    // dates start again.
    return PackDate(2023 + index / 336 % 3, 1 + index / 28 % 12, 1 + index % 28);
}

// Who an order is for, as the order and its lines copy it.
struct Buyer {
    COleVariant id, name, address, city, region, postalCode, country;
};

Buyer FromSample(const SampleData::Customer &c) {
    return {Text(c.id),     Text(c.name),       Text(c.address), Text(c.city),
            Text(c.region), Text(c.postalCode), Text(c.country)};
}

Buyer FromGenerated(const BulkCustomers::Customer &c) {
    // Generated customers have no region, so that slot is filled explicitly; the values must
    // follow the member order of Buyer.
    return {Text(c.id),    Text(c.name),       Text(c.address), Text(c.city),
            Text(nullptr), Text(c.postalCode), Text(c.country)};
}

class Buyers {
public:
    explicit Buyers(int generated) : m_generated(generated) {
        for (const SampleData::Customer &customer : SampleData::Customers())
            m_sample.push_back(FromSample(customer));
    }
    Buyer ForOrder(int index) const {
        if (m_generated <= 0)
            return m_sample[size_t(index) % m_sample.size()];
        // With generated customers, orders 0, 10, 20 and so on go to the first sample customer,
        // and the rest are spread by remainder.
        if (index % kOwnerShare == 0)
            return m_sample.front();
        return FromGenerated(BulkCustomers::At(index % m_generated));
    }

private:
    int m_generated;
    std::vector<Buyer> m_sample;
};

} // namespace

int LineCount(int index) {
    // Runs 1, 2, 3, 4 and repeats, so 1000 orders get 2500 lines.
    return 1 + index % kMaxLinesPerOrder;
}

void Append(CDaoDatabase &database, int count, int generatedCustomers) {
    const Buyers buyers(generatedCustomers);
    const std::vector<SampleData::Product> products = SampleData::Products();
    const std::vector<const char *> employees = SampleData::EmployeeNames();
    const std::vector<const char *> shippers = SampleData::ShipperNames();
    // Read before any order is appended, since the loop adds the index to it.
    const std::int32_t firstId = HighestOrderId(database) + 1;

    TableWriter orders(database, QStringLiteral("OrdersReceived"));
    TableWriter lines(database, QStringLiteral("OrderDetails"));
    for (int index = 0; index < count; ++index) {
        const Buyer customer = buyers.ForOrder(index);
        const int employee = index % int(employees.size());
        const std::int32_t date = OrderDate(index);
        // EmployeeID here and ProdID below are list positions plus one, which relies on the
        // sample's employees and products being numbered from 1 in list order.
        orders.Append({{"CustomerID", customer.id},
                       {"CustomerName", customer.name},
                       {"EmployeeName", Text(employees[employee])},
                       {"OrderDate", Long(date)},
                       {"RequiredDate", Long(date + 14)},
                       {"ShippedDate", Long(index % 10 == 0 ? 0 : date + 2)},
                       {"ShipperName", Text(shippers[index % shippers.size()])},
                       {"Freight", Currency(500 + index % 4000)},
                       {"ShipName", customer.name},
                       {"ShipAddress", customer.address},
                       {"ShipCity", customer.city},
                       {"ShipRegion", customer.region},
                       {"ShipPostalCode", customer.postalCode},
                       {"ShipCountry", customer.country},
                       {"EmployeeID", Long(employee + 1)},
                       {"DeliveredDateTime", Long(0)}});
        for (int line = 0; line < LineCount(index); ++line) {
            const int product = (index * 7 + line * 5) % int(products.size());
            lines.Append({{"OrderID", Long(firstId + index)},
                          {"CustomerID", customer.id},
                          {"CustomerName", customer.name},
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
