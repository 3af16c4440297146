// Products, orders and order lines of the sample database.
#include "SampleData.h"

#include "PackedDate.h"

namespace SampleData {
namespace {

using namespace Value;

// The place of a row in kProducts, counted from 1, is the product number that kLines refers to:
// prodId 12 is Sparkling Apple Juice, at index 11. Nothing here stores that number, so inserting,
// removing or moving a row makes later order lines point at other products. New rows go at the
// end.
struct ProductRow {
    const char *name;
    int supplierId; // 0: none
    // Held separately from supplierId, and nothing compares the two. Null goes with supplierId 0,
    // as for Wild Forest Honey.
    const char *supplierName;
    const char *category;
    const char *qtyPerUnit;
    int unitsInStock;
    int unitsOnOrder;
    // Cast to 16 bits in ProductRows, so it has to stay at or below 32767.
    int reorderLevel;
    bool discontinued;
    float listPrice;
    // A percentage, like settlementDiscount. The two are added before they are taken off: 200 less
    // 10 + 2.5 percent is 175, whereas taking them one after the other would give 175.5.
    float discount;
    float settlementDiscount;
    // Stored, not calculated here. Earl Grey Tea has a list price of 0 and a net price of 80, so
    // this can't be worked out from the list price for every row.
    float netPrice;
    // A percentage on top of netPrice: 80 plus 25 percent gives 100.00, held as 10000 in
    // unitPriceCents. Sourdough Loaf has 0 here and still sells at 10.70 on a net price of 9.
    float markup;
    std::int64_t unitPriceCents;
};

// Prices are fixed points of the price calculation (net = list less both discounts, price = net plus
// markup), except where the markup is 0 and the price was set by hand. Sun-dried Tomatoes carries a
// stale supplier name, which a change of its supplier's name puts right.
const ProductRow kProducts[] = {
    {"Breakfast Blend Coffee", 3, "Harbour Wholesale Co.", "Beverages", "12 x 500 g bags", 5, 2, 4, false,
     200, 10, 2.5, 175, 20, 21000},
    {"Earl Grey Tea", 3, "Harbour Wholesale Co.", "Beverages", "20 x 25 bags", 10, 0, 5, false, 0, 0, 0, 80,
     25, 10000},
    {"Sourdough Loaf", 1, "Bjørnstad Handel AS", "Bakery", "1 x 800 g", 4, 0, 2, false, 9, 0, 0, 9, 0, 1070},
    {"Rye Crispbread", 1, "Bjørnstad Handel AS", "Bakery", "10 packs - 250 g", 0, 20, 10, false, 20, 5, 0, 19,
     50, 2850},
    {"Aged Gouda", 5, "Alpine Dairy Cooperative", "Dairy", "1 kg wheel", 25, 0, 30, false, 16, 0, 5, 15.2f,
     25, 1900},
    {"Alpine Butter", 5, "Alpine Dairy Cooperative", "Dairy", "20 x 250 g", 40, 0, 10, false, 50, 10, 0, 45,
     40, 6300},
    {"Mountain Cream Cheese", 5, "Alpine Dairy Cooperative", "Dairy", "12 x 200 g tubs", 0, 0, 0, true, 30, 0,
     0, 30, 30, 3900},
    {"O'Hara's Irish Oat Biscuits", 2, "O'Hara Fine Foods Ltd", "Bakery", "12 x 300 g", 60, 0, 20, false, 24,
     0, 2.5, 23.4f, 50, 3510},
    {"Organic Stoneground Wholemeal Flour", 4, "Sunfield Growers", "Dry Goods", "10 x 1 kg", 100, 0, 25,
     false, 12, 0, 0, 12, 25, 1500},
    {"Sun-dried Tomatoes", 4, "Sunfield Growers Ltd", "Dry Goods", "6 x 280 g jars", 35, 0, 10, false, 40, 5,
     5, 36, 25, 4500},
    {"Wild Forest Honey", 0, nullptr, "Dry Goods", "12 x 350 g jars", 18, 0, 6, false, 60, 0, 0, 60, 35,
     8100},
    {"Sparkling Apple Juice", 2, "O'Hara Fine Foods Ltd", "Beverages", "24 x 330 ml", 48, 0, 24, false, 18, 0,
     0, 18, 50, 2700},
};

// As with products, the order number is the place in kOrders counted from 1, and kLines depends on
// it. Of the references to people, customer and shipper count from 0 while employeeId counts from
// 1.
struct OrderRow {
    int customer; // index into the customers
    // OrderRows subtracts 1 to find the name, so 1 is the lowest usable value.
    int employeeId;
    std::int32_t orderDate;
    std::int32_t requiredDate;
    // 0 while the order has not been shipped, as for orders 8 and 10.
    std::int32_t shippedDate;
    int shipper; // index into the shippers
    std::int64_t freightCents;
    // Date and time packed together, or 0 if no delivery is recorded. An order can be shipped and
    // still have 0 here, as order 2 does.
    std::int32_t delivered;
};

// The indexes used here need Customers() to return at least six entries, EmployeeNames() at least
// five and ShipperNames() at least two. The lookups below don't check this.
const OrderRow kOrders[] = {
    {0, 1, PackDate(2024, 2, 5), PackDate(2024, 2, 19), PackDate(2024, 2, 8), 0, 1250,
     PackDateTime(2024, 2, 9, 14, 30)},
    {0, 2, PackDate(2024, 6, 11), PackDate(2024, 6, 25), PackDate(2024, 6, 13), 1, 845, 0},
    {0, 1, PackDate(2025, 1, 20), PackDate(2025, 2, 3), PackDate(2025, 1, 22), 0, 3799,
     PackDateTime(2025, 1, 24, 0, 0)},
    {1, 3, PackDate(2024, 3, 18), PackDate(2024, 4, 1), PackDate(2024, 3, 20), 1, 1500,
     PackDateTime(2024, 3, 22, 9, 15)},
    {1, 5, PackDate(2024, 11, 4), PackDate(2024, 11, 18), PackDate(2024, 11, 6), 0, 0, 0},
    {2, 2, PackDate(2024, 5, 2), PackDate(2024, 5, 16), PackDate(2024, 5, 6), 1, 2275,
     PackDateTime(2024, 5, 9, 16, 45)},
    {2, 5, PackDate(2025, 3, 10), PackDate(2025, 3, 24), PackDate(2025, 3, 12), 0, 1999, 0},
    {3, 1, PackDate(2025, 4, 2), PackDate(2025, 4, 16), 0, 1, 500, 0},
    {4, 3, PackDate(2024, 9, 23), PackDate(2024, 10, 7), PackDate(2024, 9, 25), 1, 4120,
     PackDateTime(2024, 9, 30, 11, 0)},
    {5, 2, PackDate(2025, 5, 14), PackDate(2025, 5, 28), 0, 0, 1075, 0},
};

// Negative, so that 0 stays free to be a real line price.
constexpr std::int64_t kCurrentPrice = -1;

// Both orderId and prodId count from 1, and OrderDetailRows subtracts 1 from each before indexing.
// A 0, or a number past the end of its table, would read outside the array.
struct LineRow {
    int orderId;
    int prodId;
    int quantity;
    // A percentage off the line: one sourdough at 10.70 less 75 percent is 2.675, a value that
    // falls between two cents.
    float discount;
    std::int64_t unitPriceCents; // kCurrentPrice: the product's price
};

// Order 8 has no lines. Two lines keep an older price; one asks for more coffee than is in stock; the
// sourdough line comes to 2.675.
const LineRow kLines[] = {
    {1, 1, 8, 0, kCurrentPrice},
    {1, 2, 2, 0, kCurrentPrice},
    {1, 12, 5, 5, kCurrentPrice},
    {2, 5, 3, 0, kCurrentPrice},
    {2, 6, 4, 10, kCurrentPrice},
    {3, 1, 2, 0, kCurrentPrice},
    {3, 3, 1, 75, kCurrentPrice},
    {3, 4, 6, 0, kCurrentPrice},
    {3, 8, 3, 12.5, kCurrentPrice},
    {3, 9, 10, 0, kCurrentPrice},
    {3, 10, 4, 0, kCurrentPrice},
    {3, 11, 2, 5, kCurrentPrice},
    {3, 12, 6, 0, kCurrentPrice},
    {4, 8, 12, 0, kCurrentPrice},
    {4, 9, 5, 0, 1400},
    {5, 2, 3, 0, kCurrentPrice},
    {5, 6, 2, 5, kCurrentPrice},
    {5, 10, 1, 0, kCurrentPrice},
    {6, 5, 10, 10, 1800},
    {6, 7, 4, 0, kCurrentPrice},
    {7, 6, 6, 0, kCurrentPrice},
    {7, 9, 20, 12.5, kCurrentPrice},
    {9, 1, 1, 0, kCurrentPrice},
    {9, 12, 24, 5, kCurrentPrice},
    {10, 3, 2, 0, kCurrentPrice},
    {10, 11, 3, 0, kCurrentPrice},
};

} // namespace

// Turns each product into a list of field names and typed values, in table order. No product
// number is among them, while OrderDetailRows writes ProdID as a place in kProducts. The two agree
// only if the rows are appended in this order and numbered from 1.
TableRows ProductRows() {
    TableRows rows{QStringLiteral("Products"), {}};
    // Supplier 0 becomes a Null SupplierID rather than a number that matches no supplier.
    for (const ProductRow &p : kProducts)
        rows.rows.push_back({{"ProductName", Text(p.name)},
                             {"SupplierID", p.supplierId ? Long(p.supplierId) : COleVariant::Null()},
                             {"SupplierName", Text(p.supplierName)},
                             {"CategoryName", Text(p.category)},
                             {"QtyPerUnit", Text(p.qtyPerUnit)},
                             {"UnitsInStock", Long(p.unitsInStock)},
                             {"UnitsOnOrder", Long(p.unitsOnOrder)},
                             {"ReorderLevel", Integer(std::int16_t(p.reorderLevel))},
                             {"Discontinued", Bool(p.discontinued)},
                             {"ListPrice", Single(p.listPrice)},
                             {"Discount", Single(p.discount)},
                             {"SettlmDiscnt", Single(p.settlementDiscount)},
                             {"NetPrice", Single(p.netPrice)},
                             {"Markup", Single(p.markup)},
                             {"UnitPrice", Currency(p.unitPriceCents)}});
    return rows;
}

// Joins each order to its customer, employee and shipper, and writes their names out beside the
// numbers. As with products, no order number is written, so the OrderID values from
// OrderDetailRows rely on these rows being appended in order and numbered from 1.
TableRows OrderRows() {
    const std::vector<Customer> customers = Customers();
    const std::vector<const char *> employees = EmployeeNames();
    const std::vector<const char *> shippers = ShipperNames();
    TableRows rows{QStringLiteral("OrdersReceived"), {}};
    for (const OrderRow &o : kOrders) {
        const Customer &c = customers[o.customer];
        // The shipping name and address are copied from the customer, so no sample order ships
        // elsewhere. A missing shipping or delivery date is written as the number 0, not as Null.
        rows.rows.push_back({{"CustomerID", Text(c.id)},
                             {"CustomerName", Text(c.name)},
                             {"EmployeeName", Text(employees[o.employeeId - 1])},
                             {"OrderDate", Long(o.orderDate)},
                             {"RequiredDate", Long(o.requiredDate)},
                             {"ShippedDate", Long(o.shippedDate)},
                             {"ShipperName", Text(shippers[o.shipper])},
                             {"Freight", Currency(o.freightCents)},
                             {"ShipName", Text(c.name)},
                             {"ShipAddress", Text(c.address)},
                             {"ShipCity", Text(c.city)},
                             {"ShipRegion", Text(c.region)},
                             {"ShipPostalCode", Text(c.postalCode)},
                             {"ShipCountry", Text(c.country)},
                             {"EmployeeID", Long(o.employeeId)},
                             {"DeliveredDateTime", Long(o.delivered)}});
    }
    return rows;
}

// Follows each line to its order, and from there to the customer, and separately to its product.
// The line {3, 3, 1, 75} reaches kOrders[2], whose customer is index 0, and kProducts[2], the
// sourdough, at its current price of 1070 cents.
TableRows OrderDetailRows() {
    const std::vector<Customer> customers = Customers();
    TableRows rows{QStringLiteral("OrderDetails"), {}};
    for (const LineRow &line : kLines) {
        const Customer &c = customers[kOrders[line.orderId - 1].customer];
        const ProductRow &p = kProducts[line.prodId - 1];
        // A line with its own price keeps it even when the product's differs: order 4 has flour at
        // 14.00 although the product now costs 15.00.
        const std::int64_t price =
            line.unitPriceCents == kCurrentPrice ? p.unitPriceCents : line.unitPriceCents;
        // Quantity is cast to 16 bits, so a line can't hold more than 32767. The discount goes in
        // its own field, and UnitPrice is the price before it.
        rows.rows.push_back({{"OrderID", Long(line.orderId)},
                             {"CustomerID", Text(c.id)},
                             {"CustomerName", Text(c.name)},
                             {"ProductName", Text(p.name)},
                             {"QtyPerUnit", Text(p.qtyPerUnit)},
                             {"UnitPrice", Currency(price)},
                             {"Quantity", Integer(std::int16_t(line.quantity))},
                             {"LineDiscount", Single(line.discount)},
                             {"ProdID", Long(line.prodId)}});
    }
    return rows;
}

// Gives the same products in the same order as ProductRows, so index + 1 is again the product
// number. The price is the current one, not an older price kept by a line.
std::vector<Product> Products() {
    std::vector<Product> products;
    for (const ProductRow &p : kProducts)
        products.push_back({p.name, p.qtyPerUnit, p.unitPriceCents});
    return products;
}

} // namespace SampleData
