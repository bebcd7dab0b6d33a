// SPDX-License-Identifier: MIT
// The style sheet: selectors (lower-cased) mapped to property strings, the built-in default
// sheet, the sheet parser and the application of a selector to a style record.
#include <algorithm>
#include <string>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

constexpr const char* kDefaultSheet[] = {
    "body {font-size: 10pt; color:black; font-family:Verdana}",
    "p {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}",
    "h1 {font-size: 14pt; color:black; font-family:Verdana; font-weight:bold}",
    "h2 {font-size: 13pt; color:#ff9900; font-family:Verdana; font-weight:bold}",
    "h3 {font-size: 12pt; color:#ff9900; font-family:Arial; font-weight:bold}",
    "h4 {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}",
    "h5 {font-size: 9pt; color:#ff9900; font-family:Verdana; font-weight:bold}",
    "h6 {font-size: 65%; color:#626262; font-family:Verdana; font-weight:normal}",
    "pre {font-size: 9pt; font-family:\"Courier\"; background-color:#fbedbb}",
    "code {color:#990000; font-family:Arial}",
    "a:link {text-decoration:none; color:blue}",
    "a:hover {text-decoration:underline; color:blue}",
    "sub {font-size:65%; vertical-align:bottom}",
    "sup {font-size:65%; vertical-align:top}",
    "big {font-size:125%}",
    "small {font-size:75%}",
    ".cpp-comment {color:green; font-style:italic}",
};

}  // namespace

void CMarkupRenderer::LoadDefaultStyleSheet() {
    std::string sSheet;
    for (const char* szLine : kDefaultSheet) {
        sSheet += szLine;
        sSheet += "\r\n";
    }
    SetStyleSheet(sSheet.c_str());
}

void CMarkupRenderer::SetStyleSheet(const char* szSheet) {
    mapStyles.clear();
    mapRules.Clear();
    if (szSheet == nullptr) {
        LoadDefaultStyleSheet();
        return;
    }
    // Rules are "selector {properties}". Only the first word of a selector is its key; there is
    // no comment syntax and braces do not nest.
    const std::string sSheet(szSheet);
    const int n = static_cast<int>(sSheet.size());
    int p = 0;
    std::string sSelector;
    while (p < n) {
        if (!ReadName(sSheet, &p, " {", sSelector)) break;
        const size_t nOpen = sSheet.find('{', static_cast<size_t>(p));
        if (nOpen == std::string::npos) break;
        const size_t nClose = sSheet.find('}', nOpen);
        if (nClose == std::string::npos) break;
        if (nClose > nOpen + 1) {
            SetStyle(sSelector.c_str(), sSheet.substr(nOpen + 1, nClose - nOpen - 1).c_str());
        }
        p = static_cast<int>(nClose);
    }
}

// Selectors match without regard to ASCII case: keys are stored lower-cased.
void CMarkupRenderer::SetStyle(const char* szSelector, const char* szProperties) {
    if (szSelector == nullptr) return;
    std::string sKey = LowerAscii(szSelector);
    std::string& sStored = mapStyles[sKey];
    sStored = szProperties ? szProperties : "";
    mapRules[std::move(sKey)] = ParseDeclarations(sStored);
}

const char* CMarkupRenderer::GetStyle(const char* szSelector) const {
    if (szSelector == nullptr) return nullptr;
    const auto it = mapStyles.find(LowerAscii(szSelector));
    return it == mapStyles.end() ? nullptr : it->second.c_str();
}

void CMarkupRenderer::ApplyStyle(const std::string& sSelector, StyleState* pStyle) {
    if (pStyle == nullptr) return;
    const bool bLower = std::none_of(sSelector.begin(), sSelector.end(),
                                     [](char c) { return c >= 'A' && c <= 'Z'; });
    const StyleRule* pRule = bLower ? mapRules.Find(sSelector) : mapRules.Find(LowerAscii(sSelector));
    if (pRule) ApplyDeclarations(*pRule, pStyle);
}

void CMarkupRenderer::ApplyBodyStyle(StyleState* pStyle) {
    const bool bWas = bRootRelative;
    bRootRelative = true;
    ApplyStyle("body", pStyle);
    bRootRelative = bWas;
}

}  // namespace ombrex::win32
