// SPDX-License-Identifier: MIT
// The colour popup as assistive technology reads it: a grid of cells named after their colours,
// the chosen one selected, and the default and custom items as buttons.
#pragma once

#include <ombrex/picker/colour_drop_down.h>
#include <ombrex/platform/window/accessible.h>

namespace ombrex::win32 {

class CColourDropDown::CAccessiblePalette final : public IAccessibleParts {
public:
    explicit CAccessiblePalette(CColourDropDown& popup) : popup_(popup) {}
    void Describe(AccInfo& info) override;
    int PartCount() override;
    AccInfo DescribePart(int part) override;
    bool DoAction(int part, int action) override;

private:
    CColourDropDown& popup_;
};

}  // namespace ombrex::win32
