/*
 * Whole-number arithmetic on 64-bit limbs, lowest limb first, in a fixed store. The top limb in
 * use is never zero, and zero has no limbs; BitLength and Compare rely on this, so each operation
 * that changes a number restores it before returning. Growth goes through Reserve, which throws
 * before a limb is written past the store. Division builds on the rest: it estimates a quotient
 * from leading bits, then corrects it with MulSmall, Subtract and Compare.
 */
#include "text/BigNum.h"

#include "base/Assert.h"

#include <stdexcept>

namespace tessarin::detail {

namespace {

constexpr uint64_t Pow5(int N) {
    uint64_t R = 1;
    for (int i = 0; i < N; ++i)
        R *= 5;
    return R;
}

// 5^27 is the largest power of five below 2^64.
constexpr int MaxSmallPow5 = 27;

} // namespace

void TBigNum::Reserve(int Size) {
    if (Size > Capacity) throw std::length_error("TBigNum capacity exceeded");
}

int64_t TBigNum::BitLength() const {
    if (FSize == 0) return 0;
    return 64 * int64_t(FSize - 1) + (64 - __builtin_clzll(FLimb[FSize - 1]));
}

uint64_t TBigNum::Bits64(int64_t Pos) const {
    if (Pos < 0 || Pos >= 64 * int64_t(FSize)) return 0;
    const int64_t Limb = Pos / 64;
    const int Off = int(Pos % 64);
    uint64_t R = FLimb[Limb] >> Off;
    // Off = 0 needs no second limb, and a shift by 64 would be undefined.
    if (Off != 0 && Limb + 1 < FSize) R |= FLimb[Limb + 1] << (64 - Off);
    return R;
}

bool TBigNum::AnyBitBelow(int64_t Pos) const {
    if (Pos <= 0) return false;
    const int64_t Whole = Pos / 64;
    for (int64_t i = 0; i < Whole && i < FSize; ++i)
        if (FLimb[i] != 0) return true;
    const int Rest = int(Pos % 64);
    if (Rest != 0 && Whole < FSize) return (FLimb[Whole] & ((uint64_t(1) << Rest) - 1)) != 0;
    return false;
}

void TBigNum::MulSmall(uint64_t M) {
    // Multiplying through would leave zero limbs in use.
    if (M == 0) {
        FSize = 0;
        return;
    }
    uint64_t Carry = 0;
    for (int i = 0; i < FSize; ++i) {
        // Cannot overflow: (2^64 - 1)^2 + (2^64 - 1) is below 2^128.
        const u128 P = u128(FLimb[i]) * M + Carry;
        FLimb[i] = uint64_t(P);
        Carry = uint64_t(P >> 64);
    }
    if (Carry != 0) {
        Reserve(FSize + 1);
        FLimb[FSize++] = Carry;
    }
}

void TBigNum::MulPow5(int64_t N) {
    static constexpr uint64_t Big = Pow5(MaxSmallPow5);
    // N = 30 takes one pass with 5^27, then a multiplication by 5^3 = 125.
    for (; N >= MaxSmallPow5; N -= MaxSmallPow5)
        MulSmall(Big);
    if (N > 0) MulSmall(Pow5(int(N)));
}

void TBigNum::ShiftLeft(int64_t Bits) {
    if (FSize == 0 || Bits <= 0) return;
    // Tested before Bits / 64 is narrowed to int; this Reserve always throws.
    if (Bits > 64 * int64_t(Capacity)) Reserve(Capacity + 1);
    const int Limbs = int(Bits / 64);
    const int Off = int(Bits % 64);
    const int NewSize = FSize + Limbs + (Off != 0 ? 1 : 0);
    Reserve(NewSize);
    // Both branches move limbs from the top down, so that none is overwritten before it is read.
    if (Off == 0) {
        for (int i = FSize - 1; i >= 0; --i)
            FLimb[i + Limbs] = FLimb[i];
    } else {
        FLimb[FSize + Limbs] = FLimb[FSize - 1] >> (64 - Off);
        for (int i = FSize - 1; i > 0; --i)
            FLimb[i + Limbs] = (FLimb[i] << Off) | (FLimb[i - 1] >> (64 - Off));
        FLimb[Limbs] = FLimb[0] << Off;
    }
    for (int i = 0; i < Limbs; ++i)
        FLimb[i] = 0;
    FSize = NewSize;
    Trim();
}

int TBigNum::Compare(const TBigNum& O) const {
    if (FSize != O.FSize) return FSize < O.FSize ? -1 : 1;
    for (int i = FSize - 1; i >= 0; --i)
        if (FLimb[i] != O.FLimb[i]) return FLimb[i] < O.FLimb[i] ? -1 : 1;
    return 0;
}

void TBigNum::Subtract(const TBigNum& O) {
    TESSARIN_ASSERT(Compare(O) >= 0);
    uint64_t Borrow = 0;
    for (int i = 0; i < FSize; ++i) {
        const uint64_t B = i < O.FSize ? O.FLimb[i] : 0;
        const uint64_t D = FLimb[i] - B - Borrow;
        // With equal limbs, an incoming borrow still borrows from the next one.
        Borrow = (FLimb[i] < B || (FLimb[i] == B && Borrow != 0)) ? 1 : 0;
        FLimb[i] = D;
    }
    Trim();
}

uint64_t DivideSmallQuotient(TBigNum& A, const TBigNum& B) {
    const int64_t LB = B.BitLength();
    TESSARIN_ASSERT(LB > 0);
    if (LB <= 64) {
        // A < B * 2^64 <= 2^128: plain 128-bit division.
        const u128 AV = u128(A.Bits64(0)) | (u128(A.Bits64(64)) << 64);
        const uint64_t BV = B.Bits64(0);
        const uint64_t Q = uint64_t(AV / BV);
        A = TBigNum(uint64_t(AV % BV));
        return Q;
    }
    // Estimate from the top 64 bits of B (rounded up) and the matching 128
    // bits of A: never above the true quotient, and at most a few below.
    const int64_t Shift = LB - 64;
    const uint64_t BTop = B.Bits64(Shift);
    const u128 ATop = u128(A.Bits64(Shift)) | (u128(A.Bits64(Shift + 64)) << 64);
    // BTop + 1 can reach 2^64, hence the wider type. As Q is never too large, B * Q <= A and
    // Subtract's precondition holds.
    uint64_t Q = uint64_t(ATop / (u128(BTop) + 1));
    TBigNum T = B;
    T.MulSmall(Q);
    A.Subtract(T);
    while (A.Compare(B) >= 0) {
        A.Subtract(B);
        ++Q;
    }
    return Q;
}

} // namespace tessarin::detail
