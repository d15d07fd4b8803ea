#include "utility/extension/CultureInfo.h"

#include <mutex>

namespace Orlo::Extension {

namespace {
std::mutex& CurrentLock() {
    static std::mutex lock;
    return lock;
}
CultureInfo& CurrentCulture() {
    static CultureInfo culture;
    return culture;
}
}  // namespace

CultureInfo::CultureInfo(std::string_view name) : m_Name(name) {}

const CultureInfo& CultureInfo::Invariant() {
    static const CultureInfo culture;
    return culture;
}

CultureInfo CultureInfo::Current() {
    std::lock_guard guard(CurrentLock());
    return CurrentCulture();
}

void CultureInfo::SetCurrent(const CultureInfo& culture) {
    std::lock_guard guard(CurrentLock());
    CurrentCulture() = culture;
}

std::string CultureInfo::LocaleId() const {
    if (IsInvariant()) return "en_US_POSIX";
    std::string id = m_Name;
    for (char& c : id) {
        if (c == '-') c = '_';
    }
    return id;
}

}  // namespace Orlo::Extension
