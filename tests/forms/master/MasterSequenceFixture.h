// The master forms' current-record sequences: each sequence over a fresh copy of the sample, with the
// form's own rows added to it, so that a seed replays alone what it did in a run of many.
#pragma once

#include "MasterFormFixture.h"

#include "RecordSequence.h"
#include "forms/master/CMasterView.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/GridMessages.h"

#include <QCoreApplication>
#include <QMdiSubWindow>

#include <functional>
#include <memory>

class MasterSequenceTest : public ::testing::Test {
protected:
    ~MasterSequenceTest() override { ForgetWorld(); }

    // A new world over a fresh copy of the sample, the rows added by rows.
    void FreshWorld(const std::function<void(MasterFormWorld &)> &rows) {
        ForgetWorld();
        m_world = std::make_unique<MasterFormWorld>();
        rows(*m_world);
    }
    void ForgetWorld() {
        m_view = nullptr;
        m_world.reset();
        ScriptedUiHost::Instance().Reset();
    }
    // What every master form gives the sequence.
    record_sequence::Form MasterForm(int slot, const QString &table) {
        record_sequence::Form form;
        form.open = [this, slot]() -> CRecordGrid * {
            m_view = m_world->Open(slot);
            return m_view ? m_view->m_pGrid : nullptr;
        };
        form.command = [this](UINT id) { m_view->WindowProc(id, 0, 0); };
        form.navigate = [this](UINT arrow) { m_view->WindowProc(WM_GRID_NAVIGATE, arrow, 0); };
        form.close = [this] {
            if (!m_view->parentWidget()->close())
                return false;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            m_view = nullptr;
            return true;
        };
        form.database = &m_world->m_database;
        form.path = m_world->m_dir.filePath(QStringLiteral("Sampledb.mdb"));
        form.table = table;
        return form;
    }
    // Whether the table holds no row where condition, read with the model's own SQL.
    bool NoneWhere(const QString &table, const QString &condition) {
        return m_world->Count(table, condition) == 0;
    }

    std::unique_ptr<MasterFormWorld> m_world;
    CMasterView *m_view = nullptr;
};
