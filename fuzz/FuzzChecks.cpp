/*
 * Runs fuzz bytes through the text readers, the number conversions and the text decoder, and
 * returns an empty string or the first disagreement found. Matrix text and tables pass through
 * ReaderCase and are read whole and in three pieces; Run collects each reading as a TOutcome, and
 * Compare sets it against a plain reference reading written out here. Cell text is held against
 * strtold, tokens against cell text, and decoded text against its own decoding in pieces.
 * TextToElement works with a decimal separator that is shared state, so code that changes it must
 * leave it at '.' for the next check.
 */
#include "FuzzChecks.h"

#include "matrix/Matrix.h"
#include "text/ExactScale.h"
#include "text/ExpressionToken.h"
#include "text/MatrixTextReader.h"
#include "text/NumberText.h"
#include "text/Parser.h"
#include "text/TableReader.h"
#include "text/TextDecoder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tessarin::fuzz {

namespace {

// An element is an 80-bit x87 value, ten bytes inside a larger long double, so the padding behind
// them must stay out of the comparison. Comparing bits tells -0 from +0 and lets equal NaNs match,
// where == would do neither.
bool SameBits(Element A, Element B) {
    return std::memcmp(&A, &B, 10) == 0;
}

// Goes from byte 9 down because x86 stores the lowest byte first: sign and exponent make the first
// four digits, the significand the other sixteen. 1.0 gives 3fff8000000000000000.
std::string Hex(Element X) {
    unsigned char B[10];
    std::memcpy(B, &X, 10);
    static const char* Digits = "0123456789abcdef";
    std::string S;
    for (int i = 9; i >= 0; --i) {
        S += Digits[B[i] >> 4];
        S += Digits[B[i] & 15];
    }
    return S;
}

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// Significant digits of a plain number text "[spaces][sign]digits[.digits][E..]":
// -1 when the text has another shape or no digit at all.
int SignificantDigits(const std::string& S, char Point) {
    size_t i = 0;
    while (i < S.size() && S[i] == ' ')
        ++i;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) ++i;
    // All counts every digit, Count those from the first nonzero one on, trailing zeros included:
    // "0.0120" gives 3, and "000" gives 0 rather than the -1 for no digit. The scan stops at the
    // first other character, so exponent digits are not counted.
    int Count = 0, All = 0;
    bool Leading = true, SeenPoint = false;
    for (; i < S.size(); ++i) {
        if (IsDigit(S[i])) {
            ++All;
            Leading = Leading && S[i] == '0';
            Count += Leading ? 0 : 1;
        } else if (S[i] == Point && !SeenPoint) {
            SeenPoint = true;
        } else {
            break;
        }
    }
    return All == 0 ? -1 : Count;
}

// Write then read then write again gives the same text.
std::string CheckRoundTrip(Element X) {
    const std::string Text = FormatElement(X, 0);
    Element Y;
    try {
        Y = TextToElement(Text);
    } catch (const EConvertError&) {
        return "cell text '" + Text + "' does not read back";
    }
    if (Y != 0 && std::fabs(Y) < 3.3621031431120935063e-4932L)
        return ""; // rounded into the denormals: shown as 0 from then on
    // The texts are compared, not X and Y: the text need not hold all the bits of X, so Y may
    // differ in the last ones, but writing Y must not move the text any further.
    if (FormatElement(Y, 0) != Text)
        return "cell text '" + Text + "' reads back as '" + FormatElement(Y, 0) + "'";
    return "";
}

// Splits raw text into lines: the text ends at its first NUL; CR LF, CR and
// LF each end a line; a break at the very end starts no further line.
std::vector<std::string> SplitLines(const std::string& Text) {
    std::vector<std::string> Lines;
    const std::string T = Text.substr(0, Text.find('\0'));
    std::string Line;
    bool Open = false;
    for (size_t i = 0; i < T.size(); ++i) {
        if (T[i] == '\r' || T[i] == '\n') {
            Lines.push_back(Line);
            Line.clear();
            Open = false;
            if (T[i] == '\r' && i + 1 < T.size() && T[i + 1] == '\n') ++i;
        } else {
            Line += T[i];
            Open = true;
        }
    }
    // Open tells an unfinished last line from a break at the end: "a\n" gives one line, "a\n\nb"
    // gives three with an empty one in the middle.
    if (Open) Lines.push_back(Line);
    return Lines;
}

