#define RIBBON
#include "particle.glsl"
