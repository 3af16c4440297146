/*
 * Plays the user's part for the program's boxes and dialogs, so that tests run with nobody at the
 * screen. A test first queues answers through the Answer and Drive methods; when the program then
 * asks for a box or dialog, the matching override goes through take(), which pops the front answer
 * only if its kind fits. Without a fitting answer the override reports a failure and still returns
 * something harmless, so the program under test runs on. Queue and records live in one shared
 * instance, so a test inherits what the last one left unless Reset() runs between them.
 */
#include "ScriptedUiHost.h"

#include "platform/dao/WriteLockWatch.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>

namespace {
// Indexed by the enum Kind's numeric value with no range check, so the names must stay in the
// enum's order and a new Kind needs its name at the same position.
const char *kindName(int kind) {
    static const char *const names[] = {"message box",   "dialog",       "file dialog",      "font dialog",
                                        "colour dialog", "print dialog", "page setup dialog"};
    return names[kind];
}

// A type not listed here counts as having OK alone, and messageBox() then refuses any other answer
// to it.
QList<int> buttonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    default:
        return {IDOK};
    }
}

// What an unexpected box is answered with: the answer that changes least.
int safestButton(UINT type) {
    const QList<int> buttons = buttonsOf(type);
    // The order decides: a Yes/No/Cancel box gets Cancel, a Yes/No box gets No, and a box with
    // neither falls through to OK.
    for (int preferred : {IDCANCEL, IDNO})
        if (buttons.contains(preferred))
            return preferred;
    return IDOK;
}

// An empty driver counts as Cancel; it is tested first because calling an empty std::function
// throws.
bool runPrinterDriver(const ScriptedUiHost::PrinterDriver &driver, QPrinter &printer) {
    return driver && driver(printer);
}

QString withoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}
} // namespace

ScriptedUiHost &ScriptedUiHost::Instance() {
    static ScriptedUiHost host;
    return host;
}

void ScriptedUiHost::AnswerBox(int answer) {
    // The payload's type must be the one the override for this Kind reads with std::get, which
    // throws on any other alternative.
    m_answers.push_back({Kind::Box, BoxAnswer{answer, {}}});
}

void ScriptedUiHost::AnswerBox(int answer, std::function<void()> whileShown) {
    m_answers.push_back({Kind::Box, BoxAnswer{answer, std::move(whileShown)}});
}

void ScriptedUiHost::DriveDialog(DialogDriver driver) {
    m_answers.push_back({Kind::Dialog, std::move(driver)});
}

// An empty path is a queued Cancel, which is not the same as queueing nothing: that fails the
// test.
void ScriptedUiHost::AnswerFileDialog(std::optional<QString> path) {
    m_answers.push_back({Kind::File, std::move(path)});
}

void ScriptedUiHost::AnswerFontDialog(std::optional<LOGFONT> font) {
    m_answers.push_back({Kind::Font, std::move(font)});
}

void ScriptedUiHost::AnswerColorDialog(std::optional<COLORREF> color) {
    m_answers.push_back({Kind::Color, color});
}

void ScriptedUiHost::AnswerPrintDialog(PrinterDriver driver) {
    // Shares its payload type with the page setup answer, so only the Kind tells the two apart in
    // the queue.
    m_answers.push_back({Kind::Print, std::move(driver)});
}

void ScriptedUiHost::AnswerPageSetupDialog(PrinterDriver driver) {
    m_answers.push_back({Kind::PageSetup, std::move(driver)});
}

void ScriptedUiHost::Reset() {
    m_answers.clear();
    m_boxes.clear();
    m_fileDialogs.clear();
    m_fontDialogs.clear();
    m_dialogs.clear();
}

void ScriptedUiHost::CheckAllAnswersUsed() {
    for (const Answer &answer : m_answers)
        ADD_FAILURE() << "A " << kindName(int(answer.kind)) << " was expected but never shown.";
    // Emptied so that the same leftovers are not reported again; the records of what was shown
    // stay.
    m_answers.clear();
}

void ScriptedUiHost::PressButton(QDialog &dialog, const QString &textOrName) {
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        // The first match in findChildren's order is clicked and the search ends there. A disabled
        // button still counts as found, though Qt's click() does nothing on it.
        if (button->objectName() == textOrName || withoutMnemonic(button->text()) == textOrName) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "The dialog \"" << dialog.windowTitle().toStdString() << "\" has no button \""
                  << textOrName.toStdString() << "\".";
}

