// The order forms' current-record sequences: each sequence over a fresh copy of the sample, with the
// form's own rows added to it, so that a seed replays alone what it did in a run of many.
#pragma once

#include "OrderFormFixture.h"

#include "RecordSequence.h"
#include "ScriptedUiHost.h"
#include "toolkit/GridMessages.h"

#include <QFile>

#include <functional>

class OrderSequenceTest : public OrderFormFixture {
protected:
    // A fresh copy of the sample as the application's database, the rows added by rows.
    void FreshFile(const std::function<void()> &rows) {
        for (const QPointer<OrderView> &view : m_views)
            delete view.data();
        m_views.clear();
        m_view = nullptr;
        ScriptedUiHost::Instance().Reset();
        m_app->Session().UseDatabase(nullptr);
        if (m_database)
            m_database->Close();
        const QString copy = Path(QStringLiteral("Sampledb-%1.mdb").arg(++m_copies));
        ASSERT_TRUE(QFile::copy(SamplePath(), copy));
        OpenDatabase(copy);
        rows();
    }
    // What every order form gives the sequence; open makes the view.
    record_sequence::Form OrderForm(std::function<OrderView *()> open, const QString &table) {
        record_sequence::Form form;
        form.open = [this, open]() -> CRecordGrid * {
            m_view = open();
            return m_view ? m_view->Grid() : nullptr;
        };
        form.command = [this](UINT id) { m_view->WindowProc(id, 0, 0); };
        form.navigate = [this](UINT arrow) { m_view->WindowProc(WM_GRID_NAVIGATE, arrow, 0); };
        form.close = [this] {
            delete m_view;
            m_view = nullptr;
            return true;
        };
        form.database = m_database.get();
        form.path = m_app->Session().DbPath();
        form.table = table;
        return form;
    }

    OrderView *m_view = nullptr;
    int m_copies = 0;
};
