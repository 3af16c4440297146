// The three forms over a copy of the sample, each opened as its template does (document, view, open,
// first update) but without a frame, with the scripted host answering their boxes.
#pragma once

#include "OrdersFixture.h"

#include "forms/orders/COrdDetailsDoc.h"
#include "forms/orders/COrdDetailsView.h"
#include "forms/orders/COrdersDoc.h"
#include "forms/orders/COrdersView.h"
#include "forms/orders/CProductsDoc.h"
#include "forms/orders/CProductsView.h"
#include "toolkit/CRecordGrid.h"

#include <QPointer>

class CMainFrame;
class CMasterView;

class OrderFormFixture : public OrdersFixture {
protected:
    ~OrderFormFixture() override;

    template <class Document, class View> View *OpenForm(bool &openMark, int width = 800) {
        openMark = true;
        auto *document = new Document;
        auto *view = new View;
        document->AddView(view);
        if (!document->OnNewDocument()) {
            delete view;
            return nullptr;
        }
        view->resize(width, 600);
        view->OnInitialUpdate();
        m_views.push_back(view);
        return view;
    }
    // width: of the form, which fits the grid's columns into it.
    COrdDetailsView *OpenOrderDetails(int width = 800) {
        return OpenForm<COrdDetailsDoc, COrdDetailsView>(*m_app->Forms().OpenMark(SLOT_ORDER_DETAILS), width);
    }
    COrdersView *OpenOrders() {
        return OpenForm<COrdersDoc, COrdersView>(*m_app->Forms().OpenMark(SLOT_ORDERS));
    }
    CProductsView *OpenProducts() {
        return OpenForm<CProductsDoc, CProductsView>(*m_app->Forms().OpenMark(SLOT_PRODUCTS));
    }

    // The user clicks the row of a related grid whose column holds value.
    static void ClickRelatedRow(OrderView &view, OrderView::RelatedTable &table, int column,
                                const QString &value);
    // The user clicks the record at index of a related grid.
    static void ClickRelatedRecord(OrderView &view, OrderView::RelatedTable &table, int index);
    // Moves the main grid to the first record whose fields hold the values; false when none does.
    static bool MoveToRecord(OrderView &view, std::initializer_list<std::pair<int, QString>> values);
    static bool MoveToRecord(CRecordGrid &grid, std::initializer_list<std::pair<int, QString>> values);
    // The user moves the main grid's current cell to a column, as a click would.
    static void GoToColumn(OrderView &view, int column);
    // Saves the main grid's edit without a question.
    static bool Save(OrderView &view);
    static QString Cell(OrderView &view, int column);
    int Stock(int product);
    int CountLines(const QString &where);
    int CountOrders(const QString &where);
    int OnOrder(int product);
    // Stock less what is on order, plus what the product's lines took: every booking keeps it.
    int StockBalance(int product);
    void SetStock(int product, int inStock, int onOrder);

    std::vector<QPointer<OrderView>> m_views;
};

// The forms under a main frame, so that the refresh bus reaches them, with its posted and deferred
// messages run by RunEventsFor.
class OrderFrameFixture : public OrderFormFixture {
protected:
    OrderFrameFixture();
    ~OrderFrameFixture() override;
    static void RunEventsFor(int milliseconds);
    // A master form opened in the main frame through its template, as its command does.
    CMasterView *OpenMasterForm(int slot);
    // The same for an order form (which the fixture's own forms are opened without).
    OrderView *OpenOrderFormInFrame(int slot);
    // The forms whose deletes cascade, over the sample: Orders Received and Products, then Customers
    // and Categories, with the order forms marked closed, as the master forms' cascades need. Null
    // members when one did not open.
    struct CascadingForms {
        COrdersView *orders = nullptr;
        CProductsView *products = nullptr;
        CMasterView *customers = nullptr;
        CMasterView *categories = nullptr;
    };
    CascadingForms OpenCascadingForms();

    CMainFrame *m_frame = nullptr;

private:
    // The form of slot opened through its template in the main frame: the active child's widget.
    QWidget *OpenInFrame(int slot);
};
