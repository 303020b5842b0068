// The table commands of the Edit menu and opening a file named at start.
#include "calculator/Calculator.h"
#include "calculator/ExactReading.h"
#include "calculator/TableFiles.h"
#include "calculator/TextFile.h"
#include "text/FeedReader.h"
#include "text/MatrixTextReader.h"
#include "text/NumberText.h"
#include "text/TableReader.h"
#include "text/TableText.h"

#include <optional>
#include <string_view>

namespace tessarin {

namespace {

// Lines on the clipboard end as the platform's programs expect them.
#ifdef _WIN32
constexpr std::string_view ClipboardLineEnd = "\r\n";
#else
constexpr std::string_view ClipboardLineEnd = "\n";
#endif

// A table on the clipboard may be larger than the matrix text Paste takes:
// only its first 20 rows and columns are kept, but all of it counts for the
// size warnings. The reader streams, so this bounds only the clipboard copy.
constexpr std::size_t TablePasteLimit = std::size_t(1) << 20;

std::string TableText(const TMatrix& M, TTableKind Kind) {
    switch (Kind) {
    case TTableKind::Csv:
        return SeparatedTable(M, ',', '.', "\r\n");
    case TTableKind::Tsv:
        return SeparatedTable(M, '\t', '.', "\r\n");
    case TTableKind::Latex:
        return LatexTable(M, DecimalSeparator(), "\n");
    case TTableKind::Markdown:
        return MarkdownTable(M, DecimalSeparator(), "\n");
    case TTableKind::Text:
        return MatrixText(M);
    }
    return {};
}

// The table's numbers written as expressions, settled (SettleExpressions),
// and the report that counts those that read as 0.
TTableReport SettledTable(TMatrix& M, const TTableReader& Reader) {
    TTableReport Report = Reader.Report();
    Report.NotNumbers +=
        uint64_t(SettleExpressions(
                     M, [&](int ACol, int ARow) { return Reader.IsExpression(ACol, ARow); },
                     [&](int ACol, int ARow) { return Reader.CellText(ACol, ARow); })
                     .Count());
    return Report;
}

} // namespace

TTableKind TableKindOf(const std::string& FileName, TTableKind Otherwise) {
    return TableKindByName(FileName).value_or(Otherwise);
}

void TCalculator::CopyAsTableClick() {
    ReadGrid();
    FView.Clipboard.SetText(SeparatedTable(FCurrent, '\t', DecimalSeparator(), ClipboardLineEnd));
}

void TCalculator::PasteTableClick() {
    ReadGrid();
    if (!FView.Clipboard.HasText()) return;
    const std::string Text = FView.Clipboard.GetText(TablePasteLimit);
    TTableReader Reader(FCurrent, FView.AutoSizeCB.Checked(),
                        TTableFormat::ForSeparator(DecimalSeparator()),
                        [this](const std::string& Message) { FView.Forms.ShowWarning(Message); });
    Reader.FeedText(Text);
    FCurrentExact.reset(); // a failing fill leaves FCurrent part filled
    Reader.Finish();
    const TTableReport Report = SettledTable(FCurrent, Reader);
    FCurrentExact =
        ExactOfRead(FCurrent, [&](int ACol, int ARow) { return Reader.CellText(ACol, ARow); });
    ShowMatrix();
    if (const std::string Note = TableNote(Report); !Note.empty()) FView.Forms.ShowNote(Note);
}

void TCalculator::CopyAsLatexClick() {
    ReadGrid();
    FView.Clipboard.SetText(LatexTable(FCurrent, DecimalSeparator(), ClipboardLineEnd));
}

void TCalculator::CopyAsMarkdownClick() {
    ReadGrid();
    FView.Clipboard.SetText(MarkdownTable(FCurrent, DecimalSeparator(), ClipboardLineEnd));
}

void TCalculator::ExportTableClick(ITableSaveDialog& Dialog) {
    ReadGrid();
    if (!Dialog.Execute()) return;
    const std::string FileName = Dialog.FileName();
    // Unlike Export Text's "Stream write error", Save As says why.
    SaveTextFile(FileName, TableText(FCurrent, TableKindOf(FileName, Dialog.Kind())),
                 TWriteFailure::WithReason);
}

void TCalculator::OpenFile(const std::string& FileName) {
    ReadGrid();
    const auto Warn = [this](const std::string& Message) { FView.Forms.ShowWarning(Message); };
    // The file's bytes become text on the way (UTF-16 and UTF-32 included).
    // Both readers stop at the text's first NUL and know when nothing later
    // can change the result, as Import uses: the file is not read past that.
    // A number that can only overflow ends the reading too, before the
    // matrix changes.
    const auto Read = [&](auto& Reader) {
        TFeedOptions Options;
        Options.NotText = [&] {
            throw EFOpenError("Cannot open file \"" + FileName + "\". " + NotTextReason);
        };
        if constexpr (requires { Reader.OverflowCertain(); })
            Options.StopWhen = [&] { return Reader.OverflowCertain(); };
        FeedReader(Reader, TextFileBytes(FileName), Options);
        if constexpr (requires { Reader.OverflowCertain(); })
            if (Reader.OverflowCertain()) RaiseOverflow();
        FCurrentExact.reset(); // a failing fill leaves FCurrent part filled
        Reader.Finish();
        const auto TextOf = [&](int ACol, int ARow) {
            if constexpr (requires { Reader.CellText(ACol, ARow); })
                return Reader.CellText(ACol, ARow);
            else
                return Reader.TokenText(ACol, ARow);
        };
        TNotNumbers NotNumbers = SettleExpressions(
            FCurrent, [&](int ACol, int ARow) { return Reader.IsExpression(ACol, ARow); }, TextOf);
        FCurrentExact = ExactOfRead(FCurrent, TextOf);
        return NotNumbers;
    };
    std::string Note;
    if (IsTableFileName(FileName)) {
        // A CSV file's commas separate (RFC 4180) unless its first line shows
        // tabs or semicolons; a TSV file's only where the decimal separator
        // is not a comma, as on the clipboard.
        TTableFormat Format = TTableFormat::ForSeparator(DecimalSeparator());
        if (TableKindByName(FileName) == TTableKind::Csv) Format.CommaSeparates = true;
        TTableReader Reader(FCurrent, true, Format, Warn);
        const uint64_t NotReal = uint64_t(Read(Reader).Count());
        TTableReport Report = Reader.Report();
        Report.NotNumbers += NotReal;
        Note = TableNote(Report);
    } else {
        TMatrixTextReader Reader(FCurrent, true, Warn);
        if (const TNotNumbers NotNumbers = Read(Reader); !NotNumbers.Empty())
            Note = NotNumbers.Note();
    }
    ShowMatrix();
    if (!Note.empty()) FView.Forms.ShowNote(Note);
}

} // namespace tessarin
