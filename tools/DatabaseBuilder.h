// Writes the template and the sample database from the one schema. A file is built beside its target
// and renamed over it only when complete, so a failed build never leaves half a database behind.
#pragma once

#include <QString>

class CDaoDatabase;

namespace DatabaseBuilder {

// The schema, the PASSWORD row and nothing else.
void WriteTemplate(const QString &path);

// The schema with the sample rows, plus bulkCustomers generated customers and bulkOrders generated
// orders (both 0 for the shipped file).
void WriteSample(const QString &path, int bulkOrders = 0, int bulkCustomers = 0);

// The shipped sample, written once per process into a temporary folder that lives until exit; callers
// copy it rather than change it.
const QString &SharedSamplePath();

// The tables of the schema, with their fields and indexes, in an open empty database.
void CreateSchema(CDaoDatabase &database);

} // namespace DatabaseBuilder
