#pragma once
// A merged model of the institute: once every separate piece stands finished (shown, drawn and no longer in
// the construction look), their renderers are switched off and the one merged model shows instead. A world
// change takes the merged model away again and leaves the pieces as they are. The separate pieces are the
// mesh renderers under this object outside the merged model.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

class MeteoriteMergeView : public engine::Behaviour {
public:
    void RefreshView();
    bool IsAllShow();
    void HideMerge();
    void Reset();

    std::vector<engine::Ref<engine::MeshRenderer>> meItems;
    engine::Ref<engine::GameObject> goMerge;
    bool isShowMerge = false;

private:
    void CollectItems();
    bool collected_ = false;
};