struct TOutcome {
    TMatrix M;
    std::vector<std::string> Warnings;
    std::string Error;
};

// The size cut of both reference readers, written out on its own rather
// than taken from the readers under test.
void ReferenceLimit(TOutcome& O) {
    if (O.M.FCols > MaxSize) {
        O.Warnings.push_back("Number of columns is limited to 20");
        O.M.FCols = MaxSize;
    }
    if (O.M.FRows > MaxSize) {
        O.Warnings.push_back("Number of rows is limited to 20");
        O.M.FRows = MaxSize;
    }
}

// The reading steps done the plain way: every token kept as text.
void ReferenceRead(TOutcome& O, const std::vector<std::string>& Lines, bool AutoSize) {
    std::vector<std::string> Tokens;
    long long F = 1;
    for (size_t i = 0; i < Lines.size(); ++i) {
        ExtractNumbers(Lines[i], Tokens);
        if (i == 0) F = static_cast<long long>(Tokens.size());
    }
    if (F < 1) F = 1;
    const long long T = static_cast<long long>(Tokens.size());
    if (AutoSize) {
        O.M.FCols = int(F);
        // An incomplete last row is dropped: 3 numbers on the first line and 8 in all make 3
        // columns and 2 rows, and the last two numbers go unread.
        O.M.FRows = int(T / F);
    }
    ReferenceLimit(O);
    for (int c = 0; c < O.M.FCols; ++c)
        for (int r = 0; r < O.M.FRows; ++r) {
            // Uses the column count after the cut, so tokens run on across line ends: with 25
            // numbers on the first line and AutoSize, FCols is 20 and row 1 starts with the 21st
            // number of that line. Places past the last token become 0.
            const long long K = (long long)r * O.M.FCols + c;
            // An expression token's value is the exact layer's: +0 here. No
            // plain token holds any of these characters.
            const bool Expression =
                K < T && Tokens[size_t(K)].find_first_of("isqrt()*^") != std::string::npos;
            O.M.FData[c][r] = K < T && !Expression ? TokenToElement(Tokens[size_t(K)]) : 0;
        }
}

std::string Compare(const TOutcome& A, const TOutcome& B, const char* What) {
    if (A.Error != B.Error)
        return std::string(What) + ": error '" + A.Error + "' vs '" + B.Error + "'";
    if (A.Warnings != B.Warnings) return std::string(What) + ": warnings differ";
    if (A.M.FCols != B.M.FCols || A.M.FRows != B.M.FRows)
        return std::string(What) + ": sizes differ";
    // Covers the whole store, not just the FCols by FRows in use, so an element written outside
    // the counts shows up against the start values from ReaderCase. After an error, the elements
    // stored before it are compared as well.
    for (int c = 0; c < StoreSize; ++c)
        for (int r = 0; r < StoreSize; ++r)
            if (!SameBits(A.M.FData[c][r], B.M.FData[c][r]))
                return std::string(What) + ": element " + std::to_string(c) + "," +
                       std::to_string(r) + " " + Hex(A.M.FData[c][r]) + " vs " +
                       Hex(B.M.FData[c][r]);
    return "";
}

// Each reading starts from its own copy of Start, and O is returned as the exception left it. The
// prefix on any other exception keeps it from matching an EError with the same text.
template <class Reading> TOutcome Run(const TMatrix& Start, Reading Read) {
    TOutcome O;
    O.M = Start;
    try {
        Read(O);
    } catch (const EError& E) {
        O.Error = E.what();
    } catch (const std::exception& E) {
        O.Error = std::string("unexpected: ") + E.what();
    }
    return O;
}

// What the matrix text and table checks read: bytes 0-4 pick AutoSize (bit 0
// of byte 0), the matrix's counts and two cut places; the rest is the text.
// Precondition: Size >= 5.
struct TReaderCase {
    bool AutoSize;
    TMatrix Start;
    std::string Text;
    size_t Cut1, Cut2;
};

