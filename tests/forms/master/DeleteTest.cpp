// The Delete command of the five master forms: each answer of its questions, the related rows read back
// from the file, the cascades that fail, and the block delete of a search result.
#include "MasterFormFixture.h"

#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoFieldInfo.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/GridMessages.h"

#include <vector>

namespace {

struct Rows {
    const char *table;
    const char *condition;
};

// Counts of row sets before a delete, to compare with after it.
class RowCounts {
public:
    RowCounts(MasterFormWorld &world, const std::vector<Rows> &rows) : m_world(world), m_rows(rows) {
        for (const Rows &r : rows) {
            m_counts.push_back(Of(r));
            m_totals.push_back(m_world.Count(QString::fromLatin1(r.table)));
        }
    }
    int Of(const Rows &r) const {
        return m_world.Count(QString::fromLatin1(r.table), QString::fromUtf8(r.condition));
    }
    // Each set is there as before.
    void ExpectKept() const {
        for (size_t k = 0; k < m_rows.size(); ++k)
            EXPECT_EQ(Of(m_rows[k]), m_counts[k]) << m_rows[k].condition;
    }
    // Each set is gone, and nothing else of its table.
    void ExpectRemoved() const {
        for (size_t k = 0; k < m_rows.size(); ++k) {
            EXPECT_EQ(Of(m_rows[k]), 0) << m_rows[k].condition;
            EXPECT_EQ(m_world.Count(QString::fromLatin1(m_rows[k].table)), m_totals[k] - m_counts[k])
                << m_rows[k].condition;
        }
    }

private:
    MasterFormWorld &m_world;
    std::vector<Rows> m_rows;
    std::vector<int> m_counts;
    std::vector<int> m_totals;
};

struct DeleteCase {
    const char *what;
    int slot;
    int index;
    std::vector<int> answers; // every box the command shows, in order
    Rows record;
    bool deleted;
    std::vector<Rows> related;
    bool relatedDeleted = false;
    // The slot of a form held open while the delete runs; none when -1.
    int openSlot = -1;
};

const Rows kBaker{"Customers", "CustomerID = 'BAKER'"};
const Rows kBakery{"Categories", "CategoryName = 'Bakery'"};
// The Categories grid shows the table's own order: Bakery was entered second, after Beverages.
constexpr int kBakeryAt = 1;
const Rows kBakerOrders{"OrdersReceived", "CustomerID = 'BAKER'"};
const Rows kBakerLines{"OrderDetails", "CustomerID = 'BAKER'"};
const Rows kBakeryProducts{"Products", "CategoryName = 'Bakery'"};
const Rows kBakeryLines{"OrderDetails", "ProdID In (3, 4, 8)"};

const DeleteCase kDeletes[] = {
    {"supplier with products",
     SLOT_SUPPLIERS,
     2,
     {IDOK, IDOK},
     {"Suppliers", "SupplierID = 3"},
     false,
     {{"Products", "SupplierID = 3"}}},
    {"supplier without products",
     SLOT_SUPPLIERS,
     5,
     {IDOK, IDYES},
     {"Suppliers", "SupplierID = 6"},
     true,
     {}},
    {"customer, No to the warning",
     SLOT_CUSTOMERS,
     0,
     {IDOK, IDNO},
     kBaker,
     false,
     {kBakerOrders, kBakerLines}},
    {"customer, No when asked if sure",
     SLOT_CUSTOMERS,
     0,
     {IDOK, IDYES, IDNO},
     kBaker,
     false,
     {kBakerOrders, kBakerLines}},
    {"customer with its orders and lines",
     SLOT_CUSTOMERS,
     0,
     {IDOK, IDYES, IDYES},
     kBaker,
     true,
     {kBakerOrders, kBakerLines},
     true},
    {"customer while the Orders Received form is open",
     SLOT_CUSTOMERS,
     0,
     {IDOK, IDYES, IDOK},
     kBaker,
     false,
     {kBakerOrders, kBakerLines},
     false,
     SLOT_ORDERS},
    {"customer while the Order Details form is open",
     SLOT_CUSTOMERS,
     0,
     {IDOK, IDYES, IDOK},
     kBaker,
     false,
     {kBakerOrders, kBakerLines},
     false,
     SLOT_ORDER_DETAILS},
    {"category, No to the warning",
     SLOT_CATEGORIES,
     kBakeryAt,
     {IDOK, IDNO},
     kBakery,
     false,
     {kBakeryProducts, kBakeryLines}},
    {"category with its products and their lines",
     SLOT_CATEGORIES,
     kBakeryAt,
     {IDOK, IDYES, IDYES},
     kBakery,
     true,
     {kBakeryProducts, kBakeryLines},
     true},
    {"category while the Products form is open",
     SLOT_CATEGORIES,
     kBakeryAt,
     {IDOK, IDYES, IDOK},
     kBakery,
     false,
     {kBakeryProducts, kBakeryLines},
     false,
     SLOT_PRODUCTS},
    {"employee with orders, No",
     SLOT_EMPLOYEES,
     0,
     {IDOK, IDNO},
     {"Employees", "EmployeeID = 1"},
     false,
     {{"OrdersReceived", "EmployeeID = 1"}}},
    {"employee with orders, Yes",
     SLOT_EMPLOYEES,
     0,
     {IDOK, IDYES},
     {"Employees", "EmployeeID = 1"},
     true,
     {{"OrdersReceived", "EmployeeID = 1"}}},
    {"shipper with orders, Yes",
     SLOT_SHIPPERS,
     1,
     {IDOK, IDYES},
     {"Shippers", "ShipperName = 'Northern Haulage'"},
     true,
     {{"OrdersReceived", "ShipperName = 'Northern Haulage'"}}},
    {"the first box cancelled",
     SLOT_SHIPPERS,
     1,
     {IDCANCEL},
     {"Shippers", "ShipperName = 'Northern Haulage'"},
     false,
     {}},
};

bool RecordThere(MasterFormWorld &world, const Rows &record) {
    return world.Count(QString::fromLatin1(record.table), QString::fromUtf8(record.condition)) == 1;
}

// The Products table with the role marker as its first field.
void MoveTableIdFirst(CDaoDatabase &database) {
    CDaoTableDef products(&database);
    products.Open(QStringLiteral("Products"));
    std::vector<CDaoFieldInfo> fields;
    QStringList sources;
    for (int i = 0; i < products.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        products.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
        const bool marker = info.m_strName == QLatin1String("TableID");
        fields.insert(marker ? fields.begin() : fields.end(), info);
        sources.insert(marker ? 0 : sources.size(), info.m_strName);
    }
    products.RedesignFields(fields, sources);
    products.Close();
}

} // namespace

