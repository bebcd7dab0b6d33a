// SPDX-License-Identifier: MIT
#include <ombrex/platform/shell/registry.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include <ombrex/platform/base/handle_table.h>
#include <ombrex/win32.h>

namespace ombrex {
namespace {

// Key names compare without regard to ASCII case, as registry keys do.
struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](unsigned char x, unsigned char y) {
                                                return std::tolower(x) < std::tolower(y);
                                            });
    }
};

struct ClassesRoot {
    std::map<std::string, std::string, NoCase> values;  // key path -> default value
    bool seeded = false;
};

ClassesRoot& root() {
    static ClassesRoot r;
    return r;
}

void SeedFromEnvironment(ClassesRoot& r) {
    r.seeded = true;
    const char* browser = std::getenv("BROWSER");
    if (!browser || !*browser) return;
    // BROWSER may list several programs separated by colons; the first one serves.
    std::string first(browser);
    first = first.substr(0, first.find(':'));
    if (first.empty()) return;
    r.values[".htm"] = "htmlfile";
    r.values["htmlfile\\shell\\open\\command"] = "\"" + first + "\" \"%1\"";
}

ClassesRoot& seeded() {
    ClassesRoot& r = root();
    if (!r.seeded) SeedFromEnvironment(r);
    return r;
}

struct KeyObject : base::Object {
    static constexpr base::Kind kKind = base::Kind::Key;
    KeyObject() : Object(kKind) {}
    std::string path;
};

// The path a key handle stands for; false for a handle that is no open key.
bool PathOf(HKEY key, std::string* path) {
    if (key == HKEY_CLASSES_ROOT) {
        path->clear();
        return true;
    }
    KeyObject* k = base::Lookup<KeyObject>(key);
    if (!k) return false;
    *path = k->path;
    return true;
}

std::string Join(const std::string& base, const char* sub) {
    if (!sub || !*sub) return base;
    if (base.empty()) return sub;
    return base + "\\" + sub;
}

// A key exists when it has a value or any key below it does.
bool KeyExists(const ClassesRoot& r, const std::string& path) {
    if (path.empty()) return true;
    auto it = r.values.lower_bound(path);
    if (it == r.values.end()) return false;
    if (!NoCase{}(path, it->first) && !NoCase{}(it->first, path)) return true;
    const std::string& k = it->first;
    return k.size() > path.size() && k[path.size()] == '\\' &&
           !NoCase{}(k.substr(0, path.size()), path) && !NoCase{}(path, k.substr(0, path.size()));
}

}  // namespace

void SetClassesRootValue(const std::string& key, const std::string& value) {
    seeded().values[key] = value;
}

void ResetClassesRoot() {
    ClassesRoot& r = root();
    r.values.clear();
    SeedFromEnvironment(r);
}

}  // namespace ombrex

namespace ombrex::win32 {

using namespace ombrex;

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::string base;
    if (!PathOf(key, &base)) return ERROR_INVALID_HANDLE;
    std::string path = Join(base, subKey);
    if (!KeyExists(seeded(), path)) return ERROR_FILE_NOT_FOUND;
    auto obj = std::make_unique<KeyObject>();
    obj->path = path;
    HKEY h = base::Make<HKEY>(std::move(obj));
    if (!h) return ERROR_ACCESS_DENIED;
    *result = h;
    return ERROR_SUCCESS;
}

LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, PLONG size) {
    std::string base;
    if (!PathOf(key, &base)) return ERROR_INVALID_HANDLE;
    std::string path = Join(base, subKey);
    const ClassesRoot& r = seeded();
    if (!KeyExists(r, path)) return ERROR_FILE_NOT_FOUND;
    auto it = r.values.find(path);
    std::string v = it == r.values.end() ? std::string() : it->second;
    LONG needed = static_cast<LONG>(v.size() + 1);
    if (!size) return value ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    if (!value) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(value, v.c_str(), v.size() + 1);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (key == HKEY_CLASSES_ROOT) return ERROR_SUCCESS;
    if (!base::Lookup<KeyObject>(key)) return ERROR_INVALID_HANDLE;
    base::Remove(HandleToNumber(key));
    return ERROR_SUCCESS;
}

}  // namespace ombrex::win32