TReaderCase ReaderCase(const uint8_t* Data, size_t Size) {
    TReaderCase C;
    C.AutoSize = (Data[0] & 1) != 0;
    for (int c = 0; c < StoreSize; ++c)
        for (int r = 0; r < StoreSize; ++r)
            C.Start.FData[c][r] = c * 100 + r + 0.5L;
    // Counts run from 0 to 21, one past the limit of 20, so the size cut is reached without
    // AutoSize too.
    C.Start.FCols = Data[1] % 22;
    C.Start.FRows = Data[2] % 22;
    C.Text.assign(reinterpret_cast<const char*>(Data + 5), Size - 5);
    // The factors spread one byte over a longer text, and size + 1 allows a cut at the very end.
    // With 100 characters, bytes 5 and 2 give 185 % 101 = 84 and 202 % 101 = 0; swapped, they make
    // pieces of 0, 84 and 16 characters.
    C.Cut1 = C.Text.empty() ? 0 : Data[3] * 37u % (C.Text.size() + 1);
    C.Cut2 = C.Text.empty() ? 0 : Data[4] * 101u % (C.Text.size() + 1);
    if (C.Cut1 > C.Cut2) std::swap(C.Cut1, C.Cut2);
    return C;
}

// The warning hook of a reader that reads into O.
TWarningHook WarningsOf(TOutcome& O) {
    return [&O](const std::string& Message) { O.Warnings.push_back(Message); };
}

// Reads C.Text with the reader Make(O) gives, whole or in the three pieces
// that C's cuts make.
template <class Making> TOutcome Feed(const TReaderCase& C, bool InPieces, Making Make) {
    // The reader is made inside Run so that it fills that run's own O, and so that errors from
    // making, feeding or finishing it all end in O.Error.
    return Run(C.Start, [&](TOutcome& O) {
        auto R = Make(O);
        const std::string_view V(C.Text);
        if (InPieces) {
            R.FeedText(V.substr(0, C.Cut1));
            R.FeedText(V.substr(C.Cut1, C.Cut2 - C.Cut1));
            R.FeedText(V.substr(C.Cut2));
        } else {
            R.FeedText(V);
        }
        R.Finish();
    });
}

// --- Tables, the plain way ---------------------------------------------------

struct TRefCell {
    std::string Text;
    bool Quoted = false;
};
using TRows = std::vector<std::vector<TRefCell>>;

// The table's own format: a tab or a semicolon outside quotes on the first
// line that is not blank, within the first 64 KiB, makes the comma its point.
TTableFormat TableFormat(const std::string& T, TTableFormat F) {
    // A doubled quote flips Quoted twice and so changes nothing. LineUsed stays false on a line of
    // spaces, so the search moves past it to the next line.
    bool Quoted = false, LineUsed = false;
    for (size_t i = 0; i < std::min<size_t>(T.size(), 64 * 1024); ++i) {
        const char C = T[i];
        if (C == '"') {
            Quoted = !Quoted;
            LineUsed = true;
        } else if (Quoted) {
            continue;
        } else if (C == '\t' || C == ';') {
            return {',', false};
        } else if (C == '\r' || C == '\n') {
            if (LineUsed) break;
        } else if (C != ' ') {
            LineUsed = true;
        }
    }
    return F;
}

