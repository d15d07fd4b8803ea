#pragma once

namespace TestSupport {

/// True in a build under the address sanitizer (either compiler's way of saying so), where
/// tests that replay whole games take a smaller share of their cases.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool Sanitized = true;
#else
inline constexpr bool Sanitized = false;
#endif
#else
inline constexpr bool Sanitized = false;
#endif

}  // namespace TestSupport
