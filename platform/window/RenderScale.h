#pragma once
// How many pixels the page draws its 3D world with: the rule of its render scale. The UI and its text are
// always drawn at the device's pixel ratio; the world at most at kCap pixels per CSS pixel (a 3x phone
// draws it at 2/3 of its pixels each way, 44 % of the shading) and stretched smoothly over the canvas.
// When frames run late (the median frame of a second longer than kLate), the world's ratio steps down by
// kStep, to kFloor at least; after kSteadyWindows seconds of frames on time it steps back up.
#include <array>

namespace platform::window {

class RenderScale {
public:
    static constexpr double kCap = 2, kFloor = 1, kStep = 0.25;
    static constexpr double kLate = 1.0 / 50, kOnTime = 1.0 / 57;
    static constexpr int kWindow = 60, kSteadyWindows = 10;

    // One displayed frame took `seconds` since the one before, on a device of `devicePixelRatio`.
    void Frame(double seconds, double devicePixelRatio);
    // The world's pixels per CSS pixel on a device of `devicePixelRatio`.
    double worldPixelRatio(double devicePixelRatio) const;
    // The same as a share of the canvas's pixels each way (at most 1).
    float worldScale(double devicePixelRatio) const;

private:
    double ratio_ = kCap;
    std::array<double, kWindow> frames_{};
    int count_ = 0, steady_ = 0;
};

} // namespace platform::window