// The boxes are answered as queued and no other box shows: a supplier with products is refused at once,
// an employee's or shipper's delete skips the grid's "Are You Sure ?", a cascade asks twice.
TEST(Delete, EachAnswerOfEachFormsDeleteQuestions) {
    for (const DeleteCase &c : kDeletes) {
        SCOPED_TRACE(c.what);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        const RowCounts related(world, c.related);
        ASSERT_TRUE(RecordThere(world, c.record));
        CMasterView *view = world.OpenAt(c.slot, c.index);
        ASSERT_NE(view, nullptr);
        world.m_app->Forms().SetOpen(c.openSlot, true);
        for (const int answer : c.answers)
            Host().AnswerBox(answer);
        view->WindowProc(ID_DELETE_REC, 0, 0);
        EXPECT_EQ(Host().Boxes().size(), c.answers.size());
        EXPECT_EQ(RecordThere(world, c.record), !c.deleted);
        if (c.relatedDeleted)
            related.ExpectRemoved();
        else
            related.ExpectKept();
        world.m_app->Forms().SetOpen(c.openSlot, false);
    }
}

// The order lines go by the product key, which is not the role marker wherever the marker stands.
TEST(Delete, TheCategoryCascadeFindsTheLinesByTheProductKey) {
    MasterFormWorld world;
    MoveTableIdFirst(world.m_database);
    const RowCounts removed(world, {kBakeryProducts, kBakeryLines});
    CMasterView *view = world.OpenAt(SLOT_CATEGORIES, kBakeryAt);
    ASSERT_NE(view, nullptr);
    for (const int answer : {IDOK, IDYES, IDYES})
        Host().AnswerBox(answer);
    view->WindowProc(ID_DELETE_REC, 0, 0);
    EXPECT_FALSE(RecordThere(world, kBakery));
    removed.ExpectRemoved();
}

