#include "cli/InputFile.h"

#include "cli/CommandTable.h"
#include "cli/StrictText.h"
#include "cli/Transcript.h"
#include "exact/ExactExpression.h"
#include "exact/Parametric.h"
#include "text/FeedReader.h"
#include "text/MatrixTextReader.h"
#include "text/NumberText.h"
#include "text/SizeLimit.h"
#include "text/TableFileName.h"
#include "text/TableReader.h"
#include "text/TokenValue.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace tessarin {

namespace {

// An expression: a real one is its nearest element, any other is read as 0
// by the calculator's commands, with a note; the exact commands take it
// whole. Settle the cells in reading order (row by row).
class TNotReal {
public:
    void Settle(Element& Out, int c, int r, const std::string& Text) {
        const std::optional<TExactNumber> X = TStrictTextReader::Expression(Text);
        if (X && X->IsReal()) {
            Out = X->Nearest();
            return;
        }
        Out = 0;
        if (FCount++ == 0)
            FFirst = "row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) + " \"" +
                     Text.substr(0, 20) + "\"";
    }
    [[nodiscard]] std::string Note() const {
        if (FCount == 0) return {};
        return FCount == 1 ? "1 cell is not real and was read as 0: " + FFirst
                           : std::to_string(FCount) +
                                 " cells are not real and were read as 0: " + FFirst + "...";
    }

private:
    uint64_t FCount = 0;
    std::string FFirst;
};

[[noreturn]] void CannotOpen(const std::string& Name, const std::string& Reason) {
    throw EInputError("Cannot open file \"" + Name + "\". " + Reason);
}

// The input's name in messages: "-" for standard input.
std::string ShownName(const std::string& FileName) {
    return FileName.empty() || FileName == "-" ? "-" : FileName;
}

struct TCloser {
    void operator()(std::FILE* F) const { std::fclose(F); }
};

constexpr std::size_t InputChunk = std::size_t(64) * 1024;

// The bytes of FileName, or of standard input when it is "" or "-": pipes
// and devices are read as files are, to their end.
TByteSource InputBytes(const std::string& FileName) {
    return [FileName](const TChunkTaker& Take) {
        const std::string Name = ShownName(FileName);
        const bool Standard = Name == "-";
        std::unique_ptr<std::FILE, TCloser> Owned;
        std::FILE* In = stdin;
        if (!Standard) {
            Owned.reset(std::fopen(FileName.c_str(), "rb"));
            if (!Owned) {
                // Windows refuses to open a folder ("Permission denied"):
                // say what it is, as elsewhere.
                int Error = errno;
                struct stat Info;
                if (stat(FileName.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode)) Error = EISDIR;
                CannotOpen(Name, SystemErrorText(Error));
            }
            struct stat Info;
            if (fstat(fileno(Owned.get()), &Info) == 0 && S_ISDIR(Info.st_mode))
                CannotOpen(Name, SystemErrorText(EISDIR));
            In = Owned.get();
        }
        std::vector<char> Buffer(InputChunk);
        for (;;) {
            const size_t N = std::fread(Buffer.data(), 1, Buffer.size(), In);
            const bool More = N == 0 || Take(std::string_view(Buffer.data(), N));
            if (N < Buffer.size()) {
                if (std::ferror(In)) CannotOpen(Name, SystemErrorText(errno ? errno : EIO));
                return;
            }
            if (!More) return;
        }
    };
}

// Reads the input into Reader, decoded (text/FeedReader.h), until it is
// settled, StopWhen says so or the input ends.
template <typename TReader>
void ReadInput(TReader& Reader, const std::string& FileName, std::function<bool()> StopWhen = {}) {
    TFeedOptions Options;
    Options.NotText = [&] { CannotOpen(ShownName(FileName), NotTextReason); };
    Options.StopWhen = std::move(StopWhen);
    FeedReader(Reader, InputBytes(FileName), Options);
}

std::string FaultText(const TTableFault& F) {
    const auto Numbers = [](uint64_t Count) {
        return std::to_string(Count) + (Count == 1 ? " number" : " numbers");
    };
    const std::string Cell = "Row " + std::to_string(F.Row) + ", column " + std::to_string(F.Col);
    switch (F.Kind) {
    case TTableFault::NotNumber:
        return Cell + " is not a number";
    case TTableFault::Empty:
        return Cell + " is empty";
    case TTableFault::Ragged:
        return "Row " + std::to_string(F.Row) + " has " + Numbers(F.Count) + "; row " +
               std::to_string(F.FirstRow) + " has " + std::to_string(F.FirstCount);
    }
    return {};
}

TCliMatrix ReadTable(const std::string& FileName, const TWarningHook& Warn) {
    TMatrix M;
    M.SetSize(1, 1, true);
    // The command line has no locale: "." is the point, and commas separate
    // unless the first line shows tabs or semicolons.
    TTableReader Reader(M, true, TTableFormat::ForSeparator('.'), Warn);
    // A number beyond the range is kept whole in the texts, as the strict
    // text's is: the exact commands take it, the calculator's report it.
    Reader.TakeOverflowAsZero();
    ReadInput(Reader, FileName, [&] { return Reader.Fault().has_value(); });
    if (Reader.Fault()) throw EInputError(FaultText(*Reader.Fault()));
    Reader.Finish(); // ends the last line, whose fault counts too
    if (Reader.Fault()) throw EInputError(FaultText(*Reader.Fault()));
    if (M.FRows == 0) throw EInputError("The input holds no number");
    if (Reader.Report().HeaderSkipped && Warn) Warn(TableNote(Reader.Report()));
    // Decimals as the grid shows them; the exact values every digit as
    // written, fractions whole (to the nearest element).
    TCliMatrix Result{M, {}, {}, false};
    const TMatrix Shown = AsGridShowsIt(M);
    Result.Texts.resize(size_t(M.FCols) * size_t(M.FRows));
    TNotReal NotReal;
    for (int r = 0; r < M.FRows; ++r)
        for (int c = 0; c < M.FCols; ++c) {
            const std::optional<std::string_view> Text = Reader.CellText(c, r);
            if (!Text)
                throw EInputError("Row " + std::to_string(r + 1) + ", column " +
                                  std::to_string(c + 1) + " is too long to be taken exactly");
            Result.Texts[size_t(c) * size_t(M.FRows) + size_t(r)] =
                Text->empty() ? "0" : std::string(*Text);
            if (Reader.IsExpression(c, r))
                NotReal.Settle(Result.Grid.FData[c][r], c, r, std::string(*Text));
            else if (Reader.Overflowed(c, r))
                Result.Overflowed = true; // its element is 0
            else if (Text->find('/') == std::string_view::npos)
                Result.Grid.FData[c][r] = Shown.FData[c][r];
        }
    Result.NotRealNote = NotReal.Note();
    return Result;
}

TCliMatrix ReadMatrixText(const std::string& FileName, const TWarningHook& Warn) {
    TStrictTextReader Reader(true);
    ReadInput(Reader, FileName);
    const TStrictTextReader::TCells Cells = Reader.Finish();
    TMatrix Read;
    Read.SetSize(SaturatedCount(Cells.Cols), SaturatedCount(Cells.Rows), true);
    LimitToMaxSize(Read, [&](const std::string& Message) {
        if (Warn) Warn(Message);
    });
    // Decimals as the grid shows them; fractions to the nearest element. The
    // exact values are the numbers as written, every digit.
    const auto Kept = [&](int c, int r) -> const std::string& {
        return Cells.Texts[size_t(r) * size_t(Read.FCols) + size_t(c)];
    };
    const auto IsExpression = [&](int c, int r) {
        return !TStrictTextReader::IsFraction(Kept(c, r)) &&
               (detail::LooksLikeExpression(Kept(c, r)) || HasParameters(Kept(c, r)));
    };
    TNotReal NotReal;
    for (int r = 0; r < Read.FRows; ++r)
        for (int c = 0; c < Read.FCols; ++c)
            if (IsExpression(c, r)) NotReal.Settle(Read.FData[c][r], c, r, Kept(c, r));
    const std::string NotRealNote = NotReal.Note();
    bool Overflowed = false;
    for (int c = 0; c < Read.FCols; ++c)
        for (int r = 0; r < Read.FRows; ++r) {
            if (TStrictTextReader::IsFraction(Kept(c, r)) || IsExpression(c, r)) continue;
            detail::TTokenValue Value;
            for (const char C : Kept(c, r))
                Value.Add(C);
            if (Value.TryValue(Read.FData[c][r])) continue;
            Read.FData[c][r] = 0; // kept whole in the texts
            Overflowed = true;
        }
    TCliMatrix Result{AsGridShowsIt(Read), {}, NotRealNote, Overflowed};
    Result.Texts.resize(size_t(Read.FCols) * size_t(Read.FRows));
    for (int c = 0; c < Read.FCols; ++c)
        for (int r = 0; r < Read.FRows; ++r) {
            Result.Texts[size_t(c) * size_t(Read.FRows) + size_t(r)] = Kept(c, r);
            if (IsExpression(c, r)) Result.Grid.FData[c][r] = Read.FData[c][r];
            if (!TStrictTextReader::IsFraction(Kept(c, r))) continue;
            TMatrix One;
            One.SetSize(1, 1, true);
            TMatrixTextReader Fraction(One, false);
            Fraction.FeedText(Kept(c, r));
            try {
                Fraction.Finish(); // the window's reading of the same fraction
            } catch (const EOverflow&) {
                Result.Overflowed = true;
                Result.Grid.FData[c][r] = 0;
                continue;
            }
            Result.Grid.FData[c][r] = One.FData[0][0];
        }
    return Result;
}

} // namespace

