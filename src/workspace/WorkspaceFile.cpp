/*
 * Writes a workspace as text and reads it back. After a version line, each value is its name, its
 * size and its rows of exact numbers; the 80-bit forms are not written, and reading derives them
 * anew. TLines hands out numbered lines and words the faults, ReadSize and ReadRows consume a
 * value's lines in that order, and ReadWorkspaceText drives them until no filled line is left. A
 * fault raises, so no partly read workspace is returned.
 */
#include "workspace/WorkspaceFile.h"

#include "exact/ExactLimits.h"
#include "exact/ExactText.h"
#include "matrix/Matrix.h"

#include <charconv>
#include <map>
#include <optional>
#include <vector>

namespace tessarin {

namespace {

constexpr std::string_view NumberSize = "number";

// The lines of a text, each numbered from 1, read one at a time.
class TLines {
public:
    // Keeps a view only: the text must outlive this object and the lines it returns.
    explicit TLines(std::string_view Text) : FText(Text) {}

    // The next line without its end, or empty at the end of the text.
    std::optional<std::string_view> Next() {
        // The number stays at the last line read, so a fault at the end of the text names that
        // line.
        if (FAt >= FText.size()) return std::nullopt;
        ++FNumber;
        const std::size_t End = std::min(FText.find('\n', FAt), FText.size());
        std::string_view Line = FText.substr(FAt, End - FAt);
        // May pass the size by one when the last line has no newline, which the >= above covers:
        // "a\nb" gives "a" and leaves FAt at 2, then "b" and leaves it at 4, beyond the size of 3.
        FAt = End + 1;
        if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
        if (Line.size() > MaxWorkspaceLineChars)
            throw Fault("is longer than " + std::to_string(MaxWorkspaceLineChars) + " characters",
                        false);
        // The cast to uint8_t keeps bytes from 0x80 up, as in UTF-8 text, from comparing below a
        // blank where char is signed.
        for (const char C : Line)
            if ((uint8_t(C) < ' ' && C != '\t') || C == 0x7F)
                throw Fault("holds a byte that is not text", false);
        return Line;
    }
    // The next line that is not blank.
    std::optional<std::string_view> NextFilled() {
        for (;;) {
            const auto Line = Next();
            if (!Line || Line->find_first_not_of(" \t") != std::string_view::npos) return Line;
        }
    }

    [[nodiscard]] std::size_t Number() const { return FNumber; }

