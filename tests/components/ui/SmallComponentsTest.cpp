/*
 * Checks four small components: camera fitting, canvas order, a countdown label and a mail button.
 * Where the result is a plain calculation, a table checks the static function first, and a
 * component in a Runtime follows. Screen size and the desktop handler's runner are state outside
 * the Runtime, so the tests that replace them also put them back.
 */
#include "components/scene/CameraSizeFitter.h"
#include "components/ui/CanvasOrderComponent.h"
#include "components/ui/SendMailBtn.h"
#include "components/ui/TimeColdDownComponent.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/platform/DesktopHandler.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(CameraSizeFitter, ShowsMoreHeightOnNarrowerScreensOnly) {
    struct Case {
        int screenWidth, screenHeight;
        float size;
    };
    // On narrower screens the size grows by the ratio of the two aspects: 9.6 × (1080 / 1920) /
    // (1080 / 2400) = 12. For the last row it is 9.6 × 0.5625 / 0.5 = 10.8, and 1080 × 2,000,000
    // is already 2.16e9, above the signed 32-bit maximum.
    const Case cases[] = {
        {1080, 2400, 12.0f},  // narrower than 1080 × 1920: the design width stays in view
        {1440, 1920, 9.6f},   // wider: the design size
        {1080, 1920, 9.6f},
        {0, 1920, 9.6f},  // a window with no width yet: no division by zero
        {100000, 100000, 9.6f},
        {1000000, 2000000, 10.8f},  // the products leave 32 bits
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraSizeFitter::FittedSize(1080, 1920, 9.6f, c.screenWidth, c.screenHeight), c.size, 1e-4f)
            << c.screenWidth << " x " << c.screenHeight;

    Runtime rt;
    // Screen size and tagged camera must be in place before the fitter is added, because the first
    // check reads the size before any frame has run.
    Screen::SetSize(1080, 2400);
    SceneObject* cam = SceneObject::Create("Camera");
    cam->SetTag("MainCamera");
    auto& camera = cam->AddComponent<Camera>();
    camera.SetOrthographic(true);
    SceneObject::Create("Fitter")->AddComponent<CameraSizeFitter>();
    EXPECT_NEAR(camera.OrthographicSize(), 12.0f, 1e-4f);  // fitted when created
    Screen::SetSize(1440, 1920);
    rt.RunFrames(1);
    EXPECT_NEAR(camera.OrthographicSize(), 9.6f, 1e-4f);  // and every frame
    Screen::ResetSize();
}

TEST(CanvasOrderComponent, AddsItsLocalOrder) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("Nested");
    auto& canvas = o->AddComponent<Canvas>();
    auto& order = o->AddComponent<CanvasOrderComponent>();
    order.SetOrder(5);
    // No local order has been set yet, so 6 shows that it starts at 1.
    EXPECT_EQ(canvas.SortingOrder(), 6);
    order.SetLocalOrder(-3);
    order.SetOrder(200);
    // 200 - 3: the sum is checked after SetOrder, which takes in the local order set before it.
    EXPECT_EQ(canvas.SortingOrder(), 197);
}

TEST(TimeColdDownComponent, LabelFollowsOnceASecondAndHidesWhenRunOut) {
    Runtime rt;
    // The label has an object of its own, so hiding it does not switch off the countdown.
    SceneObject* labelObject = SceneObject::Create("Label");
    auto& label = labelObject->AddComponent<Text>();
    SceneObject* o = SceneObject::Create("Countdown");
    auto& countdown = o->AddComponent<TimeColdDownComponent>();
    countdown.SetLabel(&label);

    countdown.SetTime(66.2f);
    EXPECT_EQ(label.GetText(), "01:06");
    rt.RunFrames(30);  // half a second: the time falls, the label waits for the next second
    // 30 frames of 1/60 s take 0.5 s off 66.2. A label written now would read 01:05, so the old
    // text shows that it is not refreshed every frame.
    EXPECT_NEAR(countdown.Time(), 65.7f, 1e-3f);
    EXPECT_EQ(label.GetText(), "01:06");
    // 70 frames in all are about 1.17 s: the label's second has passed and the time is about
    // 65.03.
    rt.RunFrames(40);
    EXPECT_EQ(label.GetText(), "01:05");

    countdown.SetTime(0);
    EXPECT_EQ(label.GetText(), "");
    EXPECT_FALSE(labelObject->ActiveSelf());
    // NaN fails every ordered comparison, so a plain "not above zero" written as `<= 0` would miss
    // it and show the label.
    countdown.SetTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(labelObject->ActiveSelf());
    countdown.SetTime(3601);
    // 3601 s is one hour and one second. The hours appear only now; 66.2 s was shown without them.
    EXPECT_EQ(label.GetText(), "01:00:01");
    EXPECT_TRUE(labelObject->ActiveSelf());
}

