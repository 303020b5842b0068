// The Eigen page: eigenvalues, the characteristic and minimal polynomials,
// eigenvectors and the diagonalization.
#include "analysis/report/Pages.h"

#include "analysis/Eigenvectors.h"
#include "analysis/Polynomials.h"
#include "analysis/report/PlanePoints.h"
#include "analysis/report/ReportItems.h"

#include <cmath>

namespace tessarin {

namespace {

// The Gershgorin discs: centre a_ii, radius the sum of |a_ij| over j != i.
std::vector<TPlanePicture::TDisc> Discs(const TMatrix& M) {
    std::vector<TPlanePicture::TDisc> Result;
    for (int i = 0; i < M.FRows && i < M.FCols; ++i) {
        TPlanePicture::TDisc D;
        // FData is indexed by column, then row. For [2 1 / 4 3] the first disc has centre 2 and
        // radius |FData[1][0]| = 1, the second centre 3 and radius 4. The conversion to double is
        // for drawing; the exact answers do not use it.
        D.Re = double(M.FData[i][i]);
        for (int j = 0; j < M.FCols; ++j)
            if (j != i) D.Radius += std::fabs(double(M.FData[j][i]));
        Result.push_back(D);
    }
    return Result;
}

} // namespace

void FillEigen(TAnalysis& A, const TPageInput& In, TReportPage& Out) {
    // A matrix that is not square gets this one message and nothing else, so the code below can
    // rely on a square A.
    if (!A.IsSquare()) {
        Out.Items.push_back(
            TextItem("Eigenvalues", "Eigenvalues", NotSquareMessage("eigenvalues"), " "));
        return;
    }
    AddItem(Out, "Eigenvalues", "Eigenvalues", [&] {
        std::string Text;
        TPlanePicture Picture;
        Picture.Discs = Discs(In.Grid.M);
        for (const std::string& V : A.Eigenvalues()) {
            Text += (Text.empty() ? "" : "\n") + V;
            Picture.Points.push_back(PlanePoint(V));
        }
        // Set only after all the eigenvalues have been read, so a failure among them leaves no
        // half-filled picture on the page.
        Out.Picture = std::move(Picture);
        return TextItem("Eigenvalues", "Eigenvalues", Text);
    });
    AddItem(Out, "Charpoly", "Characteristic polynomial det(xI - A)", [&] {
        // The expanded form is both the first line shown and the whole copied text; the factored
        // form is only shown.
        const std::string Expanded = PolynomialText(CharacteristicPolynomial(A));
        return TextItem("Charpoly", "Characteristic polynomial det(xI - A)",
                        Expanded + "\n= " + FactoredCharacteristicPolynomial(A), Expanded);
    });
    AddItem(Out, "Minpoly", "Minimal polynomial", [&] {
        const std::string Expanded = PolynomialText(MinimalPolynomial(A));
        return TextItem("Minpoly", "Minimal polynomial",
                        Expanded + "\n= " + FactoredMinimalPolynomial(A), Expanded);
    });
    // The blocks are kept outside an item because they are used twice, for the eigenspaces and for
    // the diagonalization. Without them neither can be given, so a failure adds its message and
    // ends the page.
    std::vector<TEigenBlock> Blocks;
    try {
        Blocks = Eigenvectors(A);
    } catch (const EError& E) {
        Out.Items.push_back(TextItem("Eigenvectors", "Eigenvectors", E.what(), " "));
        return;
    }
    for (size_t i = 0; i < Blocks.size(); ++i) {
        const TEigenBlock& B = Blocks[i];
        Out.Items.push_back(MatrixItem(
            "Eigenvector" + std::to_string(i + 1), "Eigenvalue " + B.Value, B.Basis,
            "Algebraic multiplicity " + std::to_string(B.Algebraic) + ", geometric " +
                std::to_string(B.Geometric) + "; a basis of the eigenspace as columns:"));
    }
    // Works from the blocks already found. For [1 1 / 0 1] the eigenvalue 1 has algebraic
    // multiplicity 2 but geometric 1, so there are too few eigenvectors to fill P.
    const TDiagonalization D = Diagonalize(Blocks);
    if (!D.Diagonalizable) {
        Out.Items.push_back(TextItem("Diagonalization", "Diagonalization",
                                     "Not diagonalizable: an eigenvalue has fewer independent "
                                     "eigenvectors than its multiplicity."));
        return;
    }
    // P and D must come from the same result: column k of P is an eigenvector for the k-th
    // diagonal entry of D.
    Out.Items.push_back(MatrixItem("DiagonalP", "Diagonalization A = P D P^-1: P", D.P));
    Out.Items.push_back(MatrixItem("DiagonalD", "D", D.D));
}

} // namespace tessarin
