// SPDX-License-Identifier: MIT
// The tab control to assistive technology: a page tab list whose parts are its tabs, each
// activated as a click on it would.
#pragma once

#include <ombrex/export.h>
#include <ombrex/platform/window/accessible.h>

OMBREX_WIN32_BEGIN

class TabAccessible final : public IAccessibleParts {
public:
    void Attach(HWND hwnd) { hwnd_ = hwnd; }
    void Describe(AccInfo& info) override;
    int PartCount() override;
    AccInfo DescribePart(int part) override;
    bool DoAction(int part, int action) override;

private:
    HWND hwnd_ = nullptr;
};

OMBREX_WIN32_END
