/*
 * Drives the widgets through small UI scenes and reads back what they did to images, texts,
 * animators and meshes. Time moves only through RunFrames or Tick, so the checks can count exact
 * frames of 1/60 s or use one long frame. Widgets that change a mesh are seen by calling BuildMesh
 * on the text or image of the same object and looking into the VertexHelper.
 */
#include "components/widgets/ButtonAnimator.h"
#include "components/widgets/ImageAnimtion.h"
#include "components/widgets/ShadowImage.h"
#include "components/widgets/SliderGroup.h"
#include "components/widgets/SpriteLocalUV.h"
#include "components/widgets/StarGroups.h"
#include "components/widgets/TypewritingEffect.h"
#include "engine/animation/StateAnimator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(SliderGroup, FillsItsImagesInTurn) {
    struct Case {
        float value;
        std::array<float, 4> fills;
    };
    // The value times four images is the fill to hand out from the left: 0.6 gives 2.4, so two
    // full images, one at 0.4 and one empty. Below zero everything is empty.
    const Case cases[] = {
        {0.5f, {1, 1, 0, 0}}, {0.6f, {1, 1, 0.4f, 0}}, {1.0f, {1, 1, 1, 1}}, {0.1f, {0.4f, 0, 0, 0}}, {-1, {0, 0, 0, 0}},
    };
    Runtime rt;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    auto& group = canvas.Owner().AddComponent<SliderGroup>();
    std::vector<Image*> images;
    for (int i = 0; i < 4; ++i) images.push_back(&UiTest::MakeImage("Part", canvas.Owner(), {0, 0, 10, 10}));
    // Filling in turn can never leave all four images at 0.25, so these fills would be lost if the
    // group wrote before its value moved.
    for (Image* image : images) image->SetFillAmount(0.25f);
    group.SetChilds(images);
    rt.RunFrames(2);
    EXPECT_FLOAT_EQ(images[0]->FillAmount(), 0.25f);  // as authored until the value moves
    // All cases run on the same group, and each value differs from the one before, since fills are
    // written when the value moves.
    for (const Case& c : cases) {
        group.Value = c.value;
        rt.RunFrames(1);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(images[k]->FillAmount(), c.fills[k], 1e-5f) << c.value << " image " << k;
    }
}

TEST(StarGroups, CountsLitStarsAndRaisesOnEverySet) {
    Runtime rt;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    SceneObject& row = UiTest::MakeRect("Stars", canvas.Owner(), {0, 0, 500, 100});
    std::vector<Button*> stars;
    for (int i = 0; i < 5; ++i) {
        SceneObject& star = UiTest::MakeRect("Star", row, {i * 100.0f, 0, 100, 100});
        stars.push_back(&star.AddComponent<Button>());
        // The lit mark is the star's first child; the end of this test switches it by that index.
        UiTest::MakeImage("Lit", star, {0, 0, 100, 100});
    }
    auto& rating = row.AddComponent<StarGroups>();
    int raised = 0;
    rating.OnValueChange().Add([&] { ++raised; });
    EXPECT_EQ(rating.Value(), 0);
    // 10 is held to the five stars and -2 to zero.
    for (const auto& [set, lit] : {std::pair{10, 5}, {3, 3}, {3, 3}, {0, 0}, {-2, 0}}) {
        rating.SetValue(set);
        EXPECT_EQ(rating.Value(), lit) << set;
    }
    EXPECT_EQ(raised, 5);  // set to what it was still raises
    // Pressing a star lights it and all before it: index 3 gives 4.
    stars[3]->Press();
    EXPECT_EQ(rating.Value(), 4);
    // The first and third marks lit: a count, not a prefix.
    rating.SetValue(0);
    // Switching the marks directly, without SetValue, shows that the value is read from the marks
    // and not from a stored number.
    stars[0]->GetTransform().GetChild(0).Owner().SetActive(true);
    stars[2]->GetTransform().GetChild(0).Owner().SetActive(true);
    EXPECT_EQ(rating.Value(), 2);
}

