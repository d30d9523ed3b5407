#pragma once
// A fighter's health and attack: damage lowers health down to 0, never below.
namespace Tarvik {

class CharStatus {
public:
    float health = 0.0f;
    float healthMax = 0.0f;
    float attack = 0.0f;

    // Full health of `hp` with attack `atk`.
    void SetData(float hp, float atk) {
        health = hp;
        healthMax = hp;
        attack = atk;
    }
    // Lowers health by `damage`; true when this leaves the character dead.
    bool Hurt(float damage) {
        health -= damage;
        if (health < 0.0f) health = 0.0f;
        return isDeath();
    }
    // Share of health left, 0..1 (0 for a character that never had any).
    float healthRate() const { return healthMax > 0.0f ? health / healthMax : 0.0f; }
    bool isFully() const { return health >= healthMax; }
    bool isDeath() const { return health <= 0.0f; }
};

}  // namespace Tarvik
