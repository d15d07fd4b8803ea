// Draws the game's icon at every size the desktop asks for: a rounded green table, a dark
// hole at the top right, a white ball at the bottom left and the dotted aiming line between
// them. Shapes are sampled 8 × 8 times a pixel, so small sizes stay clean; the output depends
// on nothing but this file, so the committed icons are reproduced byte for byte.
//
//   tumblepot_icon OUTPUT_FOLDER   writes OUTPUT_FOLDER/<N>x<N>/apps/tumblepot.png
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

// Signed distances in icon units (the icon spans 0..1, y down); negative inside.
float RoundedBox(float x, float y, float cx, float cy, float half, float radius) {
    const float qx = std::fabs(x - cx) - half + radius, qy = std::fabs(y - cy) - half + radius;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

/// The colour of the icon at one point, front shape over back.
Rgba Shade(float x, float y) {
    Rgba c{0, 0, 0, 0};
    auto over = [&](float d, Rgba s) {
        if (d > 0) return;
        c = {s.r * s.a + c.r * (1 - s.a), s.g * s.a + c.g * (1 - s.a), s.b * s.a + c.b * (1 - s.a),
             s.a + c.a * (1 - s.a)};
    };
    over(RoundedBox(x, y, 0.5f, 0.5f, 0.47f, 0.12f), {0.42f, 0.27f, 0.16f, 1});   // the wooden rim
    over(RoundedBox(x, y, 0.5f, 0.5f, 0.40f, 0.07f), {0.13f, 0.55f, 0.32f, 1});   // the felt
    over(Circle(x, y, 0.68f, 0.30f, 0.135f), {0.05f, 0.07f, 0.06f, 1});           // the hole
    // The aiming line: dots from the ball toward the hole.
    const float bx = 0.32f, by = 0.70f, hx = 0.68f, hy = 0.30f;
    for (int i = 1; i <= 3; ++i) {
        const float t = static_cast<float>(i) / 4.0f;
        over(Circle(x, y, bx + (hx - bx) * t, by + (hy - by) * t, 0.032f), {0.97f, 0.95f, 0.80f, 0.9f});
    }
    over(Circle(x, y, bx, by, 0.115f), {0.97f, 0.97f, 0.97f, 1});                 // the ball
    over(Circle(x, y, bx - 0.035f, by - 0.035f, 0.035f), {1, 1, 1, 1});           // its shine
    return c;
}

std::vector<unsigned char> Draw(int size) {
    constexpr int Samples = 8;
    std::vector<unsigned char> px(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px_ = 0; px_ < size; ++px_) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    const float x = (static_cast<float>(px_) + (static_cast<float>(sx) + 0.5f) / Samples) / static_cast<float>(size);
                    const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / Samples) / static_cast<float>(size);
                    const Rgba c = Shade(x, y);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            unsigned char* p = &px[(static_cast<std::size_t>(py) * size + px_) * 4];
            auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            // Colour unpremultiplied, so edges keep their hue over any background.
            p[0] = a > 0 ? byte(r / a) : 0;
            p[1] = a > 0 ? byte(g / a) : 0;
            p[2] = a > 0 ? byte(b / a) : 0;
            p[3] = byte(a / (Samples * Samples));
        }
    return px;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tumblepot_icon OUTPUT_FOLDER\n");
        return 2;
    }
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / name / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path file = dir / "tumblepot.png";
        const std::vector<unsigned char> px = Draw(size);
        if (ec || !stbi_write_png(file.c_str(), size, size, 4, px.data(), size * 4)) {
            std::fprintf(stderr, "tumblepot_icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
