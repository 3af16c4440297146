#include "core/StockBooking.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/FieldType.h"
#include "toolkit/DisplayNumber.h"
#include "toolkit/RecordsetHelpers.h"
#include "toolkit/ValueText.h"

#include <algorithm>
#include <map>

namespace {

const QString kProductKey = QStringLiteral("ProdID");
const QString kQuantity = QStringLiteral("Quantity");
const QString kInStock = QStringLiteral("UnitsInStock");
const QString kOnOrder = QStringLiteral("UnitsOnOrder");

QString StockFieldName(CDaoRecordset &products, int field) {
    CDaoFieldInfo info;
    products.GetFieldInfo(field, info, AFX_DAO_PRIMARY_INFO);
    return info.m_strName;
}

// A stock count as the product holds it. Text another program stored in the number field stops the
// booking with its reason, never taken for 0.
long long StoredCount(CDaoRecordset &products, int field, const QString &productKey) {
    const COleVariant value = products.GetFieldValue(field);
    if (value.vt == VT_BSTR)
        throw CDaoException(
            QStringLiteral("The %1 of product %2 is not a number (\"%3\"), so its stock cannot "
                           "be booked. Correct it in the Products form first.")
                .arg(StockFieldName(products, field), productKey, value.ToString()),
            daoErrConversion);
    return ParseDisplayInteger(GetFieldDisplayText(&products, field));
}

bool HasProductKey(CDaoDatabase &database, const QString &table) {
    const std::vector<CDaoFieldInfo> fields = database.Connection().Catalogue().Fields(table);
    return std::any_of(fields.begin(), fields.end(), [](const CDaoFieldInfo &field) {
        return field.m_strName.compare(kProductKey, Qt::CaseInsensitive) == 0;
    });
}

QString StoredText(CDaoRecordset &set, int field) {
    const COleVariant value = set.GetStoredFieldValue(field);
    return value.IsNull() ? QString() : FormatVariant(value);
}

std::optional<OrderLine> ReadLineWith(CDaoRecordset &lines, QString (*text)(CDaoRecordset &, int)) {
    const int quantityField = FindFieldIndex(&lines, kQuantity, false);
    const int keyField = FindFieldIndex(&lines, kProductKey, false);
    if (quantityField < 0 || keyField < 0 ||
        (lines.GetEditMode() == dbEditNone && lines.GetAbsolutePosition() < 0))
        return std::nullopt;
    OrderLine line;
    line.productKey = text(lines, keyField);
    line.quantity = ParseDisplayInteger(text(lines, quantityField));
    return line;
}

} // namespace

StockLevels StockBooking::Apply(StockLevels levels, long long quantity) {
    if (quantity < 0) {
        const long long back = -quantity;
        const long long offOrder = std::min(back, std::max(levels.onOrder, 0LL));
        levels.onOrder -= offOrder;
        levels.inStock += back - offOrder;
        return levels;
    }
    long long stock = levels.inStock - quantity;
    if (stock < 0) {
        levels.onOrder += -stock;
        stock = 0;
    }
    levels.inStock = stock;
    return levels;
}

std::optional<OrderLine> StockBooking::ReadLine(CDaoRecordset &lines) {
    return ReadLineWith(lines,
                        [](CDaoRecordset &set, int field) { return GetFieldDisplayText(&set, field); });
}

std::optional<OrderLine> StockBooking::ReadStoredLine(CDaoRecordset &lines) {
    if (lines.GetEditMode() == dbEditAdd)
        return std::nullopt;
    return ReadLineWith(lines, StoredText);
}

bool StockBooking::Book(CDaoDatabase &database, const QString &productsTable,
                        const std::optional<OrderLine> &before, const std::optional<OrderLine> &after) {
    if (before && after && before->productKey == after->productKey) {
        const long long change = after->quantity - before->quantity;
        return change != 0 && BookProduct(database, productsTable, after->productKey, change);
    }
    bool booked = false;
    if (before)
        booked = BookProduct(database, productsTable, before->productKey, -before->quantity);
    if (after)
        booked = BookProduct(database, productsTable, after->productKey, after->quantity) || booked;
    return booked;
}

bool StockBooking::GiveBack(CDaoDatabase &database, const QString &productsTable, const QString &linesTable,
                            const QString &condition, const std::vector<COleVariant> &parameters) {
    std::map<QString, long long> quantities;
    {
        CDaoRecordset lines(&database);
        lines.Open(dbOpenDynaset,
                   QStringLiteral("SELECT * FROM %1 WHERE %2")
                       .arg(FieldType::QuoteIdentifier(linesTable), condition),
                   0, parameters);
        for (; !lines.IsEOF(); lines.MoveNext())
            if (const std::optional<OrderLine> line = ReadLine(lines))
                quantities[line->productKey] += line->quantity;
    }
    bool booked = false;
    for (const auto &[product, quantity] : quantities)
        booked = (quantity != 0 && BookProduct(database, productsTable, product, -quantity)) || booked;
    return booked;
}

bool StockBooking::BookProduct(CDaoDatabase &database, const QString &productsTable,
                               const QString &productKey, long long quantity) {
    if (productKey.isEmpty() || !HasProductKey(database, productsTable))
        return false;
    // Found by its key as a bound value; nothing is booked for a product that is not there.
    CDaoRecordset products(&database);
    products.Open(
        dbOpenDynaset,
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?1")
            .arg(FieldType::QuoteIdentifier(productsTable), FieldType::QuoteIdentifier(kProductKey)),
        0, {COleVariant::FromString(productKey)});
    const int stockField = FindFieldIndex(&products, kInStock, false);
    const int onOrderField = FindFieldIndex(&products, kOnOrder, false);
    if (products.IsEOF() || stockField < 0 || onOrderField < 0)
        return false;
    StockLevels levels{StoredCount(products, stockField, productKey),
                       StoredCount(products, onOrderField, productKey)};
    levels = Apply(levels, quantity);
    products.Edit();
    products.SetFieldValue(stockField, COleVariant(QString::number(levels.inStock), VT_BSTRT));
    products.SetFieldValue(onOrderField, COleVariant(QString::number(levels.onOrder), VT_BSTRT));
    products.Update();
    return true;
}
