/*
 * Holds the one set of hooks through which other subsystems plug into the core, and tells which of
 * them are still empty. Missing() gathers names from the hook members and from RequiredCommands(),
 * and the report functions turn such names into a log line and a message box. Registration has to
 * come before Missing() is asked, as it looks only at the present state.
 */
#include "core/CoreHooks.h"

#include "core/CommandIds.h"
#include "platform/ui/MessageBox.h"

#include <QtGlobal>

CoreHooks &GetCoreHooks() {
    // Built on the first call, so registration code may run before main() in whatever order the
    // files are initialised.
    static CoreHooks hooks;
    return hooks;
}

QStringList CoreHooks::Missing() const {
    QStringList missing;
    // Takes the state as a bool because the hooks have different function types and share only the
    // test for being filled.
    const auto need = [&missing](bool filled, const char *name) {
        if (!filled)
            missing << QString::fromLatin1(name);
    };
    need(bool(loadPageSetup), "loadPageSetup");
    need(bool(savePageSetup), "savePageSetup");
    need(bool(loadReportFontSettings), "loadReportFontSettings");
    need(bool(saveReportShowCmd), "saveReportShowCmd");
    need(bool(runPageSetup), "runPageSetup");
    need(bool(childMenu), "childMenu");
    need(bool(reconfigureTable), "reconfigureTable");
    need(bool(getReportDocument), "getReportDocument");
    need(bool(printList), "printList");
    need(bool(pasteIntoReport), "pasteIntoReport");
    need(bool(printInvoice), "printInvoice");
    need(bool(choosePrintOrder), "choosePrintOrder");
    need(bool(selectDependencyTable), "selectDependencyTable");
    // Commands are found by id in the map; commandUpdates is not checked, as its entries are
    // optional.
    for (const RequiredCommand &command : RequiredCommands())
        need(commands.count(command.id) > 0, command.name);
    return missing;
}

const std::vector<RequiredCommand> &RequiredCommands() {
    // An entry added here is at once demanded by Missing() and named by CommandHookName().
    static const std::vector<RequiredCommand> required = {
        {ID_FILE_SAVE, "command Save"},
        {ID_FILE_PRINT, "command Print"},
        {ID_SELECT_TEXT_FONT, "command Select Text Font"},
        {ID_FILE_SEND_MAIL, "command Send Mail"},
        {ID_SETUP_FORM_SIZES, "command Setup Form Sizes"},
        {ID_SETUP_DEPENDENCY_DISPLAYS, "command Setup Dependency Displays"},
        {ID_SETUP_PRINT_COL_WIDTHS, "command Setup Print Column Widths"},
        {ID_CONFIG_DATABASE, "command Config Database"},
    };
    return required;
}

QString CommandHookName(UINT id) {
    for (const RequiredCommand &command : RequiredCommands())
        if (command.id == id)
            return QString::fromLatin1(command.name);
    // For example, 57603 gives "command Save", while 57601, which is not in the list, gives
    // "command 57601".
    return QStringLiteral("command %1").arg(id);
}

void ReportMissingHook(const QString &name) {
    ReportMissingHooks({name});
}

void ReportMissingHooks(const QStringList &names) {
    if (names.isEmpty())
        return;
    const QString list = names.join(QStringLiteral(", "));
    qCritical("Internal error: parts of the program were not registered: %s", qUtf8Printable(list));
    AfxMessageBox(QStringLiteral("Internal error: this copy of the program was built without some of its "
                                 "parts (%1).\nThat work cannot be done. Please report this to the "
                                 "supplier of the program.")
                      .arg(list),
                  MB_OK | MB_ICONSTOP);
}
