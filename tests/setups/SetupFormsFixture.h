// The Setups commands beside the table forms and the report generator, registered as the program does:
// the sample copy opened as start-up and login leave it, and forms opened through their templates in
// the main frame.
#pragma once

#include "SetupsFixture.h"

#include <QStringList>

class CDaoRecordset;
class CView;

class SetupFormsTest : public SetupsTest {
protected:
    SetupFormsTest();
    ~SetupFormsTest() override;

    // A sample copy with the table roles, links and templates, and the main frame.
    void OpenSampleWithForms();
    // Opens the slot's form as its menu command does; its view, null when it did not open.
    CView *OpenForm(int slot);
    void Activate(CView *view);
    void CloseForm(CView *view);
    void CloseForms();
    // The fields of an open recordset, in order.
    static QStringList FieldNamesOf(const CDaoRecordset &set);
};