TMatrix AsGridShowsIt(const TMatrix& M) {
    TMatrix Grid;
    Grid.SetSize(std::max(1, M.FCols), std::max(1, M.FRows), true);
    for (int c = 0; c < Grid.FCols; ++c)
        for (int r = 0; r < Grid.FRows; ++r) {
            try {
                Grid.FData[c][r] = TextToElement(FormatElement(M.FData[c][r], 0));
            } catch (const EError&) {
                // The cell text does not read back (beyond the range): 0.
            }
        }
    return Grid;
}

int ReadCliTranscript(const std::string& FileName,
                      const std::function<void(TFractionMatrix M)>& Take) {
    TTranscriptReader Reader(Take);
    ReadInput(Reader, FileName);
    return Reader.Finish();
}

TCliMatrix ReadCliInput(const std::string& FileName, const TWarningHook& Warn) {
    return IsTableFileName(FileName) ? ReadTable(FileName, Warn) : ReadMatrixText(FileName, Warn);
}

TCliTexts ReadCliTexts(const std::string& FileName, const TWarningHook& Warn) {
    TCliTexts Result;
    if (IsTableFileName(FileName)) { // a table's cells are read as the grid shows them
        const TCliMatrix M = ReadTable(FileName, Warn);
        Result.Rows = M.Grid.FRows;
        Result.Cols = M.Grid.FCols;
        for (int r = 0; r < Result.Rows; ++r)
            for (int c = 0; c < Result.Cols; ++c)
                Result.Texts.push_back(M.Texts[size_t(c) * size_t(Result.Rows) + size_t(r)]);
        return Result;
    }
    TStrictTextReader Reader;
    ReadInput(Reader, FileName);
    TStrictTextReader::TCells Cells = Reader.Finish();
    TMatrix Size;
    Size.SetSize(SaturatedCount(Cells.Cols), SaturatedCount(Cells.Rows), true);
    LimitToMaxSize(Size, [&](const std::string& Message) {
        if (Warn) Warn(Message);
    });
    Result.Rows = Size.FRows;
    Result.Cols = Size.FCols;
    for (int r = 0; r < Result.Rows; ++r)
        for (int c = 0; c < Result.Cols; ++c)
            Result.Texts.push_back(
                std::move(Cells.Texts[size_t(r) * size_t(Size.FCols) + size_t(c)]));
    return Result;
}

} // namespace tessarin
