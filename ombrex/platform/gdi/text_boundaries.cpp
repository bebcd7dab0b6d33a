// SPDX-License-Identifier: MIT
// Line breaks and grapheme clusters of UTF-8 text by ICU's break iterators.
#include <ombrex/platform/gdi/text_boundaries.h>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <memory>

#include <ombrex/platform/base/text_codecs.h>

namespace ombrex {
namespace {

// The thread's break iterator of a kind, closed (with the text it holds) when the thread ends.
struct IteratorCloser {
    void operator()(UBreakIterator* p) const {
        if (p) ubrk_close(p);
    }
};
UBreakIterator* ThreadIterator(UBreakIteratorType type) {
    static thread_local std::unique_ptr<UBreakIterator, IteratorCloser> its[2];
    auto& it = its[type == UBRK_LINE ? 1 : 0];
    if (!it) {
        UErrorCode err = U_ZERO_ERROR;
        it.reset(ubrk_open(type, "", nullptr, 0, &err));
        if (U_FAILURE(err)) it.reset();
    }
    return it.get();
}

// The iterator of a kind set on s (ICU reads the bytes themselves, ill-formed sequences as
// U+FFFD); null when ICU fails. The text stays open until the returned holder goes.
struct IteratorOnText {
    UBreakIterator* it = nullptr;
    UText* ut = nullptr;
    IteratorOnText(UBreakIteratorType type, std::string_view s) {
        UErrorCode err = U_ZERO_ERROR;
        ut = utext_openUTF8(nullptr, s.data(), static_cast<int64_t>(s.size()), &err);
        UBreakIterator* candidate = ThreadIterator(type);
        if (candidate && U_SUCCESS(err)) ubrk_setUText(candidate, ut, &err);
        if (candidate && U_SUCCESS(err)) it = candidate;
    }
    ~IteratorOnText() { utext_close(ut); }
    IteratorOnText(const IteratorOnText&) = delete;
    IteratorOnText& operator=(const IteratorOnText&) = delete;
};

}  // namespace

void FindLineBreaksUtf8(std::string_view s, std::vector<char>& brks) {
    brks.assign(s.size(), kNoLineBreak);
    if (s.empty()) return;
    // The root locale's rules: UAX #14 with its default tailorings (CJ as NS, the number rule).
    const IteratorOnText on(UBRK_LINE, s);
    if (on.it) {
        for (int32_t b = ubrk_next(on.it); b != UBRK_DONE; b = ubrk_next(on.it)) {
            if (b <= 0 || static_cast<size_t>(b) > s.size()) continue;
            const int32_t status = ubrk_getRuleStatus(on.it);
            brks[static_cast<size_t>(b) - 1] =
                status >= UBRK_LINE_HARD && status < UBRK_LINE_HARD_LIMIT ? kMustLineBreak
                                                                           : kLineBreak;
        }
    }
    brks.back() = kMustLineBreak;  // the end of the text
}

void FindGraphemeStartsUtf8(std::string_view s, std::vector<std::uint8_t>& starts) {
    starts.assign(s.size() + 1, 0);
    starts[0] = 1;
    starts[s.size()] = 1;
    if (s.empty()) return;
    const IteratorOnText on(UBRK_CHARACTER, s);
    if (on.it) {
        for (int32_t b = ubrk_first(on.it); b != UBRK_DONE; b = ubrk_next(on.it))
            if (b >= 0 && static_cast<size_t>(b) <= s.size()) starts[static_cast<size_t>(b)] = 1;
    }
    int nNonStarters = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        const char32_t c = DecodeUtf8(s.data() + i, s.size() - i, &n);
        if (!on.it) starts[i] = 1;
        if (c < 0x300 || u_getCombiningClass(static_cast<UChar32>(c)) == 0) {
            nNonStarters = 0;
        } else if (++nNonStarters > kMaxNonStarters) {
            starts[i] = 1;
            nNonStarters = 1;
        }
        i += n;
    }
}

}  // namespace ombrex