// Every cell of the table as text, quotes removed, row by row.
TRows TableCells(const std::string& T, const TTableFormat& F) {
    const auto Separates = [&](char C) {
        return C == '\t' || C == ';' || (C == ',' && F.CommaSeparates);
    };
    const auto Breaks = [](char C) { return C == '\r' || C == '\n'; };
    TRows Rows(1);
    const size_t N = T.size();
    size_t i = 0;
    while (i < N) {
        TRefCell Ref;
        std::string& Cell = Ref.Text;
        while (i < N && T[i] == ' ')
            ++i;
        bool Closed = false; // right after a closing quote a comma separates
        if (i < N && T[i] == '"') {
            Ref.Quoted = true;
            // Inside quotes, separators and breaks are plain text and a doubled quote gives one
            // quote. Without a closing quote the cell runs to the end of the text and Closed stays
            // false.
            for (++i; i < N; ++i) {
                if (T[i] != '"') {
                    Cell += T[i];
                } else if (i + 1 < N && T[i + 1] == '"') {
                    Cell += '"';
                    ++i;
                } else {
                    ++i;
                    Closed = true;
                    break;
                }
            }
        }
        if (Closed && i < N && T[i] == ',') {
            Rows.back().push_back(Ref);
            ++i;
            continue;
        }
        bool BlankSplit = false;
        while (i < N && !Separates(T[i]) && !Breaks(T[i])) {
            if (T[i] != ' ') {
                Cell += T[i++];
                continue;
            }
            // Blanks followed by more text end the cell without a separator: "1 2" makes two
            // cells, and so does "1 ; 2".
            size_t j = i;
            while (j < N && T[j] == ' ')
                ++j;
            i = j;
            // Blanks before a separator, a break or the end only pad.
            BlankSplit = j < N && !Separates(T[j]) && !Breaks(T[j]);
            break;
        }
        Rows.back().push_back(Ref);
        if (i >= N || BlankSplit) continue;
        if (Separates(T[i])) {
            ++i;
            if (i == N) Rows.back().push_back({});
            continue;
        }
        if (T[i] == '\r' && i + 1 < N && T[i + 1] == '\n') ++i;
        ++i;
        Rows.emplace_back();
    }
    return Rows;
}

bool InUse(const TRefCell& Cell) {
    return Cell.Text.find_first_not_of(' ') != std::string::npos;
}

// A plain decimal "[sign]digits[.digits][E[sign]digits]" taken apart; the
// point is "." or Point (or a comma in a quoted cell).
struct TRefDecimal {
    std::string Sign, Whole, Fraction, ExpSign, Exp;
};

std::optional<TRefDecimal> RefDecimal(const std::string& S, char Point, bool Quoted) {
    TRefDecimal D;
    size_t i = 0;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) D.Sign = S[i] == '-' ? "-" : "", ++i;
    while (i < S.size() && IsDigit(S[i]))
        D.Whole += S[i++];
    bool Pointed = false;
    if (i < S.size() && (S[i] == '.' || S[i] == Point || (Quoted && S[i] == ','))) {
        Pointed = true;
        for (++i; i < S.size() && IsDigit(S[i]); ++i)
            D.Fraction += S[i];
    }
    if (D.Whole.empty() && D.Fraction.empty() && !Pointed) return std::nullopt;
    if (i < S.size() && (S[i] == 'E' || S[i] == 'e')) {
        ++i;
        if (i < S.size() && (S[i] == '+' || S[i] == '-')) D.ExpSign = S[i] == '-' ? "-" : "", ++i;
        while (i < S.size() && IsDigit(S[i]))
            D.Exp += S[i++];
    }
    if (i != S.size()) return std::nullopt;
    D.Exp.erase(0, std::min(D.Exp.find_first_not_of('0'), D.Exp.size()));
    return D;
}

// The power of ten that goes with Whole and Fraction read as one integer: 1.25E3 is 125 with power
// 3 - 2 = 1. An exponent of more than 17 digits is taken as 1e17, since std::stoll throws on a
// number too long for it.
int64_t RefPower(const TRefDecimal& D) {
    return (D.ExpSign == "-" ? -1 : 1) *
               (D.Exp.size() > 17 ? int64_t(1e17) : std::stoll(D.Exp.empty() ? "0" : D.Exp)) -
           int64_t(D.Fraction.size());
}

// False beyond the element range.
bool DecimalValue(const TRefDecimal& D, Element& Out) {
    SetDecimalSeparator('.');
    try {
        if (D.Exp.size() <= 3) {
            Out = TextToElement(D.Sign + D.Whole + "." + D.Fraction + "E" + D.ExpSign +
                                (D.Exp.empty() ? "0" : D.Exp));
            return true;
        }
        // Far beyond what cell text takes: the same digits, scaled once.
        const Element Digits =
            TextToElement((D.Whole + D.Fraction).empty() ? "0" : D.Whole + D.Fraction);
        // 2.5E1000 comes here as 25 with power 1000 - 1 = 999. The sign goes on last, so that a
        // negative zero stays negative.
        Element R = 0;
        if (!detail::ScaleByPowerOfTen(Digits, RefPower(D), R)) return false;
        Out = D.Sign == "-" ? -R : R;
        return true;
    } catch (const EConvertError&) {
        return false; // the syntax is fine, so only the range can fail
    }
}

