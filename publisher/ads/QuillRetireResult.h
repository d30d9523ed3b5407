#pragma once
// The native answer to releasing a load generation: acknowledged, or the coordinator must recover.
#include <cstdint>
#include <optional>
#include <string>

enum class QuillRetireKind : int32_t { RetirementAcknowledged = 0, RecoveryRequired = 1 };
std::string EnumName(QuillRetireKind kind);

class QuillRetireResult {
public:
    static QuillRetireResult Acknowledged(std::string detail) {
        return {QuillRetireKind::RetirementAcknowledged, std::move(detail)};
    }
    static QuillRetireResult RecoveryRequired(std::string detail) {
        return {QuillRetireKind::RecoveryRequired, std::move(detail)};
    }
    // A text starting with "ACK" is acknowledged; anything else needs recovery ("null" as detail for none).
    static QuillRetireResult Parse(const std::optional<std::string>& raw);

    QuillRetireKind Kind() const { return m_kind; }
    const std::string& Detail() const { return m_detail; }

private:
    QuillRetireResult(QuillRetireKind kind, std::string detail) : m_kind(kind), m_detail(std::move(detail)) {}
    QuillRetireKind m_kind;
    std::string m_detail;
};
