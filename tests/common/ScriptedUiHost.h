// The UI host every test runs under: boxes and dialogs are answered from a queue, in the order they
// are shown, and recorded. A box or dialog with no answer queued, an answer of the wrong kind, a box
// answered with a button it does not have, a driven dialog left open, answers left unused when the
// test ends, and any box or dialog shown while a database connection holds a write transaction all
// fail the test.
#pragma once

#include "platform/ui/UiHost.h"

#include <QPointer>
#include <deque>
#include <functional>
#include <variant>
#include <vector>

class QAbstractButton;

class ScriptedUiHost : public UiHost {
public:
    struct Box {
        QPointer<QWidget> owner;
        bool hadOwner = false;
        QString caption;
        QString text;
        UINT icon = 0;         // the MB_ICON* part of the type
        UINT buttons = 0;      // the MB_OK… part
        int defaultButton = 0; // 0-based
        int answer = 0;
    };
    using DialogDriver = std::function<void(QDialog &)>;
    using PrinterDriver = std::function<bool(QPrinter &)>;

    // The host the test main installs.
    static ScriptedUiHost &Instance();

    void AnswerBox(int answer);
    // Answers the box once whileShown has run: what another user does while the box waits for the user.
    void AnswerBox(int answer, std::function<void()> whileShown);
    void DriveDialog(DialogDriver driver);
    void AnswerFileDialog(std::optional<QString> path);
    void AnswerFontDialog(std::optional<LOGFONT> font);
    void AnswerColorDialog(std::optional<COLORREF> color);
    // The driver may set the printer up (e.g. to print to a PDF file); its result is OK or Cancel.
    void AnswerPrintDialog(PrinterDriver driver);
    void AnswerPageSetupDialog(PrinterDriver driver);

    const std::vector<Box> &Boxes() const { return m_boxes; }
    const std::vector<FileDialogRequest> &FileDialogs() const { return m_fileDialogs; }
    const std::vector<LOGFONT> &FontDialogs() const { return m_fontDialogs; }
    // Window titles of the dialogs run.
    const std::vector<QString> &Dialogs() const { return m_dialogs; }
    size_t PendingAnswers() const { return m_answers.size(); }
    // Forgets answers and records; the test main does it before each test.
    void Reset();
    // Fails the test when answers are left; the test main does it after each test.
    void CheckAllAnswersUsed();

    // Clicks the dialog's button with that text (mnemonic '&' ignored) or object name.
    static void PressButton(QDialog &dialog, const QString &textOrName);

    int messageBox(const MessageBoxRequest &request) override;
    int runModal(QDialog &dialog) override;
    std::optional<QString> fileDialog(const FileDialogRequest &request) override;
    std::optional<LOGFONT> fontDialog(QWidget *parent, const LOGFONT &initial) override;
    std::optional<COLORREF> colorDialog(QWidget *parent, COLORREF initial) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;
    bool pageSetupDialog(QWidget *parent, QPrinter &printer) override;

private:
    enum class Kind { Box, Dialog, File, Font, Color, Print, PageSetup };
    struct BoxAnswer {
        int answer;
        std::function<void()> whileShown;
    };
    using Payload = std::variant<BoxAnswer, DialogDriver, std::optional<QString>, std::optional<LOGFONT>,
                                 std::optional<COLORREF>, PrinterDriver>;
    struct Answer {
        Kind kind;
        Payload payload;
    };
    // The next answer when it is of that kind; otherwise the test fails with what was shown.
    std::optional<Answer> take(Kind kind, const QString &shown);

    std::deque<Answer> m_answers;
    std::vector<Box> m_boxes;
    std::vector<FileDialogRequest> m_fileDialogs;
    std::vector<LOGFONT> m_fontDialogs;
    std::vector<QString> m_dialogs;
};
