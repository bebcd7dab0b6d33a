// SPDX-License-Identifier: MIT
// The resource fuzz targets load through file paths, as the program does. Each process writes
// its inputs to a temporary file of its own (made with mkstemps, removed at exit), so parallel
// jobs and workers never read one another's inputs.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace ombrex::fuzz {

namespace detail {
inline std::string& InputPath() {
    static std::string path;
    return path;
}
inline void RemoveInput() {
    if (!InputPath().empty()) ::unlink(InputPath().c_str());
}
}  // namespace detail

// Writes data to this process's input file and returns its path; the suffix (".bmp") names
// the kind of file for a reader of a crash log. Empty when no file could be made.
inline const std::string& WriteInput(const char* suffix, const std::uint8_t* data,
                                     std::size_t size) {
    std::string& path = detail::InputPath();
    if (path.empty()) {
        const char* dir = std::getenv("TMPDIR");
        std::string name = std::string(dir && *dir ? dir : "/tmp") + "/ombrex-fuzz-XXXXXX" + suffix;
        const int fd = ::mkstemps(name.data(), static_cast<int>(std::strlen(suffix)));
        if (fd < 0) return path;
        ::close(fd);
        path = name;
        std::atexit(detail::RemoveInput);
    }
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace ombrex::fuzz
