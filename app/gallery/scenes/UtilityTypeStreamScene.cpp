// The utility library's type, stream, file and object helpers, each run live with its
// answer: a green square where the helper answered as it should, red where it did not.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"

#include "engine/core/Error.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "utility/io/FileInfoExtension.h"
#include "utility/io/SocketExtension.h"
#include "utility/io/StreamExtension.h"
#include "engine/core/TypeBuilder.h"
#include "utility/io/TExtension.h"
#include "utility/io/TypeExtension.h"

#include <functional>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <vector>
#include <unistd.h>

namespace {

constexpr Engine::Color Pass{0.30f, 0.80f, 0.40f};
constexpr Engine::Color Fail{0.90f, 0.25f, 0.25f};

// One row of the page: a caption and a check that writes its answer into the string and returns
// the verdict.
struct Probe {
    std::string What;
    std::function<bool(std::string&)> Run;  // true when the helper answered as it should
};

/// A plain record for the deep copy.
class Scoreboard : public Engine::Object {
public:
    std::vector<int> Scores;
    static void Describe(Engine::TypeBuilder<Scoreboard>& b) { b.Field("scores", &Scoreboard::Scores); }
};

// Gives true only for an ArgumentError. A normal return gives false, and another kind of exception
// passes through to the catch in ProbeList, which shows its message beside a red square.
bool Refuses(const char* name) {
    try {
        Orlo::Extension::FileInfoExtension::Rename("/tmp/tumblepot-gallery-nothing.txt", name);
    } catch (const Engine::ArgumentError&) {
        return true;
    }
    return false;
}

// Only builds the list; a check runs when ProbeList calls its Run. The checks share no state, so
// their order sets just the order of the rows.
std::vector<Probe> Probes() {
    using namespace Orlo::Extension;
    return {
        {"ToText reads what the stream holds",
         [](std::string& out) {
             std::istringstream in("ten bytes!");
             // The text is UTF-16, so size() counts code units; for these ten ASCII bytes that is
             // also ten characters.
             const std::u16string text = StreamExtension::ToText(in);
             out = std::to_string(text.size()) + " characters";
             return text == u"ten bytes!";
         }},
        {"Fixed read of 10 from 8 bytes",
         [](std::string& out) {
             std::istringstream in("12345678");
             // Eight bytes cannot fill a read of ten, and the right answer is an empty result, not
             // a shortened buffer.
             const bool none = !StreamExtension::ReadFixedBuffersize(in, 10);
             out = none ? "none" : "some";
             return none;
         }},
        {"Rename to '../up.txt'",
         [](std::string& out) {
             // Covers a step up to the parent, a path into a subfolder and the bare parent name.
             // The && stops at the first name that is taken.
             const bool refused = Refuses("../up.txt") && Refuses("a/b.txt") && Refuses("..");
             out = refused ? "refused" : "taken";
             return refused;
         }},
        {"Socket with its peer, then without",
         [](std::string& out) {
             int pair[2];
             // If no pair can be made, the row turns red with an empty answer.
             if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return false;
             // Must be asked while the peer is still open; the result is kept for the verdict
             // after both ends are closed.
             const bool open = SocketExtension::IsConnected(pair[0]);
             ::close(pair[1]);
             // pair[0] itself is still open here, so this tests the loss of the peer and not a
             // closed descriptor.
             const bool closed = !SocketExtension::IsConnected(pair[0]);
             ::close(pair[0]);
             out = std::string(open ? "connected" : "?") + ", then " + (closed ? "closed" : "?");
             return open && closed;
         }},
        {"Deep copy of a scoreboard",
         [](std::string& out) {
             // The type is registered before the copy is asked for, with its field named by
             // Describe.
             Engine::RegisterType<Scoreboard>("GalleryScoreboard");
             Scoreboard board;
             board.Scores = {3, 1, 4};
             auto copy = TExtension::DeepCopy(board);
             // Changing the copy shows whether the two share storage: a deep copy ends with 4
             // scores while the original keeps 3.
             copy->Scores.push_back(1);
             out = std::to_string(copy->Scores.size()) + " scores in the copy, " + std::to_string(board.Scores.size()) +
                   " in the original";
             return board.Scores.size() == 3 && copy->Scores.size() == 4;
         }},
        {"Registered behaviours",
         [](std::string& out) {
             const Engine::TypeInfo* behaviour = Engine::TypeRegistry::Instance().Find("Behaviour");
             // An unknown base type gives an empty list, so the row reads "0 types" and turns red.
             const auto subtypes = behaviour ? TypeExtension::GetSubTypes(*behaviour) : std::vector<const Engine::TypeInfo*>{};
             out = std::to_string(subtypes.size()) + " types";
             return !subtypes.empty();
         }},
    };
}

class ProbeList {
public:
    // Runs all the probes in order while the page is being built, so a slow one would delay its
    // opening.
    explicit ProbeList(Gallery::Page& page) {
        Engine::SceneObject& c = page.Content();
        const auto probes = Probes();
        for (std::size_t i = 0; i < probes.size(); ++i) {
            // Rows step down by 120 points, from 1000 for the first to 400 for the sixth.
            const float y = 1000 - 120 * static_cast<float>(i);
            std::string answer;
            bool ok = false;
            // A throw leaves ok false and replaces the answer with the message, so one failing
            // helper does not keep the later rows from running.
            try {
                ok = probes[i].Run(answer);
            } catch (const std::exception& e) {
                answer = e.what();
            }
            Gallery::Ui::Panel(c, "Status", {24, y, 80, 80}, ok ? Pass : Fail);
            Gallery::Ui::Label(c, "What", {124, y + 40, 572, 40}, probes[i].What, 24);
            Gallery::Ui::Label(c, "Answer", {124, y, 572, 40}, answer, 20, Engine::TextAnchor::MiddleLeft,
                               Gallery::Ui::Colors::Dim);
        }
    }
};

}  // namespace

namespace Gallery {

void AddTypeStreamScene(Catalog& catalog) {
    catalog.Add({"type-stream", "Types, streams and files", "Each helper run live: green where it answered right",
                 [](Page& page) { page.Keep<ProbeList>(page); }});
}

}  // namespace Gallery
