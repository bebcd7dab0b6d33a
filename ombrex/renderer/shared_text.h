// SPDX-License-Identifier: MIT
// CSharedText: an immutable byte string that copies by sharing, for the strings of style
// records (face, background image, link target). Every style tag copies the record, so with
// owned strings a long face name or link target made each copy cost its length.
// The count of sharers is a plain integer: the copies of one text belong to one renderer, which
// one thread uses at a time, and a copy costs an increment instead of a locked instruction.
// Hand a renderer (with its records) to another thread only through a synchronising step.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>

#include <ombrex/export.h>

OMBREX_WIN32_BEGIN

class CSharedText {
public:
    CSharedText() = default;
    CSharedText(std::string s)  // NOLINT: converts implicitly, as the std::string it replaces
        : pText(s.empty() ? nullptr : new Shared{1, std::move(s)}) {}
    CSharedText(const char* sz) : CSharedText(std::string(sz ? sz : "")) {}  // NOLINT
    CSharedText(const CSharedText& o) : pText(o.pText) {
        if (pText) ++pText->nRefs;
    }
    CSharedText(CSharedText&& o) noexcept : pText(std::exchange(o.pText, nullptr)) {}
    CSharedText& operator=(const CSharedText& o) {
        if (o.pText) ++o.pText->nRefs;
        Release();
        pText = o.pText;
        return *this;
    }
    CSharedText& operator=(CSharedText&& o) noexcept {
        if (this != &o) {
            Release();
            pText = std::exchange(o.pText, nullptr);
        }
        return *this;
    }
    ~CSharedText() { Release(); }

    const std::string& str() const { return pText ? pText->sText : Empty(); }
    operator const std::string&() const { return str(); }  // NOLINT
    bool empty() const { return !pText; }
    size_t size() const { return pText ? pText->sText.size() : 0; }
    const char* c_str() const { return str().c_str(); }
    size_t copy(char* szOut, size_t n) const { return str().copy(szOut, n); }
    void clear() {
        Release();
        pText = nullptr;
    }

    friend bool operator==(const CSharedText& a, const CSharedText& b) {
        return a.pText == b.pText || a.str() == b.str();
    }
    friend bool operator==(const CSharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const CSharedText& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& os, const CSharedText& t) {
        return os << t.str();
    }

private:
    struct Shared {
        size_t nRefs;
        const std::string sText;
    };
    void Release() {
        if (pText && --pText->nRefs == 0) delete pText;
    }
    static const std::string& Empty() {
        static const std::string s;
        return s;
    }
    Shared* pText = nullptr;
};

OMBREX_WIN32_END
