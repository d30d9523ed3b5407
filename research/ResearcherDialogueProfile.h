/*
 * Keeps one profile in private members that the constructor fills and no method changes.
 * ResearcherMgr sorts profiles by the index, finds the researcher object by the id and copies
 * names and titles into ResearcherData. The two localized getters hand an English and Chinese pair
 * to ResearchDialogueLocalizationMap and return its pick.
 */
#pragma once
// One researcher of the institute as the content tables describe it: id, names and job titles in English and
// Chinese, and the avatar. Read-only once made.
#include <cstdint>
#include <string>
#include <utility>

#include "research/ResearchDialogueLocalizationMap.h"

class ResearcherDialogueProfile {
public:
    // Strings come by value and are moved into place, so a caller that passes temporaries pays for
    // no extra copy.
    ResearcherDialogueProfile(int32_t index, std::string profileId, std::string displayName,
                              std::string displayNameCN, bool isMale, std::string avatarSpriteName,
                              std::string jobTitle, std::string jobTitleCN)
        : index_(index),
          profileId_(std::move(profileId)),
          displayName_(std::move(displayName)),
          displayNameCN_(std::move(displayNameCN)),
          isMale_(isMale),
          avatarSpriteName_(std::move(avatarSpriteName)),
          jobTitle_(std::move(jobTitle)),
          jobTitleCN_(std::move(jobTitleCN)) {}

    int32_t Index() const { return index_; }
    // The string getters return references into the profile, valid only while it lives.
    const std::string& ProfileId() const { return profileId_; }
    const std::string& DisplayName() const { return displayName_; }
    const std::string& DisplayNameCN() const { return displayNameCN_; }
    bool IsMale() const { return isMale_; }
    const std::string& AvatarSpriteName() const { return avatarSpriteName_; }
    const std::string& JobTitle() const { return jobTitle_; }
    const std::string& JobTitleCN() const { return jobTitleCN_; }

    // Picked anew in each call and returned by value; nothing is cached here.
    std::string GetLocalizedDisplayName() const {
        return ResearchDialogueLocalizationMap::GetValue(displayName_, displayNameCN_);
    }
    std::string GetLocalizedJobTitle() const {
        return ResearchDialogueLocalizationMap::GetValue(jobTitle_, jobTitleCN_);
    }

private:
    int32_t index_;
    std::string profileId_;
    std::string displayName_;
    std::string displayNameCN_;
    bool isMale_;
    std::string avatarSpriteName_;
    std::string jobTitle_;
    std::string jobTitleCN_;
};
