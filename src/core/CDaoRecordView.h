// A form view over one recordset: the base of every table form's view. Its dialog template id names it
// (the view id, which also names the sender on the refresh bus).
#pragma once

#include "core/CView.h"

#include <functional>
#include <map>
#include <utility>

class CDaoRecordset;

class CDaoRecordView : public CView {
public:
    explicit CDaoRecordView(UINT nIDTemplate);

    UINT GetTemplateId() const { return m_nIDTemplate; }
    // The recordset the form shows.
    virtual CDaoRecordset *OnGetRecordset() = 0;
    // A command button of the form sends its id as the message number: the form's command of that id
    // runs; no other message is answered here.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // What the form does before each of its commands runs, and before each command of the main frame
    // (menu, toolbar, accelerator) while the form is the active one.
    virtual void BeforeCommand(UINT commandId) { (void)commandId; }
    // Whether the form is in an edit that its window's close would save.
    virtual bool HasPendingEdits() const { return false; }
    // Saves what the form has pending before its window closes; false when an edit stays pending (its
    // save failed and the form said why): the window then stays open on it.
    virtual bool SavePendingEdits() { return true; }

protected:
    // The child frame asks its view first whether it may close (the close box, Ctrl+F4, the window
    // menu's Close, Exit).
    void closeEvent(QCloseEvent *event) override;

    // Whether a command arms the resize note before it runs.
    enum class ResizeNote { Arm, Keep };

    // Makes run the form's command of that id; a later command of the same id takes its place.
    void AddCommand(UINT commandId, std::function<void()> run) {
        AddCommand(commandId, ResizeNote::Arm, std::move(run));
    }
    void AddCommand(UINT commandId, ResizeNote note, std::function<void()> run);
    // Runs the form's command of that id as its button does; false when the form has none.
    bool RunCommand(UINT commandId);

    // The note that a resized form lays its controls out anew only when opened again. It comes once the
    // resize is over: a box opened inside the resize, or while a button still drags the frame's edge,
    // left the frame and the windows it uncovered unpainted until the form was minimized and restored.
    void ShowResizeNoteAfterResize();

    // Armed, the next resize of the form shows the note; the commands and the grid's notices arm it.
    bool m_bResizeNoteArmed = true;

private:
    struct Command {
        std::function<void()> run;
        ResizeNote note = ResizeNote::Arm;
    };

    void ShowResizeNoteOnceReleased();

    UINT m_nIDTemplate;
    bool m_bResizeNotePending = false;
    std::map<UINT, Command> m_commands;
};
