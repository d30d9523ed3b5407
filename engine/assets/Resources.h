#pragma once
// Loads the game's shipped files by engine path (no extension), as in
// `Resources::Load<TextAsset>("refdata/units")`.
//
// Where a path is looked for, in order, for each extension the asset type accepts:
//   <root>/resources/<path><ext>
//   <root>/tables/<path><ext>
//   <root>/tables/<path without its first folder><ext>     ("refdata/units" -> tables/units.txt)
// Text assets accept .txt, .json, .bytes, .csv; templates accept .json. Other modules add their asset types
// with `RegisterLoader` (materials, sprites, audio clips). Loaded assets are cached per type and path and
// live until `UnloadAll` (or a change of root); every call for the same path returns the same object. A path
// with nothing behind it gives null and a warning line; it is looked for again next time.
//
// The root is GAME_SOURCE_ROOT, or the environment variable GAME_RESOURCE_ROOT when set, or `SetRoot`.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Resources {
public:
    // Makes an asset from a file's contents; null (after logging why) when the contents are not usable.
    using Loader = std::function<std::unique_ptr<Object>(const std::string& path, const std::string& file,
                                                         const std::string& contents)>;

    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadAs(std::type_index(typeid(T)), path, TypeName<T>()));
    }
    static Object* LoadAs(std::type_index type, const std::string& path, const char* typeName);

    // Registers (or replaces) the loader of an asset type and the file extensions it accepts, in order.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        RegisterLoader(std::type_index(typeid(T)), std::move(extensions), std::move(loader));
    }
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);

    // The file that a load of `path` for type T would read; empty when none exists.
    template <class T>
    static std::string Locate(const std::string& path) {
        return Locate(std::type_index(typeid(T)), path);
    }
    static std::string Locate(std::type_index type, const std::string& path);

    static const std::string& root();
    static void SetRoot(std::string root);
    static void UnloadAll();

private:
    template <class T>
    static const char* TypeName() {
        return typeid(T).name();
    }
};

}  // namespace engine
