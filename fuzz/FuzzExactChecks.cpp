/*
 * Reads arbitrary bytes as number text through the exact reader and turns any disagreement into a
 * message. Both checks take the separator from byte 0 and read the rest twice, as cell text and
 * with the default form; the cell reading only has to end without an unexpected exception.
 * CheckFraction holds the text layer's quotient against the exact value, and CheckExactText reads
 * the value's own text back.
 */
#include "FuzzExactChecks.h"

#include "exact/ExactLimits.h"
#include "exact/ExactText.h"
#include "text/ExactScale.h"
#include "text/TokenValue.h"

#include <cstring>
#include <optional>
#include <string_view>

namespace tessarin::fuzz {

namespace {

// Compares the ten bytes of an element's bit pattern, leaving out any padding after them. Unlike
// ==, this tells -0 from 0.
bool SameBits(Element A, Element B) {
    return std::memcmp(&A, &B, 10) == 0;
}

// The exact value, or empty; Limit set when it was past the limit.
std::optional<TExactNumber> Exact(std::string_view Text, const TExactTextForm& Form, bool& Limit) {
    Limit = false;
    try {
        return ExactNumberOfText(Text, Form);
    } catch (const EExactLimit&) {
        // Only the limit is caught here; any other exception reaches the calling check and becomes
        // its failure message.
        Limit = true;
        return std::nullopt;
    }
}

} // namespace

std::string CheckFraction(const uint8_t* Data, size_t Size) {
    // Without a first byte there is no separator, and Size - 1 would wrap round.
    if (Size < 1) return "";
    const char Separator = Data[0] % 2 ? ',' : '.';
    const std::string_view Text(reinterpret_cast<const char*>(Data + 1), Size - 1);
    try {
        bool CellLimit = false;
        (void)Exact(Text, CellTextForm(Separator), CellLimit);
        bool Limit = false;
        const std::optional<TExactNumber> X = Exact(Text, {}, Limit);
        if (Limit || !detail::IsFractionToken(Text)) return "";
        Element Y = 0;
        const detail::TQuotient Verdict = detail::FractionValue(Text, Y);
        // The limit is ruled out by now, so an empty X means no number, which a fraction token may
        // only be through a zero denominator, as in "1/0".
        if (!X) return Verdict == detail::TQuotient::ZeroDivide ? "" : "q is 0 but not so read";
        if (Verdict == detail::TQuotient::ZeroDivide) return "q read as 0";
        if (Verdict == detail::TQuotient::Undecided) return ""; // allowed, and rare
        std::optional<Element> Nearest;
        try {
            // On overflow Nearest stays empty, so the tests below can demand that both sides
            // overflow or neither does.
            Nearest = X->Nearest();
        } catch (const EOverflow&) {
        }
        if (Verdict == detail::TQuotient::Overflow)
            return Nearest ? "an overflow the exact value does not have" : "";
        if (!Nearest) return "no overflow where the exact value has one";
        // Zero is compared by value, so its sign does not count; any other element must match bit
        // for bit.
        if (X->IsZero() ? Y != 0 : !SameBits(Y, *Nearest))
            return "the element differs from the exact value's nearest";
    } catch (const std::exception& E) {
        return std::string("unexpected exception: ") + E.what();
    }
    return "";
}

std::string CheckExactText(const uint8_t* Data, size_t Size) {
    if (Size < 1) return "";
    const char Separator = Data[0] % 2 ? ',' : '.';
    const std::string_view Text(reinterpret_cast<const char*>(Data + 1), Size - 1);
    try {
        bool Limit = false;
        (void)Exact(Text, CellTextForm(Separator), Limit);
        const std::optional<TExactNumber> X = Exact(Text, {}, Limit);
        if (!X) return "";
        const std::string Written = X->Text();
        if (Written.find('.') == std::string::npos) {
            // This call sets Limit anew, so below it speaks of the written text and not of the
            // input.
            const std::optional<TExactNumber> Y = Exact(Written, {}, Limit);
            // A value arithmetic made may be longer than a text is read.
            if (!Y && Limit) return "";
            if (!Y) return "its text '" + Written.substr(0, 200) + "' is no number";
            if (!(*Y == *X))
                return "its text '" + Written.substr(0, 200) + "' reads as another number";
        }
        if (X->IsReal()) {
            try {
                (void)X->Nearest();
            } catch (const EOverflow&) {
            }
        }
    } catch (const std::exception& E) {
        return std::string("unexpected exception: ") + E.what();
    }
    return "";
}

} // namespace tessarin::fuzz
