#pragma once
// The highlight material of work under construction ("Material/UpGrade"): loaded once through the asset
// loader on first use and shared by every build piece and by the world view, so neither waits for the other.
// A missing material is logged once and read as none (pieces then keep their own materials while building).
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "framework/Singleton.h"

class UpGradeMaterial : public Singleton<UpGradeMaterial> {
    friend class Singleton<UpGradeMaterial>;

public:
    static constexpr const char* NAME = "UpGrade";

    engine::Material* matUp();

private:
    UpGradeMaterial() = default;
    engine::Ref<engine::Material> m_MatUp;
    bool tried_ = false;
    bool loaded_ = false;
};
