// SPDX-License-Identifier: MIT
#include <ombrex/platform/gdi/internal/font_files.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include <ombrex/platform/gdi/internal/font_ft.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {

struct FontFile {
    void* p = MAP_FAILED;
    std::size_t n = 0;
    ~FontFile() {
        if (p != MAP_FAILED) ::munmap(p, n);
    }
};

namespace {

std::shared_ptr<const FontFile> MapFontFile(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const FontFile>> files;
    std::lock_guard lock(mutex);
    if (auto it = files.find(path); it != files.end())
        if (auto f = it->second.lock()) return f;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* p = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) return nullptr;
    auto f = std::make_shared<FontFile>();
    f->p = p;
    f->n = static_cast<std::size_t>(st.st_size);
    // The installed fonts are a bounded set; files no face uses any more are forgotten.
    for (auto it = files.begin(); it != files.end();)
        it = it->second.expired() ? files.erase(it) : std::next(it);
    files[path] = f;
    return f;
}

}  // namespace

FT_Error OpenSharedFace(FT_Library lib, const std::string& path, long index, FT_Face* pFace,
                        std::shared_ptr<const FontFile>* pFile) {
    std::shared_ptr<const FontFile> file = MapFontFile(path);
    if (!file) return FT_Err_Cannot_Open_Resource;
    const FT_Error e = Ft(FT_New_Memory_Face, lib, static_cast<const FT_Byte*>(file->p),
                          static_cast<FT_Long>(file->n), static_cast<FT_Long>(index), pFace);
    if (e == 0) *pFile = std::move(file);
    return e;
}

}  // namespace ombrex::gdi
