// SPDX-License-Identifier: MIT
// CMarkupStatic for assistive technology: the text is what the last drawing pass drew (the
// renderer keeps it once someone asks), so tags, entities and transforms read as they show.
#include <algorithm>

#include <ombrex/control/markup_accessible.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

int CodePoints(const std::string& s) {
    return static_cast<int>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

LRESULT CMarkupStatic::OnGetObject(WPARAM, LPARAM) {
    if (!pAccessible) {
        pAccessible = std::make_unique<CAccessibleLabel>(*this);
        renderer.SetRecordText(TRUE);
        Redraw();
    }
    return reinterpret_cast<LRESULT>(static_cast<IAccessibleParts*>(pAccessible.get()));
}

void CMarkupStatic::NotifyLinkFocus() {
    if (const int nPart = pAccessible->PartOfLink(nFocusLink))
        ::NotifyAccessible(AccEvent::Focus, m_hWnd, nPart);
}

std::vector<int> CMarkupStatic::CAccessibleLabel::Links() const {
    std::vector<int> out;
    for (const DrawnText& t : label_.renderer.GetDrawnText()) {
        if (t.nLinkIndex < 0 || t.sLinkTarget.empty()) continue;
        if (std::find(out.begin(), out.end(), t.nLinkIndex) == out.end())
            out.push_back(t.nLinkIndex);
    }
    return out;
}

int CMarkupStatic::CAccessibleLabel::PartOfLink(int nLink) const {
    const std::vector<int> arrLinks = Links();
    const auto it = std::find(arrLinks.begin(), arrLinks.end(), nLink);
    return it == arrLinks.end() ? 0 : static_cast<int>(it - arrLinks.begin()) + 1;
}

bool CMarkupStatic::CAccessibleLabel::GetText(AccText& out) {
    const CLineRecords& lines = label_.renderer.GetLines();
    const std::vector<int> arrLinks = Links();
    int nPrevLine = -1, nOffset = 0;
    for (const DrawnText& t : label_.renderer.GetDrawnText()) {
        if (nPrevLine >= 0 && t.nLine != nPrevLine) {
            // A line the renderer wrapped goes on after a space; one the markup broke ends.
            const bool bWrapped = nPrevLine < static_cast<int>(lines.size()) &&
                                  lines[static_cast<std::size_t>(nPrevLine)].bJustify == 1;
            out.text += bWrapped ? ' ' : '\n';
            ++nOffset;
        }
        nPrevLine = t.nLine;
        const int nEnd = nOffset + CodePoints(t.sText);
        AccTextRun run;
        run.start = nOffset;
        run.end = nEnd;
        run.bold = t.nWeight >= FW_BOLD;
        run.italic = t.bItalic != 0;
        run.underline = t.bUnderline != 0;
        run.colour = t.crText;
        run.face = t.sFace.str();
        run.pixels = std::abs(t.nSize);
        AccTextRun* last = out.runs.empty() ? nullptr : &out.runs.back();
        if (last && last->end >= run.start - 1 && last->bold == run.bold &&
            last->italic == run.italic && last->underline == run.underline &&
            last->colour == run.colour && last->face == run.face && last->pixels == run.pixels)
            last->end = run.end;
        else
            out.runs.push_back(run);
        const auto it = std::find(arrLinks.begin(), arrLinks.end(), t.nLinkIndex);
        if (it != arrLinks.end()) {
            const int nPart = static_cast<int>(it - arrLinks.begin()) + 1;
            if (!out.links.empty() && out.links.back().part == nPart)
                out.links.back().end = nEnd;
            else
                out.links.push_back(AccLink{nOffset, nEnd, t.sLinkTarget.str(), nPart});
        }
        out.text += t.sText;
        nOffset = nEnd;
    }
    return true;
}

void CMarkupStatic::CAccessibleLabel::Describe(AccInfo& info) {
    info.role = AccRole::Label;
    AccText text;
    GetText(text);
    info.name = text.text;
    if (label_.GetLinkKeyboard() && (info.states & kAccEnabled)) info.states |= kAccFocusable;
    if (label_.HasFocusedLink()) info.states |= kAccFocusedPart;
}

AccInfo CMarkupStatic::CAccessibleLabel::DescribePart(int part) {
    AccInfo info;
    const std::vector<int> arrLinks = Links();
    if (part < 1 || part > static_cast<int>(arrLinks.size())) return info;
    const int nLink = arrLinks[static_cast<std::size_t>(part - 1)];
    const AccInfo window = DescribeAccessible(label_.m_hWnd);
    info.role = AccRole::Link;
    info.states = window.states & (kAccEnabled | kAccVisible | kAccShowing);
    for (const DrawnText& t : label_.renderer.GetDrawnText())
        if (t.nLinkIndex == nLink) info.name += t.sText;
    info.actions = {"activate"};
    if (label_.GetLinkKeyboard() && (info.states & kAccEnabled)) info.states |= kAccFocusable;
    if (label_.HasFocusedLink() && label_.nFocusLink == nLink) info.states |= kAccFocused;
    RECT rc{};
    for (const LinkArea& a : label_.renderer.GetLinkAreas())
        if (a.nLinkIndex == nLink) ::UnionRect(&rc, &rc, &a.rcArea);
    POINT origin{0, 0};
    ::ClientToScreen(label_.m_hWnd, &origin);
    ::OffsetRect(&rc, origin.x, origin.y);
    info.screen = rc;
    return info;
}

bool CMarkupStatic::CAccessibleLabel::DoAction(int part, int action) {
    const std::vector<int> arrLinks = Links();
    if (action != 0 || part < 1 || part > static_cast<int>(arrLinks.size())) return false;
    if (!label_.bEnabled) return false;
    const int nLink = arrLinks[static_cast<std::size_t>(part - 1)];
    // As a click on the link's first piece.
    const std::vector<LinkArea>& arrAreas = label_.renderer.GetLinkAreas();
    for (std::size_t i = 0; i < arrAreas.size(); ++i) {
        if (arrAreas[i].nLinkIndex == nLink) {
            label_.renderer.ActivateLink(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

}  // namespace ombrex::win32