// The element nearest to P / Q; false beyond the range, and for a fraction
// whose text is too long to keep or too close to a boundary to settle.
bool FractionValue(const TRefDecimal& P, const TRefDecimal& Q, size_t Chars, Element& Out) {
    if (Chars > detail::MaxFractionChars) return false;
    // Precondition: Q is not zero, which CellValue has checked. 1.5/0.25 becomes 15 with power -1
    // over 025 with power -2, which is 6.
    const std::string PD = P.Whole + P.Fraction, QD = Q.Whole + Q.Fraction;
    Element R = 0;
    if (detail::NearestQuotient({PD, RefPower(P)}, {QD, RefPower(Q)}, R) !=
        detail::TQuotient::Value)
        return false;
    Out = (P.Sign == "-") != (Q.Sign == "-") ? -R : R;
    return true;
}

// A cell's value: 0 for no number (and Number false); false beyond the
// element range.
bool CellValue(const TRefCell& Ref, char Point, Element& Out, bool& Number) {
    Out = 0;
    Number = false;
    if (Ref.Text.size() > TTableReader::MaxCellChars) return true;
    std::string Cell;
    for (size_t i = 0; i < Ref.Text.size(); ++i) {
        if (Ref.Text.compare(i, 3, "\xE2\x88\x92") == 0) {
            Cell += '-';
            i += 2;
        } else {
            Cell += Ref.Text[i];
        }
    }
    const size_t First = Cell.find_first_not_of(' ');
    if (First == std::string::npos) return true;
    const std::string S = Cell.substr(First, Cell.find_last_not_of(' ') + 1 - First);
    // An expression is a number whose value is the exact layer's: +0 here.
    std::string Dotted = S;
    for (char& C : Dotted)
        if (C == Point || (Ref.Quoted && C == ',')) C = '.';
    const bool Expression = detail::IsExpressionRun(Dotted);
    const size_t Slash = S.find('/');
    if (Slash == std::string::npos) {
        const std::optional<TRefDecimal> D = RefDecimal(S, Point, Ref.Quoted);
        if (!D) {
            Number = Expression;
            return true;
        }
        // Set before the conversion, so a false return still says that the cell holds a number.
        // The header test in ReferenceTable relies on that and ignores the return value.
        Number = true;
        return DecimalValue(*D, Out);
    }
    // A fraction: two decimals, q not 0, read to the nearest element.
    const std::optional<TRefDecimal> P = RefDecimal(S.substr(0, Slash), Point, Ref.Quoted);
    const std::optional<TRefDecimal> Q = RefDecimal(S.substr(Slash + 1), Point, Ref.Quoted);
    // A divisor of zero, such as 0.00E5, makes no plain fraction; whether the cell counts as a
    // number is then up to the expression test, and Out stays 0.
    if (!P || !Q || (Q->Whole + Q->Fraction).find_first_not_of('0') == std::string::npos) {
        Number = Expression;
        return true;
    }
    Number = true;
    return FractionValue(*P, *Q, S.size(), Out);
}

