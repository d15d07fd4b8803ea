/*
 * Runs checks on a value and gathers the messages of the failed ones. Later checks still run after
 * a failure, so predicates must tolerate values that earlier ones rejected.
 */
#pragma once

#include "utility/extension/ValidateResult.h"

#include <string>
#include <utility>

/// Chained checks: Validate(value, ...) starts a result, Validate(result, ...) adds to it.
namespace Orlo::Extension::ValidateExtension {

template <typename T, typename P>
ValidateResult<T>& Validate(ValidateResult<T>& result, P predicate, std::string errorMessage) {
    if (!predicate(result.Entity())) result.ErrorsList().push_back(std::move(errorMessage));
    return result;
}
// Returns by value, so a chain started from a temporary leaves no dangling reference. The named
// `result` is an lvalue, which selects the overload above.
template <typename T, typename P>
ValidateResult<T> Validate(ValidateResult<T>&& result, P predicate, std::string errorMessage) {
    Validate(result, std::move(predicate), std::move(errorMessage));
    return std::move(result);
}
template <typename T, typename P>
ValidateResult<T> Validate(const T& target, P predicate, std::string errorMessage) {
    ValidateResult<T> result(target);
    Validate(result, std::move(predicate), std::move(errorMessage));
    return result;
}

}  // namespace Orlo::Extension::ValidateExtension
