// SPDX-License-Identifier: MIT
// The resource store: the program module, library files opened as data, strings and dialogs.
#include <ombrex/platform/resources/internal/store.h>

#include <cstring>
#include <memory>
#include <mutex>

#include <ombrex/platform/resources/internal/bytes.h>
#include <ombrex/win32.h>

namespace ombrex::res {
namespace {

struct Program {
    std::uint32_t handle = 0;
    bool embedded = false;
};

Program& program() {
    static Program p;
    return p;
}

// Guards the program module's creation and the bundle it serves. Libraries opened as data
// belong to the thread that opened them.
std::mutex& ProgramMutex() {
    static std::mutex m;
    return m;
}

ModuleObject* ProgramModule() {
    Program& p = program();
    std::lock_guard lock(ProgramMutex());
    if (auto* m = base::Lookup<ModuleObject>(p.handle)) return m;
    auto obj = std::make_unique<ModuleObject>();
    obj->stock = true;  // FreeLibrary never closes the program
    ModuleObject* raw = obj.get();
    p.handle = base::Register(std::move(obj));
    return p.handle ? raw : nullptr;
}

}  // namespace

std::shared_ptr<const ResourceBundle> BundleOf(HINSTANCE module) {
    ModuleObject* m = module ? base::Lookup<ModuleObject>(module) : ProgramModule();
    if (!m) return nullptr;
    if (!m->stock) return m->bundle;
    std::lock_guard lock(ProgramMutex());
    return m->bundle;
}

const std::vector<std::uint8_t>* FindEntry(HINSTANCE module, std::uint16_t type, std::uint16_t id,
                                           std::shared_ptr<const ResourceBundle>* keep) {
    *keep = BundleOf(module);
    return *keep ? (*keep)->Find(type, id) : nullptr;
}

std::uint16_t ResourceNumber(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(name));
    if (name[0] != '#') return 0;
    unsigned long v = 0;
    for (const char* p = name + 1; *p; ++p) {
        if (*p < '0' || *p > '9') return 0;
        v = v * 10 + static_cast<unsigned long>(*p - '0');
        if (v > 0xFFFF) return 0;
    }
    return static_cast<std::uint16_t>(v);
}

}  // namespace ombrex::res

namespace ombrex::win32 {

using namespace ombrex::res;

HINSTANCE AfxGetResourceHandle() {
    ModuleObject* m = ProgramModule();
    return m ? NumberToHandle<HINSTANCE>(program().handle) : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    return AfxGetResourceHandle();
}

// Only the program module is searched: libraries are opened for one load at a time.
HINSTANCE AfxFindResourceHandle(LPCSTR /*id*/, LPCSTR /*type*/) {
    return AfxGetResourceHandle();
}

HMODULE LoadLibraryEx(LPCSTR path, HANDLE /*file*/, DWORD /*flags*/) {
    if (!path) return nullptr;
    // Whatever the flags ask, a library is data: only a bundle file loads.
    auto bundle = ombrex::ResourceBundle::Read(path);
    if (!bundle) return nullptr;
    return ombrex::OpenBundleModule(
        std::make_shared<const ombrex::ResourceBundle>(std::move(*bundle)));
}

HMODULE LoadLibrary(LPCSTR path) {
    return LoadLibraryEx(path, nullptr, 0);
}

BOOL FreeLibrary(HMODULE module) {
    ModuleObject* m = ombrex::base::Lookup<ModuleObject>(module);
    if (!m || m->stock) return FALSE;
    return ombrex::base::Remove(HandleToNumber(module)) ? TRUE : FALSE;
}

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    if (id > 0xFFFF) return 0;
    std::shared_ptr<const ombrex::ResourceBundle> keep;
    const auto* bytes = FindEntry(module, 6, static_cast<std::uint16_t>(id), &keep);
    if (!bytes) return 0;
    std::size_t n = std::min<std::size_t>(bytes->size(), static_cast<std::size_t>(size) - 1);
    if (n) std::memcpy(buffer, bytes->data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace ombrex::win32

namespace ombrex {

std::optional<std::string> LoadResourceString(HINSTANCE module, UINT id) {
    if (id > 0xFFFF) return std::nullopt;
    std::shared_ptr<const ResourceBundle> keep;
    const auto* bytes = FindEntry(module, 6, static_cast<std::uint16_t>(id), &keep);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

const std::vector<std::uint8_t>* FindResourceBytes(HINSTANCE module, LPCSTR type, UINT id) {
    if (!type || !IS_INTRESOURCE(type) || id > 0xFFFF) return nullptr;
    std::shared_ptr<const ResourceBundle> keep;
    return FindEntry(module, ResourceNumber(type), static_cast<std::uint16_t>(id), &keep);
}

namespace {

bool SetProgramBundle(const std::uint8_t* data, std::size_t size, bool embedded) {
    auto bundle = ResourceBundle::Parse(data, size);
    ModuleObject* m = ProgramModule();
    if (!bundle || !m) return false;
    std::lock_guard lock(ProgramMutex());
    m->bundle = std::make_shared<const ResourceBundle>(std::move(*bundle));
    program().embedded = embedded;
    return true;
}

}  // namespace

bool UseResourceBundleFile(const std::string& path) {
    {
        std::lock_guard lock(ProgramMutex());
        if (program().embedded) return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!res::ReadFileBytes(path, kMaxBundleBytes, bytes)) return false;
    return SetProgramBundle(bytes.data(), bytes.size(), false);
}

bool UseResourceBundleBytes(const std::uint8_t* data, std::size_t size) {
    return SetProgramBundle(data, size, true);
}

void ResetProgramResources() {
    ModuleObject* m = ProgramModule();
    std::lock_guard lock(ProgramMutex());
    if (m) m->bundle.reset();
    program().embedded = false;
}

HMODULE OpenBundleModule(std::shared_ptr<const ResourceBundle> bundle) {
    if (!bundle) return nullptr;
    auto obj = std::make_unique<res::ModuleObject>();
    obj->bundle = std::move(bundle);
    return base::Make<HMODULE>(std::move(obj));
}

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE module, UINT id) {
    if (id > 0xFFFF) return std::nullopt;
    std::shared_ptr<const ResourceBundle> keep;
    const auto* bytes = FindEntry(module, 5, static_cast<std::uint16_t>(id), &keep);
    if (!bytes) return std::nullopt;
    return DecodeDialogTemplate(bytes->data(), bytes->size());
}

}  // namespace ombrex
