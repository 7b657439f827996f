#pragma once
// Easing functions for eased moves: each gives the value at step t of a move that starts
// at b, changes by c in total and lasts d steps. Computed in double precision.
// Besides Linear and the two there-and-back moves Nope and Stab, these are Robert
// Penner's forty equations; each OutIn variant is Out over the first half, In over the
// second.

#include <string_view>

using EaseFunction = double (*)(double t, double b, double c, double d);

class Easing {
public:
    static double Linear(double t, double b, double c, double d);
    // Straight to the halfway point (b + c/2 at t = d/2) and straight back to b at t = d.
    static double Nope(double t, double b, double c, double d);
    // Straight to b + c at t = d/4, then back in a straight line to b at t = d.
    static double Stab(double t, double b, double c, double d);

    static double QuadEaseIn(double t, double b, double c, double d);
    static double QuadEaseOut(double t, double b, double c, double d);
    static double QuadEaseInOut(double t, double b, double c, double d);
    static double QuadEaseOutIn(double t, double b, double c, double d);
    static double CubicEaseIn(double t, double b, double c, double d);
    static double CubicEaseOut(double t, double b, double c, double d);
    static double CubicEaseInOut(double t, double b, double c, double d);
    static double CubicEaseOutIn(double t, double b, double c, double d);
    static double QuartEaseIn(double t, double b, double c, double d);
    static double QuartEaseOut(double t, double b, double c, double d);
    static double QuartEaseInOut(double t, double b, double c, double d);
    static double QuartEaseOutIn(double t, double b, double c, double d);
    static double QuintEaseIn(double t, double b, double c, double d);
    static double QuintEaseOut(double t, double b, double c, double d);
    static double QuintEaseInOut(double t, double b, double c, double d);
    static double QuintEaseOutIn(double t, double b, double c, double d);
    static double SineEaseIn(double t, double b, double c, double d);
    static double SineEaseOut(double t, double b, double c, double d);
    static double SineEaseInOut(double t, double b, double c, double d);
    static double SineEaseOutIn(double t, double b, double c, double d);
    static double ExpoEaseIn(double t, double b, double c, double d);   // exactly b at t = 0
    static double ExpoEaseOut(double t, double b, double c, double d);  // exactly b + c at t = d
    static double ExpoEaseInOut(double t, double b, double c, double d);
    static double ExpoEaseOutIn(double t, double b, double c, double d);
    static double CircEaseIn(double t, double b, double c, double d);
    static double CircEaseOut(double t, double b, double c, double d);
    static double CircEaseInOut(double t, double b, double c, double d);
    static double CircEaseOutIn(double t, double b, double c, double d);
    // Period 0.3 d (0.45 d for InOut), amplitude c.
    static double ElasticEaseIn(double t, double b, double c, double d);
    static double ElasticEaseOut(double t, double b, double c, double d);
    static double ElasticEaseInOut(double t, double b, double c, double d);
    static double ElasticEaseOutIn(double t, double b, double c, double d);
    static double BounceEaseIn(double t, double b, double c, double d);
    static double BounceEaseOut(double t, double b, double c, double d);
    static double BounceEaseInOut(double t, double b, double c, double d);
    static double BounceEaseOutIn(double t, double b, double c, double d);
    // Overshoot 1.70158 (1.70158 x 1.525 for InOut).
    static double BackEaseIn(double t, double b, double c, double d);
    static double BackEaseOut(double t, double b, double c, double d);
    static double BackEaseInOut(double t, double b, double c, double d);
    static double BackEaseOutIn(double t, double b, double c, double d);

    // The function of a name as data files write it ("QuadEaseInOut"); null when unknown.
    static EaseFunction ByName(std::string_view name);
};
