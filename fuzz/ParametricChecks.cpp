/*
 * Reads the bytes as one matrix entry and compares values by their written form: two texts count
 * as equal when Reading gives the same string for both. The entry's own text, its factored text
 * and a small determinant are each held against that form.
 */
#include "ParametricChecks.h"

#include "exact/ExactLimits.h"
#include "exact/Parametric.h"

#include <optional>
#include <string_view>

namespace tessarin::fuzz {

namespace {

// The entry's text, or empty when it is no number or past a limit.
std::optional<std::string> Reading(const std::string& Text) {
    try {
        return TParametricMatrix::OfTexts(1, 1, {Text}).Text(0, 0);
    } catch (const EError&) {
        return std::nullopt;
    }
}

} // namespace

std::string CheckParametricText(const uint8_t* Data, size_t Size) {
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    try {
        const std::optional<std::string> Written = Reading(Text);
        // A text longer than the reader takes ("(c+d+f+g)^32" written out)
        // is the one that need not read back.
        if (!Written || Written->size() > MaxExactExpressionChars) return "";
        // A refused text gives an empty reading, which differs from Written too, so this catches
        // both a refusal and a changed value.
        if (Reading(*Written) != Written) {
            std::string Why = "a different value";
            try {
                // Read once more only for the reason: if the text is refused, the error's message
                // replaces the default.
                static_cast<void>(TParametricMatrix::OfTexts(1, 1, {*Written}));
            } catch (const EError& E) {
                Why = E.what();
            }
            return "'" + Written->substr(0, 200) + "...' does not read back: " + Why;
        }
        const TParametricMatrix M = TParametricMatrix::OfTexts(2, 2, {Text, "1", "1", Text});
        // The determinant of a 1 x 1 matrix is its entry, so the factored text must read as the
        // same value.
        const std::string Factored =
            TParametricMatrix::OfTexts(1, 1, {Text}).Determinant().FactoredText();
        if (Reading(Factored) != Written)
            return "the factored '" + Factored + "' is not '" + *Written + "'";
        // The parentheses keep a sum together: "a+b" has to become "(a+b)^2-1", not "a+b^2-1".
        const TParametricMatrix Square =
            TParametricMatrix::OfTexts(1, 1, {"(" + *Written + ")^2-1"});
        if (M.Determinant().Text() != Square.Text(0, 0))
            return "det [x 1 / 1 x] is " + M.Determinant().Text();
    } catch (const EExactLimit&) {
        // The determinant or the square may pass a limit that the entry alone kept within, and
        // that is accepted.
        return "";
    } catch (const std::exception& E) {
        return std::string("unexpected exception: ") + E.what();
    }
    return "";
}

} // namespace tessarin::fuzz
