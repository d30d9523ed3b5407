#pragma once
// Base of every construction view: what it shows being built.
class IBuildData;

class IBuild {
public:
    virtual ~IBuild() = default;

    IBuildData* BuildData = nullptr;
};
