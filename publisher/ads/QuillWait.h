#pragma once
// What a coordinator routine waits for: it is resumed at the first coordinator tick whose check finds the
// wait satisfied.
#include <functional>
#include <utility>

class QuillWait {
public:
    virtual ~QuillWait() = default;
    virtual bool IsSatisfied() = 0;
};

class QuillWaitCondition : public QuillWait {
public:
    explicit QuillWaitCondition(std::function<bool()> condition) : m_condition(std::move(condition)) {}
    bool IsSatisfied() override { return m_condition ? m_condition() : true; }

private:
    std::function<bool()> m_condition;
};
