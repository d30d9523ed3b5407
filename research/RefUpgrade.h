#pragma once
// The four coin-bought upgrades, filed by their upgrade type (the "Index" cell holds its number or name).
#include <cstdint>
#include <string>

#include "framework/RefBase.h"
#include "research/UpgradeType.h"

class RefUpgrade : public RefBase {
    REF_ROW_CLASS(RefUpgrade, ::UpgradeType)

public:
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    // Null after "error RefUpgrade type:" + the type's name.
    static const RefUpgrade* GetRef(::UpgradeType type);

    int32_t Index = 0;
    std::string Name;
    int32_t MaxLevel = 0;
    std::string Description;
    std::string IconName;
    ::UpgradeType UpgradeType = ::UpgradeType::WorkerSpeed;
};
