// A master form closed, or the program ended, with an edit pending: the edit is saved as a move saves
// it, and a save that fails keeps the form open on the edit, with the grid's own box, for the user to
// save again or cancel; Exit stops at that form.
#include "GridTyping.h"
#include "MasterFormFixture.h"
#include "OtherProgramRead.h"
#include "OtherUser.h"
#include "core/CommandIds.h"
#include "forms/master/CMasterView.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {

constexpr int kSupplierName = 1;
constexpr int kPhone = 9;
constexpr char kLocked[] = "The database is locked by another user's change. Try again in a moment.";

// The ways a user closes a form, or the program with it.
enum class Way { CloseBox, CtrlF4, WindowMenuClose, Exit, MainCloseBox };

QString StoredPhone(MasterFormWorld &world, const QString &supplierId) {
    return world.Scalar(QStringLiteral("SELECT Phone FROM Suppliers WHERE SupplierID = %1").arg(supplierId));
}

class CloseWithPendingEditTest : public MasterFormsTest {
protected:
    QList<QMdiSubWindow *> Windows() const { return m_frame->MdiArea()->subWindowList(); }

    // Edit Rec., then text typed into the field's cell, the caret still in it.
    static void TypeInto(CMasterView &view, int field, const QString &text) {
        view.WindowProc(ID_EDIT_REC, 0, 0);
        MoveRightTo(*view.m_pGrid, field);
        TypeIntoCurrentCell(*view.m_pGrid, text);
    }

