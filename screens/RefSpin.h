#pragma once
// The segments of the spin wheel: what each pays and its weight in the draw.
#include <cstdint>
#include <string>

#include "framework/RefBase.h"
#include "framework/ResourceType.h"

class RefSpin : public RefBase {
    REF_ROW_CLASS(RefSpin, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    static const RefSpin* GetRef(int32_t index);

    int32_t Index = 0;
    ::ResourceType ResourceType = ::ResourceType::Alloy;
    float Value = 0.0f;
    int32_t Probability = 0;
};
