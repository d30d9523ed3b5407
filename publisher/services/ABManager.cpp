#include "publisher/services/ABManager.h"

#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal::Analytics {

std::string ABManager::GetResolvedBuildVersion() const {
    return ::SDKBundle::AppVersion();
}

}  // namespace Korvel::Bundles::Internal::Analytics
