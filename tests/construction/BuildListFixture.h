#pragma once
// What the tests of the two build lists share: a fresh install booted without workers (the tests drive the
// jobs), frames of the construction game, the window opened with its first rebuild and redraw done, and rows
// made on their own from their template.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "framework/FrameworkUiRegistration.h"
#include "framework/IBaseModel.h"
#include "framework/LocalSave.h"
#include "framework/SingletonRegistry.h"
#include "framework/TypeName.h"
#include "framework/WindowMgr.h"
#include "tests/construction/ConstructionFixture.h"

template <class Window>
class BuildListFixture : public ConstructionFixture {
protected:
    void SetUp() override { Fresh(); }

    // A fresh install, booted, without workers.
    void Fresh() {
        game.workers.reset();
        runtime.reset();
        SingletonRegistry::ResetAllForTests();
        runtime = std::make_unique<engine::Runtime>(std::make_shared<engine::ManualClock>());
        LocalSave::DeleteAll();
        Boot();
        game.workers.reset();
        RegisterFrameworkUiComponents();  // the rows made on their own need the interface components
    }
    void Frames(int32_t n, float dt = 0.02f) {
        for (int32_t i = 0; i < n; ++i)
            game.Frame(dt);
    }
    Window* Open() {
        WindowMgr::Instance().OpenWindow<Window>();
        Window* w = Window::Instance();
        EXPECT_NE(w, nullptr);
        Frames(3);  // the opening rebuild and redraw run one frame after the first update
        return w;
    }
    static bool IsOpen() { return WindowMgr::Instance().IsOpen(TypeName::Of<Window>()); }

    // A row made from the row template `path` on its own, bound to `model`.
    template <class View>
    struct LoneBuildRow {
        LoneBuildRow(const char* path, Tarvik::IBaseModel& model) {
            auto* tpl = engine::Resources::Load<engine::GameObjectTemplate>(path);
            EXPECT_NE(tpl, nullptr);
            go = engine::Instantiate(tpl);
            view.InitWithRoot(static_cast<engine::RectTransform*>(go->transform()), 0);
            view.UpdateViews(&model);
        }
        ~LoneBuildRow() { engine::Object::Destroy(go); }
        LoneBuildRow(const LoneBuildRow&) = delete;
        LoneBuildRow& operator=(const LoneBuildRow&) = delete;
        engine::GameObject* go;
        View view;
    };
};
