#pragma once
// The native answer to a show command: refused before dispatch, dispatched, or not known either way.
#include <cstdint>
#include <optional>
#include <string>

enum class QuillShowCommandKind : int32_t {
    RejectedBeforeDispatch = 0,
    NativeDispatched = 1,
    Indeterminate = 2
};
std::string EnumName(QuillShowCommandKind kind);

class QuillShowCommandResult {
public:
    static QuillShowCommandResult Dispatched() { return {QuillShowCommandKind::NativeDispatched, ""}; }
    static QuillShowCommandResult Rejected(std::string reason) {
        return {QuillShowCommandKind::RejectedBeforeDispatch, std::move(reason)};
    }
    static QuillShowCommandResult Indeterminate(std::string reason) {
        return {QuillShowCommandKind::Indeterminate, std::move(reason)};
    }
    // Exactly "DISPATCHED" is dispatched; a text starting with "REJECTED" is a refusal; anything else (empty,
    // "OK", none) is indeterminate, with "null" as the reason for none.
    static QuillShowCommandResult Parse(const std::optional<std::string>& raw);

    QuillShowCommandKind Kind() const { return m_kind; }
    const std::string& Reason() const { return m_reason; }

private:
    QuillShowCommandResult(QuillShowCommandKind kind, std::string reason)
        : m_kind(kind), m_reason(std::move(reason)) {}
    QuillShowCommandKind m_kind;
    std::string m_reason;
};
