#pragma once
// What the check of a tier list found: every fault as a message in the order found, whether the list is a
// usable plan, and the default unit a fallback plan would use (with its source).
#include <optional>
#include <string>
#include <vector>

class QuillPlanValidation {
public:
    bool IsPlanValid() const { return m_isPlanValid; }
    void SetIsPlanValid(bool valid) { m_isPlanValid = valid; }
    const std::optional<std::string>& DefaultUnitId() const { return m_defaultUnitId; }
    void SetDefaultUnitId(std::optional<std::string> id) { m_defaultUnitId = std::move(id); }
    const std::optional<std::string>& DefaultSource() const { return m_defaultSource; }
    void SetDefaultSource(std::optional<std::string> source) { m_defaultSource = std::move(source); }
    bool HasValidDefault() const { return m_defaultUnitId && !m_defaultUnitId->empty(); }
    const std::vector<std::string>& Errors() const { return m_errors; }

    void AddError(std::string message) { m_errors.push_back(std::move(message)); }
    // The errors joined by a full-width semicolon, or "OK".
    std::string Describe() const;

private:
    std::vector<std::string> m_errors;
    bool m_isPlanValid = false;
    std::optional<std::string> m_defaultUnitId;
    std::optional<std::string> m_defaultSource;
};
