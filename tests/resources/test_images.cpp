// SPDX-License-Identifier: MIT
#include "tests/resources/test_images.h"

#include <png.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace ombrex::test {

// Builds BMP, PNG and ICO files in memory, so tests know each input byte without asking the code
// they test. Apart from PNG, which libpng encodes, everything is appended in file order to a
// growing vector, numbers low byte first. An icon image is an info header, a palette where the
// depth needs one, packed colour rows and a packed mask; IcoFile then puts a directory in front of
// such images. Nothing checks that the pieces agree, so callers must pass matching sizes, depths
// and colour counts.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The low half goes first, so 0x12345678 becomes 78 56 34 12.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

Bytes BmpFile(const Bytes& header, const Bytes& extra, const Bytes& table, const Bytes& bits) {
    Bytes f = {'B', 'M'};
    // With a 40-byte header, two 4-byte colours and no masks, the bits start at 14 + 40 + 8 = 62.
    // Four bytes of bits then make a file size of 66.
    std::uint32_t off =
        static_cast<std::uint32_t>(14 + header.size() + extra.size() + table.size());
    Put32(f, off + static_cast<std::uint32_t>(bits.size()));
    Put32(f, 0);
    Put32(f, off);
    for (const Bytes* p : {&header, &extra, &table, &bits}) f.insert(f.end(), p->begin(), p->end());
    return f;
}

// Width and height are stored as 32-bit patterns, so a negative height keeps its sign, which in a
// BMP means rows from top to bottom. Icon callers must pass the doubled height themselves.
Bytes InfoHeader(int size, int width, int height, int bpp, std::uint32_t compression,
                 std::uint32_t clrUsed, const std::uint32_t* masks4) {
    Bytes h;
    Put32(h, static_cast<std::uint32_t>(size));
    Put32(h, static_cast<std::uint32_t>(width));
    Put32(h, static_cast<std::uint32_t>(height));
    Put16(h, 1);
    Put16(h, static_cast<std::uint32_t>(bpp));
    Put32(h, compression);
    Put32(h, 0);
    Put32(h, 2835);
    Put32(h, 2835);
    Put32(h, clrUsed);
    Put32(h, 0);
    // The longer headers hold four colour masks from byte 40 on, which brings the length to 56,
    // and zeros fill the rest. If masks4 is given, it must point to four values.
    if (size > 40) {
        for (int i = 0; i < 4; ++i) Put32(h, masks4 ? masks4[i] : 0);
        while (h.size() < static_cast<std::size_t>(size)) h.push_back(0);
    }
    return h;
}