std::optional<ScriptedUiHost::Answer> ScriptedUiHost::take(Kind kind, const QString &shown) {
    // Every other user's write waits on the lock, and fails after the busy timeout, while the user reads.
    if (WriteLockWatch::HeldOnThisThread())
        ADD_FAILURE() << "A " << kindName(int(kind)) << " was shown while the database held a write "
                      << "transaction: " << shown.toStdString();
    // On a wrong kind the front answer stays queued, so the dialog it was meant for can still take
    // it later.
    if (m_answers.empty() || m_answers.front().kind != kind) {
        ADD_FAILURE() << "Unexpected " << kindName(int(kind)) << ": " << shown.toStdString()
                      << (m_answers.empty() ? std::string(" (no answer queued)")
                                            : std::string(" (the next answer is for a ") +
                                                  kindName(int(m_answers.front().kind)) + ")");
        return std::nullopt;
    }
    Answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

int ScriptedUiHost::messageBox(const MessageBoxRequest &request) {
    // Filled before whileShown runs, since that may destroy the owner: the QPointer would then
    // read null, while hadOwner still tells that there was one. The default button is shifted down
    // to a 0-based number, so MB_DEFBUTTON2 (0x100) gives 1.
    Box box{request.owner,
            request.owner != nullptr,
            request.caption,
            request.text,
            request.type & MB_ICONMASK,
            request.type & MB_TYPEMASK,
            int((request.type & MB_DEFMASK) >> 8),
            0};
    const std::optional<Answer> answer =
        take(Kind::Box, QStringLiteral("[%1] %2").arg(request.caption, request.text));
    // The answer has already left the queue, so whileShown may queue or use up others. This box
    // joins m_boxes only afterwards, behind any box shown meanwhile.
    if (answer && std::get<BoxAnswer>(answer->payload).whileShown)
        std::get<BoxAnswer>(answer->payload).whileShown();
    box.answer = answer ? std::get<BoxAnswer>(answer->payload).answer : safestButton(request.type);
    if (answer && !buttonsOf(request.type).contains(box.answer)) {
        ADD_FAILURE() << "The box \"" << request.text.toStdString() << "\" has no button for answer "
                      << box.answer << ".";
        box.answer = safestButton(request.type);
    }
    m_boxes.push_back(box);
    return box.answer;
}

int ScriptedUiHost::runModal(QDialog &dialog) {
    m_dialogs.push_back(dialog.windowTitle());
    const std::optional<Answer> answer = take(Kind::Dialog, dialog.windowTitle());
    if (!answer)
        return IDCANCEL;
    // Shown without exec(), so no modal event loop runs: the driver is called directly and must
    // have closed the dialog by the time it returns.
    dialog.show();
    std::get<DialogDriver>(answer->payload)(dialog);
    if (dialog.isVisible()) {
        ADD_FAILURE() << "The dialog \"" << dialog.windowTitle().toStdString()
                      << "\" was left open by its driver.";
        dialog.hide();
        return IDCANCEL;
    }
    // QDialog::Rejected is 0 and has to be turned into IDCANCEL; accept() gives 1, which already
    // equals IDOK, and other codes pass unchanged.
    return dialog.result() == QDialog::Rejected ? IDCANCEL : dialog.result();
}

std::optional<QString> ScriptedUiHost::fileDialog(const FileDialogRequest &request) {
    m_fileDialogs.push_back(request);
    const std::optional<Answer> answer = take(Kind::File, request.filter);
    // The caller sees the same empty result for a queued Cancel and for a missing answer; only the
    // latter fails the test.
    return answer ? std::get<std::optional<QString>>(answer->payload) : std::nullopt;
}

std::optional<LOGFONT> ScriptedUiHost::fontDialog(QWidget *, const LOGFONT &initial) {
    m_fontDialogs.push_back(initial);
    const std::optional<Answer> answer = take(Kind::Font, initial.lfFaceName);
    return answer ? std::get<std::optional<LOGFONT>>(answer->payload) : std::nullopt;
}

std::optional<COLORREF> ScriptedUiHost::colorDialog(QWidget *, COLORREF initial) {
    // The colour is reported in hex as COLORREF stores it, with red in the lowest byte: pure red
    // reads ff, pure blue ff0000.
    const std::optional<Answer> answer = take(Kind::Color, QString::number(initial, 16));
    return answer ? std::get<std::optional<COLORREF>>(answer->payload) : std::nullopt;
}

bool ScriptedUiHost::printDialog(QWidget *, QPrinter &printer) {
    const std::optional<Answer> answer = take(Kind::Print, QString());
    return answer && runPrinterDriver(std::get<PrinterDriver>(answer->payload), printer);
}

bool ScriptedUiHost::pageSetupDialog(QWidget *, QPrinter &printer) {
    const std::optional<Answer> answer = take(Kind::PageSetup, QString());
    return answer && runPrinterDriver(std::get<PrinterDriver>(answer->payload), printer);
}
