// SPDX-License-Identifier: MIT
// Font files mapped once for every face open on them: each size and style realised from one
// file is a face of its own, and opening each from the path would map the whole file again,
// every mapping counted in the process's resident memory.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace ombrex::gdi {

struct FontFile;  // a read-only mapping of a whole font file

// Opens face `index` of the file at path over the file's shared mapping; *pFile keeps the
// mapping and must outlive the face. The caller holds the FreeType library's lock. 0 or
// FreeType's error.
FT_Error OpenSharedFace(FT_Library lib, const std::string& path, long index, FT_Face* pFace,
                        std::shared_ptr<const FontFile>* pFile);

}  // namespace ombrex::gdi
