// A small orders database made with the sample builder's schema: four customers, their orders and
// order lines with known prices, quantities and discounts (some with half cents), opened as the
// application's database.
#pragma once

#include "core/COrdersApp.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

class InvoiceFixture : public ::testing::Test {
protected:
    InvoiceFixture();
    ~InvoiceFixture() override;

    // Built once per test into a folder of its own.
    void BuildDatabase();
    QString DatabasePath() const { return m_dir.filePath(QStringLiteral("Invoices.mdb")); }
    // A small bitmap file for the logo, in the test's folder; empty when it could not be written.
    QString WriteLogo() const;

    // Independent figures by plain SQL over the file: the customer's goods in cents, each line rounded
    // half away from zero, and the tax on them at a whole-number rate.
    std::int64_t SqlGoodsCents(const QString &customerId) const;
    static std::int64_t SqlTaxCents(std::int64_t goodsCents, int ratePercent);

    QTemporaryDir m_dir;
    std::unique_ptr<COrdersApp> m_app;
};
