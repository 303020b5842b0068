// In-memory stand-ins for the window's parts, and a session that wires them
// to a calculator the way the window does.
#pragma once

#include "base/Errors.h"
#include "calculator/Calculator.h"
#include "calculator/ErrorReport.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace tessarin::test {

using TCells = std::vector<std::vector<std::string>>; // rows of cell texts

class TFakeGrid : public IGrid {
public:
    int ColCount() const override { return FCols; }
    int RowCount() const override { return FRows; }
    void SetColCount(int ACount) override { FCols = std::max(ACount, 1); }
    void SetRowCount(int ACount) override { FRows = std::max(ACount, 1); }
    std::string Cell(int ACol, int ARow) const override {
        auto It = std::find_if(FText.begin(), FText.end(),
                               [&](const TEntry& E) { return E.Col == ACol && E.Row == ARow; });
        return It == FText.end() ? "" : It->Text;
    }
    void SetCell(int ACol, int ARow, const std::string& Text) override {
        std::erase(Marked, std::pair(ACol, ARow));
        std::erase(FEdited, std::pair(ACol, ARow));
        for (TEntry& E : FText)
            if (E.Col == ACol && E.Row == ARow) {
                E.Text = Text;
                return;
            }
        FText.push_back({ACol, ARow, Text});
    }
    bool Edited(int ACol, int ARow) const override {
        return std::find(FEdited.begin(), FEdited.end(), std::pair(ACol, ARow)) != FEdited.end();
    }
    void MarkNotNumber(int ACol, int ARow) override { Marked.emplace_back(ACol, ARow); }
    // The cells marked as not numbers, (column, row), in the order marked.
    std::vector<std::pair<int, int>> Marked;

    // The user types a whole matrix: the grid takes its size and texts.
    void Type(const TCells& Rows) {
        FRows = static_cast<int>(Rows.size());
        FCols = static_cast<int>(Rows.at(0).size());
        for (int r = 0; r < FRows; ++r)
            for (int c = 0; c < FCols; ++c)
                TypeCell(c, r, Rows[r][c]);
    }
    // The user types Text into one cell (the same text it shows, maybe).
    void TypeCell(int ACol, int ARow, const std::string& Text) {
        SetCell(ACol, ARow, Text);
        FEdited.emplace_back(ACol, ARow);
    }
    // What the grid shows, row by row.
    TCells Shows() const {
        TCells Rows(FRows, std::vector<std::string>(FCols));
        for (int r = 0; r < FRows; ++r)
            for (int c = 0; c < FCols; ++c)
                Rows[r][c] = Cell(c, r);
        return Rows;
    }

private:
    struct TEntry {
        int Col, Row;
        std::string Text;
    };
    int FCols = 1, FRows = 1;
    std::vector<TEntry> FText; // a cell keeps its text while out of view, like a string grid
    std::vector<std::pair<int, int>> FEdited; // typed since the calculator last wrote them
};

class TFakeSpinEdit : public ISpinEdit {
public:
    std::string Text = "1";
    int MaxValue = 100;

    // Reads as the window's spin edit does: an integer between optional
    // blanks ("12", " 3 ", "-3", "+4"), anything else 1.
    int Value() const override {
        const auto Blank = [](char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; };
        const char* Begin = Text.data();
        const char* End = Text.data() + Text.size();
        while (Begin < End && Blank(*Begin))
            ++Begin;
        while (End > Begin && Blank(End[-1]))
            --End;
        if (End - Begin >= 2 && *Begin == '+' && Begin[1] >= '0' && Begin[1] <= '9') ++Begin;
        int V = 0;
        auto [Ptr, Ec] = std::from_chars(Begin, End, V);
        return Ec == std::errc() && Ptr == End && Begin < End ? V : 1;
    }
    void SetValue(int AValue) override { Text = std::to_string(std::clamp(AValue, 1, MaxValue)); }
    void SetMaxValue(int AValue) override { MaxValue = AValue; }
};

class TFakeStatusPanel : public IStatusPanel {
public:
    std::string Text = "(not set)";
    std::string Caption() const override { return Text; }
    void SetCaption(const std::string& T) override { Text = T; }
};

class TFakeCheckBox : public ICheckBox {
public:
    bool Ticked = false;
    bool Checked() const override { return Ticked; }
};

class TFakeSender : public ISender {
public:
    explicit TFakeSender(std::string AHint) : FHint(std::move(AHint)) {}
    std::string Hint() const override { return FHint; }

private:
    std::string FHint;
};

// Every message shown, in order, tagged with its form.
struct TShown {
    enum TForm { ErrorReport, Message, Warning, Note } Form;
    std::string Text;
    bool operator==(const TShown&) const = default;
};

class TFakeForms : public IMessageForms {
public:
    std::vector<TShown> Shown;
    void ShowErrorReport(const std::string& Text) override {
        Shown.push_back({TShown::ErrorReport, Text});
    }
    void ShowMessage(const std::string& M) override { Shown.push_back({TShown::Message, M}); }
    void ShowWarning(const std::string& M) override { Shown.push_back({TShown::Warning, M}); }
    void ShowNote(const std::string& N) override { Shown.push_back({TShown::Note, N}); }
};

class TFakeClipboard : public IClipboard {
public:
    std::optional<std::string> Text; // nothing: no plain text (a picture, or empty)
    bool HeldByOther = false;
    std::size_t LastMaxChars = 0;

    bool HasText() const override { return Text.has_value(); }
    std::string GetText(std::size_t MaxChars) override {
        LastMaxChars = MaxChars;
        if (HeldByOther) throw EError("Cannot open clipboard");
        const std::string& T = Text.value();
        return T.substr(0, std::min(T.find('\0'), MaxChars));
    }
    void SetText(const std::string& T) override {
        if (HeldByOther) throw EError("Cannot open clipboard");
        Text = T;
    }
};

class TFakeFileDialog : public IFileDialog {
public:
    bool Ok = true;
    std::string Name;
    bool Execute() override { return Ok; }
    std::string FileName() const override { return Name; }
};

// One window's worth of fakes around a calculator that has been created.
struct TSession {
    TFakeGrid Grid;
    TFakeSpinEdit ColsEdit, RowsEdit;
    TFakeStatusPanel Status;
    TFakeCheckBox AutoSize;
    TFakeForms Forms;
    TFakeClipboard Clipboard;
    TFakeFileDialog OpenDialog, SaveDialog;
    TCalculator Calc{TCalculatorView{Grid, ColsEdit, RowsEdit, Status, AutoSize, Forms, Clipboard,
                                     OpenDialog, SaveDialog}};

    TFakeSender AddBtn{"Matrix add"}, SubBtn{"Matrix subtract"}, MultBtn{"Matrix multiply"},
        SMultBtn{"Scalar multiply"}, SDivBtn{"Scalar divide"};

    TSession() { Calc.FormCreate(); }

    // A command as the window runs it: an error that leaves it reaches the
    // default error report.
    template <typename Command> void Run(Command&& C) { GuardCommand(Forms, C); }

    // The user types a matrix into the grid and leaves it.
    void Enter(const TCells& Rows) {
        Grid.Type(Rows);
        Calc.MatrixGridExit();
    }
    // The user types into a spin edit and leaves it.
    void SetCols(const std::string& Text) {
        ColsEdit.Text = Text;
        Calc.ColsEditExit();
    }
    void SetRows(const std::string& Text) {
        RowsEdit.Text = Text;
        Calc.RowsEditExit();
    }
};

} // namespace tessarin::test
