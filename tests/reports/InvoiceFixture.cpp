/*
 * Builds a small orders file, opens it as the application's database and works out a customer's
 * invoice figures a second way. One table of order lines feeds both the order rows and the detail
 * rows. The figures are read with sqlite directly, past the program's own money code, so an error
 * there cannot slip into the expected values. BuildDatabase has to run first, since the goods
 * figure is read from the file it writes.
 */
#include "InvoiceFixture.h"

#include "DatabaseBuilder.h"
#include "FieldValues.h"
#include "TableWriter.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoDatabase.h"

#include <QImage>

#include <sqlite3.h>

namespace {

struct Line {
    int order;
    const char *customer;
    const char *name;
    const char *product;
    std::int64_t priceCents;
    int quantity;
    float discount;
};

// Lines of one order must stay together, because WriteRows starts a new order wherever the number
// changes. The discounts are percentages that a float holds exactly, so the half cents noted here
// really occur: 19.00 * 3 * 0.875 is 49.875.
const Line kLines[] = {
    {1, "ALFKI", "Alfreds Futterkiste", "Chai", 1625, 1, 0},
    {1, "ALFKI", "Alfreds Futterkiste", "Chang", 1900, 3, 12.5f},      // 49.875
    {2, "ALFKI", "Alfreds Futterkiste", "Aniseed Syrup", 1005, 7, 15}, // 59.7975
    {2, "ALFKI", "Alfreds Futterkiste", "Tofu", 2325, 2, 5},           // 44.175
    {3, "ANATR", "Ana Trujillo Emparedados", "Konbu", 600, 5, 0},
    {3, "ANATR", "Ana Trujillo Emparedados", "Ikura", 3100, 1, 2.5f}, // 30.225
    {4, "ANTON", "Antonio Moreno Taqueria", "Pavlova", 1745, 4, 0},
    {5, "BONAP", "Bon app'", "Chai", 1625, 1, 0},
};

void WriteRows(CDaoDatabase &database) {
    TableWriter customers(database, QStringLiteral("Customers"));
    customers.Append({{"CustomerID", Value::Text("ALFKI")},
                      {"CustomerName", Value::Text("Alfreds Futterkiste")},
                      {"ContactName", Value::Text("Maria Anders")},
                      {"EMail", Value::Text("maria@alfreds.example.com")}});
    customers.Append({{"CustomerID", Value::Text("ANATR")},
                      {"CustomerName", Value::Text("Ana Trujillo Emparedados")},
                      {"ContactName", Value::Text("Ana Trujillo")},
                      {"EMail", Value::Text("ana@anatr.example.com")}});
    customers.Append({{"CustomerID", Value::Text("ANTON")},
                      {"CustomerName", Value::Text("Antonio Moreno Taqueria")},
                      {"ContactName", Value::Text("Antonio Moreno")},
                      {"EMail", Value::Text(nullptr)}});
    customers.Append({{"CustomerID", Value::Text("BONAP")},
                      {"CustomerName", Value::Text("Bon app'")},
                      {"ContactName", Value::Text("Laurence Lebihan")},
                      {"EMail", Value::Text("-oops@bonap.example.com")}});
    TableWriter orders(database, QStringLiteral("OrdersReceived"));
    int lastOrder = 0;
    for (const Line &line : kLines) {
        // Only the first line of an order makes an order row, five rows from the eight lines;
        // starting from 0 lets order 1 through.
        if (line.order == lastOrder)
            continue;
        lastOrder = line.order;
        // The date number keeps the day in its lowest part, with 32 to a month and 416 (13 * 32)
        // to a year, so order 1 falls on day 11 and order 5 on day 15 of the same month.
        orders.Append({{"CustomerID", Value::Text(line.customer)},
                       {"CustomerName", Value::Text(line.name)},
                       {"EmployeeName", Value::Text("Nancy Davolio")},
                       {"OrderDate", Value::Long(2026 * 416 + 12 * 32 + 10 + line.order)}});
    }
    TableWriter details(database, QStringLiteral("OrderDetails"));
    // Numbers the lines rather than the products: Chai is 1 in its first line and 8 in its last.
    int product = 1;
    for (const Line &line : kLines)
        details.Append({{"OrderID", Value::Long(line.order)},
                        {"CustomerID", Value::Text(line.customer)},
                        {"CustomerName", Value::Text(line.name)},
                        {"ProductName", Value::Text(line.product)},
                        {"QtyPerUnit", Value::Text("1 box")},
                        {"UnitPrice", Value::Currency(line.priceCents)},
                        {"Quantity", Value::Integer(std::int16_t(line.quantity))},
                        {"LineDiscount", Value::Single(line.discount)},
                        {"ProdID", Value::Long(product++)}});
}

} // namespace

InvoiceFixture::InvoiceFixture() : m_app(std::make_unique<COrdersApp>()) {}

InvoiceFixture::~InvoiceFixture() {
    // The file is closed here, before the members go: m_app is destroyed ahead of m_dir, which
    // then removes the folder with the file in it.
    if (m_app->Session().Database() && m_app->Session().Database()->IsOpen())
        m_app->Session().Database()->Close();
}

void InvoiceFixture::BuildDatabase() {
    {
        // The rows are written through a connection of their own, closed before the application
        // opens the same file.
        CDaoDatabase database;
        CDaoDatabase::CreateNew(DatabasePath());
        database.Open(DatabasePath(), true, false, QString());
        DatabaseBuilder::CreateSchema(database);
        WriteRows(database);
        database.Close();
    }
    m_app->Session().SetDbPath(DatabasePath());
    m_app->Session().Database()->Open(DatabasePath(), false, false, QString());
    m_app->Scheme().SetTableName(SLOT_CUSTOMERS, QStringLiteral("Customers"));
    m_app->Scheme().SetTableName(SLOT_ORDERS, QStringLiteral("OrdersReceived"));
    m_app->Scheme().SetTableName(SLOT_ORDER_DETAILS, QStringLiteral("OrderDetails"));
}

QString InvoiceFixture::WriteLogo() const {
    const QString path = m_dir.filePath(QStringLiteral("logo.dib"));
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    return picture.save(path, "BMP") ? path : QString();
}

std::int64_t InvoiceFixture::SqlGoodsCents(const QString &customerId) const {
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(DatabasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    // price and discount to 1/10000 as integers; a line is p * (10^6 - d) * q / 10^8 cents, halves up.
    const char *sql = "SELECT SUM((p * (1000000 - d) * q + 50000000) / 100000000) FROM ("
                      " SELECT CAST(ROUND(UnitPrice * 10000) AS INTEGER) AS p,"
                      "        CAST(ROUND(LineDiscount * 10000) AS INTEGER) AS d, Quantity AS q"
                      " FROM OrderDetails WHERE CustomerID = ?1)";
    // For the Chang line p is 190000, d is 125000 and q is 3: the product 498750000000 plus
    // 50000000, divided as integers by 100000000, is 4988 cents. The rounding happens inside the
    // SUM, line by line.
    sqlite3_stmt *statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const QByteArray id = customerId.toUtf8();
    sqlite3_bind_text(statement, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // A SUM over no rows is still one row holding NULL, which reads as 0, so an unknown customer
    // gives 0 cents.
    const std::int64_t cents = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return cents;
}

std::int64_t InvoiceFixture::SqlTaxCents(std::int64_t goodsCents, int ratePercent) {
    // Adding 50 before the integer division rounds halves up for amounts from 0: 1625 * 14 + 50 is
    // 22800, giving 228.
    return (goodsCents * ratePercent + 50) / 100;
}
