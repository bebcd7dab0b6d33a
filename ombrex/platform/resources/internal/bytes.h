// SPDX-License-Identifier: MIT
// Bounds-checked little-endian reads and writes over byte buffers from outside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ombrex::res {

// A view of bytes; every read checks offset and length against the size first.
struct Bytes {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    bool Has(std::uint64_t offset, std::uint64_t length) const {
        return offset <= size && length <= size - offset;
    }
    bool U8(std::uint64_t off, std::uint8_t& v) const {
        if (!Has(off, 1)) return false;
        v = data[off];
        return true;
    }
    bool U16(std::uint64_t off, std::uint16_t& v) const {
        if (!Has(off, 2)) return false;
        v = static_cast<std::uint16_t>(data[off] | (data[off + 1] << 8));
        return true;
    }
    bool U32(std::uint64_t off, std::uint32_t& v) const {
        if (!Has(off, 4)) return false;
        v = static_cast<std::uint32_t>(data[off]) |
            (static_cast<std::uint32_t>(data[off + 1]) << 8) |
            (static_cast<std::uint32_t>(data[off + 2]) << 16) |
            (static_cast<std::uint32_t>(data[off + 3]) << 24);
        return true;
    }
    bool I32(std::uint64_t off, std::int32_t& v) const {
        std::uint32_t u;
        if (!U32(off, u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    Bytes Sub(std::uint64_t off, std::uint64_t length) const {
        if (!Has(off, length)) return {};
        return Bytes{data + off, static_cast<std::size_t>(length)};
    }
};

inline Bytes View(const std::vector<std::uint8_t>& v) {
    return Bytes{v.data(), v.size()};
}

inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline void Set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Reads a whole regular file of at most maxBytes; false for anything else (directories,
// devices, pipes, larger files). Never blocks on a pipe.
bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);

}  // namespace ombrex::res