void ReferenceTable(TOutcome& O, const std::string& Text, bool AutoSize, TTableFormat F) {
    std::string T = Text.substr(0, Text.find('\0'));
    if (T.rfind("\xEF\xBB\xBF", 0) == 0) T.erase(0, 3);
    F = TableFormat(T, F);
    TRows Rows = TableCells(T, F);
    // A first row with a cell in use and no number is a header.
    bool Header = false, Number = false;
    for (const TRefCell& Cell : Rows[0]) {
        Element X;
        CellValue(Cell, F.Point, X, Number);
        Header = Header || InUse(Cell);
        if (Number) break;
    }
    if (Header && !Number) Rows.erase(Rows.begin());
    long long UsedRows = 0, UsedCols = 0;
    for (size_t r = 0; r < Rows.size(); ++r)
        for (size_t c = 0; c < Rows[r].size(); ++c)
            if (InUse(Rows[r][c])) {
                // The last row in use sets the count, so blank rows before it stay as rows of 0
                // and blank ones after it are dropped. Columns follow the widest row: "1;2", a
                // blank line and ";;3" give 3 rows and 3 columns.
                UsedRows = (long long)r + 1;
                UsedCols = std::max(UsedCols, (long long)c + 1);
            }
    if (AutoSize) {
        O.M.FCols = int(std::max(UsedCols, 1LL));
        O.M.FRows = int(UsedRows);
    }
    ReferenceLimit(O);
    for (int c = 0; c < O.M.FCols; ++c)
        for (int r = 0; r < O.M.FRows; ++r) {
            Element X = 0;
            bool Number = false;
            // A cell that its row does not have reads as 0. Only cells within the cut size can
            // raise the overflow, so a huge number beyond the 20th column goes unnoticed here.
            if (size_t(r) < Rows.size() && size_t(c) < Rows[r].size() &&
                !CellValue(Rows[r][c], F.Point, X, Number))
                RaiseOverflow();
            O.M.FData[c][r] = X;
        }
}

} // namespace

std::string CheckTable(const uint8_t* Data, size_t Size) {
    if (Size < 5) return "";
    const TReaderCase C = ReaderCase(Data, Size);
    static const char Points[] = {'.', ',', ';', '"'};
    // Bit 1 lets the comma separate, bits 2 and 3 pick the point. A first byte of 7 makes the
    // comma both at once, and the point can also be ';' or a quote, which are table marks
    // themselves.
    const TTableFormat Format{Points[(Data[0] >> 2) & 3], (Data[0] & 2) != 0};
    const auto Make = [&](TOutcome& O) {
        return TTableReader(O.M, C.AutoSize, Format, WarningsOf(O));
    };
    const TOutcome Whole = Feed(C, false, Make);
    const TOutcome Pieces = Feed(C, true, Make);
    const TOutcome Reference =
        Run(C.Start, [&](TOutcome& O) { ReferenceTable(O, C.Text, C.AutoSize, Format); });
    for (const std::string& P :
         {Compare(Whole, Reference, "whole"), Compare(Pieces, Reference, "pieces")})
        if (!P.empty()) return P;
    return "";
}

std::string CheckCellText(const uint8_t* Data, size_t Size) {
    if (Size == 0) return "";
    // An odd byte gives ',', an even one with bit 1 set is itself the separator, the rest give
    // '.'. The byte 50 makes the digit '2' the separator; such texts are checked only for a finite
    // result and the right error.
    const char Separator = (Data[0] & 1) ? ',' : (Data[0] & 2) ? char(Data[0]) : '.';
    const std::string S(reinterpret_cast<const char*>(Data + 1), Size - 1);
    SetDecimalSeparator(Separator);
    std::string Problem;
    try {
        const Element X = TextToElement(S);
        if (!std::isfinite(X))
            Problem = "'" + S + "' read as " + Hex(X);
        else if (Separator == '.' || Separator == ',') {
            const int Digits = SignificantDigits(S, Separator);
            // Up to 19 digits make an integer below 10^19, which the 64-bit significand holds
            // exactly, so the result must match strtold bit for bit. Longer texts only have to
            // survive the round trip.
            if (Digits >= 0 && Digits <= 19) {
                std::string C = S;
                for (char& Ch : C)
                    if (Ch == Separator) Ch = '.';
                const Element R = std::strtold(C.c_str(), nullptr);
                if (!SameBits(X, R))
                    Problem = "'" + S + "' read as " + Hex(X) + ", correctly rounded " + Hex(R);
            }
            if (Problem.empty()) Problem = CheckRoundTrip(X);
        }
    } catch (const EConvertError& E) {
        // what() ends at the first NUL, so the message for a text with a NUL cannot be compared
        // whole.
        if (std::string(E.what()) != "'" + S + "' is not a valid floating point value" &&
            S.find('\0') == std::string::npos)
            Problem = "wrong message: " + std::string(E.what());
    } catch (const std::exception& E) {
        Problem = std::string("unexpected exception: ") + E.what();
    }
    // The handlers above set Problem instead of returning, so that the shared separator is put
    // back after an error too.
    SetDecimalSeparator('.');
    return Problem;
}

