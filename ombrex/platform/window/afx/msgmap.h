// SPDX-License-Identifier: MIT
// Message maps: a static table per class of (message, notification code, control id range,
// handler), searched from the most derived class to its bases. Each entry's handler is a plain
// function that unpacks the message for the class's member; the ON_ entries of
// <ombrex/win32.h> (afx/message_map_macros.h) write those functions, one line per entry.
#pragma once

#include <ombrex/export.h>
#include <ombrex/platform/window/afx/types.h>

OMBREX_WIN32_BEGIN

class CWnd;

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // the message; WM_COMMAND/WM_NOTIFY entries also match code and id
    UINT nCode;
    UINT nID;
    UINT nLastID;
    // Calls the member; *handled may be set FALSE by handlers that let the message go on
    // (the _EX reflections).
    LRESULT (*pfn)(CWnd* self, WPARAM wp, LPARAM lp, BOOL* handled);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The declarations a class with a message map needs (DECLARE_MESSAGE_MAP() of <ombrex/win32.h>);
// the map itself is written with BEGIN_MESSAGE_MAP, the ON_ entries and END_MESSAGE_MAP.
#define OMBREX_DECLARE_MESSAGE_MAP()                  \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
private:

inline constexpr auto CTLCOLOR_MSGBOX = 0;
inline constexpr auto CTLCOLOR_EDIT = 1;
inline constexpr auto CTLCOLOR_LISTBOX = 2;
inline constexpr auto CTLCOLOR_BTN = 3;
inline constexpr auto CTLCOLOR_DLG = 4;
inline constexpr auto CTLCOLOR_SCROLLBAR = 5;
inline constexpr auto CTLCOLOR_STATIC = 6;

OMBREX_WIN32_END
