// View > "&Exact Values" (checkable, off at first, kept between runs in the
// program's settings file): the grid shows each element's exact value where
// the calculator knows it, fractions in lowest terms and integers plain, and
// Copy and Export Text write those (TCalculator::SetExactView).
//   [1 2 3 / 4 5 6 / 7 8 10], Inv -> cells "-2/3" "-4/3" "1" / "-2/3" "11/3" "-2" / ...
#pragma once

namespace tessarin {

class TMainForm;

void InstallExactView(TMainForm& Form);

} // namespace tessarin
