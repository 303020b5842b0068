// What the calculator needs of the window, as small interfaces of its own.
//
// The window implements each with a real control; the tests implement them
// with plain in-memory fakes. Texts are 8-bit strings. Nothing here raises
// unless a member says so.
#pragma once

#include "matrix/Stop.h"

#include <functional>
#include <string>

namespace tessarin {

// The editable grid of cells. It always has at least one column and one row.
class IGrid {
public:
    virtual ~IGrid() = default;
    [[nodiscard]] virtual int ColCount() const = 0;
    [[nodiscard]] virtual int RowCount() const = 0;
    // Writing a count below 1 gives 1.
    virtual void SetColCount(int ACount) = 0;
    virtual void SetRowCount(int ACount) = 0;
    // The text of cell (ACol, ARow); where the user's cell editor is open on
    // that cell, the editor's present text.
    [[nodiscard]] virtual std::string Cell(int ACol, int ARow) const = 0;
    // Writing the cell whose editor is open also replaces the editor's text.
    // Writing a cell takes its mark away (MarkNotNumber).
    virtual void SetCell(int ACol, int ARow, const std::string& Text) = 0;
    // Marks a cell whose text is not a number and was read as 0: the window
    // shows it in an error colour with the tooltip "Not a number: read as 0",
    // and screen readers hear the same. A grid without marks ignores it.
    virtual void MarkNotNumber(int ACol, int ARow) {
        (void)ACol;
        (void)ARow;
    }
    // Whether the user has typed into the cell since SetCell last wrote it,
    // even the very text it showed (an open editor counts once typed in).
    // A grid that cannot tell says false: its cells are told apart by their
    // texts alone.
    [[nodiscard]] virtual bool Edited(int ACol, int ARow) const {
        (void)ACol;
        (void)ARow;
        return false;
    }
};

// An integer spin edit with lower limit 1.
class ISpinEdit {
public:
    virtual ~ISpinEdit() = default;
    // The text as an integer, not clamped: "25" -> 25, "0" -> 0, "-3" -> -3;
    // text that is no integer ("", "-", "x") -> 1.
    [[nodiscard]] virtual int Value() const = 0;
    // Clamps to 1..MaxValue and shows the clamped value as decimal text.
    virtual void SetValue(int AValue) = 0;
    // Sets the upper limit only; the present text is not clamped again.
    virtual void SetMaxValue(int AValue) = 0;
};

// The status panel below the buttons.
class IStatusPanel {
public:
    virtual ~IStatusPanel() = default;
    [[nodiscard]] virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& Text) = 0;
};

class ICheckBox {
public:
    virtual ~ICheckBox() = default;
    [[nodiscard]] virtual bool Checked() const = 0;
};

// The control that issued a binary command; its hint becomes the status text.
class ISender {
public:
    virtual ~ISender() = default;
    [[nodiscard]] virtual std::string Hint() const = 0;
};

// The ways a message reaches the user. The first three are modal: they
// return when the user has closed it.
class IMessageForms {
public:
    virtual ~IMessageForms() = default;
    // The default error report: caption "Tessarin", stop icon, one OK. Text
    // is shown as given (the full-stop rule is applied before this call).
    virtual void ShowErrorReport(const std::string& Text) = 0;
    // The plain message box: caption "Tessarin", no icon, one OK.
    virtual void ShowMessage(const std::string& Message) = 0;
    // The warning box: caption "Warning", exclamation icon, one OK.
    virtual void ShowWarning(const std::string& Message) = 0;
    // A note that asks for nothing, about what a command just did (a table's
    // header row skipped, cells read as 0): shown without stopping the user,
    // in the status line or a note that goes by itself, never a modal box.
    // Returns at once.
    virtual void ShowNote(const std::string& Note) = 0;
};

// The system clipboard's plain text.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    // True when the clipboard offers plain text.
    [[nodiscard]] virtual bool HasText() const = 0;
    // At most MaxChars characters of the plain text, ending early at a NUL.
    // Raises EError("Cannot open clipboard") when it cannot be read.
    [[nodiscard]] virtual std::string GetText(std::size_t MaxChars) = 0;
    // Replaces everything the clipboard held. Raises EError("Cannot open
    // clipboard") when it cannot be written; the clipboard is then unchanged.
    virtual void SetText(const std::string& Text) = 0;
};

// A modal file dialog. FileName is a full path.
class IFileDialog {
public:
    virtual ~IFileDialog() = default;
    // True when the user chose a file with OK, false on Cancel.
    [[nodiscard]] virtual bool Execute() = 0;
    [[nodiscard]] virtual std::string FileName() const = 0;
};

// Runs the engine's part of a command that can take long: Det, Adj and Inv
// of a large matrix (order 20 of numbers near 1E-300: some 20 seconds).
// Run calls Work once and returns when it has ended, passing on what it
// raised. Work touches nothing but what it was given, so it may run on any
// thread; Caption names it for the user ("Calculating the inverse").
// The window runs it on another thread and, when it takes long, lets the
// user cancel it: Work is stopped through its TStop, and Run raises
// ECancelled once Work has ended.
class ILongWork {
public:
    using TWork = std::function<void(const TStop& Stop)>;
    virtual ~ILongWork() = default;
    virtual void Run(const std::string& Caption, const TWork& Work) = 0;
};

// Runs the work on the calling thread and never stops it: the calculator's
// own default, for the tests and the command line.
class TSynchronousWork : public ILongWork {
public:
    void Run(const std::string&, const TWork& Work) override { Work(TStop()); }
};

} // namespace tessarin
