// Loading and writing through Vesk::Asset: a local file's text, a PNG decoded into a texture,
// and the write that is refused because its path climbs out of its folder.
#include "engine/core/Error.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture2D.h"
#include "framework/asset/Asset.h"

#include "examples/ExampleCheck.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tumblepot-example-asset-" + std::to_string(::getpid()));

    // [doc:text]
    const Vesk::Asset notes = Vesk::Asset::CreateForLocalFile((folder / "notes" / "level1.txt").string());
    notes.WriteAllText("pot the red ball first\n");  // makes the folder, replaces the file atomically
    const std::optional<std::string> text = notes.LoadText();  // none when the file cannot be read
    // notes.Name() == "level1", notes.Ext() == ".txt",
    // notes.GetUrl() == "file:///tmp/.../notes/level1.txt" (percent-encoded)
    // [/doc:text]
    Examples::Expect("text read back", text.value_or("<none>"), "pot the red ball first\n");
    Examples::Expect("name", notes.Name(), "level1");
    Examples::Expect("url scheme", notes.GetUrl().rfind("file:///", 0) == 0, true);

    // [doc:texture]
    Engine::Texture2D picture(2, 2);
    picture.SetPixel(0, 0, Engine::Color(1, 0, 0, 1));  // bottom left: red
    picture.Apply();
    const Vesk::Asset png = Vesk::Asset::CreateForLocalFile((folder / "red.png").string());
    png.WriteAllBytes(Engine::PngEncoder::Encode(picture));

    std::shared_ptr<Engine::Texture2D> texture = png.LoadTexture2D();  // PNG or JPEG, decoded to RGBA
    // texture->Width() == 2, texture->GetPixel(0, 0) is red; a file that is no image: FormatError
    // [/doc:texture]
    Examples::Expect("texture width", texture ? texture->Width() : 0, 2);
    Examples::Expect("bottom-left red", texture ? texture->GetPixel(0, 0).r : 0.0f, 1.0f);
    Examples::Expect("bottom-right not red", texture ? texture->GetPixel(1, 0).r : 1.0f, 0.0f);

    // [doc:refused]
    const Vesk::Asset escape = Vesk::Asset::CreateForLocalFile((folder / ".." / "outside.txt").string());
    bool refused = false;
    try {
        escape.WriteAllText("never written");
    } catch (const Engine::ArgumentError&) {
        refused = true;  // a path with a ".." part is refused before anything is written
    }
    // [/doc:refused]
    Examples::Expect("escaping write refused", refused, true);
    Examples::Expect("nothing written outside", std::filesystem::exists(folder.parent_path() / "outside.txt"), false);
    const Vesk::Asset missing = Vesk::Asset::CreateForLocalFile((folder / "missing.txt").string());
    Examples::Expect("a missing file gives none", missing.LoadText().has_value(), false);

    std::filesystem::remove_all(folder);
    return Examples::Result();
}
