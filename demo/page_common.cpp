// SPDX-License-Identifier: MIT
#include "demo/page_common.h"

#include "demo/demo_dialog.h"

// Walks window parents on each call, so a page must be created before use.
CWnd& MainDialogOf(const CWnd& page) {
    return *page.GetParent()->GetParent();
}

CMarkupStatic& DemoControlOf(const CWnd& page) {
    return static_cast<CDemoDialog&>(MainDialogOf(page)).ctrlDemo;
}
