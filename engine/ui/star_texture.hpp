#pragma once

namespace Engine {

struct Image2D;

/// A five-pointed star, point up, filling a square texture of `pixels` a side: white, with
/// the shape's anti-aliased coverage in alpha. `band` 0 fills it; above 0 it is an outline
/// that many pixels wide. Made once per size and band (sizes rounded up to a few steps) and
/// kept for the process, so a star drawn each frame costs one textured quad.
const Image2D& StarTexture(int pixels, int band);

/// The star's outline: ten corners around the centre of a unit square (0..1), tips first.
/// The inner corners sit at half the tips' radius: a chunky, friendly star.
void StarCorners(float (&xy)[20]);

}  // namespace Engine
