#pragma once
// A category of the gift collection: its id, its names (those of its first gift row) and its gifts in table
// order. Read-only once made.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "research/GiftItemDefinition.h"
#include "research/ResearchDialogueLocalizationMap.h"

class GiftCollectionCategory {
public:
    GiftCollectionCategory(std::string categoryId, std::string displayName, std::string displayNameCN,
                           std::vector<std::shared_ptr<const GiftItemDefinition>> items)
        : categoryId_(std::move(categoryId)),
          displayName_(std::move(displayName)),
          displayNameCN_(std::move(displayNameCN)),
          items_(std::move(items)) {}

    const std::string& CategoryId() const { return categoryId_; }
    const std::string& DisplayName() const { return displayName_; }
    const std::string& DisplayNameCN() const { return displayNameCN_; }
    const std::vector<std::shared_ptr<const GiftItemDefinition>>& Items() const { return items_; }

    std::string GetLocalizedDisplayName() const {
        return ResearchDialogueLocalizationMap::GetValue(displayName_, displayNameCN_);
    }

private:
    std::string categoryId_;
    std::string displayName_;
    std::string displayNameCN_;
    std::vector<std::shared_ptr<const GiftItemDefinition>> items_;
};
