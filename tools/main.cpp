// zarvo-makedb: writes the template database, the sample database, or both.
//   zarvo-makedb --template Template.mdb --sample Sampledb.mdb
//   zarvo-makedb --sample big.mdb --bulk-orders 20000     (a measuring database, never shipped)
//   zarvo-makedb --sample big.mdb --bulk-customers 999992 --bulk-orders 1000000
#include "BulkCustomers.h"
#include "DatabaseBuilder.h"

#include "platform/dao/CDaoException.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <charconv>

namespace {

// Accepts the text only if all of it is a number that fits an int. "12x" stops before the end, an
// empty text has no digits, 3000000000 is out of range, and "-5" is read but then refused as
// negative.
bool ParseCount(const QString &text, int &count) {
    const QByteArray digits = text.toLatin1();
    const auto [end, error] = std::from_chars(digits.constBegin(), digits.constEnd(), count);
    return error == std::errc() && end == digits.constEnd() && count >= 0;
}

} // namespace

// Returns 0 on success, 1 when the database layer reports an error and 2 for unusable arguments.
// The arguments are all checked before anything is written.
int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the template and sample databases of Zarvo Orders."));
    parser.addHelpOption();
    const QCommandLineOption templateOption(
        QStringLiteral("template"), QStringLiteral("Write the template to <file>."), QStringLiteral("file"));
    const QCommandLineOption sampleOption(
        QStringLiteral("sample"), QStringLiteral("Write the sample to <file>."), QStringLiteral("file"));
    const QCommandLineOption bulkOption(QStringLiteral("bulk-orders"),
                                        QStringLiteral("Add <count> generated orders to the sample."),
                                        QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption customersOption(QStringLiteral("bulk-customers"),
                                             QStringLiteral("Add <count> generated customers to the sample."),
                                             QStringLiteral("count"), QStringLiteral("0"));
    parser.addOptions({templateOption, sampleOption, bulkOption, customersOption});
    // Ends the program itself for --help or an unknown option, so the code below sees only options
    // that parsed.
    parser.process(app);

    QTextStream err(stderr);
    int bulkOrders = 0;
    // Also runs when the option is absent, since its default "0" passes.
    if (!ParseCount(parser.value(bulkOption), bulkOrders)) {
        err << "zarvo-makedb: --bulk-orders takes a whole number of orders, 0 or more\n";
        return 2;
    }
    int bulkCustomers = 0;
    // The limit is tested only after the parse succeeds.
    if (!ParseCount(parser.value(customersOption), bulkCustomers) ||
        bulkCustomers > BulkCustomers::kMaxCount) {
        err << "zarvo-makedb: --bulk-customers takes a whole number of customers, 0 to "
            << BulkCustomers::kMaxCount << "\n";
        return 2;
    }
    // The bulk counts alone write nothing, as they only add to a sample.
    if (!parser.isSet(templateOption) && !parser.isSet(sampleOption)) {
        err << "zarvo-makedb: nothing to write; give --template and/or --sample\n";
        return 2;
    }
    // The template is written first, so a failure in the sample comes after the template is done.
    // With --template alone the bulk counts are checked but have no effect.
    try {
        if (parser.isSet(templateOption))
            DatabaseBuilder::WriteTemplate(parser.value(templateOption));
        if (parser.isSet(sampleOption))
            DatabaseBuilder::WriteSample(parser.value(sampleOption), bulkOrders, bulkCustomers);
    } catch (const CDaoException &error) {
        err << "zarvo-makedb: " << error.GetDescription() << '\n';
        return 1;
    }
    return 0;
}
