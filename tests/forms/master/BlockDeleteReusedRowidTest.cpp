// A block delete removes only the records its search read. Another user, in a program of its own,
// deletes a customer the search showed and adds one, which the engine gives the freed rowid: the new
// customer is another record, on the page or off it, and stays, counted with the rows kept.
#include "MasterFormFixture.h"

#include "OtherUser.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"

#include <QStringList>

namespace {

QString CustomerId(int n) {
    return QStringLiteral("Q%1").arg(n, 3, 10, QLatin1Char('0'));
}

} // namespace

TEST(BlockDeleteReusedRowid, ACustomerInTheRowidOfOneTheSearchReadStaysAndIsCounted) {
    struct Case {
        const char *what;
        int customers; // Q001 on, the last one added last, so that its rowid is the highest
    };
    const Case cases[] = {
        {"off the page", 30},
        {"on the page", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MasterFormWorld::NextCase();
        MasterFormWorld world;
        const int sample = world.Count(QStringLiteral("Customers"));
        for (int n = 1; n <= c.customers; ++n)
            world.Execute(QStringLiteral("INSERT INTO Customers (CustomerID, CustomerName) VALUES ('%1', "
                                         "'Quarry %1')")
                              .arg(CustomerId(n)));
        const QString last = CustomerId(c.customers);
        const QString lastRowid =
            world.Scalar(QStringLiteral("SELECT rowid FROM Customers WHERE CustomerID = '%1'").arg(last));
        CMasterView *view = world.Open(SLOT_CUSTOMERS);
        ASSERT_NE(view, nullptr);
        MasterFormWorld::RunSearch(*view, QStringLiteral("Q"), true);
        ASSERT_EQ(view->m_pGrid->LastIndex(), c.customers - 1);
        ASSERT_EQ(c.customers > view->m_pGrid->Cursor().Rows(), c.customers == 30) << "the page's rows";
        MasterFormWorld::NextCase();
        OtherUserExecutes(world.m_app->Session().DbPath(),
                          {QStringLiteral("DELETE FROM Customers WHERE CustomerID = '%1'").arg(last),
                           QStringLiteral("INSERT INTO Customers (CustomerID, CustomerName) VALUES ('Q999', "
                                          "'Quayside New')")});
        ASSERT_EQ(world.Scalar(QStringLiteral("SELECT rowid FROM Customers WHERE CustomerID = 'Q999'")),
                  lastRowid)
            << "the new customer took the freed rowid";
        for (const int answer : {IDYES, IDYES, IDOK}) // Block Delete, "Are You Sure ?", the rows kept
            Host().AnswerBox(answer);
        view->WindowProc(ID_DELETE_REC, 0, 0);
        ASSERT_EQ(Host().Boxes().size(), 3u);
        EXPECT_EQ(Host().Boxes()[2].caption, QStringLiteral("Block Delete"));
        EXPECT_TRUE(Host().Boxes()[2].text.startsWith(
            QStringLiteral("1 of the %1 records displayed was changed after").arg(c.customers)))
            << Host().Boxes()[2].text.toStdString();
        EXPECT_EQ(world.Count(QStringLiteral("Customers"), QStringLiteral("CustomerID = 'Q999'")), 1);
        EXPECT_EQ(world.Count(QStringLiteral("Customers"),
                              QStringLiteral("CustomerID >= 'Q' AND CustomerID < 'R'")),
                  1)
            << "every customer the search read has gone";
        EXPECT_EQ(world.Count(QStringLiteral("Customers")), sample + 1) << "the sample's customers stay";
    }
}
