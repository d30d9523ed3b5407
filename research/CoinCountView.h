#pragma once
// The pay floating over a researcher after a job (pooled "UI/coinCount"): the text "Text (TMP)", turned like
// the main camera; it rises for a second and goes back to the pool.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class CoinCountView : public engine::Behaviour {
public:
    static constexpr float RiseHeight = 0.6f;
    static constexpr float RiseTime = 1.0f;

    // Takes "coinCount" from the pool folder "UI" (null, logged by the loader, without the template).
    static CoinCountView* Create();
    // Sets the text only when it differs from the last one.
    void SetCoinCount(const std::string& text);
    void SetCoinCount(const std::string& value, const std::string& extra);
    // At `position`, rising, then back to the pool.
    void Float(engine::Vector3 position);
    // "Recycle" gives it back to the pool.
    void AniTrigger(const std::string& name);
    void Recycle();

    engine::Ref<engine::Text> txtCoinCount;
    std::string valueTemp;

protected:
    void Awake() override;
};
