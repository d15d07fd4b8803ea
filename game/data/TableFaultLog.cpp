/*
 * Logs findings up to a shared limit and goes on counting past it, so the destructor can report
 * the rest: 25 findings give 20 warnings and a closing line about 5 more.
 */
#include "game/data/TableFaultLog.h"

#include "engine/core/Log.h"

namespace Common::Data {

TableFaultLog::~TableFaultLog() {
    if (m_Count > MaxShown)
        Engine::Log::Warning(m_File + ": " + std::to_string(m_Count - MaxShown) + " more cells that do not read");
}

void TableFaultLog::Add(const StaticDataRow& row) {
    for (const CellFault& f : row.Faults())
        if (++m_Count <= MaxShown) Engine::Log::Warning(row.Describe(f));
}

void TableFaultLog::Add(int line, std::string_view text) {
    if (++m_Count <= MaxShown) Engine::Log::Warning(m_File + " line " + std::to_string(line) + ": " + std::string(text));
}

}  // namespace Common::Data
