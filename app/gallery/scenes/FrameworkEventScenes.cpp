// The application framework's signal and serializer, live: a signal dispatches every frame to
// listeners that grow a bar, one of which removes another (and frees what it used) in the
// middle of a dispatch; and a saved model's colour goes through bytes and back on each click.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/event/Signal.h"
#include "framework/serialize/BinarySerializer.h"
#include "framework/serialize/SerializeTable.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

/// What is saved: a colour by its channels, with a name and its history.
struct SwatchModel : Vesk::Serialize::SerializableObj {
    float r = 0, g = 0, b = 0;
    std::string name;
    std::vector<int> history;
    static void DescribeSerialize(Vesk::Serialize::SerializeTable<SwatchModel>& t) {
        t.Field(&SwatchModel::r, {"r"})
            .Field(&SwatchModel::g, {"g"})
            .Field(&SwatchModel::b, {"b"})
            .Field(&SwatchModel::name, {"name"})
            .Field(&SwatchModel::history, {"history"});
    }
};

struct Swatch {
    const char* name;
    Engine::Color color;
};
constexpr std::array<Swatch, 3> Swatches{{{"amber", {0.95f, 0.60f, 0.15f}},
                                          {"teal", {0.15f, 0.70f, 0.65f}},
                                          {"violet", {0.60f, 0.30f, 0.85f}}}};

constexpr float BarLeft = 40, BarWidth = 640;
constexpr int BarFull = 120;  // dispatches for a full bar

/// Counts the calls it gets; freed by the remover in the middle of a dispatch.
struct Doomed {
    int calls = 0;
    void Hit(int) { ++calls; }
};

class FrameworkDemo {
public:
    explicit FrameworkDemo(Engine::SceneObject& content) {
        Vesk::Serialize::RegisterSerializable<SwatchModel>("GallerySwatch");
        Gallery::Ui::Label(content, "SignalTitle", {40, 1040, 640, 48}, "Signal: one dispatch per frame");
        Gallery::Ui::Panel(content, "BarBack", {BarLeft, 960, BarWidth, 56}, {0.18f, 0.20f, 0.26f});
        m_Bar = &Gallery::Ui::Panel(content, "Bar", {BarLeft, 960, 0, 56}, {0.35f, 0.80f, 0.45f});
        m_SignalText = &Gallery::Ui::Label(content, "SignalText", {40, 880, 640, 64}, "");

        m_Doomed = std::make_unique<Doomed>();
        Doomed* raw = m_Doomed.get();
        m_Signal.AddListener([this](int n) { Grow(n); });
        m_Signal.AddListener([this](int n) {
            // Halfway along, this listener removes the next one and frees its target: the
            // removed one is not called later in this dispatch, so nothing freed is touched.
            if (n == BarFull / 2 && m_Doomed) {
                m_Signal.RemoveListener(m_DoomedCallback);
                m_DoomedCalls = m_Doomed->calls;
                m_Doomed.reset();
            }
        });
        m_DoomedCallback = Engine::Delegate<void(int)>(raw, &Doomed::Hit);
        m_Signal.AddListener(m_DoomedCallback);

        Gallery::Ui::Label(content, "SaveTitle", {40, 720, 640, 48}, "Serializer: save to bytes, load back");
        m_Loaded = &Gallery::Ui::Panel(content, "Loaded", {40, 420, 300, 260}, {0.1f, 0.1f, 0.1f});
        m_SaveText = &Gallery::Ui::Label(content, "SaveText", {360, 420, 340, 260}, "");
        Gallery::Ui::TextButton(content, "RoundTrip", {40, 300, 640, 90}, "Save + load the next colour",
                                [this] { RoundTrip(); });
        RoundTrip();
    }

    void Frame() {
        if (m_Dispatches < BarFull) m_Signal.Dispatch(++m_Dispatches);
        m_SignalText->SetText("dispatches " + std::to_string(m_Dispatches) + "; the listener removed at " +
                              std::to_string(BarFull / 2) + " ran " +
                              std::to_string(m_Doomed ? m_Doomed->calls : m_DoomedCalls) + " times");
    }

private:
    void Grow(int n) {
        m_Bar->Owner().GetComponent<Engine::RectTransform>()->SetSizeDelta(
            {BarWidth * static_cast<float>(n) / BarFull, 56});
    }

    void RoundTrip() {
        const Swatch& next = Swatches[m_Saves % Swatches.size()];
        SwatchModel model;
        model.r = next.color.r;
        model.g = next.color.g;
        model.b = next.color.b;
        model.name = next.name;
        for (int i = 0; i <= m_Saves; ++i) model.history.push_back(i);
        ++m_Saves;
        const std::vector<std::uint8_t> bytes = Vesk::Serialize::BinarySerializer::SerializeToBytes(model);
        auto loaded = Vesk::Serialize::BinarySerializer::DeSerializeFromBytes(bytes);
        auto& back = dynamic_cast<SwatchModel&>(*loaded);
        m_Loaded->SetColor({back.r, back.g, back.b});
        m_SaveText->SetText("loaded \"" + back.name + "\"\nfrom " + std::to_string(bytes.size()) + " bytes,\n" +
                            std::to_string(back.history.size()) + " saves so far");
    }

    Vesk::Event::Signal<int> m_Signal;
    std::unique_ptr<Doomed> m_Doomed;
    Engine::Delegate<void(int)> m_DoomedCallback;
    int m_DoomedCalls = 0;
    int m_Dispatches = 0;
    int m_Saves = 0;
    Engine::Image* m_Bar = nullptr;
    Engine::Image* m_Loaded = nullptr;
    Engine::Text* m_SignalText = nullptr;
    Engine::Text* m_SaveText = nullptr;
};

}  // namespace

namespace Gallery {

void AddFrameworkEventScenes(Catalog& catalog) {
    catalog.Add({"framework-signal-save", "Signal and serializer",
                 "The bar grows by signal; click to save and reload a colour",
                 [](Page& page) {
                     auto& demo = page.Keep<FrameworkDemo>(page.Content());
                     page.EachFrame([&demo] { demo.Frame(); });
                 }});
}

}  // namespace Gallery
