#pragma once
// Where a fill history keeps its one JSON text. A read or write failure is reported as an error text (the
// store turns it into a status), never thrown.
#include <optional>
#include <string>

class IQuillFillHistoryPersistence {
public:
    virtual ~IQuillFillHistoryPersistence() = default;
    // The stored text ("" when none), or an error text in `error`.
    virtual std::string Read(std::optional<std::string>& error) = 0;
    // Stores the text; false with an error text when it could not be stored.
    virtual bool Write(const std::string& json, std::optional<std::string>& error) = 0;
};
