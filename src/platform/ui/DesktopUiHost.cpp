#include "platform/ui/DesktopUiHost.h"

#include "platform/ui/DialogPlacement.h"
#include "platform/ui/FileFilter.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace {
struct ButtonSpec {
    QMessageBox::StandardButton button;
    int result;
};

QList<ButtonSpec> buttonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon iconFor(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int defaultButtonIndex(UINT type) {
    return int((type & MB_DEFMASK) >> 8);
}

// A box or dialog shown under a wait cursor takes input, so it gets the normal cursor meanwhile.
class NormalCursor {
public:
    NormalCursor() : m_active(QApplication::overrideCursor() != nullptr) {
        if (m_active)
            QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~NormalCursor() {
        if (m_active)
            QApplication::restoreOverrideCursor();
    }
    NormalCursor(const NormalCursor &) = delete;
    NormalCursor &operator=(const NormalCursor &) = delete;

private:
    bool m_active;
};

// The window and the widget that had the keys before a box or dialog get them back once it is gone. A
// window manager hands the activation on as it likes when a window closes: openbox now and then kept
// it itself, and the keys went nowhere until a click.
class FocusReturn {
public:
    explicit FocusReturn(QWidget *owner)
        : m_window(QApplication::activeWindow() ? QApplication::activeWindow() : owner),
          m_focus(QApplication::focusWidget()) {}
    ~FocusReturn() {
        if (!m_window || !m_window->isVisible())
            return;
        m_window->activateWindow();
        if (m_focus && m_focus->isVisible() && m_focus->window() == m_window)
            m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusReturn(const FocusReturn &) = delete;
    FocusReturn &operator=(const FocusReturn &) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

// The font dialog lists installed faces only: a stored face such as "Lucida Console" opens on the face
// it is drawn in, not on the dialog's fallback.
QFont DrawnFont(const QFont &font) {
    const QFontInfo drawn(font);
    QFont shown(font);
    shown.setFamily(drawn.family());
    shown.setStyleName(drawn.styleName());
    shown.setPointSizeF(drawn.pointSizeF());
    return shown;
}

} // namespace

int DesktopUiHost::messageBox(const MessageBoxRequest &request) {
    QWidget *owner = DialogPlacement::OwnerWindow(request.owner);
    const FocusReturn focus(owner);
    const NormalCursor cursor;
    DialogPlacement::PlacedMessageBox box(iconFor(request.type), request.caption, request.text, owner);
    const QList<ButtonSpec> buttons = buttonsFor(request.type);
    for (const ButtonSpec &spec : buttons)
        box.addButton(spec.button);
    const int defaultIndex = qMin(defaultButtonIndex(request.type), int(buttons.size()) - 1);
    box.setDefaultButton(buttons[defaultIndex].button);
    // Closing the box answers with its Cancel button, or with its only button.
    if (buttons.size() == 1)
        box.setEscapeButton(buttons.front().button);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const ButtonSpec &spec : buttons)
        if (spec.button == pressed)
            return spec.result;
    return buttons.size() == 1 ? buttons.front().result : IDCANCEL;
}

int DesktopUiHost::runModal(QDialog &dialog) {
    QWidget *owner = DialogPlacement::OwnerWindow(dialog.parentWidget(), &dialog);
    const FocusReturn focus(owner);
    const NormalCursor cursor;
    const DialogPlacement::CentredWhenShown placement(dialog, owner);
    const int result = dialog.exec();
    return result == QDialog::Rejected ? IDCANCEL : result;
}

std::optional<QString> DesktopUiHost::fileDialog(const FileDialogRequest &request) {
    QWidget *owner = DialogPlacement::OwnerWindow(request.parent);
    const FocusReturn focus(owner);
    const NormalCursor cursor;
    QFileDialog dialog(owner, request.title);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                           : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & OFN_OVERWRITEPROMPT));
    QString suffix = request.defaultExt;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    const QStringList nameFilters = QtNameFilters(request.filter);
    if (!nameFilters.isEmpty())
        dialog.setNameFilters(nameFilters);
    // An initial name that is a pattern picks the filter that lists it rather than naming a file.
    const bool namesPattern =
        request.fileName.contains(QLatin1Char('*')) || request.fileName.contains(QLatin1Char('?'));
    const int patternFilter = namesPattern ? FilterIndexForPattern(request.filter, request.fileName) : -1;
    if (patternFilter >= 0)
        dialog.selectNameFilter(nameFilters[patternFilter]);
    else if (!request.fileName.isEmpty() && !namesPattern)
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<LOGFONT> DesktopUiHost::fontDialog(QWidget *parent, const LOGFONT &initial) {
    QWidget *owner = DialogPlacement::OwnerWindow(parent);
    const FocusReturn focus(owner);
    const NormalCursor cursor;
    const QFont shown = DrawnFont(FontFromLogfont(initial));
    QFontDialog dialog(shown, owner);
    // What OK gives back when nothing was touched, as the dialog rounds it.
    const QFont untouched = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    if (chosen == untouched)
        return initial;
    LOGFONT lf = LogfontFromFont(chosen, initial);
    // The stored face is kept while the user stays on the face it is drawn in.
    if (chosen.family() == shown.family())
        lf.lfFaceName = initial.lfFaceName;
    return lf;
}

std::optional<COLORREF> DesktopUiHost::colorDialog(QWidget *parent, COLORREF initial) {
    QWidget *owner = DialogPlacement::OwnerWindow(parent);
    const FocusReturn focus(owner);
    const NormalCursor cursor;
    const QColor chosen = QColorDialog::getColor(ToQColor(initial), owner);
    if (!chosen.isValid())
        return std::nullopt;
    return ToColorref(chosen);
}

bool DesktopUiHost::printDialog(QWidget *parent, QPrinter &printer) {
    QWidget *owner = DialogPlacement::OwnerWindow(parent);
    const FocusReturn focus(owner);
    const NormalCursor cursor;
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

bool DesktopUiHost::pageSetupDialog(QWidget *parent, QPrinter &printer) {
    QWidget *owner = DialogPlacement::OwnerWindow(parent);
    const FocusReturn focus(owner);
    const NormalCursor cursor;
    QPageSetupDialog dialog(&printer, owner);
    // The printer's own setup, told apart from the application's Page Setup of headers and footers.
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    return dialog.exec() == QDialog::Accepted;
}