    // Closes as the user does; true when the window (and with Exit the program) went.
    bool Close(Way way, QMdiSubWindow &window) {
        QPointer<QMdiSubWindow> watched(&window);
        bool closed = false;
        switch (way) {
        case Way::CloseBox:
            closed = window.close();
            break;
        case Way::CtrlF4: {
            auto *key = m_frame->findChild<QAction *>(QString::number(SC_CLOSE));
            EXPECT_NE(key, nullptr);
            if (key)
                key->trigger();
            break;
        }
        case Way::WindowMenuClose:
            for (QAction *item : window.systemMenu()->actions())
                if (item->text().remove(QLatin1Char('&')) == QLatin1String("Close"))
                    item->trigger();
            break;
        case Way::Exit:
            m_frame->OnCommand(ID_APP_EXIT);
            break;
        case Way::MainCloseBox:
            closed = m_frame->close();
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (way == Way::CloseBox || way == Way::MainCloseBox) {
            EXPECT_EQ(closed, watched.isNull());
        }
        return watched.isNull();
    }
};

TEST_F(CloseWithPendingEditTest, AnEditWhoseSaveMeetsAnotherProgramsLockKeepsTheFormOpenHoweverItCloses) {
    struct Case {
        const char *what;
        Way way;
    };
    const Case cases[] = {{"the form's close box", Way::CloseBox},
                          {"Ctrl+F4", Way::CtrlF4},
                          {"the window menu's Close", Way::WindowMenuClose},
                          {"Exit", Way::Exit},
                          {"the main window's close box", Way::MainCloseBox}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NextCase();
        const QString typed = QStringLiteral("+44 151 %1").arg(int(c.way));
        CMasterView *view = Open(SLOT_SUPPLIERS);
        ASSERT_NE(view, nullptr);
        QPointer<CMasterView> alive(view);
        const QString supplier = view->m_pGrid->GetFieldValueText(0, true, false);
        const QString stored = StoredPhone(*this, supplier);
        TypeInto(*view, kPhone, typed);
        {
            OtherProgramRead other(m_dir.filePath(QStringLiteral("Sampledb.mdb")),
                                   QStringLiteral("Suppliers"));
            Host().AnswerBox(IDOK);
            EXPECT_FALSE(Close(c.way, *Windows().value(0)));
        }
        ASSERT_EQ(Host().Boxes().size(), 1u);
        EXPECT_EQ(Host().Boxes()[0].text.toStdString(), kLocked) << "the move's box, nothing said lost";
        ASSERT_FALSE(alive.isNull()) << "the form stays open";
        EXPECT_EQ(Windows().size(), 1);
        EXPECT_EQ(m_frame->MdiArea()->activeSubWindow(), Windows().value(0));
        EXPECT_TRUE(view->m_pGrid->m_bEditMode);
        EXPECT_EQ(view->m_pGrid->GetFieldText(kPhone, false), typed) << "the typing is still there";
        EXPECT_EQ(StoredPhone(*this, supplier), stored);
        // The lock gone, the same close saves the edit and closes, as it always did.
        EXPECT_TRUE(Close(c.way, *Windows().value(0)));
        EXPECT_EQ(Host().Boxes().size(), 1u);
        EXPECT_TRUE(Windows().isEmpty());
        EXPECT_EQ(StoredPhone(*this, supplier), typed);
    }
}

// The forms close in the order they were opened: those before the one whose save failed go, that one
// becomes the active window, and the ones after it stay as they were, their edits not yet tried.
TEST_F(CloseWithPendingEditTest, ExitStopsAtTheFormWhoseSaveFailedAndEndsOnceItIsSaved) {
    QPointer<CMasterView> shippers(Open(SLOT_SHIPPERS));
    CMasterView *suppliers = Open(SLOT_SUPPLIERS);
    ASSERT_TRUE(shippers && suppliers);
    const QString supplier = suppliers->m_pGrid->GetFieldValueText(0, true, false);
    TypeInto(*suppliers, kPhone, QStringLiteral("+44 151 496 0001"));
    CMasterView *customers = Open(SLOT_CUSTOMERS);
    ASSERT_NE(customers, nullptr);
    TypeInto(*customers, 2, QStringLiteral("Typed Contact"));
    {
        OtherProgramRead other(m_dir.filePath(QStringLiteral("Sampledb.mdb")), QStringLiteral("Suppliers"));
        Host().AnswerBox(IDOK, [&] {
            EXPECT_EQ(m_frame->MdiArea()->activeSubWindow()->widget(), suppliers)
                << "the box stands over the form it is about";
        });
        EXPECT_FALSE(m_frame->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(Host().Boxes().size(), 1u) << "one box, the failed form's";
    EXPECT_EQ(Host().Boxes()[0].text.toStdString(), kLocked);
    EXPECT_TRUE(shippers.isNull()) << "the form opened first went";
    ASSERT_EQ(Windows().size(), 2);
    EXPECT_EQ(m_frame->MdiArea()->activeSubWindow()->widget(), suppliers);
    EXPECT_TRUE(suppliers->m_pGrid->m_bEditMode);
    EXPECT_TRUE(customers->m_pGrid->m_bEditMode);
    EXPECT_EQ(Count(QStringLiteral("Customers"), QStringLiteral("ContactName = 'Typed Contact'")), 0);

    EXPECT_TRUE(m_frame->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Host().Boxes().size(), 1u);
    EXPECT_TRUE(Windows().isEmpty());
    EXPECT_EQ(StoredPhone(*this, supplier), QStringLiteral("+44 151 496 0001"));
    EXPECT_EQ(Count(QStringLiteral("Customers"), QStringLiteral("ContactName = 'Typed Contact'")), 1);
}

// Every other failure of the save keeps the form too, with the box a move shows; closed again, the
// form saves what the box left to save, or goes with nothing pending.
TEST_F(CloseWithPendingEditTest, ASaveRefusedForAnyReasonKeepsTheFormOpenWithTheGridsBox) {
    enum class Failure { ChangedByAnotherUser, InvalidTyping, DeletedByAnotherUser };
    struct Case {
        const char *what;
        Failure failure;
        int field;
        const char *typed;
        const char *box;          // how the box starts
        bool editStays;           // the typing is still pending after the box
        const char *savedOnClose; // the field as stored once the form closed again; null: untouched
    };
    const Case cases[] = {
        {"another user changed the record", Failure::ChangedByAnotherUser, kPhone, "+44 151 496 0002",
         "Another user changed this record after it was read here", true, "+44 151 496 0002"},
        {"a required field emptied", Failure::InvalidTyping, kSupplierName, "", "This is a required field !!",
         true, nullptr},
        {"another user deleted the record", Failure::DeletedByAnotherUser, kPhone, "+44 151 496 0003",
         "The record has been deleted by another user.", false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NextCase();
        // A supplier with no products, which another user may delete.
        Execute(QStringLiteral("INSERT INTO Suppliers (SupplierID, SupplierName, Phone) "
                               "VALUES (1000, 'Closing Supplier', '000')"));
        CMasterView *view = Open(SLOT_SUPPLIERS);
        ASSERT_NE(view, nullptr);
        QPointer<CMasterView> alive(view);
        view->m_pGrid->MoveLast();
        ASSERT_EQ(view->m_pGrid->GetFieldValueText(0, true, false), QStringLiteral("1000"));
        TypeInto(*view, c.field, QString::fromLatin1(c.typed));
        if (c.failure == Failure::ChangedByAnotherUser)
            OtherUserExecutes(
                m_app->Session().DbPath(),
                {QStringLiteral("UPDATE Suppliers SET City = 'Leeds' WHERE SupplierID = 1000")});
        if (c.failure == Failure::DeletedByAnotherUser)
            OtherUserExecutes(m_app->Session().DbPath(),
                              {QStringLiteral("DELETE FROM Suppliers WHERE SupplierID = 1000")});
        Host().AnswerBox(IDOK);
        EXPECT_FALSE(Close(Way::CloseBox, *Windows().value(0)));
        ASSERT_EQ(Host().Boxes().size(), 1u);
        EXPECT_TRUE(Host().Boxes()[0].text.startsWith(QLatin1String(c.box)))
            << Host().Boxes()[0].text.toStdString();
        EXPECT_FALSE(Host().Boxes()[0].text.contains(QLatin1String("RECORD NOT CHANGED")));
        ASSERT_FALSE(alive.isNull()) << "the form stays open";
        EXPECT_EQ(view->m_pGrid->m_bEditMode, c.editStays);
        if (c.editStays) {
            EXPECT_EQ(view->m_pGrid->GetFieldText(c.field, false), QString::fromLatin1(c.typed));
        }
        if (c.failure == Failure::InvalidTyping)
            view->m_pGrid->EndEdit(true, 1); // the user cancels the edit
        EXPECT_TRUE(Close(Way::CloseBox, *Windows().value(0)));
        EXPECT_EQ(Host().Boxes().size(), 1u);
        if (c.savedOnClose) {
            EXPECT_EQ(StoredPhone(*this, QStringLiteral("1000")), QString::fromLatin1(c.savedOnClose));
        }
        if (c.failure == Failure::InvalidTyping) {
            EXPECT_EQ(Count(QStringLiteral("Suppliers"), QStringLiteral("SupplierName = 'Closing Supplier'")),
                      1);
        }
        Execute(QStringLiteral("DELETE FROM Suppliers WHERE SupplierID = 1000"));
    }
}

} // namespace
