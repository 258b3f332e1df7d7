#pragma once
// The C library's maths that the simulation uses, in forms of our own built only from IEEE arithmetic
// (+ − × ÷ and square roots, which every platform rounds alike), so that a run gives the same bits
// natively and in WebAssembly, whose C libraries round some of these functions differently. The float
// forms work in double and round once: that is the correctly rounded float in all but vanishingly rare
// cases, as glibc's float functions nearly always are, so native runs keep their numbers. Exact
// operations (sqrt, floor, ldexp) stay the library's; fmod, exact too, has a form of ours for speed.
namespace platform::math {

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Asin(double x);
double Acos(double x);
double Atan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Exp2(double x);
double Expm1(double x);
double Log(double x);
// Exact for powers of two with a whole exponent; otherwise within about 1 + |y ln x| units of the
// last place (the float form rounds correctly).
double Pow(double x, double y);
// fmod: the remainder of x / y with the sign of x, exact, so the same bits as the C library's. The
// WebAssembly C library's takes several integer steps per binary place of the quotient and cost thirty
// times the native one in the browser's first-tier code; this one is an exact double subtraction per
// place that the quotient has a bit in.
double Fmod(double x, double y);

inline float Sin(float x) {
    return float(Sin(double(x)));
}
inline float Cos(float x) {
    return float(Cos(double(x)));
}
inline float Tan(float x) {
    return float(Tan(double(x)));
}
inline float Asin(float x) {
    return float(Asin(double(x)));
}
inline float Acos(float x) {
    return float(Acos(double(x)));
}
inline float Atan(float x) {
    return float(Atan(double(x)));
}
inline float Atan2(float y, float x) {
    return float(Atan2(double(y), double(x)));
}
inline float Exp(float x) {
    return float(Exp(double(x)));
}
inline float Log(float x) {
    return float(Log(double(x)));
}
inline float Pow(float x, float y) {
    return float(Pow(double(x), double(y)));
}
// A float remainder is a float, so the exact remainder in double converts back exactly.
inline float Fmod(float x, float y) {
    return float(Fmod(double(x), double(y)));
}
// √(x² + y²) of floats: their squares and sum in double neither overflow nor lose what a float keeps.
float Hypot(float x, float y);

} // namespace platform::math
