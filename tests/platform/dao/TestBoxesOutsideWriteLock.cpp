// The suite's UI host fails a test that shows a box while the database holds its write lock: another
// user's write would wait for the box, then fail after the busy timeout.
#include "DaoFixture.h"
#include "ScriptedUiHost.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using BoxesOutsideWriteLock = DaoFixture;

// The answer is scripted before the box is raised, so that AfxMessageBox finds it waiting and
// nobody has to press a button.
void ShowBox() {
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    AfxMessageBox(QStringLiteral("Are You Sure ?"), MB_OK);
}

} // namespace

TEST_F(BoxesOutsideWriteLock, OnlyABoxShownWhileTheWriteLockIsHeldFailsTheTest) {
    CDaoDatabase db;
    OpenProducts(db);
    AddProduct(db, QStringLiteral("Chai"));
    struct Case {
        const char *what;
        // Returns the transaction that must stay open while the box is shown, or null when the
        // case has already ended its own.
        std::function<std::unique_ptr<DaoTransaction>()> before;
        bool fails;
    };
    const Case cases[] = {
        {"inside a transaction", [&] { return std::make_unique<DaoTransaction>(db); }, true},
        {"inside a transaction after a write",
         [&] {
             // Handed back to the loop uncommitted: ending it here would release the write lock
             // before the box appears.
             auto transaction = std::make_unique<DaoTransaction>(db);
             db.Execute(QStringLiteral("UPDATE Products SET UnitPrice = 2"));
             return transaction;
         },
         true},
        {"after a commit",
         [&] {
             DaoTransaction transaction(db);
             db.Execute(QStringLiteral("UPDATE Products SET UnitPrice = 3"));
             transaction.Commit();
             return std::unique_ptr<DaoTransaction>();
         },
         false},
        {"after a rollback",
         [&] {
             DaoTransaction transaction(db);
             db.Execute(QStringLiteral("UPDATE Products SET UnitPrice = 4"));
             transaction.Rollback();
             return std::unique_ptr<DaoTransaction>();
         },
         false},
        {"after a write outside any transaction",
         [&] {
             db.Execute(QStringLiteral("UPDATE Products SET UnitPrice = 5"));
             return std::unique_ptr<DaoTransaction>();
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Holds the case's transaction, if there is one, across ShowBox. It goes at the end of the
        // round, before the next case begins its own on the same database.
        const std::unique_ptr<DaoTransaction> open = c.before();
        // The macro catches the host's failure and passes only if there was exactly one and it
        // contains this text. In the other branch nothing catches a failure, so a wrongly refused
        // box fails this test directly.
        if (c.fails)
            EXPECT_NONFATAL_FAILURE(ShowBox(), "while the database held a write transaction");
        else
            ShowBox();
    }
}
