// SPDX-License-Identifier: MIT
// Whether a dialog's captions fit their controls: every static, push button, check box, radio
// button and group box caption is measured with the control's font, in the format and inside
// the room (less frame, box and padding) that the control draws it in.
#pragma once

#include <string>
#include <vector>

#include <ombrex/platform/resources/resources.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace wintest {

// One line per caption that does not fit: the control's id, text, and what it needs against
// what it has, in pixels.
std::vector<std::string> CaptionsThatDoNotFit(HWND dialog);

// The ids of every dialog template a module holds.
std::vector<UINT> DialogTemplateIds(HINSTANCE module);

// Creates the template as a dialog with no procedure of its own (its controls as the template
// gives them), returns what CaptionsThatDoNotFit finds and destroys it again.
std::vector<std::string> TemplateCaptionsThatDoNotFit(const ombrex::DialogTemplate& tmpl);

}  // namespace wintest
