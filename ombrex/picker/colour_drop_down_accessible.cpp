// SPDX-License-Identifier: MIT
#include <ombrex/picker/colour_picker.h>
#include <ombrex/picker/palette_accessible.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

// Parts follow the popup's order: the default item, the cells, the custom item.
int CColourDropDown::PartOfItem(int item) const {
    const int first = HasDefaultItem() ? 2 : 1;
    if (item == kDefaultItem) return HasDefaultItem() ? 1 : 0;
    if (item == kCustomItem) return HasCustomItem() ? first + nColours : 0;
    return item >= 0 && item < nColours ? first + item : 0;
}

int CColourDropDown::ItemOfPart(int part) const {
    const int first = HasDefaultItem() ? 2 : 1;
    if (part == 1 && HasDefaultItem()) return kDefaultItem;
    if (part >= first && part < first + nColours) return part - first;
    if (part == first + nColours && HasCustomItem()) return kCustomItem;
    return kNoItem;
}

LRESULT CColourDropDown::AccessibleObject() {
    if (!pAccessible) pAccessible = std::make_unique<CAccessiblePalette>(*this);
    return reinterpret_cast<LRESULT>(static_cast<IAccessibleParts*>(pAccessible.get()));
}

void CColourDropDown::CAccessiblePalette::Describe(AccInfo& info) {
    info.role = AccRole::Table;
    // The palette is named after the picker that opened it.
    if (popup_.pPicker && popup_.pPicker->GetSafeHwnd())
        info.name = DescribeAccessible(popup_.pPicker->GetSafeHwnd()).name;
}

int CColourDropDown::CAccessiblePalette::PartCount() {
    return popup_.nColours + (popup_.HasDefaultItem() ? 1 : 0) + (popup_.HasCustomItem() ? 1 : 0);
}

AccInfo CColourDropDown::CAccessiblePalette::DescribePart(int part) {
    AccInfo info;
    const int item = popup_.ItemOfPart(part);
    if (item == kNoItem) return info;
    const AccInfo window = DescribeAccessible(popup_.m_hWnd);
    info.states = window.states & (kAccEnabled | kAccVisible | kAccShowing);
    if (item >= 0) {
        info.role = AccRole::TableCell;
        info.name = kPickerColours[item].sName;
        info.states |= kAccSelectable;
        if (item == popup_.nChosenItem) info.states |= kAccSelected;
    } else {
        info.role = AccRole::PushButton;
        info.name = item == kDefaultItem ? popup_.sDefaultCaption : popup_.sCustomCaption;
    }
    if (item == popup_.nHotItem) info.states |= kAccFocused;
    info.states |= kAccFocusable;
    info.actions = {item >= 0 ? "activate" : "press"};
    RECT rc{};
    popup_.GetItemRect(item, &rc);
    POINT origin{0, 0};
    ::ClientToScreen(popup_.m_hWnd, &origin);
    ::OffsetRect(&rc, origin.x, origin.y);
    info.screen = rc;
    return info;
}

bool CColourDropDown::CAccessiblePalette::DoAction(int part, int action) {
    const int item = popup_.ItemOfPart(part);
    if (action != 0 || item == kNoItem || popup_.IsDialogOpen()) return false;
    // As Enter on the item.
    popup_.SetHotItem(item);
    popup_.EndPopup(WM_PICKER_ACCEPTED);
    return true;
}

}  // namespace ombrex::win32
