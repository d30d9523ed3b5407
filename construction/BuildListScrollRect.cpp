/*
 * Supplies the row templates, sizes and title holders that a build list needs before it can create
 * rows.
 */
#include "construction/BuildListScrollRect.h"

#include <string>

#include "construction/BuildingData.h"
#include "construction/SubTitleUIView.h"
#include "framework/LocalAssetMgr.h"

using namespace engine;

GameObjectTemplate* LoadBuildRowTemplate(const char* name) {
    GameObjectTemplate* tpl = LocalAssetMgr::Instance().Load_UIPrefab(name);
    if (tpl == nullptr) return nullptr;
    const JsonValue& json = tpl->json();
    float w = 0.0f, h = 0.0f;
    if (json.contains("transform") && json["transform"].contains("sizeDelta")) {
        const JsonValue& size = json["transform"]["sizeDelta"];
        if (size.is_array() && size.size() == 2) {
            w = size[0].get<float>();
            h = size[1].get<float>();
        }
    }
    // Written as a negated test so that NaN is refused along with zero and negative sizes. A
    // missing or malformed sizeDelta leaves both values at 0 and ends here too.
    if (!(w > 0.0f) || !(h > 0.0f)) {
        Log::Error(std::string("Build list row template ") + name + " has no valid width and height");
        return nullptr;
    }
    return tpl;
}

std::unique_ptr<Tarvik::BaseVH> CreateBuildTitleHolder(std::type_index modelType) {
    // The type must match exactly: a class derived from BuildingData would get null, which the
    // caller reports as an unrecognized model.
    if (modelType != typeid(BuildingData)) return nullptr;
    return std::make_unique<SubTitleUIView>();
}

void BuildListParams::LoadRows(RecyclingListAdapter& adapter, const char* itemName, float itemHeight) {
    Tarvik::MyParams::InitIfNeeded(adapter);
    ItemPrefab = Ref<GameObjectTemplate>(LoadBuildRowTemplate(itemName));
    SubTitlePrefab = Ref<GameObjectTemplate>(LoadBuildRowTemplate("Subtitle"));
    spacing = SPACING;
    defaultItemSize = itemHeight;
}
