// Points of the complex plane for the eigenvalue picture, from the texts
// and values the pages hold. Doubles, for drawing only.
#pragma once

#include "analysis/report/Report.h"
#include "exact/ExactMatrix.h"

#include <string>
#include <vector>

namespace tessarin {

// A number's decimal text, read without the locale:
//   "0.5-0.866025403784439i" -> (0.5, -0.866025403784439); "2" -> (2, 0);
//   "-3/2" -> (-1.5, 0); "1.5e+20" -> (1.5e20, 0); "-2.5i" -> (0, -2.5)
[[nodiscard]] TPlanePicture::TPoint PlanePoint(const std::string& Text);

// The Gershgorin discs of the square matrix A: centre a_ii, radius the sum
// of |a_ij| over j != i (each row's).
[[nodiscard]] std::vector<TPlanePicture::TDisc> ExactGershgorinDiscs(const TExactMatrix& A);

} // namespace tessarin
