// SPDX-License-Identifier: MIT
#include "demo/art/image_io.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include <ombrex/platform/gdi/scoped.h>

namespace art {

namespace {

// Serialises float RGBA images into icon and bitmap bytes, and renders enlarged previews of them.
// Out gathers bytes with the low byte of each number first, as both formats need, and InfoHeader
// adds the 40-byte header that an icon entry and a bitmap share. WriteBmp treats alpha zero as the
// key and other pixels as opaque, which is the form Flatten gives an image; it picks a palette
// with MedianCut, maps pixels to it with Nearest and packs the rows. WriteIco and WriteBmp build
// the whole file in memory and hand it to Save in one piece.
class Out {
public:
    void u8(unsigned v) { b.push_back(static_cast<uint8_t>(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    std::vector<uint8_t> b;
};

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so that the handle is closed even after a short write.
    // Buffered data that fails to reach the disk here also turns the result false.
    return std::fclose(f) == 0 && ok;
}

// Clamps before the cast so that out-of-range values cannot wrap, and adds 0.5 to round to the
// nearest step: 0.5 gives 127.5 + 0.5 = 128.
uint8_t To8(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// The height is written as given. WriteBmp passes the picture height, positive because its rows
// run bottom-up; WriteIco passes twice the height, which counts the mask rows along with the
// colour rows.
void InfoHeader(Out& o, int w, int h, int bits, int colours, uint32_t imageSize) {
    o.u32(40);
    o.u32(static_cast<uint32_t>(w));
    o.u32(static_cast<uint32_t>(h));
    o.u16(1);
    o.u16(bits);
    o.u32(0);  // BI_RGB
    o.u32(imageSize);
    o.u32(2835);
    o.u32(2835);
    o.u32(colours);
    o.u32(0);
}

// Rounds a row up to whole 32-bit words, as bitmap rows require. A row of 129 pixels at 24 bits is
// 3096 bits, which takes 97 words or 388 bytes, the last one padding.
int Stride(int w, int bits) {
    return ((w * bits + 31) / 32) * 4;
}

struct Rgb {
    int r, g, b;
};

// Median cut over the distinct colours, weighted by how often each occurs.
std::vector<Rgb> MedianCut(const std::vector<Rgb>& pixels, size_t count) {
    struct Box {
        std::vector<Rgb> c;
    };
    std::vector<Box> boxes{{pixels}};
    auto range = [](const Box& bx, int ch) {
        int lo = 255, hi = 0;
        for (const Rgb& c : bx.c) {
            int v = ch == 0 ? c.r : ch == 1 ? c.g : c.b;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    };
    while (boxes.size() < count) {
        // Split the box with the widest weighted channel range.
        int best = -1, bestCh = 0;
        // The score is range times the square root of the pixel count. A range of 50 over 100
        // pixels scores 500 and beats a range of 100 over 4 pixels, which scores 200. A box
        // holding one repeated colour scores 0 and is not chosen.
        double bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].c.size() < 2) continue;
            for (int ch = 0; ch < 3; ++ch) {
                double score = range(boxes[i], ch) * std::sqrt(double(boxes[i].c.size()));
                if (score > bestScore) {
                    bestScore = score;
                    best = static_cast<int>(i);
                    bestCh = ch;
                }
            }
        }
        // No box has two different colours left, so the palette may end up shorter than count.
        if (best < 0) break;
        std::vector<Rgb> c = std::move(boxes[best].c);
        std::sort(c.begin(), c.end(), [&](const Rgb& a, const Rgb& b) {
            return bestCh == 0 ? a.r < b.r : bestCh == 1 ? a.g < b.g : a.b < b.b;
        });
        // Halves by pixel count, not by colour value. A chosen box has at least two pixels, so
        // neither half is empty.
        size_t mid = c.size() / 2;
        boxes[best].c.assign(c.begin(), c.begin() + mid);
        boxes.push_back({std::vector<Rgb>(c.begin() + mid, c.end())});
    }
    std::vector<Rgb> pal;
    for (const Box& bx : boxes) {
        long r = 0, g = 0, b = 0;
        for (const Rgb& c : bx.c) r += c.r, g += c.g, b += c.b;
        // With no pixels at all there is still one empty box; the floor of 1 avoids a division by
        // zero and gives a single black entry.
        long n = std::max<long>(1, static_cast<long>(bx.c.size()));
        pal.push_back({static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)});
    }
    return pal;
}

// Searches from index from onward, so WriteBmp can pass 1 and keep drawn pixels off the mask
// entry. The strict comparison lets the lowest index win a tie.
int Nearest(const std::vector<Rgb>& pal, int r, int g, int b, size_t from) {
    int best = static_cast<int>(from);
    long bestD = std::numeric_limits<long>::max();
    for (size_t i = from; i < pal.size(); ++i) {
        // Weighted toward green, as the eye is.
        long dr = pal[i].r - r, dg = pal[i].g - g, db = pal[i].b - b;
        // A difference of 10 costs 400 in green, 300 in red and 200 in blue.
        long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestD) bestD = d, best = static_cast<int>(i);
    }
    return best;
}

bool IsKey(const Rgba& p) {
    return p.a == 0;
}

}  // namespace

