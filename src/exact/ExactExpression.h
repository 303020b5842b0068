// Number text beyond decimals and p/q, for ExactText.cpp: the imaginary unit,
// square roots and their sums, products, quotients and powers.
#pragma once

#include "exact/ExactNumber.h"
#include "text/NumberGrammar.h"

#include <optional>
#include <string_view>

namespace tessarin::detail {

// The exact value of a decimal the text layer scanned. Raises EExactLimit
// past MaxExactTextDigits.
[[nodiscard]] TExactNumber DecimalValue(const TDecimalScan& S);

// True when Text holds only characters an expression may have, and one
// that only an expression has: a letter of "i" or "sqrt", "(", ")", "*",
// "^", or a "+" or "-" that neither
// begins the text nor follows an exponent's mark, a "/" or a sign. Decimals and
// fractions never do, so that their reading stays the plain one.
//   "3+4i", "sqrt(2)", "2^3", "1+2" -> true
//   "-1.5E+3", "3/-6", "1/2/3", "--1", "column2", "1 + 2" -> false
[[nodiscard]] bool LooksLikeExpression(std::string_view Text);

// The value of an expression (the grammar of ExactText.h), or empty when
// Text is none or divides by 0. Raises EExactLimit past the limits of
// ExactLimits.h and for a power it does not take exactly ("2^(1/3)", "i^i").
[[nodiscard]] std::optional<TExactNumber> ExpressionValue(std::string_view Text,
                                                          const TDecimalForm& Form);

} // namespace tessarin::detail