std::string CheckToken(const uint8_t* Data, size_t Size) {
    const std::string T(reinterpret_cast<const char*>(Data), Size);
    try {
        const Element X = TokenToElement(T);
        if (!std::isfinite(X)) return "token read as " + Hex(X);
        // A well-formed token reads as cell text does, with an exponent of up
        // to three digits too (cell text takes those whole).
        const size_t Mark = T.find_first_of("Ee");
        const std::string Mantissa = T.substr(0, Mark);
        bool WellFormed =
            !Mantissa.empty() && Mantissa.find_first_not_of("0123456789.+-") == std::string::npos;
        const size_t Body = (WellFormed && (T[0] == '+' || T[0] == '-')) ? 1 : 0;
        // find and rfind agree when there is one point or none. "-1.5E+20" passes all the tests;
        // "1-2", "1.2.3" and "1E2000" fail one, and their value only has to be finite.
        WellFormed = WellFormed && Mantissa.size() > Body &&
                     Mantissa.find_first_of("+-", Body) == std::string::npos &&
                     Mantissa.find('.') == Mantissa.rfind('.');
        if (WellFormed && Mark != std::string::npos) {
            WellFormed = Mantissa.find_first_of("0123456789") != std::string::npos;
            size_t i = Mark + 1;
            if (i < T.size() && (T[i] == '+' || T[i] == '-')) ++i;
            const size_t Digits = T.size() - i;
            WellFormed = WellFormed && Digits >= 1 && Digits <= 3 &&
                         T.find_first_not_of("0123456789", i) == std::string::npos;
        }
        if (WellFormed) {
            try {
                if (!SameBits(TextToElement(T), X)) return "token '" + T + "' and cell text differ";
            } catch (const EConvertError&) {
                return "well-formed token '" + T + "' fails as cell text";
            }
        }
    } catch (const EOverflow&) {
    } catch (const std::exception& E) {
        return std::string("unexpected exception: ") + E.what();
    }
    if (Size >= 10) {
        Element X = 0;
        // The same bytes now serve as the bits of an element, so X can be an infinity, a NaN or an
        // unnormal value too; FormatElement must still give 1 to 30 characters.
        std::memcpy(&X, Data, 10);
        const std::string Text = FormatElement(X, 3);
        if (Text.empty() || Text.size() > 30) return "odd text '" + Text + "' for " + Hex(X);
        uint16_t SE;
        // Bytes 8 and 9 hold the sign and 15 exponent bits, bytes 0 to 7 the significand. Exponent
        // 0 means zero or a denormal, 0x7FFF an infinity or NaN; neither is held to the round
        // trip.
        std::memcpy(&SE, Data + 8, 2);
        uint64_t Significand;
        std::memcpy(&Significand, Data, 8);
        // Normal elements (integer bit set, finite) survive write-then-read.
        if ((SE & 0x7FFF) != 0 && (SE & 0x7FFF) != 0x7FFF && (Significand >> 63) != 0)
            return CheckRoundTrip(X);
    }
    return "";
}

std::string CheckMatrixText(const uint8_t* Data, size_t Size) {
    if (Size < 5) return "";
    const TReaderCase C = ReaderCase(Data, Size);
    const auto Make = [&](TOutcome& O) {
        return TMatrixTextReader(O.M, C.AutoSize, WarningsOf(O));
    };
    const TOutcome Whole = Feed(C, false, Make);
    const TOutcome Pieces = Feed(C, true, Make);
    // FromStrings and the reference start from these lines, while the streaming reader finds the
    // line ends itself, so comparing it with the reference checks its line splitting as well.
    const std::vector<std::string> Lines = SplitLines(C.Text);
    const TOutcome FromLines =
        Run(C.Start, [&](TOutcome& O) { O.M.FromStrings(Lines, C.AutoSize, WarningsOf(O)); });
    const TOutcome Reference =
        Run(C.Start, [&](TOutcome& O) { ReferenceRead(O, Lines, C.AutoSize); });
    for (const std::string& P :
         {Compare(Whole, Reference, "whole"), Compare(Pieces, Reference, "pieces"),
          Compare(FromLines, Reference, "lines")})
        if (!P.empty()) return P;
    return "";
}

