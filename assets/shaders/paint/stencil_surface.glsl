// A paint surface with a stencil over it; the paint texture puts it on and takes it off.

#define STENCIL
#include "paint/surface.glsl"
