/*
 * Manages a renderer's material slots: each slot refers to a material that may be gone, while the
 * copies made for this renderer are owned apart from the slots in instances_. The shared getters
 * and setters work on the slots directly. material(), materials() and a colour change go through
 * MakeInstance, which swaps a slot's material for a private copy. The path methods turn the slots
 * into strings and back for templates.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

bool Renderer::isVisible() const {
    return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

Material* Renderer::sharedMaterial() const {
    return slots_.empty() ? nullptr : slots_[0].Get();
}

void Renderer::SetSharedMaterial(Material* material) {
    if (slots_.empty()) slots_.resize(1);
    slots_[0] = Ref<Material>(material);
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> out;
    for (const auto& s : slots_)
        out.push_back(s.Get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    slots_.clear();
    for (Material* m : materials)
        slots_.emplace_back(m);
}

Material* Renderer::MakeInstance(size_t slot) {
    if (slots_.size() <= slot) slots_.resize(slot + 1);
    Material* current = slots_[slot].Get();
    // Ownership decides whether the slot is already private, not the "(Instance)" name. A material
    // put in the slot from elsewhere is not in this list and gets copied. An empty slot matches
    // nothing here, so it goes on to a copy of the default.
    for (const auto& own : instances_) {
        if (own.get() == current) return current;
    }
    auto copy = Material::Copy(current ? *current : *Material::Default());
    copy->SetName(copy->name() + " (Instance)");
    Material* made = copy.get();
    instances_.push_back(std::move(copy));
    slots_[slot] = Ref<Material>(made);
    return made;
}

Material* Renderer::material() {
    return MakeInstance(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    // Runs at least once, so a renderer without slots still gets slot 0, filled with a copy of the
    // default material.
    for (size_t i = 0; i < std::max<size_t>(slots_.size(), 1); ++i)
        out.push_back(MakeInstance(i));
    return out;
}

std::vector<std::string> Renderer::materialPaths() const {
    std::vector<std::string> out;
    for (const auto& s : slots_) {
        if (!s) {
            // The empty string holds the slot's place: slots {A, null, B} give three entries, and
            // B returns to slot 2 when they are read back.
            out.emplace_back();
        } else if (!s->resourcePath().empty()) {
            out.push_back(s->resourcePath());
        } else {
            // Built by appending: `"@" + std::to_string(...)` trips GCC 12's false -Wrestrict in release.
            std::string id = "@";
            id += std::to_string(s->GetInstanceID());
            out.push_back(std::move(id));
        }
    }
    return out;
}

void Renderer::SetMaterialPaths(std::vector<std::string> paths) {
    slots_.clear();
    for (const std::string& p : paths) {
        Material* m = nullptr;
        if (!p.empty() && p[0] == '@') {
            m = Material::FindByInstanceID(std::strtoull(p.c_str() + 1, nullptr, 10));
        } else if (!p.empty()) {
            m = Resources::Load<Material>(p);
        }
        if (m == nullptr && !p.empty())
            Log::Error("Renderer on '" + name() + "': no material at \"" + p + "\"");
        slots_.emplace_back(m);
    }
}

Color Renderer::color() const {
    Material* m = sharedMaterial();
    return m ? m->color() : Material::Default()->color();
}

void Renderer::SetColor(Color c) {
    // With slot 0 empty this compares against the default material's colour, so setting that
    // colour makes neither a slot nor a copy.
    if (c == color()) return;
    material()->SetColor(c);
}

Bounds Renderer::bounds() const {
    return Bounds(transform() ? transform()->position() : Vector3::zero(), Vector3::zero());
}

}  // namespace engine
