// SPDX-License-Identifier: MIT
// Bundle files opened as libraries, with every entry loaded as what its type says.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_files.h"
#include <ombrex/platform/resources/bundle.h>
#include <ombrex/win32.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ombrex::fuzz::WriteInput(".bundle", data, size);
    if (path.empty()) return 0;
    HMODULE lib = LoadLibraryEx(path.c_str(), nullptr, 0);
    if (!lib) return 0;
    // The library loaded from these bytes, so they parse: anything else is a finding.
    auto bundle = ombrex::ResourceBundle::Parse(data, size);
    if (!bundle) std::abort();
    char buf[128];
    for (const ombrex::BundleEntry& e : bundle->Entries()) {
        LPCSTR id = MAKEINTRESOURCE(e.id);
        switch (e.type) {
            case 2:
                if (HANDLE h = LoadImage(lib, id, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
                    DeleteObject(h);
                break;
            case 14:
                if (HANDLE h = LoadImage(lib, id, IMAGE_ICON, 32, 32, 0))
                    DestroyIcon(static_cast<HICON>(h));
                break;
            case 6:
                LoadString(lib, e.id, buf, sizeof buf);
                break;
            case 5:
                ombrex::LoadDialogTemplate(lib, e.id);
                break;
        }
    }
    FreeLibrary(lib);
    return 0;
}
