#pragma once
// Paints an object with materials, one per slot.
//
// Shared materials are used as they are, so every renderer that shares one changes with it and game code
// can test `sharedMaterial() == someMaterial` by identity. `material()` gives this renderer its own copy of
// slot 0 on first use (named "<name> (Instance)"), puts it in the slot and returns the same copy from then
// on; `materials()` does the same for every slot. The copies live as long as the renderer. A slot whose
// material was destroyed reads null. With no material at all the backend paints the default white one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and on an object active in the hierarchy.
    bool isVisible() const;

    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);

    // This renderer's own copy of slot 0 (made from the shared one, or from the default when empty).
    Material* material();
    // Sets slot 0 to the given material itself (no copy).
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    std::vector<Material*> materials();
    void SetMaterials(const std::vector<Material*>& materials) { SetSharedMaterials(materials); }

    // Template form of the slots: resource paths ("Material/Glow"); a path that loads nothing logs and leaves
    // its slot empty. A material that was not loaded from a file is written as "@<instance id>", so a copy of
    // a live object shares its materials by identity.
    std::vector<std::string> materialPaths() const;
    void SetMaterialPaths(std::vector<std::string> paths);
    // Template shortcut for stand-in models: the main colour of slot 0. Setting a different colour gives
    // this renderer its own material; setting the colour it already shows changes nothing (so a copied
    // object keeps sharing).
    Color color() const;
    void SetColor(Color c);

    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t order) { sortingOrder_ = order; }

    // World-space box around what is drawn; a zero box at the object's position when there is nothing.
    virtual Bounds bounds() const;

private:
    Material* MakeInstance(size_t slot);

    bool enabled_ = true;
    int32_t sortingOrder_ = 0;
    std::vector<Ref<Material>> slots_;
    std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace engine
