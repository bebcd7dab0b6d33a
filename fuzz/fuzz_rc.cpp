// SPDX-License-Identifier: MIT
// The resource script compiler on one script; its files come from a small in-memory set.
#include <cstdint>
#include <map>
#include <string>

#include <ombrex/platform/resources/rc_compiler.h>
#include <ombrex/win32.h>

// Compiles the input as main.rc through a reader that also offers three fixed files, then writes a
// resource bundle from the entries if the compile succeeds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once for all runs; app.ico passes its length because its bytes start with a NUL.
    static const std::map<std::string, std::string> files = {
        {"ids.h", "#define IDI_APP 128\n#define IDS_HELLO 101\n"},
        {"app.ico", std::string("\0\0\1\0", 4)},
        {"notes.txt", "text"},
    };
    ombrex::ScriptOptions options;
    options.read = [&](const std::string& path, std::vector<std::uint8_t>& out) {
        if (path == "main.rc") {
            out.assign(data, data + size);
            return true;
        }
        auto it = files.find(path);
        // Any other name is refused, so this reader never goes to the disk.
        if (it == files.end()) return false;
        out.assign(it->second.begin(), it->second.end());
        return true;
    };
    ombrex::ScriptResult r = ombrex::CompileResourceScript("main.rc", options);
    if (r.ok) ombrex::ResourceBundle::Write(r.entries);
    return 0;
}