namespace {

// Swaps the desktop handler's runner for one that records its arguments and reports success, so
// nothing is opened, and restores the earlier runner at the end. The runner holds `this`, so the
// object must stay where it was made. `Runs` is declared first so that it exists before the runner
// is installed.
struct RecordedOpen {
    std::vector<std::vector<std::string>> Runs;
    Vesk::DesktopHandler::Runner Previous =
        Vesk::DesktopHandler::SetRunner([this](const std::vector<std::string>& argv, std::string&) {
            Runs.push_back(argv);
            return true;
        });
    ~RecordedOpen() { Vesk::DesktopHandler::SetRunner(std::move(Previous)); }
};

}  // namespace

TEST(SendMailBtn, EscapesSubjectAndBodyWithSpacesAsPercent20) {
    struct Case {
        std::string text, escaped;
    };
    // Escaping works on UTF-8 bytes, not characters: ü is C3 BC and ß is C3 9F, so each becomes
    // two escapes.
    const Case cases[] = {
        {"Hello world", "Hello%20world"},
        {"a+b", "a%2Bb"},  // a plus of the text stays a plus, never a space
        {"x&cc=y?z#w", "x%26cc%3Dy%3Fz%23w"},
        {"Grüße", "Gr%C3%BC%C3%9Fe"},
        {"line\nnext", "line%0Anext"},
        {"", ""},
        {"safe-_.~09AZaz", "safe-_.~09AZaz"},
    };
    for (const Case& c : cases) EXPECT_EQ(SendMailBtn::Escape(c.text), c.escaped) << c.text;

    Runtime rt;
    RecordedOpen open;
    auto& button = SceneObject::Create("Mail")->AddComponent<SendMailBtn>();
    button.Email = "team@example.org";
    button.Subject = "Bug report";
    button.Body = "It fell off the table";
    EXPECT_TRUE(button.SendEmail());
    ASSERT_EQ(open.Runs.size(), 1u);
    // Only the last argument is compared; what comes before the link is left open.
    EXPECT_EQ(open.Runs[0].back(), "mailto:team@example.org?subject=Bug%20report&body=It%20fell%20off%20the%20table");
}

TEST(SendMailBtn, RefusesAnAddressThatWouldAddFieldsOfItsOwn) {
    Runtime rt;
    RecordedOpen open;
    TestSupport::LogCapture log;
    auto& button = SceneObject::Create("Mail")->AddComponent<SendMailBtn>();
    // In a mailto link `?` starts the fields, `&` separates them, `#` starts a fragment and `%40`
    // decodes to `@`. None of these is escaped in an address; the whole address is refused.
    for (const char* email : {"a@b.c?cc=evil@x.y", "a@b.c&bcc=x", "a@b.c#x", "a%40b.c"}) {
        button.Email = email;
        EXPECT_FALSE(button.SendEmail()) << email;
    }
    button.Email = "a b@c.d";  // a space: refused by the desktop handler
    EXPECT_FALSE(button.SendEmail());
    // Both refusals, the button's and the handler's, come before the runner is called.
    EXPECT_TRUE(open.Runs.empty());
    EXPECT_TRUE(log.Contains("SendMailBtn"));
}