bool WriteIco(const std::string& path, const std::vector<Image>& sizes) {
    std::vector<std::vector<uint8_t>> entries;
    for (const Image& img : sizes) {
        Out e;
        int maskStride = Stride(img.w, 1);
        InfoHeader(e, img.w, img.h * 2, 32, 0, 0);
        // Rows go bottom-up and bytes run blue, green, red, alpha. Four bytes a pixel already fill
        // whole words, so no padding is needed.
        for (int y = img.h - 1; y >= 0; --y) {
            for (int x = 0; x < img.w; ++x) {
                const Rgba& p = img.at(x, y);
                e.u8(To8(p.b));
                e.u8(To8(p.g));
                e.u8(To8(p.r));
                e.u8(To8(p.a));
            }
        }
        for (int y = img.h - 1; y >= 0; --y) {
            // One bit per pixel, leftmost pixel in the high bit, set where the pixel is
            // transparent: x = 10 sets 0x20 in byte 1. The test uses the rounded alpha so that the
            // mask agrees with the alpha byte written above.
            std::vector<uint8_t> row(maskStride, 0);
            for (int x = 0; x < img.w; ++x)
                if (To8(img.at(x, y).a) == 0) row[x / 8] |= 0x80 >> (x % 8);
            e.b.insert(e.b.end(), row.begin(), row.end());
        }
        entries.push_back(std::move(e.b));
    }
    Out o;
    o.u16(0);
    o.u16(1);
    o.u16(static_cast<unsigned>(sizes.size()));
    // Image data starts after the 6-byte header and 16 bytes per directory entry. With three
    // images the first lies at 54; a 16 x 16 one takes 40 + 1024 + 64 = 1128 bytes, so the second
    // lies at 1182.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        // A width or height of 256 becomes 0 here, which is how the icon format spells it.
        o.u8(sizes[i].w & 0xFF);
        o.u8(sizes[i].h & 0xFF);
        o.u8(0);
        o.u8(0);
        o.u16(1);
        o.u16(32);
        o.u32(static_cast<uint32_t>(entries[i].size()));
        o.u32(offset);
        offset += static_cast<uint32_t>(entries[i].size());
    }
    for (const auto& e : entries) o.b.insert(o.b.end(), e.begin(), e.end());
    return Save(path, o.b);
}

Image Flatten(const Image& img) {
    Image out = img;
    const Rgba face{192 / 255.f, 192 / 255.f, 192 / 255.f, 1};
    for (Rgba& p : out.px) {
        if (p.a < 0.45f) {
            p = Rgba{};
            continue;
        }
        // Raises coverage so that alpha of 0.8 or more keeps its full colour. Alpha 0.6 becomes
        // 0.75, three quarters picture and one quarter grey.
        float a = std::min(1.f, p.a * 1.25f);
        p = Rgba{p.r * a + face.r * (1 - a), p.g * a + face.g * (1 - a), p.b * a + face.b * (1 - a),
                 1};
    }
    return out;
}