    // "Line N: What", or "Line N What" for a fault of the line itself.
    [[nodiscard]] EWorkspaceFileError Fault(const std::string& What, bool Colon = true) const {
        return EWorkspaceFileError{"Line " + std::to_string(FNumber) + (Colon ? ": " : " ") + What};
    }

private:
    std::string_view FText;
    std::size_t FAt = 0;
    std::size_t FNumber = 0;
};

std::vector<std::string_view> Words(std::string_view Line) {
    std::vector<std::string_view> Result;
    std::size_t At = 0;
    while ((At = Line.find_first_not_of(" \t", At)) != std::string_view::npos) {
        const std::size_t End = std::min(Line.find_first_of(" \t", At), Line.size());
        Result.push_back(Line.substr(At, End - At));
        At = End;
    }
    return Result;
}

std::string_view Trimmed(std::string_view Line) {
    const std::size_t Begin = Line.find_first_not_of(" \t");
    if (Begin == std::string_view::npos) return {};
    return Line.substr(Begin, Line.find_last_not_of(" \t") - Begin + 1);
}

// A count of rows or columns as written, or empty when it is not digits.
std::optional<uint64_t> Count(std::string_view Word) {
    uint64_t N = 0;
    const auto R = std::from_chars(Word.data(), Word.data() + Word.size(), N);
    // Too many digits still count as a number, so ReadSize reports the size as beyond the limit,
    // not as malformed.
    if (R.ec == std::errc::result_out_of_range) return UINT64_MAX;
    // from_chars stops at the first non-digit, so "3a" leaves a rest and is refused; an empty word
    // or a sign fails at once.
    if (R.ec != std::errc() || R.ptr != Word.data() + Word.size()) return std::nullopt;
    return N;
}

struct TSize {
    TValueKind Kind = TValueKind::Matrix;
    int Rows = 1;
    int Cols = 1;
};

TSize ReadSize(TLines& Lines, const std::string& Name) {
    const auto Line = Lines.NextFilled();
    if (!Line) throw Lines.Fault("the file ends before the size of " + Name);
    if (Trimmed(*Line) == NumberSize) return {TValueKind::Number, 1, 1};
    const std::vector<std::string_view> W = Words(*Line);
    // Needs blanks around the x: "2 x 3" is three words, "2x3" is one and is refused.
    const auto Rows = W.size() == 3 && W[1] == "x" ? Count(W[0]) : std::nullopt;
    const auto Cols = W.size() == 3 && W[1] == "x" ? Count(W[2]) : std::nullopt;
    if (!Rows || !Cols)
        throw Lines.Fault("expected the size of " + Name + R"( ("2 x 3", or "number"))");
    // Checked in 64 bits, before the narrowing to int below.
    if (*Rows < 1 || *Cols < 1 || *Rows > uint64_t(MaxSize) || *Cols > uint64_t(MaxSize))
        throw Lines.Fault(std::string(W[0]) + " x " + std::string(W[2]) + " is beyond " +
                          std::to_string(MaxSize) + " x " + std::to_string(MaxSize));
    return {TValueKind::Matrix, int(*Rows), int(*Cols)};
}

TExactMatrix ReadRows(TLines& Lines, const std::string& Name, const TSize& Size) {
    TExactMatrix M = TExactMatrix::Zero(Size.Rows, Size.Cols);
    for (int r = 0; r < Size.Rows; ++r) {
        // Next, not NextFilled: a blank line inside a matrix ends it and is a fault.
        const auto Line = Lines.Next();
        if (!Line || Trimmed(*Line).empty())
            throw Lines.Fault("the file ends inside " + Name + " (" + std::to_string(r) + " of " +
                              std::to_string(Size.Rows) + " rows)");
        const std::vector<std::string_view> W = Words(*Line);
        if (W.size() != std::size_t(Size.Cols)) {
            std::string What = "row " + std::to_string(r + 1) + " of " + Name;
            What += " has " + std::to_string(W.size()) + " numbers; ";
            What += Name + " has " + std::to_string(Size.Cols);
            What += Size.Cols == 1 ? " column" : " columns";
            throw Lines.Fault(What);
        }
        for (int c = 0; c < Size.Cols; ++c) {
            std::optional<TExactNumber> X;
            try {
                X = ExactNumberOfText(W[std::size_t(c)]);
            } catch (const EExactLimit& E) {
                // Raised anew to carry the line number.
                throw Lines.Fault(E.what());
            }
            if (!X) {
                // At most 40 characters are quoted, with dots for the rest, as a word may be as
                // long as the line limit allows.
                const std::string_view Shown = W[std::size_t(c)].substr(0, 40);
                throw Lines.Fault("\"" + std::string(Shown) +
                                  (Shown.size() < W[std::size_t(c)].size() ? "..." : "") +
                                  "\" is not a number");
            }
            M.Set(r, c, *X);
        }
    }
    return M;
}

} // namespace

std::string WorkspaceText(const TWorkspace& W) {
    std::string Text = std::string(WorkspaceVersionLine) + "\n";
    for (const std::string& Name : W.Names()) {
        const TNamedValue& V = *W.Find(Name);
        Text += Name + "\n";
        // A number is written without its size, which the reader takes as 1 x 1; its single row
        // follows like a matrix's.
        Text += V.Kind == TValueKind::Number
                    ? std::string(NumberSize)
                    : std::to_string(V.Exact.Rows()) + " x " + std::to_string(V.Exact.Cols());
        Text += "\n";
        for (int r = 0; r < V.Exact.Rows(); ++r) {
            for (int c = 0; c < V.Exact.Cols(); ++c)
                Text += (c > 0 ? " " : "") + V.Exact.Text(r, c);
            Text += "\n";
        }
    }
    return Text;
}

TWorkspace ReadWorkspaceText(std::string_view Text) {
    if (Text.size() > MaxWorkspaceFileBytes)
        throw EWorkspaceFileError("The file is larger than " +
                                  std::to_string(MaxWorkspaceFileBytes >> 20) + " MB");
    if (Text.substr(0, 3) == "\xEF\xBB\xBF") Text.remove_prefix(3); // a UTF-8 mark
    TLines Lines(Text);
    const auto First = Lines.Next();
    if (!First || Trimmed(*First) != WorkspaceVersionLine) {
        // The prefix is 19 characters with its trailing blank; what follows it, up to 20
        // characters, is shown as the version found.
        const std::string_view Prefix = WorkspaceVersionLine.substr(0, 19); // "Tessarin workspace "
        if (First && Trimmed(*First).substr(0, Prefix.size()) == Prefix)
            throw Lines.Fault("this workspace has version " +
                              std::string(Trimmed(*First).substr(Prefix.size(), 20)) +
                              "; this Tessarin reads version 1");
        throw EWorkspaceFileError(
            "Line 1: this is not a Tessarin workspace (its first line must be \"" +
            std::string(WorkspaceVersionLine) + "\")");
    }
    TWorkspace W;
    std::map<std::string, std::size_t> NamedOn;
    while (const auto Line = Lines.NextFilled()) {
        const std::string Name(Trimmed(*Line));
        if (!TWorkspace::IsStorableName(Name) && Name != "ans") {
            const std::string Shown = Name.substr(0, 40);
            throw Lines.Fault("\"" + Shown + (Shown.size() < Name.size() ? "..." : "") +
                              "\" is not a name (A to Z but I, or ans)");
        }
        // The map serves to catch duplicates, as Set would silently replace the earlier value.
        if (const auto It = NamedOn.find(Name); It != NamedOn.end())
            throw Lines.Fault(Name + " is named twice (first on line " +
                              std::to_string(It->second) + ")");
        NamedOn[Name] = Lines.Number();
        // A statement of its own, so the size line is read before the rows.
        const TSize Size = ReadSize(Lines, Name);
        W.Set(Name, TNamedValue::OfExact(Size.Kind, ReadRows(Lines, Name, Size)));
    }
    // Each Set raised the modified flag; a workspace just read counts as unchanged.
    W.MarkSaved();
    return W;
}

} // namespace tessarin
