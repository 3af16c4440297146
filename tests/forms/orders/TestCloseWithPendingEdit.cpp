// An order form closed, or the program ended, with an order line's edit pending while another program
// holds the file's read lock: the save fails as a move's does, its stock booking with it, the form stays
// open on the edit with the grid's box, and the next close saves the line and books it once the lock is
// gone.
#include "GridTyping.h"
#include "OrderFormFixture.h"
#include "OtherProgramRead.h"
#include "ScriptedUiHost.h"

#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

constexpr int kQuantity = 6;
constexpr char kLocked[] = "The database is locked by another user's change. Try again in a moment.";

enum class Way { CloseBox, CtrlF4, Exit };

class CloseWithPendingEditTest : public OrderFrameFixture {
protected:
    QList<QMdiSubWindow *> Windows() const { return m_frame->MdiArea()->subWindowList(); }

    // Edit Rec., then text typed into the field's cell, the caret still in it.
    static void TypeInto(OrderView &view, int field, const QString &text) {
        view.OnEditRec();
        MoveRightTo(*view.Grid(), field);
        TypeIntoCurrentCell(*view.Grid(), text);
    }

    // True when the form's window went.
    bool Close(Way way) {
        QPointer<QMdiSubWindow> window(m_frame->MdiArea()->activeSubWindow());
        switch (way) {
        case Way::CloseBox:
            window->close();
            break;
        case Way::CtrlF4:
            if (auto *key = m_frame->findChild<QAction *>(QString::number(SC_CLOSE)))
                key->trigger();
            break;
        case Way::Exit:
            m_frame->OnCommand(ID_APP_EXIT);
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    QString StoredLine(const char *field, const QString &rowid) {
        return ReadValue(
            QStringLiteral("SELECT %1 FROM OrderDetails WHERE rowid = %2").arg(QLatin1String(field), rowid));
    }
    // What the product has free: its stock less what is on order. A line's booking takes one unit of
    // it for each unit more on the line.
    int Free(int product) { return Stock(product) - OnOrder(product); }
};

TEST_F(CloseWithPendingEditTest, AnOrderLineWhoseSaveMeetsAnotherProgramsLockKeepsTheFormOpenOnTheEdit) {
    OpenSample();
    const struct Case {
        const char *what;
        Way way;
    } cases[] = {{"the form's close box", Way::CloseBox}, {"Ctrl+F4", Way::CtrlF4}, {"Exit", Way::Exit}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUiHost::Instance().Reset();
        OrderView *view = OpenOrderFormInFrame(SLOT_ORDER_DETAILS);
        ASSERT_NE(view, nullptr);
        QPointer<OrderView> alive(view);
        const QString rowid = QString::number(view->Grid()->CurrentBookmark());
        const QString stored = StoredLine("Quantity", rowid);
        const int product = StoredLine("ProdID", rowid).toInt();
        const int free = Free(product);
        const QString typed = QString::number(stored.toInt() + 1);
        TypeInto(*view, kQuantity, typed);
        {
            OtherProgramRead other(m_app->Session().DbPath(), QStringLiteral("OrderDetails"));
            ScriptedUiHost::Instance().AnswerBox(IDOK);
            EXPECT_FALSE(Close(c.way));
        }
        const auto &boxes = ScriptedUiHost::Instance().Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.toStdString(), kLocked);
        ASSERT_FALSE(alive.isNull()) << "the form stays open";
        EXPECT_TRUE(view->Grid()->m_bEditMode);
        EXPECT_EQ(view->Grid()->GetFieldText(kQuantity, false), typed);
        EXPECT_EQ(StoredLine("Quantity", rowid), stored);
        EXPECT_EQ(Free(product), free) << "nothing booked for a line not saved";

        EXPECT_TRUE(Close(c.way));
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(Windows().isEmpty());
        EXPECT_EQ(StoredLine("Quantity", rowid), typed);
        EXPECT_EQ(Free(product), free - 1) << "the unit more booked once";
    }
}

} // namespace
