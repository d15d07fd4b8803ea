/*
 * Keeps the process-wide layer table, one name and one row of collision bits for each of 32
 * layers, and answers name, mask and collision queries from it. One static table serves every call
 * and has no lock, so a change must not overlap a read on another thread. Loading builds a second
 * table from JSON, starting at the built-in defaults, and assigns it over the shared one only once
 * the whole text has been accepted. Queries treat a bad layer number as unnamed or not colliding,
 * while the setters throw.
 */
#include "engine/core/Layers.h"

#include "engine/core/Error.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>

namespace Engine {
namespace {

// Construction runs Reset, so a fresh LayerState already is the default table; ReadLayerTable
// relies on this for whatever the text leaves out.
struct LayerState {
    std::array<std::string, Layers::Count> names;
    // The matrix is kept symmetric: whoever changes bit b of row a must also change bit a of row
    // b, because Collide reads just one of the two.
    std::array<std::uint32_t, Layers::Count> collides;  // bit b of row a: a and b collide
    LayerState() { Reset(); }
    void Reset() {
        names.fill({});
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        collides.fill(0xFFFFFFFFu);
    }
};

LayerState& LayerStore() {
    static LayerState state;
    return state;
}

void CheckLayer(int layer) {
    if (layer < 0 || layer >= Layers::Count)
        throw ArgumentOutOfRangeError("layer " + std::to_string(layer) + " is outside 0..31");
}

/// The table in `text`, whole or not at all: JsonError naming the place otherwise.
LayerState ReadLayerTable(std::string_view text, const std::string& source) {
    const nlohmann::json doc = JsonText::Parse(text, source);
    // Throws every time, so the code after a failed check can rely on what was checked.
    auto fail = [&](const std::string& pointer, const std::string& cause) {
        throw JsonText::ErrorAtPointer(text, pointer, source, cause);
    };
    if (!doc.is_object()) fail("/", R"(a layer table is {"layers": {...}, "ignore": [...]})");
    LayerState next;
    if (auto layers = doc.find("layers"); layers != doc.end()) {
        if (!layers->is_object()) fail("/layers", "expected an object of layer numbers and names");
        for (const auto& [key, value] : layers->items()) {
            int layer = -1;
            auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
            // The whole key has to be consumed: "8" gives layer 8, while "8x" stops early and ""
            // reads no digits, and both are refused.
            if (ec != std::errc() || p != key.data() + key.size() || layer < 0 || layer >= Layers::Count)
                fail("/layers/" + key, "layer number \"" + key + "\" is not in 0..31");
            if (!value.is_string()) fail("/layers/" + key, "the name of layer " + key + " is not a text");
            next.names[static_cast<std::size_t>(layer)] = value.get<std::string>();
        }
    }
    // Read after "layers", whatever their order in the text, so a pair can use names the same text
    // defines. A built-in name that was replaced above is unknown here.
    if (auto ignore = doc.find("ignore"); ignore != doc.end()) {
        if (!ignore->is_array()) fail("/ignore", "expected an array of pairs of layer names");
        for (std::size_t i = 0; i < ignore->size(); ++i) {
            const nlohmann::json& pair = (*ignore)[i];
            const std::string at = "/ignore/" + std::to_string(i);
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                fail(at, "each \"ignore\" entry is a pair of layer names");
            int ids[2];
            for (std::size_t k = 0; k < 2; ++k) {
                const std::string n = pair[k].get<std::string>();
                ids[k] = -1;
                for (int l = 0; l < Layers::Count; ++l)
                    if (next.names[static_cast<std::size_t>(l)] == n) ids[k] = l;
                if (ids[k] < 0) fail(at + "/" + std::to_string(k), "\"ignore\" names the unknown layer \"" + n + "\"");
            }
            // Clears both halves of the pair: for layers 0 and 5, row 0 loses bit 5 and row 5
            // loses bit 0. A pair naming one layer twice stops that layer from colliding with
            // itself.
            next.collides[static_cast<std::size_t>(ids[0])] &= ~(1u << ids[1]);
            next.collides[static_cast<std::size_t>(ids[1])] &= ~(1u << ids[0]);
        }
    }
    return next;
}

}  // namespace

// Unnamed layers are skipped, so an empty name gives -1 instead of the first free layer. When two
// layers share a name, the lower number wins.
int Layers::NameToLayer(std::string_view name) {
    const auto& names = LayerStore().names;
    for (int i = 0; i < Count; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

// The view points into the shared table, so it must not be kept across SetName, Reset or a load.
std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return LayerStore().names[static_cast<std::size_t>(layer)];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // With the built-in names, "Default" and "UI" give bits 0 and 5, a mask of 33.
    for (std::string_view n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

bool Layers::Collide(int a, int b) {
    if (a < 0 || a >= Count || b < 0 || b >= Count) return false;
    return (LayerStore().collides[static_cast<std::size_t>(a)] >> b) & 1u;
}

void Layers::SetCollide(int a, int b, bool collide) {
    CheckLayer(a);
    CheckLayer(b);
    auto& c = LayerStore().collides;
    auto set = [&](int row, int bit) {
        if (collide)
            c[static_cast<std::size_t>(row)] |= 1u << bit;
        else
            c[static_cast<std::size_t>(row)] &= ~(1u << bit);
    };
    set(a, b);
    set(b, a);
}

void Layers::SetName(int layer, std::string name) {
    CheckLayer(layer);
    LayerStore().names[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::Reset() { LayerStore().Reset(); }

// The ".json" is added just to the name used in error messages; the resource itself is looked up
// by the bare path.
bool Layers::Load(std::string_view path) {
    const std::string* text = Resources::LoadText(path);
    if (!text) return false;
    return LoadText(*text, std::string(path) + ".json");
}

bool Layers::LoadText(std::string_view text, const std::string& source) {
    try {
        // The assignment runs only if the reader returns, so a refused text leaves the current
        // table as it was. An accepted one replaces everything, including earlier SetName and
        // SetCollide changes.
        LayerStore() = ReadLayerTable(text, source);
    } catch (const JsonError& e) {
        Log::Error(e.what());
        return false;
    }
    return true;
}

}  // namespace Engine
