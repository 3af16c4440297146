// A private copy of the sample database, opened through the project's own layer under an application
// object with the default settings, the table roles and the link map found as at start-up.
#pragma once

#include "core/COrdersApp.h"
#include "platform/dao/CDaoDatabase.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A table's rights string, by its slot.
struct Right {
    int slot;
    const char *rights;
};

class OrdersFixture : public ::testing::Test {
protected:
    OrdersFixture();
    ~OrdersFixture() override;

    // The sample as the builder writes it, made once per run.
    static QString SamplePath();
    // Opens a copy of the sample (or of the given file) as the application's database.
    void OpenSample();
    void OpenDatabase(const QString &path);
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // An integer or text field of one row, read afresh from the file.
    QString ReadValue(const QString &sql);
    void Execute(const QString &sql);
    // The number of rows a query gives, afresh from the file.
    int CountRows(const QString &sql);
    // Access control on: every table with all rights, then the rights given.
    void Grant(const std::vector<Right> &rights);

    QTemporaryDir m_dir;
    std::unique_ptr<COrdersApp> m_app;
    std::unique_ptr<CDaoDatabase> m_database;
};
