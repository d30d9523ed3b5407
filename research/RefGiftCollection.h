/*
 * Declares one table row per gift, keyed by its Index column and filled by LoadByLine.
 */
#pragma once
// The gifts researchers may offer, by category, with their texts in both languages.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/RefBase.h"

class RefGiftCollection : public RefBase {
    REF_ROW_CLASS(RefGiftCollection, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    // The list is built anew on each call, but its pointers refer to rows owned by cacheMap, so
    // callers must not delete them.
    static std::vector<const RefGiftCollection*> GetOrderedList();

    int32_t Index = 0;
    std::string GiftId;
    std::string CategoryId;
    std::string CategoryName;
    std::string CategoryNameCN;
    std::string DisplayName;
    std::string DisplayNameCN;
    std::string SpriteName;
    std::string OfferDialogue;
    std::string OfferDialogueCN;
    std::string Description;
    std::string DescriptionCN;
};
