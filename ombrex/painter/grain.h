// SPDX-License-Identifier: MIT
// The random grain of the pattern fills. The painter owns its generator, so fills are fast and
// neither disturb nor depend on anyone else's use of the C library's rand().
#pragma once

#include <cstddef>
#include <cstdint>

#include <ombrex/export.h>

OMBREX_WIN32_BEGIN

// Uniform values 0 ... 32767. Eight xorshift32 lanes step side by side (the compiler turns the
// lane loop into vector code) and each step yields 16 values, two 15-bit halves per lane.
class CGrainGenerator {
public:
    static constexpr int kMaxValue = 32767;
    static constexpr std::uint64_t kDefaultSeed = 0x6F6D627265780001ULL;
    static constexpr int kLanes = 8;
    static constexpr int kBlock = 2 * kLanes;

    // A generator seeded with nSeed; the same seed gives the same stream.
    explicit CGrainGenerator(std::uint64_t nSeed = kDefaultSeed) { Seed(nSeed); }

    // Restarts the stream from nSeed.
    void Seed(std::uint64_t nSeed) {
        // splitmix64 spreads one seed over the lanes; xorshift needs non-zero states.
        for (auto& s : arrLanes) {
            std::uint64_t z = (nSeed += 0x9E3779B97F4A7C15ULL);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            s = static_cast<std::uint32_t>(z ^ (z >> 31)) | 1u;
        }
        nUsed = kBlock;
    }

    // The next value, 0 ... kMaxValue.
    int Next() {
        if (nUsed == kBlock) {
            Step(arrBlock);
            nUsed = 0;
        }
        return arrBlock[nUsed++];
    }

    // The next n values of the same stream as Next().
    void Generate(std::uint16_t* pOut, std::size_t n) {
        std::size_t i = 0;
        while (i < n && nUsed < kBlock) pOut[i++] = arrBlock[nUsed++];
        for (; i + kBlock <= n; i += kBlock) Step(pOut + i);
        while (i < n) pOut[i++] = static_cast<std::uint16_t>(Next());
    }

    // Skips the next n values of the stream, as n calls of Next() would, in time that grows
    // with log n: each lane's xorshift step is linear over bits, so many steps are one matrix.
    void Skip(std::uint64_t n) {
        const std::uint64_t nLeft = static_cast<std::uint64_t>(kBlock - nUsed);
        if (n <= nLeft) {
            nUsed += static_cast<int>(n);
            return;
        }
        n -= nLeft;
        const std::uint64_t nRest = n % kBlock;
        const Jumps& jumps = TheJumps();
        std::uint64_t nSteps = n / kBlock;
        for (int k = 0; nSteps != 0; ++k, nSteps >>= 1)
            if (nSteps & 1)
                for (auto& s : arrLanes) s = jumps.Apply(k, s);
        nUsed = kBlock;
        if (nRest != 0) {
            Step(arrBlock);
            nUsed = static_cast<int>(nRest);
        }
    }

private:
    static std::uint32_t XorShift(std::uint32_t x) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }
    // The step raised to the powers 2^k, as 32 columns each (column j is the image of bit j).
    struct Jumps {
        static constexpr int kPowers = 64;
        std::uint32_t arrColumns[kPowers][32];
        Jumps() {
            for (int j = 0; j < 32; ++j) arrColumns[0][j] = XorShift(1u << j);
            for (int k = 1; k < kPowers; ++k)
                for (int j = 0; j < 32; ++j) arrColumns[k][j] = Apply(k - 1, arrColumns[k - 1][j]);
        }
        std::uint32_t Apply(int k, std::uint32_t x) const {
            std::uint32_t v = 0;
            for (int j = 0; x != 0; ++j, x >>= 1)
                if (x & 1) v ^= arrColumns[k][j];
            return v;
        }
    };
    static const Jumps& TheJumps() {
        static const Jumps jumps;
        return jumps;
    }

    void Step(std::uint16_t* pOut) {
        for (int i = 0; i < kLanes; ++i) {
            const std::uint32_t x = XorShift(arrLanes[i]);
            arrLanes[i] = x;
            pOut[i] = static_cast<std::uint16_t>(x & 0x7FFF);
            pOut[kLanes + i] = static_cast<std::uint16_t>(x >> 17);
        }
    }

    std::uint32_t arrLanes[kLanes] = {};
    std::uint16_t arrBlock[kBlock] = {};
    int nUsed = kBlock;
};

// Grain of granularity G: a raw value 0 ... 32767 divided by D = 32767 / Q, Q = 2G (1 for G 0),
// giving 0 ... about 2G. The division is a 16-bit multiply-high and a shift: with
// s = 15 + ceil(log2 D) and M = ceil(2^s / D) < 2^16, floor(v M / 2^s) equals v / D for every
// v below 2^15, and v M fits 32 bits.
class CGrainScale {
public:
    // The scale for granularity nGranularity (0 ... 255); operator() maps one raw value to its
    // grain.
    explicit CGrainScale(int nGranularity) {
        const int nQ = nGranularity > 0 ? 2 * nGranularity : 1;
        nDivisor = CGrainGenerator::kMaxValue / nQ;
        if (nDivisor < 2) nDivisor = 2;  // unreachable for a byte granularity (D >= 64)
        int nLog = 0;
        while ((1 << nLog) < nDivisor) ++nLog;
        const int nShift = 15 + nLog;
        nMagic = static_cast<std::uint32_t>(((std::uint64_t{1} << nShift) + nDivisor - 1) /
                                            static_cast<std::uint64_t>(nDivisor));
        nPostShift = nShift - 16;
    }
    // D, the divisor of the raw values.
    int Divisor() const { return nDivisor; }
    int operator()(unsigned nRaw) const {
        return static_cast<int>(((nRaw * nMagic) >> 16) >> nPostShift);
    }
    // Scales n raw values into the low bytes of their grains (all that index arithmetic uses).
    // Written as a 16 x 16 multiply-high, which vectorises to one instruction per eight values.
    void ApplyToBytes(const std::uint16_t* pRaw, std::uint8_t* pOut, std::size_t n) const {
        const std::uint16_t m = static_cast<std::uint16_t>(nMagic);
        const int s = nPostShift;
        for (std::size_t i = 0; i < n; ++i) {
            const auto hi = static_cast<std::uint16_t>((std::uint32_t{pRaw[i]} * m) >> 16);
            pOut[i] = static_cast<std::uint8_t>(hi >> s);
        }
    }

private:
    int nDivisor = 2;
    std::uint32_t nMagic = 0;
    int nPostShift = 0;
};

OMBREX_WIN32_END
