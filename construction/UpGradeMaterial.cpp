#include "construction/UpGradeMaterial.h"

#include "framework/LocalAssetMgr.h"

engine::Material* UpGradeMaterial::matUp() {
    // Asked for once; again only when a loaded material was unloaded since (its handle reads null then).
    if (!tried_ || (loaded_ && m_MatUp.Get() == nullptr)) {
        tried_ = true;
        engine::Material* material = LocalAssetMgr::Instance().Load_Material(NAME);
        m_MatUp = material;
        loaded_ = material != nullptr;
    }
    return m_MatUp.Get();
}
