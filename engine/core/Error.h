#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Engine {

/// Root of the error kinds the engine and the libraries throw where a platform would.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#define ENGINE_ERROR_KIND(Name)          \
    class Name : public Error {          \
    public:                              \
        using Error::Error;              \
    }

ENGINE_ERROR_KIND(ArgumentError);
ENGINE_ERROR_KIND(InvalidCastError);
ENGINE_ERROR_KIND(FormatError);
ENGINE_ERROR_KIND(OverflowError);
ENGINE_ERROR_KIND(IndexOutOfRangeError);
ENGINE_ERROR_KIND(KeyNotFoundError);
ENGINE_ERROR_KIND(InvalidOperationError);

#undef ENGINE_ERROR_KIND

/// A required argument was none.
class ArgumentNullError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

/// An argument lies outside the values the callee accepts.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

/// The message of a caught error, for logs.
inline std::string DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "a non-standard exception";
    }
}

}  // namespace Engine
