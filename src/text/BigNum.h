// TBigNum: a non-negative whole number of up to 25600 bits, for the exact
// conversions between binary elements and decimal digits.
//
// Only what those conversions need: multiplying by small numbers and powers
// of five, shifting, comparing, subtracting and reading bits. The store is
// fixed (no allocation); every element conversion stays far below it (the
// largest number met is about 5^9900 * 2^64). Going beyond it raises
// std::length_error rather than writing outside the store.
#pragma once

#include <cstdint>
#include <cstring>

namespace tessarin::detail {

// GCC's and clang's 128-bit integer (__extension__: not ISO C++).
// NOLINTNEXTLINE(modernize-use-using): GCC takes __extension__ only before a declaration
__extension__ typedef unsigned __int128 u128;

class TBigNum {
public:
    static constexpr int Capacity = 400; // 64-bit limbs

    TBigNum() = default;
    explicit TBigNum(uint64_t V) {
        if (V != 0) {
            FLimb[0] = V;
            FSize = 1;
        }
    }

    // Copies only the limbs in use.
    TBigNum(const TBigNum& O) : FSize(O.FSize) {
        std::memcpy(FLimb, O.FLimb, sizeof(uint64_t) * size_t(FSize));
    }
    TBigNum& operator=(const TBigNum& O) {
        if (this == &O) return *this; // memcpy onto itself is undefined
        FSize = O.FSize;
        std::memcpy(FLimb, O.FLimb, sizeof(uint64_t) * size_t(FSize));
        return *this;
    }

    bool IsZero() const { return FSize == 0; }
    // Number of significant bits: TBigNum(5).BitLength() -> 3, TBigNum(0) -> 0.
    int64_t BitLength() const;
    // Bits Pos .. Pos + 63 (bits beyond the number read as zero):
    // TBigNum(0b1101).Bits64(1) -> 0b110.
    uint64_t Bits64(int64_t Pos) const;
    bool Bit(int64_t Pos) const { return (Bits64(Pos) & 1) != 0; }
    // True when some bit below Pos is set: TBigNum(4).AnyBitBelow(2) -> false.
    bool AnyBitBelow(int64_t Pos) const;

    void MulSmall(uint64_t M);
    // *this *= 5^N for N >= 0.
    void MulPow5(int64_t N);
    // *this *= 2^Bits for Bits >= 0.
    void ShiftLeft(int64_t Bits);
    // -1, 0 or 1 as *this is below, equal to or above O.
    int Compare(const TBigNum& O) const;
    // *this -= O; requires *this >= O.
    void Subtract(const TBigNum& O);

private:
    static void Reserve(int Size);
    void Trim() {
        while (FSize > 0 && FLimb[FSize - 1] == 0)
            --FSize;
    }

    int FSize = 0;
    uint64_t FLimb[Capacity]; // only the first FSize limbs are meaningful
};

// Q = floor(A / B) for Q < 2^64 (that is, A < B * 2^64); A becomes the
// remainder. B must be non-zero.
//   A = 100, B = 7 -> returns 14, A = 2
uint64_t DivideSmallQuotient(TBigNum& A, const TBigNum& B);

} // namespace tessarin::detail
