#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Orlo::Extension {

/// A value under test and the messages of the checks it failed, in check order.
template <typename T>
class ValidateResult {
public:
    explicit ValidateResult(T entity) : m_Entity(std::move(entity)) {}

    const T& Entity() const { return m_Entity; }
    std::vector<std::string> ErrorsArray() const { return m_Errors; }
    std::vector<std::string>& ErrorsList() { return m_Errors; }
    const std::vector<std::string>& Errors() const { return m_Errors; }

private:
    T m_Entity;
    std::vector<std::string> m_Errors;
};

}  // namespace Orlo::Extension
