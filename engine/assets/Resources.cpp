/*
 * Finds, reads and caches assets, with all state in one process-wide object that S() prepares on
 * first use. A load tries the cache, then looks up the type's loader, has Locate choose a file,
 * reads it whole and passes the contents to the loader. The cache owns the results, so SetRoot and
 * UnloadAll destroy them and leave earlier pointers dangling. Nothing here takes a lock, so calls
 * must not overlap between threads.
 */
#include "engine/assets/Resources.h"

#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader loader;
};

struct State {
    std::string root;
    std::map<std::type_index, LoaderEntry> loaders;
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Object>> cache;
    bool builtins = false;
};

State& S() {
    static State s;
    // Tested on every call, so setting an empty root brings back the environment or built-in root
    // at the next use. A variable that is set but empty counts as unset.
    if (s.root.empty()) {
        const char* env = std::getenv("GAME_RESOURCE_ROOT");
        s.root = (env != nullptr && *env != '\0') ? env : GAME_SOURCE_ROOT;
    }
    // Runs once, before any caller can touch the loader map, so a later RegisterLoader for one of
    // these types replaces the entry for good.
    if (!s.builtins) {
        s.builtins = true;
        s.loaders[std::type_index(typeid(TextAsset))] = {
            {".txt", ".json", ".bytes", ".csv"},
            [](const std::string& path, const std::string&,
               const std::string& contents) -> std::unique_ptr<Object> {
                auto slash = path.find_last_of('/');
                return std::make_unique<TextAsset>(slash == std::string::npos ? path : path.substr(slash + 1),
                                                   contents);
            }};
        s.loaders[std::type_index(typeid(GameObjectTemplate))] = {
            {".json"}, [](const std::string& path, const std::string& file, const std::string& contents) {
                return GameObjectTemplate::Parse(path, file, contents);
            }};
    }
    return s;
}

bool IsFile(const std::string& path) {
    struct stat st {};
    // A directory with a matching name does not count as a file.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadFile(const std::string& file, std::string& out) {
    // Binary mode keeps the bytes unaltered. An empty file gives an empty string and still counts
    // as read.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// A path that tries to leave the resource folders is refused.
bool SafePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    size_t start = 0;
    // Checks one segment at a time: "a/../b" is refused at its second segment, while "a..b" passes
    // because the dots are only part of a name. With a trailing slash, start equals the size and
    // the last segment is empty.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (path.compare(start, slash - start, "..") == 0 && slash - start == 2) return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    S().loaders[type] = {std::move(extensions), std::move(loader)};
}

std::string Resources::Locate(std::type_index type, const std::string& path) {
    State& s = S();
    auto it = s.loaders.find(type);
    if (it == s.loaders.end() || !SafePath(path)) return {};
    std::vector<std::string> bases = {s.root + "/resources/" + path, s.root + "/tables/" + path};
    auto slash = path.find('/');
    if (slash != std::string::npos) bases.push_back(s.root + "/tables/" + path.substr(slash + 1));
    // Folders take precedence over extensions: for text, resources/units.csv is chosen before
    // tables/units.txt even though .txt is listed first.
    for (const auto& base : bases) {
        for (const auto& ext : it->second.extensions) {
            if (IsFile(base + ext)) return base + ext;
        }
    }
    return {};
}

Object* Resources::LoadAs(std::type_index type, const std::string& path, const char* typeName) {
    State& s = S();
    // The type is part of the key, so one .json path loaded both as text and as a template gives
    // two separate objects.
    auto key = std::make_pair(type, path);
    if (auto hit = s.cache.find(key); hit != s.cache.end()) return hit->second.get();
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Error(std::string("Resources::Load: no loader for asset type ") + typeName + " (\"" + path +
                   "\")");
        return nullptr;
    }
    std::string file = Locate(type, path);
    std::string contents;
    if (file.empty() || !ReadFile(file, contents)) {
        Log::Warning("Resources::Load: nothing at \"" + path + "\"");
        return nullptr;
    }
    std::unique_ptr<Object> asset = loader->second.loader(path, file, contents);
    // A rejected file is not cached, so the next call reads and parses it again.
    if (!asset) return nullptr;
    // The pointer is taken before the move, which leaves `asset` null.
    Object* raw = asset.get();
    s.cache[key] = std::move(asset);
    return raw;
}

// Returns a reference to the live string, so a later SetRoot changes what the caller sees; copy it
// to keep the old value.
const std::string& Resources::root() {
    return S().root;
}

void Resources::SetRoot(std::string root) {
    State& s = S();
    s.root = std::move(root);
    // Cache keys do not include the root, so old entries would otherwise keep answering for the
    // new one.
    s.cache.clear();
}

void Resources::UnloadAll() {
    S().cache.clear();
}

}  // namespace engine
