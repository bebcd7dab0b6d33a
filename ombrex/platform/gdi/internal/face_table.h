// SPDX-License-Identifier: MIT
// The Windows face names that markup and dialog templates use, and the installed family each
// one is drawn in.
#pragma once

#include <span>
#include <string_view>

namespace ombrex::gdi {

struct FaceSubstitute {
    const char* name;     // as callers write it
    const char* family;   // the installed family drawn for it
    const char* generic;  // "sans-serif", "serif" or "monospace": its kind, when family is missing
    const char* why;      // why this family: metric-compatible, or nearest in width
};

// Every entry, in the order of the table.
std::span<const FaceSubstitute> FaceSubstitutes();
// The entry for a face name compared without case (callers pass it normalised: lower case, no
// blanks or quotes around it); nullptr for a name the table does not hold.
const FaceSubstitute* FindFaceSubstitute(std::string_view name);

}  // namespace ombrex::gdi