// A cascade whose last statement fails: the record stays, the rows deleted before come back, and the
// engine's description is shown.
TEST(Delete, AFailedCascadeDeleteVetoesTheDeleteWithAMessage) {
    struct Case {
        int slot;
        int index;
        Rows record;
        const char *lockedTable;
        std::vector<Rows> related;
    };
    const Case cases[] = {
        {SLOT_CUSTOMERS, 0, kBaker, "OrderDetails", {kBakerOrders, kBakerLines}},
        {SLOT_CATEGORIES, kBakeryAt, kBakery, "Products", {kBakeryProducts, kBakeryLines}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lockedTable);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        world.Execute(QStringLiteral("CREATE TRIGGER Locked BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, "
                                     "'rows locked by the test'); END")
                          .arg(QLatin1String(c.lockedTable)));
        const RowCounts related(world, c.related);
        CMasterView *view = world.OpenAt(c.slot, c.index);
        ASSERT_NE(view, nullptr);
        for (const int answer : {IDOK, IDYES, IDYES, IDOK})
            Host().AnswerBox(answer);
        view->WindowProc(ID_DELETE_REC, 0, 0);
        ASSERT_EQ(Host().Boxes().size(), 4u);
        EXPECT_TRUE(Host().Boxes()[3].text.contains(QLatin1String("rows locked by the test")))
            << Host().Boxes()[3].text.toStdString();
        EXPECT_TRUE(RecordThere(world, c.record));
        related.ExpectKept();
    }
}

TEST_F(MasterFormsTest, CancelInSearchOptionsThenBlockDeleteRemovesOnlyTheRowsShown) {
    CMasterView *view = Open(SLOT_SHIPPERS);
    ASSERT_NE(view, nullptr);
    RunSearch(*view, QStringLiteral("Coastline"), true);
    ASSERT_EQ(view->m_pGrid->LastIndex(), 0);
    RunSearch(*view, QStringLiteral("N"), false);
    EXPECT_EQ(view->m_SearchSort.values[0], QStringLiteral("N")) << "Cancel keeps what was typed";
    Host().AnswerBox(IDYES); // delete all the records displayed
    Host().AnswerBox(IDYES); // sure
    view->WindowProc(ID_DELETE_REC, 0, 0);
    EXPECT_EQ(Count(QStringLiteral("Shippers"), QStringLiteral("ShipperName = 'Coastline Couriers'")), 0);
    EXPECT_EQ(Count(QStringLiteral("Shippers")), 2);
    EXPECT_FALSE(view->m_shown.SearchActive());
    EXPECT_EQ(view->m_pGrid->LastIndex(), 1);
}

// The related table cannot be opened: the link check says so, and the record alone is deleted.
TEST_F(MasterFormsTest, AnUnreadableRelatedTableIsReportedAndTheDeleteGoesOn) {
    CMasterView *view = OpenAt(SLOT_SHIPPERS, 1);
    ASSERT_NE(view, nullptr);
    m_database.DeleteTableDef(QStringLiteral("OrdersReceived"));
    Host().AnswerBox(IDOK);
    Host().AnswerBox(IDOK);
    Host().AnswerBox(IDYES);
    view->WindowProc(ID_DELETE_REC, 0, 0);
    ASSERT_EQ(Host().Boxes().size(), 3u);
    EXPECT_EQ(Host().Boxes()[1].caption, QStringLiteral("Open Error !!"));
    EXPECT_EQ(Host().Boxes()[2].text, QStringLiteral("Are You Sure ?"));
    EXPECT_EQ(Count(QStringLiteral("Shippers"), QStringLiteral("ShipperName = 'Northern Haulage'")), 0);
}

