/*
 * Pure string work on database paths, apart from the default places, which are read from the
 * environment. The title suffix is built from the database name, and the settings section is cut
 * back out of that suffix, so TitleSuffix and SectionBase have to change together.
 */
#include "core/DatabasePaths.h"

#include <QDir>
#include <QtGlobal>

namespace {

const QChar kSeparator = QLatin1Char('/');
const QString kSampleTail = QStringLiteral("RORudovu/Ordersdb/Sampledb.mdb");

QString DataHome() {
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!dataHome.isEmpty())
        return dataHome;
    // The XDG standard's default when the variable is unset or empty.
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString Joined(const QString &folder, const QString &tail) {
    return folder.endsWith(kSeparator) ? folder + tail : folder + kSeparator + tail;
}

} // namespace

QString DatabasePaths::FolderOf(const QString &path) {
    const qsizetype last = path.lastIndexOf(kSeparator);
    return last < 0 ? QString() : path.left(last + 1);
}

QString DatabasePaths::DatabaseName(const QString &path) {
    // Without a separator lastIndexOf gives -1, so the name starts at 0.
    const QString fileName = path.mid(path.lastIndexOf(kSeparator) + 1);
    // "/data/Orders.mdb" gives "Orders"; a file name shorter than four characters gives an empty
    // one.
    return fileName.left(qMax<qsizetype>(0, fileName.size() - 4));
}

bool DatabasePaths::HasDatabaseExtension(const QString &path) {
    return path.size() >= 3 && path.right(3).compare(QLatin1String("MDB"), Qt::CaseInsensitive) == 0;
}

bool DatabasePaths::IsTemplateName(const QString &databaseName) {
    return databaseName.compare(QLatin1String("Template"), Qt::CaseInsensitive) == 0;
}

QString DatabasePaths::TitleSuffix(const QString &databaseName) {
    return (QStringLiteral(" - ") + databaseName + QStringLiteral(".mdb")).toLower();
}

QString DatabasePaths::SectionBase(const QString &titleSuffix) {
    const qsizetype dash = titleSuffix.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return {};
    // Skips the dash and the blank: in " - my-shop.mdb" the first dash is at 1, so the base starts
    // at 3 and becomes "my-shop", its own dash kept.
    QString base = titleSuffix.mid(dash + 2);
    const qsizetype point = base.indexOf(QLatin1Char('.'));
    return point < 0 ? base : base.left(point);
}

QString DatabasePaths::ResolveRequested(const QString &requested, const QString &currentPath) {
    QString path = requested.contains(kSeparator) ? requested : FolderOf(currentPath) + requested;
    // Only the file name is searched, so a "." in a folder name does not count: "Sales" beside
    // "/data/Orders.mdb" becomes "/data/Sales.MDB".
    if (!path.mid(path.lastIndexOf(kSeparator) + 1).contains(QLatin1Char('.')))
        path += QStringLiteral(".MDB");
    return path;
}

QStringList DatabasePaths::DefaultDatabasePaths() {
    return {Joined(DataHome(), kSampleTail), Joined(QDir::homePath(), kSampleTail),
            QStringLiteral("/opt/") + kSampleTail};
}
