// SPDX-License-Identifier: MIT
// CMarkupStatic as assistive technology reads it: its drawn text with runs and links, each link
// a part that can be activated.
#pragma once

#include <ombrex/control/markup_static.h>
#include <ombrex/platform/window/accessible.h>

namespace ombrex::win32 {

class CMarkupStatic::CAccessibleLabel final : public IAccessibleParts {
public:
    explicit CAccessibleLabel(CMarkupStatic& label) : label_(label) {}
    void Describe(AccInfo& info) override;
    int PartCount() override { return static_cast<int>(Links().size()); }
    AccInfo DescribePart(int part) override;
    bool DoAction(int part, int action) override;
    bool GetText(AccText& out) override;
    // The part of a link number (nLinkIndex), 0 for none.
    int PartOfLink(int nLink) const;

private:
    // The link numbers the text shows, in reading order.
    std::vector<int> Links() const;
    CMarkupStatic& label_;
};

}  // namespace ombrex::win32
