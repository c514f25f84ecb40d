/* The stb implementations the engine calls. The desktop links Debian's libstb; the browser
   build compiles them here. */
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
