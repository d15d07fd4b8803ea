#include "engine/web/PersistSchedule.h"

namespace Engine {

bool PersistSchedule::ShouldStart(std::uint64_t writtenCount) {
    if (m_Running || !Due(writtenCount)) return false;
    // A failed copy is tried again on the next frame: the files are still in memory.
    m_Copied = writtenCount;
    m_Requested = false;
    m_Running = true;
    return true;
}

void PersistSchedule::Finished(bool ok) {
    m_Running = false;
    m_LastFailed = !ok;
    if (ok) ++m_Copies;
}

}  // namespace Engine
