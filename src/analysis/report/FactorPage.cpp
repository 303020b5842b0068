// The Factorizations page: PLU, LDLT, Cholesky, QR and the singular values.
#include "analysis/report/Pages.h"

#include "analysis/Factorizations.h"
#include "analysis/report/ReportItems.h"

namespace tessarin {

namespace {

// Several matrices of one factorization, or the factorization's message.
void AddFactors(TReportPage& Out, const std::string& Name, const std::string& Title,
                const std::function<std::vector<std::pair<std::string, TFractionMatrix>>()>& Make) {
    try {
        // Make runs to its end before the first item is added, so a factorization that throws adds
        // none of its matrices, just the one item below. On success each part gets an item of its
        // own: Name "Plu" and Part "L" give the item "PluL" titled "P A = L U: L".
        for (auto& [Part, M] : Make()) {
            std::string PartTitle = Title;
            PartTitle += ": ";
            PartTitle += Part;
            Out.Items.push_back(MatrixItem(Name + Part, std::move(PartTitle), std::move(M)));
        }
    } catch (const EError& E) {
        // The message goes under the bare Name. A Copy of one blank is not Empty(), so the message
        // does not stand in as the text to copy, while Blank() still tells that there is nothing
        // worth copying.
        Out.Items.push_back(TextItem(Name, Title, E.what(), " "));
    }
}

} // namespace

void FillFactorizations(TAnalysis& A, const TPageInput&, TReportPage& Out) {
    AddFactors(Out, "Plu", "P A = L U", [&] {
        TPluFactors F = PluFactors(A);
        return std::vector<std::pair<std::string, TFractionMatrix>>{
            {"P", std::move(F.P)}, {"L", std::move(F.L)}, {"U", std::move(F.U)}};
    });
    AddFactors(Out, "Ldl", "A = L D L\u1D40", [&] {
        TLdlFactors F = LdlFactors(A);
        return std::vector<std::pair<std::string, TFractionMatrix>>{{"L", std::move(F.L)},
                                                                    {"D", std::move(F.D)}};
    });
    AddFactors(Out, "Cholesky", "A = L L\u1D40 (Cholesky)", [&] {
        return std::vector<std::pair<std::string, TFractionMatrix>>{{"L", CholeskyFactor(A)}};
    });
    AddFactors(Out, "Qr", "A = Q R", [&] {
        TQrFactors F = QrFactors(A);
        return std::vector<std::pair<std::string, TFractionMatrix>>{{"Q", std::move(F.Q)},
                                                                    {"R", std::move(F.R)}};
    });
    // These are texts, not matrices, so they go through AddItem, one value a line; an error here
    // leaves the factorizations above in place.
    AddItem(Out, "SingularValues", "Singular values", [&] {
        std::string Text;
        for (const std::string& V : SingularValues(A))
            Text += (Text.empty() ? "" : "\n") + V;
        return TextItem("SingularValues", "Singular values", Text);
    });
}

} // namespace tessarin
