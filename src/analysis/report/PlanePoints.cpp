/*
 * Turns number texts into points of doubles and builds the Gershgorin discs from them, reading
 * each matrix entry through its decimal text.
 */
#include "analysis/report/PlanePoints.h"

#include <charconv>
#include <cmath>

namespace tessarin {

TPlanePicture::TPoint PlanePoint(const std::string& Text) {
    TPlanePicture::TPoint P;
    const char* Begin = Text.data();
    const char* End = Text.data() + Text.size();
    auto R = std::from_chars(Begin, End, P.Re);
    // For "-3/2" the first read stops at the slash with -3, the second gives 2, and Re becomes
    // -1.5.
    if (R.ptr < End && *R.ptr == '/') {
        double Den = 1;
        R = std::from_chars(R.ptr + 1, End, Den);
        if (Den != 0) P.Re /= Den;
    }
    if (R.ptr < End && *R.ptr == 'i') {
        // An imaginary number alone: "-2.5i".
        P.Im = P.Re;
        P.Re = 0;
    } else if (R.ptr < End && (*R.ptr == '+' || *R.ptr == '-')) {
        // from_chars accepts a leading minus but not a plus, so the plus is stepped over and the
        // minus is left in.
        const char* Im = *R.ptr == '+' ? R.ptr + 1 : R.ptr;
        std::from_chars(Im, End, P.Im);
    }
    return P;
}

std::vector<TPlanePicture::TDisc> ExactGershgorinDiscs(const TExactMatrix& A) {
    std::vector<TPlanePicture::TDisc> Discs;
    for (int i = 0; i < A.Rows() && i < A.Cols(); ++i) {
        const TPlanePicture::TPoint Centre = PlanePoint(A.At(i, i).DecimalText());
        TPlanePicture::TDisc D{Centre.Re, Centre.Im, 0};
        for (int j = 0; j < A.Cols(); ++j)
            if (j != i) {
                const TPlanePicture::TPoint X = PlanePoint(A.At(i, j).DecimalText());
                // hypot gives the modulus, so a complex entry counts with both its parts.
                D.Radius += std::hypot(X.Re, X.Im);
            }
        Discs.push_back(D);
    }
    return Discs;
}

} // namespace tessarin
