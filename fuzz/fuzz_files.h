// The resource fuzz targets load through file paths, as the program does: the input is written
// to one file per target in the working directory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace ombrex::fuzz {

inline const std::string& WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
    static const std::string path = std::string("./ombrex-fuzz-") + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace ombrex::fuzz
