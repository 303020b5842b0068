#include "text/ExactScale.h"

#include "base/Assert.h"

#include "text/BigNum.h"
#include "text/ElementBits.h"
#include "text/WidePower.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessarin::detail {

namespace {

// Up to 5^27 and 10^27 the powers are exact in 64 bits, so one hardware
// operation with them rounds once from the exact value.
constexpr int MaxExactPower = 27;

constexpr std::array<uint64_t, MaxExactPower + 1> Pow5 = [] {
    std::array<uint64_t, MaxExactPower + 1> R{};
    R[0] = 1;
    for (std::size_t i = 1; i <= MaxExactPower; ++i)
        R[i] = R[i - 1] * 5;
    return R;
}();

constexpr std::array<Element, MaxExactPower + 1> Pow10 = [] {
    std::array<Element, MaxExactPower + 1> R{};
    R[0] = 1;
    for (std::size_t i = 1; i <= MaxExactPower; ++i)
        R[i] = R[i - 1] * 10;
    return R;
}();

// floor(log10(2) * 2^40): floor(E * log10 2) for |E| <= 16500 is exact with it,
// since E * log10 2 never comes within 1e-6 of a whole number there.
constexpr int64_t Log10Of2Q40 = 330985980541;

// Bits Pos .. Pos + 63 of a 256-bit number (bits beyond it read as zero).
uint64_t BitsAt(const TProduct256& T, int Pos) {
    const int Limb = Pos / 64, Off = Pos % 64;
    uint64_t R = Limb < 4 ? T.L[Limb] >> Off : 0;
    if (Off != 0 && Limb + 1 < 4) R |= T.L[Limb + 1] << (64 - Off);
    return R;
}

// How the dropped part of a quotient compares with one half.
enum class TRest { Zero, BelowHalf, Half, AboveHalf };

struct TFloor {
    uint64_t Q;
    TRest Rest;
};

TRest RestOf(u128 R, u128 Half) {
    if (R == 0) return TRest::Zero;
    return R < Half ? TRest::BelowHalf : R == Half ? TRest::Half : TRest::AboveHalf;
}

// Remainder R of a division by B, compared with B / 2.
TRest RestOfDivision(u128 R, u128 B) {
    if (R == 0) return TRest::Zero;
    const u128 Twice = R * 2; // R < B < 2^127
    return Twice < B ? TRest::BelowHalf : Twice == B ? TRest::Half : TRest::AboveHalf;
}

// floor(M * 2^E * 10^K) and its rest, for a quotient below 2^64.
TFloor ScaledFloor(uint64_t M, int E, int K, bool Quick) {
    const int S = E + K; // M * 2^E * 10^K = M * 5^K * 2^S
    if (Quick && K >= 0 && K <= MaxExactPower && S > -128) {
        const u128 A = u128(M) * Pow5[static_cast<std::size_t>(K)]; // below 2^127
        if (S >= 0) return {uint64_t(A << S), TRest::Zero};
        const int Sh = -S;
        const u128 Mask = (u128(1) << Sh) - 1;
        return {uint64_t(A >> Sh), RestOf(A & Mask, u128(1) << (Sh - 1))};
    }
    if (Quick && K < 0 && K >= -MaxExactPower && S <= 63 && S >= -64) {
        u128 A = M, B = Pow5[static_cast<std::size_t>(-K)];
        if (S >= 0)
            A <<= S;
        else
            B <<= -S;
        return {uint64_t(A / B), RestOfDivision(A % B, B)};
    }
    // Quick path: a 192-bit power of ten, when it settles the floor and the
    // side of one half beyond doubt.
    const TWide W = Pow10Wide(Quick ? K : 0);
    const TProduct256 T = Multiply(M, W.M);
    const int64_t FractionBits = -(int64_t(E) + W.E);
    if (Quick && FractionBits >= 192 && FractionBits < 256) {
        const uint64_t Top = BitsAt(T, int(FractionBits) - 64);
        if (FractionIsClear(Top))
            return {BitsAt(T, int(FractionBits)),
                    (Top >> 63) != 0 ? TRest::AboveHalf : TRest::BelowHalf};
    }
    TBigNum A(M);
    if (K >= 0) {
        A.MulPow5(K);
        if (S >= 0) {
            A.ShiftLeft(S);
            return {A.Bits64(0), TRest::Zero};
        }
        const int Sh = -S;
        const bool HalfBit = A.Bit(Sh - 1);
        const bool Sticky = A.AnyBitBelow(Sh - 1);
        const TRest Rest = HalfBit ? (Sticky ? TRest::AboveHalf : TRest::Half)
                                   : (Sticky ? TRest::BelowHalf : TRest::Zero);
        return {A.Bits64(Sh), Rest};
    }
    TBigNum B(1);
    B.MulPow5(-int64_t(K));
    if (S >= 0)
        A.ShiftLeft(S);
    else
        B.ShiftLeft(-int64_t(S));
    const uint64_t Q = DivideSmallQuotient(A, B);
    if (A.IsZero()) return {Q, TRest::Zero};
    A.ShiftLeft(1);
    const int C = A.Compare(B);
    return {Q, C < 0 ? TRest::BelowHalf : C == 0 ? TRest::Half : TRest::AboveHalf};
}

constexpr uint64_t Ten17 = 100000000000000000ULL;
constexpr uint64_t Ten18 = 1000000000000000000ULL;

// A / B * 2^BinExp (B null: 1) rounded to the element format; false on
// overflow.
bool RoundToElement(const TBigNum& A, const TBigNum* B, int64_t BinExp, Element& Out) {
    int64_t E2; // floor(log2) of the exact value
    if (B == nullptr) {
        E2 = A.BitLength() - 1 + BinExp;
    } else {
        const int64_t K = A.BitLength() - B->BitLength();
        bool AtLeast;
        if (K >= 0) {
            TBigNum T = *B;
            T.ShiftLeft(K);
            AtLeast = A.Compare(T) >= 0;
        } else {
            TBigNum T = A;
            T.ShiftLeft(-K);
            AtLeast = T.Compare(*B) >= 0;
        }
        E2 = (AtLeast ? K : K - 1) + BinExp;
    }
    if (E2 > MaxBiasedExponent - ExponentBias) return false;
    int64_t Ulp = std::max<int64_t>(E2 - 63, MinUlpExponent);
    uint64_t Q;
    bool Up;
    if (B == nullptr) {
        const int64_t Sh = Ulp - BinExp;
        if (Sh <= 0) {
            Q = -Sh < 64 ? A.Bits64(0) << -Sh : 0;
            Up = false;
        } else {
            Q = A.Bits64(Sh);
            Up = A.Bit(Sh - 1) && (A.AnyBitBelow(Sh - 1) || (Q & 1) != 0);
        }
    } else {
        const int64_t Sh = BinExp - Ulp;
        TBigNum Num = A, Den = *B;
        if (Sh >= 0)
            Num.ShiftLeft(Sh);
        else
            Den.ShiftLeft(-Sh);
        Q = DivideSmallQuotient(Num, Den);
        if (Num.IsZero()) {
            Up = false;
        } else {
            Num.ShiftLeft(1);
            const int C = Num.Compare(Den);
            Up = C > 0 || (C == 0 && (Q & 1) != 0);
        }
    }
    if (Up && ++Q == 0) {
        Q = uint64_t(1) << 63;
        ++Ulp;
    }
    int Biased = 0; // a denormal, or zero
    if ((Q >> 63) != 0) {
        const int64_t BE = Ulp + 63 + ExponentBias;
        if (BE > MaxBiasedExponent) return false;
        Biased = int(BE);
    }
    Out = JoinElement(Q, Biased, false);
    return true;
}

} // namespace

