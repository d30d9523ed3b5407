#pragma once
// The game's door to full-screen adverts. Until the advert layer is built, `Init` only records that the
// service start-up reached it.
#include <cstdint>

class AdManager {
public:
    static AdManager& Instance();
    void Init();
    int32_t InitCount() const { return initCount_; }
    void ResetForTests() { initCount_ = 0; }

private:
    int32_t initCount_ = 0;
};
