/*
 * Derives customers from their index alone and writes them through a TableWriter. Because At() is
 * pure arithmetic, the order generator can call it again for a customer already written and get
 * the same values without reading the table.
 */
#include "BulkCustomers.h"

#include "TableWriter.h"

#include "platform/dao/CDaoException.h"

namespace BulkCustomers {
namespace {

using namespace Value;

const char *const kCities[] = {"London", "Dublin", "Oslo", "Paris", "Munich", "Leeds", "Bergen", "Lyon"};
const char *const kCountries[] = {"UK", "Ireland", "Norway", "France", "Germany", "UK", "Norway", "France"};
constexpr int kDigits = 36;

QString Key(int index) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString key(5, QLatin1Char('0'));
    // Fills base-36 digits from the right, so index 37 gives "00011". Below kMaxCount the first
    // character stays between 0 and 9.
    for (qsizetype at = key.size() - 1; at >= 0; --at, index /= kDigits)
        key[at] = QLatin1Char(digits[index % kDigits]);
    return key;
}

} // namespace

Customer At(int index) {
    const QString number = QString::number(index + 1);
    // One position serves both lists, which keeps city and country matched; index 8 is London, UK
    // again.
    const int place = index % int(std::size(kCities));
    return {Key(index),
            QStringLiteral("Bulk Customer ") + number,
            number + QStringLiteral(" Market Street"),
            QString::fromLatin1(kCities[place]),
            QString::number(10000 + index % 90000),
            QString::fromLatin1(kCountries[place])};
}

void Append(CDaoDatabase &database, int count) {
    // Checked before the first row, so a refused count writes nothing.
    if (count > kMaxCount)
        throw CDaoException(QStringLiteral("At most %1 customers can be generated.").arg(kMaxCount));
    TableWriter customers(database, QStringLiteral("Customers"));
    for (int index = 0; index < count; ++index) {
        const Customer customer = At(index);
        customers.Append({{"CustomerID", Text(customer.id)},
                          {"CustomerName", Text(customer.name)},
                          {"ContactName", Text(QStringLiteral("Contact ") + QString::number(index + 1))},
                          {"Address", Text(customer.address)},
                          {"City", Text(customer.city)},
                          {"PostalCode", Text(customer.postalCode)},
                          {"Country", Text(customer.country)}});
    }
}

} // namespace BulkCustomers
