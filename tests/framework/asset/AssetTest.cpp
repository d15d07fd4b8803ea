/*
 * Checks how an Asset names, loads, writes and deletes content that comes from a local file, an
 * engine resource, an object in memory or the network. The helpers at the top make bytes, a small
 * PNG and files in a scratch folder. The tests keep two kinds of failure apart: content that is
 * absent or refused gives an empty result, while broken data and forbidden writes throw. The HTTP
 * test runs a local server, so redirects, size limits and timeouts can be provoked at will.
 */
#include "framework/asset/Asset.h"
#include "framework/asset/LocalHttpServer.h"

#include "engine/core/Error.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/AudioClip.h"
#include "engine/services/WaveFile.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <fstream>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

using Vesk::Asset;
namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A 4 × 2 PNG: the top row red then green, the bottom row blue then white (two pixels each).
std::vector<std::uint8_t> TestPng() {
    // Each colour fills two pixels side by side, so swapped rows or mirrored columns would change
    // the pixels checked later.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255,
                                 0, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    std::vector<std::uint8_t> out;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the vector
    // through context. It appends, so the data may come in several pieces. The last argument is
    // the row stride: 4 pixels × 4 bytes = 16.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto& o = *static_cast<std::vector<std::uint8_t>*>(context);
            o.insert(o.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, 4, 2, 4, rgba, 16);
    return out;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(Asset, LocalFileUrlIsTheAbsolutePathEncoded) {
    struct Case {
        std::string path, url;
    };
    // Goes into the expected address unescaped, so the test must run from a folder whose path
    // needs no percent-encoding.
    const std::string here = fs::current_path().string();
    // Escaping works on UTF-8 bytes, so é becomes %C3%A9. Slashes stay as they are, and a literal
    // % turns into %25 so that decoding gives it back.
    const Case cases[] = {
        {"/data/a.txt", "file:///data/a.txt"},
        {"/data/my file #1 100%.png", "file:///data/my%20file%20%231%20100%25.png"},
        {"/data/\xc3\xa9t\xc3\xa9?.txt", "file:///data/%C3%A9t%C3%A9%3F.txt"},
        {"file:///already/an%20address", "file:///already/an%20address"},  // no second prefix
        {"rel/b.txt", "file://" + here + "/rel/b.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(Asset::CreateForLocalFile(c.path).GetUrl(), c.url) << c.path;
    EXPECT_EQ(Asset::CreateForNetwork("http://h/x").GetUrl(), "http://h/x");
}

RC_GTEST_PROP(Asset, AnyAbsolutePathSurvivesItsFileUrl, (const std::string& name)) {
    std::string path = "/" + name;
    // A path can't hold a NUL, and FilePath refuses %00, so NULs are taken out first. What
    // remains, extra slashes and dots included, must come back unchanged.
    std::erase(path, '\0');
    const auto back = Engine::WebRequest::FilePath(Asset::CreateForLocalFile(path).GetUrl());
    RC_ASSERT(back.has_value());
    RC_ASSERT(back->string() == path);
}

TEST(Asset, FileAddressesOfOtherHostsOrBadEscapesAreNotPaths) {
    // In turn: a foreign host, a cut-off escape, an escape that isn't hex, an encoded NUL, another
    // scheme and no path at all. Below, localhost counts as this machine.
    for (const char* url : {"file://host/a", "file:///a%2", "file:///a%zz", "file:///a%00b", "http:///a", "file:"})
        EXPECT_FALSE(Engine::WebRequest::FilePath(url)) << url;
    EXPECT_EQ(Engine::WebRequest::FilePath("file://localhost/a%20b")->string(), "/a b");
}

TEST(Asset, NamesAndExtensions) {
    const Asset a = Asset::CreateForLocalFile("dir.v2/sub/pic.small.png");
    EXPECT_EQ(a.Ext(), ".png");
    EXPECT_EQ(a.PathNoExt(), "dir.v2/sub/pic.small");
    EXPECT_EQ(a.Name(), "pic.small");
    EXPECT_EQ(a.NameWithExt(), "pic.small.png");
    EXPECT_EQ(Asset::CreateForLocalFile("dir.v2/noext").Ext(), "");  // a dot in a folder is no extension
}

TEST(Asset, LoadsLocalFilesWithAnyName) {
    TestSupport::ScratchDir dir("asset_local");
    // The name holds a literal "%20". It must be encoded to %2520 and decoded once, since decoding
    // twice would look for a name with a space.
    const fs::path file = dir / "odd name #1 %20.txt";
    WriteFile(file, Bytes("hello"));
    const Asset a = Asset::CreateForLocalFile(file.string());
    EXPECT_EQ(a.LoadText(), "hello");
    EXPECT_EQ(a.LoadBytes(), Bytes("hello"));
    EXPECT_FALSE(Asset::CreateForLocalFile((dir / "missing.txt").string()).LoadText());
    // A copy, so that the limit is set on it and not on a.
    Asset capped = a;
    Engine::WebRequest::Limits small;
    // "hello" has 5 bytes, one over this cap.
    small.MaxBytes = 4;
    capped.SetRequestLimits(small);
    EXPECT_FALSE(capped.LoadBytes());  // over the cap: refused before it is read
}

TEST(Asset, PngFileBecomesASpriteAsLargeAsTheImage) {
    TestSupport::ScratchDir dir("asset_png");
    WriteFile(dir / "p.png", TestPng());
    const auto sprite = Asset::CreateForLocalFile((dir / "p.png").string()).LoadSprite();
    ASSERT_TRUE(sprite);
    // The PNG's own size in pixels, not scaled or padded.
    EXPECT_EQ(sprite->TextureRect().width, 4);
    EXPECT_EQ(sprite->TextureRect().height, 2);
    EXPECT_EQ(sprite->Pivot().x, 0.5f);
    EXPECT_EQ(sprite->Pivot().y, 0.5f);
    const auto& t = *sprite->Texture();
    EXPECT_EQ(t.Filter(), Engine::FilterMode::Point);
    EXPECT_FALSE(t.MipChain());
    // Rows from the bottom: the image's bottom row is the texture's first.
    EXPECT_EQ(t.GetPixel(0, 0).b, 1.0f);
    EXPECT_EQ(t.GetPixel(3, 0).r, 1.0f);
    EXPECT_EQ(t.GetPixel(3, 0).g, 1.0f);
    EXPECT_EQ(t.GetPixel(0, 1).r, 1.0f);
    EXPECT_EQ(t.GetPixel(2, 1).g, 1.0f);
}

TEST(Asset, WhatIsNotAPictureOrASoundFailsAsTheDesignSays) {
    TestSupport::ScratchDir dir("asset_kinds");
    // Valid PNG data under another extension: it gives no sprite, so the name decides here and not
    // the content.
    WriteFile(dir / "a.ase", TestPng());
    WriteFile(dir / "broken.png", Bytes("not a png"));
    // One channel, so the 200 samples make the 200 frames checked below.
    const auto wave = Engine::WaveFile::Encode(std::vector<std::int16_t>(200, 7), 8000, 1);
    WriteFile(dir / "tone.sound", wave);
    // The same bytes load as a clip under the other name, so the exception below comes from the
    // extension alone.
    WriteFile(dir / "tone.ogg", wave);
    EXPECT_FALSE(Asset::CreateForLocalFile((dir / "a.ase").string()).LoadSprite());
    EXPECT_EQ(Asset::CreateForLocalFile((dir / "a.ase").string()).LoadOrCreateRuntimeTemplate(nullptr), nullptr);
    // The file exists but can't be decoded, which throws, unlike a missing picture, which gives an
    // empty result.
    EXPECT_THROW(Asset::CreateForLocalFile((dir / "broken.png").string()).LoadTexture2D(), Engine::FormatError);
    // An unknown extension is decoded as WAV; an .ogg name asks for Ogg Vorbis.
    const auto clip = Asset::CreateForLocalFile((dir / "tone.sound").string()).LoadAudioClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Encoding(), Engine::AudioEncoding::Wav);
    EXPECT_EQ(clip->Frames(), 200);
    EXPECT_EQ(clip->Frequency(), 8000);
    EXPECT_THROW(Asset::CreateForLocalFile((dir / "tone.ogg").string()).LoadAudioClip(), Engine::FormatError);
}

TEST(Asset, EngineAssets) {
    EXPECT_TRUE(Asset::CreateForEngineAsset("Config/GameConfig.csv").LoadText());
    EXPECT_TRUE(Asset::CreateForEngineAsset("Config/GameConfig.csv").LoadBytes());
    EXPECT_FALSE(Asset::CreateForEngineAsset("Config/Missing.csv").LoadText());
    EXPECT_FALSE(Asset::CreateForEngineAsset("Missing/Picture.png").LoadTexture2D());
    EXPECT_FALSE(Asset::CreateForEngineAsset("Missing/Picture.png").LoadSprite());
    EXPECT_FALSE(Asset::CreateForEngineAsset("Missing/Sound.wav").LoadAudioClip());

    const std::string text = "abc";
    const Asset fromText = Asset::CreateForEngineAsset(Asset::TextResource{&text});
    EXPECT_FALSE(fromText.LoadText());  // as designed: a loaded object gives no text
    EXPECT_EQ(fromText.LoadBytes(), Bytes("abc"));
    EXPECT_FALSE(fromText.LoadTexture2D());
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    const Asset fromTexture = Asset::CreateForEngineAsset(texture);
    // Gives back the very same shared texture, not a copy.
    EXPECT_EQ(fromTexture.LoadTexture2D(), texture);
    EXPECT_FALSE(fromTexture.LoadBytes());
    // An object in memory loads as its own kind: even a texture isn't wrapped into a sprite here.
    EXPECT_FALSE(fromTexture.LoadSprite());
    EXPECT_FALSE(fromTexture.LoadAudioClip());
}

TEST(Asset, WritesStayInTheirFolder) {
    TestSupport::ScratchDir dir("asset_write");
    const Asset deep = Asset::CreateForLocalFile((dir / "new/deeper/a.txt").string());
    deep.WriteAllText("one");
    EXPECT_EQ(deep.LoadText(), "one");  // the folder was made
    deep.WriteAllText("two");
    EXPECT_EQ(deep.LoadText(), "two");  // replaced
    // WriteAllBytes doesn't create the folder as WriteAllText does. It throws and leaves no folder
    // behind.
    const Asset noFolder = Asset::CreateForLocalFile((dir / "none/b.bin").string());
    EXPECT_THROW(noFolder.WriteAllBytes({1, 2}), fs::filesystem_error);
    EXPECT_FALSE(fs::exists(dir / "none"));
    const Asset flat = Asset::CreateForLocalFile((dir / "b.bin").string());
    flat.WriteAllBytes({1, 2, 3});
    EXPECT_EQ(flat.LoadBytes(), (std::vector<std::uint8_t>{1, 2, 3}));
    flat.DeleteFile();
    EXPECT_FALSE(fs::exists(dir / "b.bin"));
    flat.DeleteFile();  // nothing there: nothing to do

    WriteFile(dir / "keep.txt", Bytes("kept"));
    // The first two lead to keep.txt in the outer folder. "a/../keep.txt" would end up within
    // "inner" and is refused as well, so the ".." itself is what counts, not where the path leads.
    for (const std::string escape : {"x/../../keep.txt", "../keep.txt", "a/../keep.txt"}) {
        const Asset bad = Asset::CreateForLocalFile((dir / "inner" / escape).string());
        EXPECT_THROW(bad.WriteAllText("lost"), Engine::ArgumentError) << escape;
        EXPECT_THROW(bad.WriteAllBytes({0}), Engine::ArgumentError) << escape;
        EXPECT_THROW(bad.DeleteFile(), Engine::ArgumentError) << escape;
    }
    // The target of the first two paths still holds its text, so the refusal came before the file
    // was touched.
    EXPECT_EQ(Asset::CreateForLocalFile((dir / "keep.txt").string()).LoadText(), "kept");
    // Engine and network assets can't be written or deleted. The error type differs from the one
    // for a bad path, since here the kind of asset is wrong and not the argument.
    EXPECT_THROW(Asset::CreateForEngineAsset("Config/GameConfig.csv").WriteAllText("x"), Engine::InvalidOperationError);
    EXPECT_THROW(Asset::CreateForNetwork("http://127.0.0.1/x").DeleteFile(), Engine::InvalidOperationError);
}

TEST(Asset, LoadsOverHttpAndRefusesWhatItShould) {
    using Route = Vesk::LocalHttpServer::Route;
    // With sized false the reply carries no length, so the size limit can't be checked up front
    // and has to be applied while the data arrives.
    auto body = [](std::vector<std::uint8_t> bytes, bool sized = true) {
        Route r;
        r.Body = std::move(bytes);
        r.NoLength = !sized;
        return r;
    };
    auto redirect = [](std::string to) {
        Route r;
        r.Status = 302;
        r.Location = std::move(to);
        return r;
    };
    Route stall;
    stall.Stall = true;
    Vesk::LocalHttpServer server;
    server.Serve("/pic.png", body(TestPng()));
    server.Serve("/big", body(std::vector<std::uint8_t>(5000, 'x')));
    server.Serve("/big-unsized", body(std::vector<std::uint8_t>(5000, 'x'), false));
    server.Serve("/stall", stall);
    // The target address comes from the server itself, so the server must exist before this route
    // is set up.
    server.Serve("/moved", redirect(server.Url("/pic.png")));
    // Following this would let a remote reply read a local file, so a redirect may not leave http
    // and https.
    server.Serve("/to-file", redirect("file:///etc/passwd"));
    server.Serve("/to-ftp", redirect("ftp://127.0.0.1/x"));

    // The short timeout keeps the stalled case quick. The cap of 4096 lies between the small PNG,
    // which must load, and the 5000-byte bodies, which must not.
    Engine::WebRequest::Limits limits;
    limits.Timeout = std::chrono::milliseconds(150);
    limits.MaxBytes = 4096;
    auto load = [&](const std::string& path) {
        Asset a = Asset::CreateForNetwork(server.Url(path));
        a.SetRequestLimits(limits);
        return a;
    };
    const auto sprite = load("/pic.png").LoadSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Texture()->Width(), 4);
    EXPECT_TRUE(load("/moved").LoadTexture2D());  // a redirect within http is followed

    struct Case {
        std::string path, error;
    };
    // "imed out" leaves off the first letter so that it matches with either a capital or a small
    // t.
    const Case refused[] = {
        {"/absent", "HTTP 404"},
        {"/big", "over the limit of 4096 bytes"},
        {"/big-unsized", "over the limit of 4096 bytes"},
        {"/stall", "imed out"},
        {"/to-file", "Protocol \"file\" not supported"},
        {"/to-ftp", "Protocol \"ftp\" not supported"},
    };
    // Each address is fetched twice: the Asset shows just an empty result, so a direct request
    // with the same limits supplies the reason.
    for (const Case& c : refused) {
        EXPECT_FALSE(load(c.path).LoadBytes()) << c.path;
        const auto r = Engine::WebRequest::Get(server.Url(c.path), limits);
        EXPECT_NE(r.Error.find(c.error), std::string::npos) << c.path << ": " << r.Error;
        // No partial data may be handed over, not even when a body passes the limit halfway
        // through.
        EXPECT_TRUE(r.Body.empty()) << c.path;
    }
    // These schemes are turned down by name, and so is an address that has none. The error text
    // lists what is accepted.
    for (const char* url : {"ftp://127.0.0.1/x", "gopher://x/", "no-scheme", "javascript:alert(1)"})
        EXPECT_NE(Engine::WebRequest::Get(url).Error.find("only file, http and https"), std::string::npos) << url;
}

}  // namespace
