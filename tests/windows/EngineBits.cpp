// The engine's results bit for bit, to compare one build with another (the
// Windows build under Wine with the Linux one): for each matrix file, its
// determinant, adjoint and inverse as the 80-bit patterns of their elements,
// or the message of the fault.
//   engine_bits m.txt ->
//     m.txt
//     det 3fff8000000000000000
//     adj 4000c000000000000000 bfff8000000000000000 / ...
//     inv Matrix is singular
#include "cli/CommandTable.h"
#include "cli/platform/StandardStreams.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using tessarin::Element;
using tessarin::TMatrix;

std::string Bits(Element X) {
    unsigned char Raw[sizeof(Element)] = {};
    std::memcpy(Raw, &X, sizeof X);
    uint64_t Significand = 0;
    uint16_t SignExponent = 0;
    std::memcpy(&Significand, Raw, 8);
    std::memcpy(&SignExponent, Raw + 8, 2);
    char Text[24];
    std::snprintf(Text, sizeof Text, "%04x%016" PRIx64, SignExponent, Significand);
    return Text;
}

std::string Rows(const TMatrix& M) {
    std::string Text;
    for (int r = 0; r < M.FRows; ++r) {
        Text += r ? " /" : "";
        for (int c = 0; c < M.FCols; ++c)
            Text += " " + Bits(M.FData[c][r]);
    }
    return Text;
}

void Line(const char* Name, const std::function<std::string()>& Result) {
    std::string Text;
    try {
        Text = Result();
    } catch (const std::exception& E) {
        Text = std::string(" ") + E.what();
    }
    std::cout << Name << Text << '\n';
}

} // namespace

int main(int argc, char** argv) {
    tessarin::UseBinaryStandardStreams();
    for (int i = 1; i < argc; ++i) {
        std::ostringstream Err;
        const tessarin::TCliMatrix M = tessarin::ReadCliMatrix(argv[i], Err);
        std::cout << argv[i] << '\n';
        Line("det", [&] { return " " + Bits(M.Grid.Determinant()); });
        Line("adj", [&] {
            TMatrix A = M.Grid;
            A.Adjoint();
            return Rows(A);
        });
        Line("inv", [&] {
            TMatrix A = M.Grid;
            A.Invert();
            return Rows(A);
        });
    }
    return 0;
}
