#pragma once
// The researchers of the institute, in display order, with their names and job titles in both languages.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/RefBase.h"

class RefResearcherProfile : public RefBase {
    REF_ROW_CLASS(RefResearcherProfile, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    // Every row by ascending Index (a new list on every call; equal indices keep load order).
    static std::vector<const RefResearcherProfile*> GetOrderedList();
    static const RefResearcherProfile* GetRef(const std::string& profileId);

    int32_t Index = 0;
    std::string ProfileId;
    std::string DisplayName;
    std::string DisplayNameCN;
    bool IsMale = false;
    std::string AvatarSpriteName;
    std::string JobTitle;
    std::string JobTitleCN;
};
