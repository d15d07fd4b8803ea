#pragma once

#include "engine/core/JsonError.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Object;
class SceneObject;

/// A template that cannot be read; the message names the file and the place in it.
class TemplateError : public JsonError {
public:
    using JsonError::JsonError;
    explicit TemplateError(const JsonError& e) : JsonError(e) {}
};

/// State of one template read: the file, the current place, the ids met so far, and the
/// reference fix-ups that run once the whole tree exists.
class TemplateReader {
public:
    /// `text` is the file's JSON, used to add the line and column to errors; it must outlive
    /// the reader.
    explicit TemplateReader(std::string sourcePath, std::string_view text = {})
        : m_Source(std::move(sourcePath)), m_Text(text) {}

    const std::string& Source() const { return m_Source; }
    /// JSON pointer of the value being read, e.g. "/children/1/components/0/radius".
    std::string Where() const;
    void Push(std::string key) { m_Path.push_back(std::move(key)); }
    void Pop() { m_Path.pop_back(); }

    [[noreturn]] void Fail(std::string_view message) const { FailAt(Where(), message); }
    /// TemplateError "file: pointer: message (line L, column C)".
    [[noreturn]] void FailAt(std::string_view pointer, std::string_view message) const;

    void AddId(const std::string& id, SceneObject* object);
    /// The object with `id`, or its first component of type `componentType` when one is named.
    Object* Resolve(const std::string& id, const std::string& componentType) const;
    void Defer(std::function<void()> fixup) { m_Fixups.push_back(std::move(fixup)); }
    void RunFixups();

private:
    std::string m_Source;
    std::string_view m_Text;
    std::vector<std::string> m_Path;
    std::unordered_map<std::string, SceneObject*> m_Ids;
    std::vector<std::function<void()>> m_Fixups;
};

/// RAII step into a key of the JSON being read, for error places.
class TemplatePlace {
public:
    TemplatePlace(TemplateReader& r, std::string key) : m_Reader(r) { r.Push(std::move(key)); }
    ~TemplatePlace() { m_Reader.Pop(); }
    TemplatePlace(const TemplatePlace&) = delete;
    TemplatePlace& operator=(const TemplatePlace&) = delete;

private:
    TemplateReader& m_Reader;
};

}  // namespace Engine
