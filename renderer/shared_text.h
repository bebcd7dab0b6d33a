// SPDX-License-Identifier: MIT
// CSharedText: an immutable byte string that copies by sharing, for the strings of style
// records (face, background image, link target). Every style tag copies the record, so with
// owned strings a long face name or link target made each copy cost its length.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <utility>

class CSharedText {
public:
    CSharedText() = default;
    CSharedText(std::string s)  // NOLINT: converts implicitly, as the std::string it replaces
        : pText(s.empty() ? nullptr : std::make_shared<const std::string>(std::move(s))) {}
    CSharedText(const char* sz) : CSharedText(std::string(sz ? sz : "")) {}  // NOLINT

    const std::string& str() const { return pText ? *pText : Empty(); }
    operator const std::string&() const { return str(); }  // NOLINT
    bool empty() const { return !pText; }
    size_t size() const { return pText ? pText->size() : 0; }
    const char* c_str() const { return str().c_str(); }
    size_t copy(char* szOut, size_t n) const { return str().copy(szOut, n); }
    void clear() { pText.reset(); }

    friend bool operator==(const CSharedText& a, const CSharedText& b) {
        return a.pText == b.pText || a.str() == b.str();
    }
    friend bool operator==(const CSharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const CSharedText& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& os, const CSharedText& t) {
        return os << t.str();
    }

private:
    static const std::string& Empty() {
        static const std::string s;
        return s;
    }
    std::shared_ptr<const std::string> pText;
};
