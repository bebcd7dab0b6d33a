// SPDX-License-Identifier: MIT
// Answers computed from a text alone, kept for a thread's recent texts: the passes and repaints
// of a label ask for the same texts again. All of it is bypassed when text memos are off
// (OMBREX_TEXT_MEMOS=off), so that new text costs what it costs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include <ombrex/platform/gdi/gdi.h>

namespace ombrex {

template <class V>
class TextMemo {
public:
    explicit TextMemo(std::size_t nMaxTexts) : nMax_(nMaxTexts) {}

    // The answer for key, from fill(V&) the first time; valid until the next call.
    template <class Fill>
    const V& Get(std::string_view key, Fill&& fill) {
        if (TextMemosOff()) {
            fill(uncached_);
            return uncached_;
        }
        key_.assign(key);
        if (auto it = cache_.find(key_); it != cache_.end()) return it->second;
        if (cache_.size() >= nMax_) cache_.clear();
        V& v = cache_[key_];
        fill(v);
        return v;
    }

private:
    std::size_t nMax_;
    std::unordered_map<std::string, V> cache_;
    std::string key_;  // kept, so that a look-up allocates nothing
    V uncached_;
};

}  // namespace ombrex
