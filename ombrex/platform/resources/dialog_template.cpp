// SPDX-License-Identifier: MIT
// The RT_DIALOG encoding of a dialog template (layout in docs/resource-bundle.md).
#include <algorithm>

#include <ombrex/platform/resources/bundle.h>
#include <ombrex/platform/resources/internal/bytes.h>
#include <ombrex/win32.h>

namespace ombrex {
namespace {

constexpr std::uint32_t kDialogMagic = 0x474C4444;  // "DDLG"

void PutString(std::vector<std::uint8_t>& out, const std::string& s) {
    std::size_t n = std::min<std::size_t>(s.size(), 0xFFFF);
    res::Put16(out, static_cast<std::uint32_t>(n));
    out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

void PutInt(std::vector<std::uint8_t>& out, int v) {
    res::Put32(out, static_cast<std::uint32_t>(v));
}

struct Reader {
    res::Bytes b;
    std::uint64_t at = 0;
    bool ok = true;
    std::uint32_t U32() {
        std::uint32_t v = 0;
        ok = ok && b.U32(at, v);
        at += 4;
        return v;
    }
    int I32() { return static_cast<int>(static_cast<std::int32_t>(U32())); }
    std::uint16_t U16() {
        std::uint16_t v = 0;
        ok = ok && b.U16(at, v);
        at += 2;
        return v;
    }
    std::string Str() {
        std::uint16_t n = U16();
        if (!ok || !b.Has(at, n)) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(b.data + at), n);
        at += n;
        return s;
    }
};

}  // namespace

std::vector<std::uint8_t> EncodeDialogTemplate(const DialogTemplate& dlg) {
    std::vector<std::uint8_t> out;
    res::Put32(out, kDialogMagic);
    res::Put32(out, dlg.style);
    res::Put32(out, dlg.exStyle);
    PutInt(out, dlg.x);
    PutInt(out, dlg.y);
    PutInt(out, dlg.cx);
    PutInt(out, dlg.cy);
    PutInt(out, dlg.pointSize);
    PutString(out, dlg.caption);
    PutString(out, dlg.fontFace);
    std::size_t n = std::min<std::size_t>(dlg.items.size(), kMaxDialogItems);
    res::Put32(out, static_cast<std::uint32_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const DialogItemTemplate& it = dlg.items[i];
        res::Put32(out, it.style);
        res::Put32(out, it.exStyle);
        PutInt(out, it.id);
        PutInt(out, it.x);
        PutInt(out, it.y);
        PutInt(out, it.cx);
        PutInt(out, it.cy);
        PutString(out, it.className);
        PutString(out, it.text);
    }
    return out;
}

std::optional<DialogTemplate> DecodeDialogTemplate(const std::uint8_t* data, std::size_t size) {
    Reader r{res::Bytes{data, size}};
    if (r.U32() != kDialogMagic || !r.ok) return std::nullopt;
    DialogTemplate d;
    d.style = r.U32();
    d.exStyle = r.U32();
    d.x = r.I32();
    d.y = r.I32();
    d.cx = r.I32();
    d.cy = r.I32();
    d.pointSize = r.I32();
    d.caption = r.Str();
    d.fontFace = r.Str();
    std::uint32_t n = r.U32();
    if (!r.ok || n > kMaxDialogItems) return std::nullopt;
    for (std::uint32_t i = 0; i < n && r.ok; ++i) {
        DialogItemTemplate it;
        it.style = r.U32();
        it.exStyle = r.U32();
        it.id = r.I32();
        it.x = r.I32();
        it.y = r.I32();
        it.cx = r.I32();
        it.cy = r.I32();
        it.className = r.Str();
        it.text = r.Str();
        d.items.push_back(std::move(it));
    }
    if (!r.ok || r.at != size) return std::nullopt;
    return d;
}

}  // namespace ombrex
