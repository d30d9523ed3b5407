/*
 * Reads gift rows from the table into cacheMap and hands them out sorted by Index.
 */
#include "research/RefGiftCollection.h"

#include <algorithm>

OrderedDictionary<int32_t, RefGiftCollection> RefGiftCollection::cacheMap;

void RefGiftCollection::LoadByLine(const TableRow& value, int32_t lineNumber) {
    // The base call receives the row and has to come first, as the getters below take only a
    // column name.
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    GiftId = GetString("GiftId");
    CategoryId = GetString("CategoryId");
    CategoryName = GetString("CategoryName");
    CategoryNameCN = GetString("CategoryNameCN");
    DisplayName = GetString("DisplayName");
    DisplayNameCN = GetString("DisplayNameCN");
    SpriteName = GetString("SpriteName");
    OfferDialogue = GetString("OfferDialogue");
    OfferDialogueCN = GetString("OfferDialogueCN");
    Description = GetString("Description");
    DescriptionCN = GetString("DescriptionCN");
}

std::vector<const RefGiftCollection*> RefGiftCollection::GetOrderedList() {
    std::vector<const RefGiftCollection*> list;
    for (const auto& [key, row] : cacheMap)
        list.push_back(row.get());
    // Indices 3, 1, 2 come out as 1, 2, 3; a stable sort keeps equal ones in cacheMap order.
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->Index < b->Index; });
    return list;
}