// Pixels of less than 8 bits gather in acc until a byte is full; wider ones are written whole. At
// 8 bits the row 0, 1, 0 becomes 00 01 00 and one byte of padding.
Bytes PackRows(const std::vector<std::vector<std::uint32_t>>& rows, int bpp, bool topDown) {
    Bytes out;
    int n = static_cast<int>(rows.size());
    for (int k = 0; k < n; ++k) {
        const auto& row = rows[static_cast<std::size_t>(topDown ? k : n - 1 - k)];
        Bytes r;
        std::uint32_t acc = 0;
        int bits = 0;
        for (std::uint32_t v : row) {
            if (bpp < 8) {
                // The first pixel ends up in the highest bits. Values are not masked, so one too
                // large for its depth would spill into its neighbour. The full-byte test needs a
                // depth that divides 8.
                acc = (acc << bpp) | v;
                bits += bpp;
                if (bits == 8) {
                    r.push_back(static_cast<std::uint8_t>(acc));
                    acc = 0;
                    bits = 0;
                }
            } else {
                // Low byte first turns 0xAARRGGBB into blue, green, red, alpha, the order a 32-bit
                // DIB uses.
                for (int i = 0; i < bpp / 8; ++i)
                    r.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
            }
        }
        // A row may end inside a byte. Three 1-bit pixels 1, 0, 1 leave acc at 5 with 3 bits, and
        // shifting by 5 gives 0xA0, so they sit at the top.
        if (bits) r.push_back(static_cast<std::uint8_t>(acc << (8 - bits)));
        while (r.size() % 4) r.push_back(0);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

// Each colour is stored blue first: 0xFF0000 becomes 00 00 FF, plus a zero byte unless core is
// set.
Bytes Table(const std::vector<std::uint32_t>& rgb, bool core) {
    Bytes t;
    for (std::uint32_t c : rgb) {
        t.push_back(static_cast<std::uint8_t>(c));
        t.push_back(static_cast<std::uint8_t>(c >> 8));
        t.push_back(static_cast<std::uint8_t>(c >> 16));
        if (!core) t.push_back(0);
    }
    return t;
}

Bytes Png(int width, int height, const std::vector<std::uint32_t>& argb, bool withAlpha) {
    png_image img;
    // libpng's simplified interface expects a zeroed structure with its version set before any
    // other use.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = withAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    std::vector<std::uint8_t> px;
    for (std::uint32_t v : argb) {
        px.push_back(static_cast<std::uint8_t>(v));
        px.push_back(static_cast<std::uint8_t>(v >> 8));
        px.push_back(static_cast<std::uint8_t>(v >> 16));
        if (withAlpha) px.push_back(static_cast<std::uint8_t>(v >> 24));
    }
    png_alloc_size_t size = 0;
    // The first call has no buffer and only reports the size needed. The second writes the file,
    // and the resize keeps what it used.
    png_image_write_to_memory(&img, nullptr, &size, 0, px.data(), 0, nullptr);
    Bytes out(size);
    png_image_write_to_memory(&img, out.data(), &size, 0, px.data(), 0, nullptr);
    out.resize(size);
    return out;
}

namespace {
// An empty mask means opaque everywhere. Otherwise it needs w * h values of 0 or 1, top row first.
Bytes AndMask(int w, int h, const std::vector<std::uint8_t>& andMask) {
    std::vector<std::vector<std::uint32_t>> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rows[static_cast<std::size_t>(y)].push_back(
                andMask.empty() ? 0 : andMask[static_cast<std::size_t>(y * w + x)]);
    return PackRows(rows, 1, false);
}
}  // namespace

// Without the mask the header still announces the doubled height, so the image is shorter than its
// header says.
Bytes IconImage32(int w, int h, const std::vector<std::uint32_t>& argb,
                  const std::vector<std::uint8_t>& andMask, bool withMask) {
    Bytes b = InfoHeader(40, w, 2 * h, 32, 0);
    std::vector<std::vector<std::uint32_t>> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rows[static_cast<std::size_t>(y)].push_back(argb[static_cast<std::size_t>(y * w + x)]);
    Bytes bits = PackRows(rows, 32, false);
    b.insert(b.end(), bits.begin(), bits.end());
    if (withMask) {
        Bytes m = AndMask(w, h, andMask);
        b.insert(b.end(), m.begin(), m.end());
    }
    return b;
}

Bytes IconImage4(int w, int h, std::uint32_t rgb) {
    Bytes b = InfoHeader(40, w, 2 * h, 4, 0, 16);
    std::vector<std::uint32_t> pal(16, 0);
    // Every pixel below has index 1 and only this entry has a colour, so reading the wrong entry
    // shows as black.
    pal[1] = rgb;
    Bytes t = Table(pal);
    b.insert(b.end(), t.begin(), t.end());
    std::vector<std::vector<std::uint32_t>> rows(
        static_cast<std::size_t>(h), std::vector<std::uint32_t>(static_cast<std::size_t>(w), 1));
    Bytes bits = PackRows(rows, 4, false);
    b.insert(b.end(), bits.begin(), bits.end());
    Bytes m = AndMask(w, h, {});
    b.insert(b.end(), m.begin(), m.end());
    return b;
}

Bytes IcoFile(const std::vector<IcoEntry>& entries) {
    Bytes f;
    Put16(f, 0);
    Put16(f, 1);
    Put16(f, static_cast<std::uint32_t>(entries.size()));
    // Image data starts after the 6-byte header and 16 bytes per entry, so with two entries the
    // first image is at 38. The offset then grows by each image's size, which requires the data to
    // follow in the same order.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (const IcoEntry& e : entries) {
        // The field is one byte, and the format writes 0 for 256.
        f.push_back(static_cast<std::uint8_t>(e.width >= 256 ? 0 : e.width));
        f.push_back(static_cast<std::uint8_t>(e.height >= 256 ? 0 : e.height));
        f.push_back(0);
        f.push_back(0);
        Put16(f, 1);
        Put16(f, static_cast<std::uint32_t>(e.bpp));
        Put32(f, static_cast<std::uint32_t>(e.image.size()));
        Put32(f, offset);
        offset += static_cast<std::uint32_t>(e.image.size());
    }
    for (const IcoEntry& e : entries) f.insert(f.end(), e.image.begin(), e.image.end());
    return f;
}

// Any earlier content is replaced, so a test can write the same path twice.
void WriteFile(const std::string& path, const Bytes& b) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The directory is made on the first call and shared by all later ones in the process, so equal
// names give the same file. If it cannot be made, /tmp itself is used.
std::string TempPath(const std::string& name) {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/ombrex-res-XXXXXX";
        const char* d = mkdtemp(tmpl);
        return std::string(d ? d : "/tmp");
    }();
    return dir + "/" + name;
}

}  // namespace ombrex::test