namespace {

struct TDecoding {
    std::string Text;
    bool NotText = false;
    bool operator==(const TDecoding&) const = default;
};

// Pattern 0 feeds all bytes at once; the others give pieces of 1 to 7 bytes in turn, which can cut
// a character anywhere: Pattern 3 makes 4, 5, 6, 7, 1, 2, 3 and starts over.
TDecoding Decoding(std::string_view Bytes, unsigned Pattern) {
    TTextDecoder Decoder;
    TDecoding D;
    for (size_t At = 0, k = 0; At < Bytes.size(); ++k) {
        const size_t Piece = Pattern == 0 ? Bytes.size() : 1 + (Pattern + k) % 7;
        D.Text += Decoder.Decode(Bytes.substr(At, Piece));
        At += Piece;
    }
    D.Text += Decoder.Finish();
    D.NotText = Decoder.NotText();
    return D;
}

// True when Text is well-formed UTF-8 (no surrogates, nothing beyond U+10FFFF).
bool IsUtf8(const std::string& Text) {
    for (size_t i = 0; i < Text.size();) {
        const auto B = [&](size_t k) { return static_cast<unsigned char>(Text[i + k]); };
        const unsigned char C = B(0);
        size_t Length = C < 0x80                ? 1
                        : C >= 0xC2 && C < 0xE0 ? 2
                        : C >= 0xE0 && C < 0xF0 ? 3
                        : C >= 0xF0 && C < 0xF5 ? 4
                                                : 0;
        if (Length == 0 || i + Length > Text.size()) return false;
        // The mask keeps the code bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
        // 4. E2 88 92 gives 2, then 0x88, then 0x2212.
        uint32_t Code = Length == 1 ? C : C & (0x7F >> Length);
        for (size_t k = 1; k < Length; ++k) {
            if ((B(k) & 0xC0) != 0x80) return false;
            Code = Code << 6 | (B(k) & 0x3F);
        }
        // The smallest code each length may carry, against overlong forms: E0 80 80 decodes to 0,
        // below 0x800, and is refused.
        const uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (Code < Least[Length] || Code > 0x10FFFF || (Code >= 0xD800 && Code < 0xE000))
            return false;
        i += Length;
    }
    return true;
}

} // namespace

std::string CheckTextDecoder(const uint8_t* Data, size_t Size) {
    if (Size == 0) return "";
    const std::string_view Bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
    const TDecoding Whole = Decoding(Bytes, 0);
    // Text that turns out not to be text may have been handed on in part:
    // only the verdict counts then.
    const TDecoding Pieces = Decoding(Bytes, 1 + Data[0] % 7);
    if (Pieces.NotText != Whole.NotText) return "pieces and the whole differ on the verdict";
    if (!Whole.NotText && Pieces.Text != Whole.Text) return "pieces differ from the whole";
    // The byte order marks of UTF-16 and of big-endian UTF-32; the little-endian UTF-32 mark
    // starts with FF FE too. The last literal needs its length given because it starts with NULs.
    const bool Marked = Bytes.substr(0, 2) == "\xFF\xFE" || Bytes.substr(0, 2) == "\xFE\xFF" ||
                        Bytes.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4);
    if (!Marked) {
        const bool Nul = Bytes.find('\0') != std::string_view::npos;
        if (Whole.NotText != Nul) return "NUL verdict wrong";
        // Without one of these marks the bytes must pass unchanged, a UTF-8 mark included, which
        // is why ReferenceTable removes that one itself.
        if (!Nul && Whole.Text != Bytes) return "8-bit text changed";
    } else if (Whole.NotText || !IsUtf8(Whole.Text)) {
        return "converted text is not UTF-8";
    }
    return "";
}

} // namespace tessarin::fuzz
