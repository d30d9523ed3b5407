#include "publisher/ads/AdManager.h"

AdManager& AdManager::Instance() {
    static AdManager instance;
    return instance;
}

void AdManager::Init() {
    ++initCount_;
}