bool WriteBmp(const std::string& path, const Image& img, int bits, bool dither) {
    std::vector<Rgb> pal;
    // Key pixels are skipped in the mapping loop and so keep index 0, the mask colour.
    std::vector<int> index(img.px.size(), 0);
    if (bits <= 8) {
        std::vector<Rgb> used;
        for (const Rgba& p : img.px)
            if (!IsKey(p)) used.push_back({To8(p.r), To8(p.g), To8(p.b)});
        pal.push_back({255, 0, 255});  // index 0: the mask colour
        // The mask takes one slot, leaving 15 picture colours at 4 bits and 255 at 8.
        size_t n = (1u << bits) - 1;
        for (const Rgb& c : MedianCut(used, n)) pal.push_back(c);
        // Error diffusion (Floyd-Steinberg) within the covered pixels when asked for.
        std::vector<std::array<float, 3>> err(img.px.size(), {0, 0, 0});
        for (int y = 0; y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) {
                size_t i = static_cast<size_t>(y) * img.w + x;
                const Rgba& p = img.px[i];
                if (IsKey(p)) continue;
                float r = p.r * 255 + err[i][0], g = p.g * 255 + err[i][1],
                      b = p.b * 255 + err[i][2];
                int k =
                    Nearest(pal, static_cast<int>(std::lround(r)), static_cast<int>(std::lround(g)),
                            static_cast<int>(std::lround(b)), 1);
                index[i] = k;
                if (!dither) continue;
                float e[3] = {r - pal[k].r, g - pal[k].g, b - pal[k].b};
                // Passes error only to pixels the scan has yet to reach, and not into key pixels.
                // The factor 0.6 drops part of it to soften the pattern: an error of 16 gives the
                // right-hand neighbour 16 * 7/16 * 0.6 = 4.2.
                auto spread = [&](int dx, int dy, float w) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || nx >= img.w || ny >= img.h) return;
                    size_t j = static_cast<size_t>(ny) * img.w + nx;
                    if (IsKey(img.px[j])) return;
                    for (int c = 0; c < 3; ++c) err[j][c] += e[c] * w * 0.6f;
                };
                spread(1, 0, 7 / 16.f);
                spread(-1, 1, 3 / 16.f);
                spread(0, 1, 5 / 16.f);
                spread(1, 1, 1 / 16.f);
            }
        }
        // Fills the table to its full 16 or 256 entries, so its size matches the colour count and
        // pixel offset written below. No pixel refers to the added entries.
        pal.resize(size_t(1) << bits, Rgb{0, 0, 0});
    }
    int stride = Stride(img.w, bits);
    Out pixels;
    for (int y = img.h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < img.w; ++x) {
            size_t i = static_cast<size_t>(y) * img.w + x;
            const Rgba& p = img.px[i];
            if (bits == 24) {
                bool key = IsKey(p);
                row[x * 3] = key ? 255 : To8(p.b);
                row[x * 3 + 1] = key ? 0 : To8(p.g);
                row[x * 3 + 2] = key ? 255 : To8(p.r);
                // A drawn pixel that happens to be the key is nudged off it.
                if (!key && row[x * 3] == 255 && row[x * 3 + 1] == 0 && row[x * 3 + 2] == 255)
                    row[x * 3] = 254;
            } else if (bits == 8) {
                row[x] = static_cast<uint8_t>(index[i]);
            } else {
                // Two pixels share a byte, the even column in the high half; the row starts zeroed
                // so that OR can combine them.
                row[x / 2] |= static_cast<uint8_t>(index[i] << (x % 2 ? 0 : 4));
            }
        }
        pixels.b.insert(pixels.b.end(), row.begin(), row.end());
    }
    Out o;
    uint32_t palBytes = static_cast<uint32_t>(pal.size() * 4);
    // Pixels follow the 14-byte file header, the 40-byte info header and four bytes per palette
    // entry: 118 at 4 bits, 1078 at 8 and 54 at 24.
    uint32_t offBits = 14 + 40 + palBytes;
    o.u16(0x4D42);
    o.u32(offBits + static_cast<uint32_t>(pixels.b.size()));
    o.u16(0);
    o.u16(0);
    o.u32(offBits);
    InfoHeader(o, img.w, img.h, bits, static_cast<int>(pal.size()),
               static_cast<uint32_t>(pixels.b.size()));
    for (const Rgb& c : pal) {
        o.u8(c.b);
        o.u8(c.g);
        o.u8(c.r);
        o.u8(0);
    }
    o.b.insert(o.b.end(), pixels.b.begin(), pixels.b.end());
    return Save(path, o.b);
}

Image Row(const std::vector<Image>& frames) {
    Image out;
    for (const Image& f : frames) {
        out.w += f.w;
        out.h = std::max(out.h, f.h);
    }
    // The full width must be known before any copying, hence the two passes. Below a shorter frame
    // the pixels keep their default value.
    out.px.resize(static_cast<size_t>(out.w) * out.h);
    int x0 = 0;
    for (const Image& f : frames) {
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) out.at(x0 + x, y) = f.at(x, y);
        x0 += f.w;
    }
    return out;
}

bool WritePreview(const std::string& path, const std::vector<Image>& imgs, int zoom) {
    const int gap = 8;
    int w = gap, h = 0;
    for (const Image& i : imgs) {
        w += i.w * zoom + gap;
        h = std::max(h, i.h * zoom);
    }
    h += 2 * gap;
    ombrex::win32::ScopedDibSection dib(w, h);
    if (!dib.Ok()) return false;
    uint32_t* bits = dib.Bits();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bits[y * w + x] = ((x / 8 + y / 8) % 2) ? 0xFFD8D8D8 : 0xFFB8B8B8;
    int x0 = gap;
    for (const Image& img : imgs) {
        for (int y = 0; y < img.h * zoom; ++y) {
            for (int x = 0; x < img.w * zoom; ++x) {
                const Rgba& s = img.at(x / zoom, y / zoom);
                uint32_t& d = bits[(y + gap) * w + x0 + x];
                float dr = ((d >> 16) & 0xFF) / 255.f, dg = ((d >> 8) & 0xFF) / 255.f,
                      db = (d & 0xFF) / 255.f;
                d = 0xFF000000u | (To8(s.r * s.a + dr * (1 - s.a)) << 16) |
                    (To8(s.g * s.a + dg * (1 - s.a)) << 8) | To8(s.b * s.a + db * (1 - s.a));
            }
        }
        x0 += img.w * zoom + gap;
    }
    return ombrex::WriteBitmapPng(dib.Get(), path);
}

}  // namespace art