TEST(TypewritingEffect, RevealsOneCharacterAnIntervalAndStopsOneIntervalAfter) {
    Runtime rt;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    SceneObject& o = UiTest::MakeRect("Label", canvas.Owner(), {0, 0, 400, 50});
    auto& text = o.AddComponent<Text>();
    text.SetText("Hé!");  // 3 UTF-16 units in 4 bytes
    auto& writer = o.AddComponent<TypewritingEffect>();
    writer.TimeSpace = 0.1f;
    EXPECT_TRUE(writer.IsShowing());
    EXPECT_EQ(writer.CurrentNum(), 0);
    VertexHelper vh;
    text.BuildMesh(vh);
    EXPECT_EQ(vh.CurrentVertCount(), 0);
    int frames = 0;
    // The limit of 100 frames ends the loop if the effect never finishes.
    while (writer.IsShowing() && frames < 100) {
        rt.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(writer.CurrentNum(), 3);
    EXPECT_GE(frames, 4 * 6);  // four intervals of at least six frames: three characters, then the end
    text.BuildMesh(vh);
    // Each visible character is a quad of 6 indices.
    EXPECT_EQ(vh.CurrentIndexCount(), 3 * 6);

    writer.StartWriting();
    // 8 frames are about 0.13 s, past the first interval of 0.1 s and short of the second.
    rt.RunFrames(8);
    EXPECT_EQ(writer.CurrentNum(), 1);
    text.BuildMesh(vh);
    EXPECT_EQ(vh.CurrentIndexCount(), 6);
    // Stopping early shows the whole text at once instead of freezing it at one character.
    writer.StopWriting();
    EXPECT_EQ(writer.CurrentNum(), 3);

    text.SetText("");
    writer.StartWriting();
    // Without characters only the closing interval is left, and 7 frames, about 0.117 s, outlast
    // it.
    rt.RunFrames(7);
    EXPECT_FALSE(writer.IsShowing());
    EXPECT_EQ(writer.CurrentNum(), 0);
}

TEST(ImageAnimtion, StepsAtAFixedPaceAndStopsAfterOnePass) {
    Runtime rt;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    auto& image = UiTest::MakeImage("Anim", canvas.Owner(), {0, 0, 10, 10});
    auto& anim = image.Owner().AddComponent<ImageAnimtion>();
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 4; ++i) sprites.push_back(std::make_shared<Sprite>());
    anim.Sprites = {sprites[0]};
    anim.Play();
    EXPECT_FALSE(anim.IsPlay());  // one sprite: nothing to play
    int ended = 0;
    anim.EndEvent.Add([&] { ++ended; });
    anim.Sprites = sprites;
    anim.AnimTime = 0.04f;
    anim.Play();
    EXPECT_EQ(image.GetSprite(), sprites[0]);  // the first sprite in the same frame
    // 0.1 s holds more than two steps of 0.04 s, but only one is shown and 0.06 s is kept. The
    // next frame makes that about 0.077 s, and the one after it 0.037 + 0.017 = 0.053 s, each
    // enough for one more step. Dropping the rest would leave the second sprite standing.
    rt.Tick(0.1f);  // a slow frame: one sprite a frame until the timer catches up
    EXPECT_EQ(image.GetSprite(), sprites[1]);
    rt.Tick(1.0f / 60);
    EXPECT_EQ(image.GetSprite(), sprites[2]);
    rt.Tick(1.0f / 60);
    EXPECT_EQ(image.GetSprite(), sprites[3]);
    // The pass ends as soon as the last sprite is shown, without waiting out its time.
    EXPECT_FALSE(anim.IsPlay());
    EXPECT_EQ(ended, 1);
}

TEST(ButtonAnimator, PlaysStatesFromPointerEventsUnlessAClipPlays) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("Button");
    o->AddComponent<Button>();
    auto& animator = o->AddComponent<ButtonAnimator>();
    StateAnimator* states = animator.Animator();
    // The test added no StateAnimator, so the widget has to supply one itself.
    ASSERT_NE(states, nullptr);
    ASSERT_NE(states->Controller(), nullptr);  // the shared Animation/Button
    PointerEventData e;
    // The handlers are called directly and no frame is run, so each state must change within the
    // call.
    animator.OnPointerEnter(e);
    EXPECT_TRUE(states->CurrentState().IsName("Highlighted"));
    animator.OnPointerDown(e);
    EXPECT_TRUE(states->CurrentState().IsName("Pressed"));
    animator.OnPointerExit(e);
    EXPECT_TRUE(states->CurrentState().IsName("Pressed"));  // still pressed
    // The pointer has left in the meantime, so releasing leads to Normal and not back to
    // Highlighted.
    animator.OnPointerUp(e);
    EXPECT_TRUE(states->CurrentState().IsName("Normal"));

    SceneObject* clip = SceneObject::Create("Clip");
    // The object stays inactive until the flag is set, so that activation already finds it. With a
    // clip to play, no StateAnimator may be added.
    clip->SetActive(false);
    clip->AddComponent<ButtonAnimator>().IsPlayClip = true;
    clip->SetActive(true);
    EXPECT_EQ(clip->GetComponent<StateAnimator>(), nullptr);
}

TEST(VertexModifiers, WriteCornerOffsetsAndLocalPlaces) {
    Runtime rt;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    SceneObject& o = UiTest::MakeRect("Shadow", canvas.Owner(), {0, 0, 100, 50});
    o.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    o.GetTransform().SetLocalScale({2, 1, 1});
    auto& image = o.AddComponent<Image>();
    o.AddComponent<ShadowImage>();
    VertexHelper vh;
    image.BuildMesh(vh);
    ASSERT_EQ(vh.CurrentVertCount(), 4);
    // Each corner carries the scaled size with the corner's sign: the width 100 × 2 gives ±200,
    // the height 50 × 1 gives ±50. Vertex 0 is the lower left corner, vertex 2 the upper right.
    EXPECT_EQ(vh.GetVertex(0).Uv1, Vec2(-200, -50));
    EXPECT_EQ(vh.GetVertex(2).Uv1, Vec2(200, 50));

    SceneObject& p = UiTest::MakeRect("Local", canvas.Owner(), {0, 0, 100, 50});
    p.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    auto& plain = p.AddComponent<Image>();
    p.AddComponent<SpriteLocalUV>();
    plain.BuildMesh(vh);
    // Places run from 0 to 1 across the rectangle, whatever its size. The helper is used again, so
    // these must be the new mesh's vertices and not the shadow's.
    EXPECT_EQ(vh.GetVertex(0).Uv1, Vec2(0, 0));
    EXPECT_EQ(vh.GetVertex(2).Uv1, Vec2(1, 1));
}