namespace {

TLeadingDigits Leading(uint64_t Significand, int BinaryExponent, bool Quick) {
    const int E2 = 63 - __builtin_clzll(Significand) + BinaryExponent;
    // D is this estimate or one more, so the quotient has 18 or 19 digits.
    const int DEstimate = int((int64_t(E2) * Log10Of2Q40) >> 40) + 1;
    const int K = 18 - DEstimate;
    const TFloor F = ScaledFloor(Significand, BinaryExponent, K, Quick);
    uint64_t Q = F.Q;
    int D = DEstimate;
    bool Up;
    if (Q >= Ten18) {
        const uint64_t Digit = Q % 10;
        Q /= 10;
        ++D;
        Up = Digit > 5 || (Digit == 5 && (F.Rest != TRest::Zero || (Q & 1) != 0));
    } else {
        Up = F.Rest == TRest::AboveHalf || (F.Rest == TRest::Half && (Q & 1) != 0);
    }
    if (Up && ++Q == Ten18) {
        Q = Ten17;
        ++D;
    }
    return {Q, D};
}

bool Scale(Element N, int64_t P, Element& Out, bool Quick) {
    TESSARIN_ASSERT(std::isfinite(N) && N >= 0);
    if (N == 0 || P == 0) {
        Out = N;
        return true;
    }
    if (Quick && P > 0 && P <= MaxExactPower) {
        const Element R = N * Pow10[static_cast<std::size_t>(P)];
        if (__builtin_isinf(R)) return false;
        Out = R;
        return true;
    }
    if (Quick && P < 0 && P >= -MaxExactPower) {
        Out = N / Pow10[static_cast<std::size_t>(-P)];
        return true;
    }
    // N = Significand * 2^(Exponent - ExponentBias - 63) with the top bit of
    // Significand set: a denormal's significand is moved up and its exponent
    // (1 in the format, not the 0 stored) down by as much.
    const TElementBits Bits = SplitElement(N);
    uint64_t Significand = Bits.Significand;
    int64_t Exponent = Bits.Exponent;
    if (Exponent == 0) {
        const int Shift = __builtin_clzll(Significand); // N != 0
        Significand <<= Shift;
        Exponent = 1 - Shift;
    }
    const int64_t Length = Exponent - ExponentBias + 1; // N < 2^Length
    // Settle far-out scales without exact arithmetic. 3401/1024 is just below
    // log2(10), so these bounds only ever err on the safe side.
    constexpr int64_t Far = 1000000000000000; // keeps P * 3401 inside 64 bits
    if (P < -Far || (P < 0 && Length + P * 3401 / 1024 < MinUlpExponent - 2)) {
        Out = 0; // below half the smallest denormal
        return true;
    }
    if (P > Far || (P > 0 && Length - 1 + P * 3401 / 1024 > MaxBiasedExponent - ExponentBias + 2))
        return false;
    // Quick path: the significand times a 192-bit power of ten, when the
    // bits below the 64 kept settle the rounding beyond doubt; results near
    // the ends of the range always take the exact path.
    if (Quick) {
        const TWide W = Pow10Wide(P);
        const TProduct256 T = Multiply(Significand, W.M);
        const int High = (T.L[3] >> 63) != 0 ? 255 : 254;
        int64_t E2 = High + Exponent - ExponentBias - 63 + W.E;
        const uint64_t Below = BitsAt(T, High - 127);
        if (E2 > 1 - ExponentBias && E2 < MaxBiasedExponent - ExponentBias &&
            FractionIsClear(Below)) {
            uint64_t Q = BitsAt(T, High - 63);
            if ((Below >> 63) != 0 && ++Q == 0) {
                Q = uint64_t(1) << 63;
                ++E2;
            }
            if (E2 > MaxBiasedExponent - ExponentBias) return false;
            Out = JoinElement(Q, int(E2 + ExponentBias), false);
            return true;
        }
    }
    const int64_t BinExp = Exponent - ExponentBias - 63 + P;
    TBigNum A(Significand);
    if (P > 0) {
        A.MulPow5(P);
        return RoundToElement(A, nullptr, BinExp, Out);
    }
    TBigNum B(1);
    B.MulPow5(-P);
    return RoundToElement(A, &B, BinExp, Out);
}

} // namespace

TLeadingDigits LeadingDigits18(uint64_t Significand, int BinaryExponent) {
    return Leading(Significand, BinaryExponent, true);
}

TLeadingDigits LeadingDigits18Exact(uint64_t Significand, int BinaryExponent) {
    return Leading(Significand, BinaryExponent, false);
}

bool ScaleByPowerOfTen(Element N, int64_t P, Element& Out) {
    return Scale(N, P, Out, true);
}

bool ScaleByPowerOfTenExact(Element N, int64_t P, Element& Out) {
    return Scale(N, P, Out, false);
}

} // namespace tessarin::detail
