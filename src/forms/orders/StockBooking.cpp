/*
 * Turns a change of an order line into writes of its product's two stock counts. Book reduces the
 * line before and after the change to one signed quantity per product, and BookProduct reads that
 * product's counts, passes them through Apply and writes both back. Errors of opening or writing
 * the product are shown here, while a count held as text leaves as an exception for the caller's
 * transaction to deal with.
 */
#include "forms/orders/StockBooking.h"

#include "forms/orders/DisplayNumber.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CriteriaBuilder.h"
#include "toolkit/RecordsetHelpers.h"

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

} // namespace

StockLevels StockBooking::Apply(StockLevels levels, long long quantity) {
    // With 5 in stock and 8 booked, stock comes to -3, so 3 go on order and the stock is set to 0.
    long long stock = levels.inStock - quantity;
    if (stock < 0) {
        levels.onOrder += -stock;
        stock = 0;
    }
    levels.inStock = stock;
    return levels;
}

std::optional<OrderLine> StockBooking::ReadLine(CDaoRecordset &lines) {
    const int quantityField = FindFieldIndex(&lines, kQuantity, false);
    const int keyField = FindFieldIndex(&lines, kProductKey, false);
    // While a line is being added or edited its values come from the edit buffer, so the position
    // matters only when no edit is open.
    if (quantityField < 0 || keyField < 0 ||
        (lines.GetEditMode() == dbEditNone && lines.GetAbsolutePosition() < 0))
        return std::nullopt;
    OrderLine line;
    line.productKey = GetFieldDisplayText(&lines, keyField);
    line.quantity = ParseDisplayInteger(GetFieldDisplayText(&lines, quantityField));
    return line;
}

bool StockBooking::Book(CDaoDatabase &database, const QString &productsTable,
                        const std::optional<OrderLine> &before, const std::optional<OrderLine> &after) {
    // With the same product on both sides only the difference is booked: going from 5 to 8 books
    // 3, going from 8 to 5 books -3, which gives 3 back. An unchanged quantity touches no record.
    if (before && after && before->productKey == after->productKey) {
        const long long change = after->quantity - before->quantity;
        return change != 0 && BookProduct(database, productsTable, after->productKey, change);
    }
    bool booked = false;
    if (before)
        booked = BookProduct(database, productsTable, before->productKey, -before->quantity);
    // The call stands before `|| booked` so that it runs even when the old product was booked; the
    // other way round, the new product would be skipped.
    if (after)
        booked = BookProduct(database, productsTable, after->productKey, after->quantity) || booked;
    return booked;
}

bool StockBooking::BookProduct(CDaoDatabase &database, const QString &productsTable,
                               const QString &productKey, long long quantity) {
    if (productKey.isEmpty())
        return false;
    CDaoRecordset products(&database);
    try {
        products.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + productsTable +
                                         QStringLiteral(" WHERE ") + kProductKey + QStringLiteral(" = ") +
                                         CriteriaBuilder::NumberLiteral(productKey));
    } catch (const CDaoException &e) {
        AfxMessageBox(e.GetDescription(), MB_OK);
        return false;
    }
    const int stockField = FindFieldIndex(&products, kInStock, false);
    const int onOrderField = FindFieldIndex(&products, kOnOrder, false);
    // Straight after opening, IsBOF is true only for an empty set, here a key that matches no
    // product.
    if (products.IsBOF() || stockField < 0 || onOrderField < 0) {
        CloseRecordset(&products);
        return false;
    }
    // This stands outside both try blocks, so the exception for a text count reaches the caller;
    // the recordset's destructor closes it on the way out.
    StockLevels levels{StoredCount(products, stockField, productKey),
                       StoredCount(products, onOrderField, productKey)};
    levels = Apply(levels, quantity);
    try {
        if (products.GetEditMode() == dbEditNone)
            products.Edit();
        // Both counts go into one Update, so that stock and on-order amounts change together.
        products.SetFieldValue(stockField, COleVariant(QString::number(levels.inStock), VT_BSTRT));
        products.SetFieldValue(onOrderField, COleVariant(QString::number(levels.onOrder), VT_BSTRT));
        products.Update();
    } catch (const CDaoException &e) {
        AfxMessageBox(e.GetDescription(), MB_OK);
    }
    CloseRecordset(&products);
    return true;
}
