// The random grain of the pattern fills. The painter owns its generator, so fills are fast and
// neither disturb nor depend on anyone else's use of the C library's rand().
#pragma once

#include <cstddef>
#include <cstdint>

// Uniform values 0 ... 32767 from a splitmix64 stream, four 15-bit values per 64-bit step.
class CGrainGenerator {
public:
    static constexpr int kMaxValue = 32767;
    static constexpr std::uint64_t kDefaultSeed = 0x6F6D627265780001ULL;

    explicit CGrainGenerator(std::uint64_t nSeed = kDefaultSeed) { Seed(nSeed); }

    void Seed(std::uint64_t nSeed) {
        nState = nSeed;
        nWord = 0;
        nCached = 0;
    }

    int Next() {
        if (nCached == 0) {
            nWord = Step();
            nCached = 4;
        }
        const int v = static_cast<int>(nWord & 0x7FFF);
        nWord >>= 16;
        --nCached;
        return v;
    }

    // The next n values of the same stream as Next(), without a branch per value.
    void Generate(std::uint16_t* pOut, std::size_t n) {
        std::size_t i = 0;
        while (i < n && nCached > 0) pOut[i++] = static_cast<std::uint16_t>(Next());
        for (; i + 4 <= n; i += 4) {
            const std::uint64_t w = Step();
            pOut[i] = static_cast<std::uint16_t>(w & 0x7FFF);
            pOut[i + 1] = static_cast<std::uint16_t>((w >> 16) & 0x7FFF);
            pOut[i + 2] = static_cast<std::uint16_t>((w >> 32) & 0x7FFF);
            pOut[i + 3] = static_cast<std::uint16_t>((w >> 48) & 0x7FFF);
        }
        while (i < n) pOut[i++] = static_cast<std::uint16_t>(Next());
    }

private:
    std::uint64_t Step() {
        std::uint64_t z = (nState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t nState = 0;
    std::uint64_t nWord = 0;
    int nCached = 0;
};

// Grain of granularity G: a raw value 0 ... 32767 divided by D = 32767 / Q, Q = 2G (1 for G 0),
// giving 0 ... about 2G. The division is a multiply and a shift: with values below 2^15 and
// D below 2^17, floor(v * (floor(2^32 / D) + 1) / 2^32) equals v / D exactly.
class CGrainScale {
public:
    explicit CGrainScale(int nGranularity) {
        const int nQ = nGranularity > 0 ? 2 * nGranularity : 1;
        nDivisor = CGrainGenerator::kMaxValue / nQ;
        if (nDivisor < 1) nDivisor = 1;
        nMagic = (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(nDivisor) + 1;
    }
    int Divisor() const { return nDivisor; }
    int operator()(unsigned nRaw) const { return static_cast<int>((nRaw * nMagic) >> 32); }

private:
    int nDivisor = 1;
    std::uint64_t nMagic = 0;
};
