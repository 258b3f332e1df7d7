#pragma once
// The shape of a punch: a jolt away from the start that swings back and forth and settles on the start.
namespace platform::tween {

// Offset from the start, in units of the punch, at progress p in [0, 1] (clamped).
//
// The curve runs through turning points at equal spacing in time: first the punch itself (+1), then
// `vibrato` - 1 further swings that alternate sides, with an amplitude falling linearly, 1 - i / vibrato for
// the i-th turning point; on the far side of the start a swing reaches only `elasticity` (0 ... 1) times
// that amplitude. It starts at 0 and ends at exactly 0. The first leg leaves the start at full speed; every
// later leg eases in and out, so each turning point is a momentary stop and the curve never leaves the
// range spanned by its turning points.
float PunchOffset(float p, int vibrato, float elasticity);

} // namespace platform::tween
