/*
 * Builds two small texts in memory, a MIME package in XML and a desktop entry, and stores each at
 * its own path under the user's data folder. RegisterShellFileTypes takes both paths from
 * ShellFileTypePaths and passes each with its text to WriteNewFile, which refuses a path that is
 * already taken. The two texts are tied together by MimeTypeOf: the package declares that type for
 * the extension, and the entry claims it for the program. Both must therefore take the type from
 * that one function.
 */
#include "platform/os/ShellFileType.h"

#include "platform/os/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace {

QString DataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString MimePackagesFolder() {
    return DataHome() + QStringLiteral("/mime/packages");
}

// The last part of the path with any suffix kept: /opt/orders/orders.bin gives orders.bin, and so
// orders.bin.xml and orders.bin.desktop.
QString ProgramName(const ShellFileType &type) {
    return QFileInfo(type.executable).fileName();
}

// The writer escapes what it is given, so a type name such as "Orders & Bills" still yields
// well-formed XML.
QByteArray MimePackage(const ShellFileType &type) {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("mime-info"));
    writer.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    writer.writeStartElement(QStringLiteral("mime-type"));
    writer.writeAttribute(QStringLiteral("type"), MimeTypeOf(type));
    writer.writeTextElement(QStringLiteral("comment"), type.fileTypeName);
    // An empty element takes attributes until the next element is written and needs no end call,
    // so the two ends below close mime-type and mime-info. The extension brings its own dot:
    // ".trf" gives the pattern "*.trf".
    writer.writeEmptyElement(QStringLiteral("glob"));
    writer.writeAttribute(QStringLiteral("pattern"), QLatin1Char('*') + type.extension);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

// One value of a desktop entry: no line breaks, and backslashes escaped.
QString DesktopValue(QString text) {
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// The program as the first word of an Exec line: quoted, with the characters special inside quotes
// escaped and field codes doubled, so that no part of the path is read as a code or another argument.
QString ExecProgram(const QString &executable) {
    QString quoted;
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The path is escaped twice, because a reader undoes the string escapes of the value before the
// quoting of the Exec line: one backslash becomes two in ExecProgram and four in DesktopValue. The
// three values go into a single arg call, so a "%2" inside the application name is not taken for a
// placeholder.
QByteArray DesktopEntry(const ShellFileType &type) {
    // NoDisplay: the entry associates the file type; it adds no launcher to the desktop's menus.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Exec=%2 %f\n"
                                         "MimeType=%3;\n"
                                         "Terminal=false\n"
                                         "NoDisplay=true\n")
                              .arg(DesktopValue(type.applicationName),
                                   DesktopValue(ExecProgram(type.executable)), MimeTypeOf(type));
    return entry.toUtf8();
}

bool WriteNewFile(const QString &path, const QByteArray &content) {
    // mkpath also succeeds when the folder is already there, so false here means a taken path or a
    // folder that cannot be made.
    if (QFileInfo::exists(path) || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Read by the desktop, so readable by all.
    const AtomicFile::Access access{QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther,
                                    QString()};
    return AtomicFile::Write(path, content, access);
}

// The tool is started detached: registration neither waits for it nor learns how it ended. It is
// given the mime folder, the parent of packages.
void RefreshMimeDatabase() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (!tool.isEmpty())
        QProcess::startDetached(tool, {DataHome() + QStringLiteral("/mime")});
}

} // namespace

QString MimeTypeOf(const ShellFileType &type) {
    return QStringLiteral("application/x-") +
           type.fileTypeId.toLower().replace(QLatin1Char('.'), QLatin1Char('-'));
}

QStringList ShellFileTypePaths(const ShellFileType &type) {
    const QString program = ProgramName(type);
    // RegisterShellFileTypes reads this list by index, so the package must stay first and the
    // desktop entry second.
    return {MimePackagesFolder() + QLatin1Char('/') + program + QStringLiteral(".xml"),
            DataHome() + QStringLiteral("/applications/") + program + QStringLiteral(".desktop")};
}

QStringList RegisterShellFileTypes(const ShellFileType &type) {
    const QStringList paths = ShellFileTypePaths(type);
    QStringList written;
    // The two files are independent: a package that exists or fails does not keep the entry from
    // being written. Only a new package changes the MIME database, so only that triggers the
    // refresh.
    if (WriteNewFile(paths[0], MimePackage(type))) {
        written << paths[0];
        RefreshMimeDatabase();
    }
    if (WriteNewFile(paths[1], DesktopEntry(type)))
        written << paths[1];
    return written;
}
