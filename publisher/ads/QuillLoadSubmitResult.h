/*
 * Pairs an accepted flag with a reason; the private constructor leaves the two factories as the
 * way to make a fresh result, so a submitted one starts with an empty reason.
 */
#pragma once
// Whether the native side accepted a load ("OK"), and why not.
#include <string>

class QuillLoadSubmitResult {
public:
    static QuillLoadSubmitResult Submitted() { return QuillLoadSubmitResult(true, ""); }
    static QuillLoadSubmitResult NotSubmitted(std::string reason) {
        return QuillLoadSubmitResult(false, std::move(reason));
    }
    bool IsSubmitted() const { return m_isSubmitted; }
    // The reference is valid only while this result lives.
    const std::string& Reason() const { return m_reason; }

private:
    QuillLoadSubmitResult(bool submitted, std::string reason)
        : m_isSubmitted(submitted), m_reason(std::move(reason)) {}
    bool m_isSubmitted;
    std::string m_reason;
};
