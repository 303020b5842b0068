// TExactNumber: one exact number, as a value.
//
// The number is held exactly, never rounded: 1/3 stays 1/3 and
// 12345678901234567890 keeps its twenty digits. Copies are cheap (the digits
// are shared until one side changes) and independent; a value may be read
// from several threads at once but changed by one only.
//
// Worked examples (Rational domain):
//   TExactNumber::Fraction(-6, 4).Text()      -> "-3/2"
//   (TExactNumber(1) / TExactNumber(3)) * 3   == TExactNumber(1)
//   TExactNumber::OfElement(0.1L).Text()      -> "14757395258967641293/147573952589676412928"
//   TExactNumber::Fraction(1, 3).Nearest()    -> 0.333333333333333333342L
#pragma once

#include "exact/ExactDomain.h"
#include "matrix/Element.h"

#include <memory>
#include <string>

namespace tessarin {

class TExactNumber;

[[nodiscard]] TExactNumber operator+(const TExactNumber& A, const TExactNumber& B);
[[nodiscard]] TExactNumber operator-(const TExactNumber& A, const TExactNumber& B);
[[nodiscard]] TExactNumber operator*(const TExactNumber& A, const TExactNumber& B);
// Raises EZeroDivide ("Floating point division by zero") when B is 0.
[[nodiscard]] TExactNumber operator/(const TExactNumber& A, const TExactNumber& B);
[[nodiscard]] bool operator==(const TExactNumber& A, const TExactNumber& B);

class TExactNumber {
public:
    // Zero.
    TExactNumber();
    explicit TExactNumber(long long N);
    // P/Q in lowest terms. Precondition: Q != 0.
    [[nodiscard]] static TExactNumber Fraction(long long P, long long Q);
    // The exact binary value of X (denormals included; -0 is 0).
    [[nodiscard]] static TExactNumber OfElement(Element X);

    TExactNumber(const TExactNumber&) = default;
    TExactNumber(TExactNumber&&) noexcept = default;
    TExactNumber& operator=(const TExactNumber&) = default;
    TExactNumber& operator=(TExactNumber&&) noexcept = default;
    ~TExactNumber();

    [[nodiscard]] TExactDomain Domain() const;
    [[nodiscard]] bool IsZero() const;
    [[nodiscard]] bool IsInteger() const;
    // -1, 0 or 1.
    [[nodiscard]] int Sign() const;
    // Lowest terms, the sign on the numerator, an integer without "/1", "."
    // never appears: "3/2", "-3/2", "4", "0".
    [[nodiscard]] std::string Text() const;
    // The element nearest to the number, ties to the even one, denormals
    // included. Raises EOverflow when that lies beyond the element range.
    //   1/3 -> 0.333333333333333333342L;  -5/2 -> -2.5L;  10^5000 -> EOverflow
    [[nodiscard]] Element Nearest() const;
    // Bits of the numerator plus bits of the denominator: the number's size.
    [[nodiscard]] long Bits() const;

    [[nodiscard]] TExactNumber operator-() const;
    // The value inside, for the exact layer's own sources (ExactImpl.h).
    struct TImpl;

private:
    friend struct TExactFlint;
    friend TExactNumber operator+(const TExactNumber& A, const TExactNumber& B);
    friend TExactNumber operator-(const TExactNumber& A, const TExactNumber& B);
    friend TExactNumber operator*(const TExactNumber& A, const TExactNumber& B);
    friend TExactNumber operator/(const TExactNumber& A, const TExactNumber& B);
    friend bool operator==(const TExactNumber& A, const TExactNumber& B);
    explicit TExactNumber(std::shared_ptr<const TImpl> Impl);
    std::shared_ptr<const TImpl> F; // never null
};

} // namespace tessarin
