// Prints the colour of a screenshot at logical screen points (720 x 1320, origin bottom-left)
// as "r g b" lines, for the screenshot test.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4 || (argc - 2) % 2 != 0) {
        std::fprintf(stderr, "usage: screenshot_probe FILE.png X Y [X Y ...]\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "screenshot_probe: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        double x = std::atof(argv[i]), y = std::atof(argv[i + 1]);
        int ix = static_cast<int>(x / 720.0 * w), iy = static_cast<int>((1.0 - y / 1320.0) * h);
        ix = ix < 0 ? 0 : ix >= w ? w - 1 : ix;
        iy = iy < 0 ? 0 : iy >= h ? h - 1 : iy;
        const unsigned char* p = px + (static_cast<long>(iy) * w + ix) * 3;
        std::printf("%d %d %d\n", p[0], p[1], p[2]);
    }
    stbi_image_free(px);
    return 0;
}