// The block delete is offered only for a result without linked records; No goes on with the single
// delete, and a single delete that empties the result resets the search without a blank record.
TEST(Delete, TheBlockDeleteOfferAndTheSingleDeleteOfASearchResult) {
    struct Case {
        const char *search;
        std::vector<int> answers;
        const char *shipper;
        bool deleted;
    };
    const Case cases[] = {
        {"Northern", {IDCANCEL}, "Northern Haulage", false},
        {"Coastline", {IDNO, IDOK, IDYES}, "Coastline Couriers", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        CMasterView *view = world.Open(SLOT_SHIPPERS);
        ASSERT_NE(view, nullptr);
        MasterFormWorld::RunSearch(*view, QString::fromLatin1(c.search), true);
        ASSERT_EQ(view->m_pGrid->LastIndex(), 0);
        const size_t shown = Host().Boxes().size();
        for (const int answer : c.answers)
            Host().AnswerBox(answer);
        view->WindowProc(ID_DELETE_REC, 0, 0);
        ASSERT_EQ(Host().Boxes().size(), shown + c.answers.size());
        EXPECT_EQ(Host().Boxes()[shown].caption,
                  c.deleted ? QStringLiteral("Block Delete") : QStringLiteral("WARNING"));
        EXPECT_EQ(world.Count(QStringLiteral("Shippers"),
                              QStringLiteral("ShipperName = '%1'").arg(QLatin1String(c.shipper))),
                  c.deleted ? 0 : 1);
        EXPECT_EQ(view->m_shown.SearchActive(), !c.deleted);
        EXPECT_FALSE(view->m_pGrid->m_bAddMode);
        EXPECT_EQ(view->m_pGrid->LastIndex(), c.deleted ? 1 : 0);
    }
}

// Another user changes a field of the record that the form does not show, or that the user scrolled
// right to see: the delete is refused with the stored value and removes nothing of the record or its
// cascade; asked again, knowing what goes, the user deletes it with its related rows.
TEST(Delete, AFieldAnotherUserChangedOffTheScreenOrScrolledToRefusesTheDelete) {
    struct Case {
        const char *what;
        int slot;
        int index;
        const char *field; // what the other user changes
        bool scrolledTo;   // the user went right until the field showed; else it is off the screen
        const char *change;
        const char *stored;       // what the refusal names
        std::vector<int> answers; // the delete's questions
        Rows record;
        std::vector<Rows> related;
    };
    const Case cases[] = {
        {"a customer's phone",
         SLOT_CUSTOMERS,
         0,
         "Phone",
         false,
         "UPDATE Customers SET Phone = '555 0199' WHERE CustomerID = 'BAKER'",
         "Phone: 555 0199",
         {IDOK, IDYES, IDYES},
         kBaker,
         {kBakerOrders, kBakerLines}},
        {"a customer's country",
         SLOT_CUSTOMERS,
         0,
         "Country",
         true,
         "UPDATE Customers SET Country = 'Narnia' WHERE CustomerID = 'BAKER'",
         "Country: Narnia",
         {IDOK, IDYES, IDYES},
         kBaker,
         {kBakerOrders, kBakerLines}},
        {"an employee's notes",
         SLOT_EMPLOYEES,
         0,
         "Notes",
         false,
         "UPDATE Employees SET Notes = 'Moved to the Leeds office.' WHERE EmployeeID = 1",
         "Notes: Moved to the Leeds office.",
         {IDOK, IDYES},
         {"Employees", "EmployeeID = 1"},
         {}},
        {"a category's picture",
         SLOT_CATEGORIES,
         kBakeryAt,
         "Picture",
         false,
         "UPDATE Categories SET Picture = (SELECT Picture FROM Categories WHERE CategoryName = "
         "'Beverages') WHERE CategoryName = 'Bakery'",
         "Picture: changed",
         {IDOK, IDYES, IDYES},
         kBakery,
         {kBakeryProducts, kBakeryLines}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        CDaoDatabase other;
        other.Open(world.m_app->Session().DbPath());
        const RowCounts related(world, c.related);
        CMasterView *view = world.OpenAt(c.slot, c.index);
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->m_pGrid;
        int field = -1;
        for (int f = 0; f < grid.Layout().FieldCount(); ++f)
            if (grid.FieldCaption(f) == QLatin1String(c.field))
                field = f;
        const auto shown = [&] {
            return field >= grid.Layout().FirstField() &&
                   field < grid.Layout().FirstField() + grid.Layout().VisibleCols();
        };
        for (int key = 0; c.scrolledTo && !shown() && key < GridGeometry::kMaxFields; ++key)
            grid.OnCellKey(VK_RIGHT);
        EXPECT_EQ(shown(), c.scrolledTo);
        other.Execute(QString::fromLatin1(c.change), dbFailOnError);
        for (const int answer : c.answers)
            Host().AnswerBox(answer);
        Host().AnswerBox(IDOK);
        view->WindowProc(ID_DELETE_REC, 0, 0);
        ASSERT_EQ(Host().Boxes().size(), c.answers.size() + 1);
        const QString refusal = Host().Boxes().back().text;
        EXPECT_TRUE(refusal.startsWith(QLatin1String("Another user changed this record")) &&
                    refusal.contains(QLatin1String(c.stored)))
            << refusal.toStdString();
        EXPECT_TRUE(RecordThere(world, c.record));
        related.ExpectKept();
        if (field >= 0) {
            EXPECT_EQ(grid.GetFieldText(field, false), QString::fromLatin1(c.stored).section(": ", 1));
        }
        MasterFormWorld::NextCase();
        for (const int answer : c.answers)
            Host().AnswerBox(answer);
        view->WindowProc(ID_DELETE_REC, 0, 0);
        EXPECT_EQ(Host().Boxes().size(), c.answers.size());
        EXPECT_FALSE(RecordThere(world, c.record));
        related.ExpectRemoved();
        other.Close();
    }
}
