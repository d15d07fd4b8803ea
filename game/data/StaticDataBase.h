#pragma once

#include "engine/core/Error.h"
#include "game/core/GameDebug.h"
#include "game/data/IStaticDataBase.h"
#include "game/data/IStaticDataReader.h"
#include "game/data/StaticDataError.h"
#include "game/data/StaticDataRow.h"
#include "game/data/TableFaultLog.h"
#include "game/data/TableText.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Common::Data {

/// A table `R` of rows `T` keyed by row id, filled from a comma-separated text under "Config/".
/// The first `lineBegin` lines are headers; empty lines after them are skipped; a later row
/// replaces an earlier one with the same id. A load that fails throws StaticDataError (file,
/// line, column, cell) and leaves the rows and indexes the table had before. Every cell a
/// row could not read is logged as a warning with its place, whatever the table makes of it.
template <class R, class T>
class StaticDataBase : public IStaticDataBase {
public:
    std::map<uint32_t, T> DataDic;

    /// Keeps the name and the reader (not owned; it must outlive the table). Loads nothing.
    R& Init(std::string csvName, const IStaticDataReader* reader) {
        m_CsvName = std::move(csvName);
        m_Reader = reader;
        m_IsInitialized = true;
        return static_cast<R&>(*this);
    }

    /// Loads the table through `reader`, or the one given to Init. Null when the table has not
    /// been initialised or its text cannot be read (the rows stay as they were).
    R* ParseCfg(int lineBegin, const IStaticDataReader* reader = nullptr) {
        if (!m_IsInitialized) {
            GameDebug::LogError("Try parse " + m_CsvName + " before inited!");
            return nullptr;
        }
        if (!reader) reader = m_Reader;
        // The text is read in place and split lazily: no copy of it, no list of its lines.
        std::optional<std::string_view> text;
        if (reader) text = reader->ReadText(m_CsvName);
        if (!text) {
            GameDebug::LogError("Failed to read file " + m_CsvName + "!");
            return nullptr;
        }
        std::map<uint32_t, T> rows;
        TableFaultLog faults(m_CsvName);
        std::size_t count = 0;
        TableText::ForEachLine(*text, [&](std::string_view line, int number) {
            if (number <= lineBegin || line.empty()) return;
            if (++count > TableText::MaxRows)
                throw StaticDataError(m_CsvName, number, 0, {},
                                      "the table has more than " + std::to_string(TableText::MaxRows) + " rows");
            StaticDataRow row(line, ',', m_CsvName, number);
            std::optional<T> entity;
            try {
                entity = ParseEntity(row);
            } catch (const StaticDataError&) {
                throw;
            } catch (const Engine::Error& e) {
                throw row.ErrorAtLastCell(e.what());
            }
            faults.Add(row);
            if (entity) rows.insert_or_assign(entity->ID, std::move(*entity));
        });
        std::swap(DataDic, rows);
        try {
            AfterDataImported();
        } catch (...) {
            // AfterDataImported checks before it changes anything: the old rows still fit.
            std::swap(DataDic, rows);
            throw;
        }
        m_LineBegin = lineBegin;
        return static_cast<R*>(this);
    }

    /// The row with id `id`, or null.
    const T* GetEntityByID(uint32_t id) const {
        auto it = DataDic.find(id);
        return it == DataDic.end() ? nullptr : &it->second;
    }

    /// Adds or replaces the row with the same id; none is ignored.
    void AddEntity(std::optional<T> entity) {
        if (entity) DataDic.insert_or_assign(entity->ID, std::move(*entity));
    }

    void Reload() final {
        if (!m_IsInitialized) return;
        GameDebug::Log("[STATICDATA] Reload " + m_CsvName);
        // Read again with the header lines of the last load: a one-header grid keeps its first row.
        ParseCfg(m_LineBegin, nullptr);
    }

    const std::string& CsvName() const { return m_CsvName; }
    bool IsInitialized() const { return m_IsInitialized; }

protected:
    /// One line's cells to a row, or none to skip the line. May throw Engine errors.
    virtual std::optional<T> ParseEntity(const StaticDataRow& args) = 0;
    /// Builds the table's indexes from DataDic; must throw before it changes anything.
    virtual void AfterDataImported() {}

private:
    std::string m_CsvName;
    const IStaticDataReader* m_Reader = nullptr;
    bool m_IsInitialized = false;
    /// Header lines of the last load; 2, the start-up tables' count, before any.
    int m_LineBegin = 2;
};

}  // namespace Common::Data
