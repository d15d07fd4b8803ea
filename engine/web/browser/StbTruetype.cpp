// The font rasteriser's code: Debian's libstb ships it as a desktop shared library only, so
// the browser build compiles it from the same header.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
