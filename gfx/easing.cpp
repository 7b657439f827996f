/*
 * Stateless curves that turn a step count into a value, all with the same signature so that they
 * can be passed around as an EaseFunction. Most first scale t by the length d, which therefore
 * must not be zero, then shape that fraction and map it onto b and c. The OutIn variants are built
 * by one helper from their family's Out and In, and ByName finds a curve from its text name.
 */
#include "gfx/easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double PI = std::numbers::pi;
constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double BACK_OVERSHOOT_IN_OUT = BACK_OVERSHOOT * 1.525;

// Out over the first half of the move, In over the second.
double OutIn(EaseFunction out, EaseFunction in, double t, double b, double c, double d) {
    // Each half runs a whole curve at double speed over half the change. With the Quad pair, b =
    // 0, c = 100 and d = 20, step 5 becomes out(10, 0, 50, 20) = 37.5 and step 15 becomes in(10,
    // 50, 50, 20) = 62.5.
    if (t < d / 2) {
        return out(t * 2, b, c / 2, d);
    }
    return in(t * 2 - d, b + c / 2, c / 2, d);
}

}  // namespace

double Easing::Linear(double t, double b, double c, double d) { return c * t / d + b; }

double Easing::Nope(double t, double b, double c, double d) {
    // x counts up to d/2 and then down again, so with c = 100 and d = 20 step 10 gives 50, step 15
    // gives 25 and step 20 gives 0.
    const double x = t > d / 2 ? d - t : t;
    return c * x / d + b;
}

double Easing::Stab(double t, double b, double c, double d) {
    // The way out runs at four times the pace. With b = 0, c = 100 and d = 20, step 5 gives 100,
    // step 6 gives 70 and step 20 gives 0.
    const double x = t > d / 4 ? d - t : 4 * t;
    return c * x / d + b;
}

double Easing::QuadEaseIn(double t, double b, double c, double d) {
    t /= d;
    return c * t * t + b;
}
double Easing::QuadEaseOut(double t, double b, double c, double d) {
    t /= d;
    // Equals 1 - (1 - t)^2 of the change, the In curve mirrored: three quarters are done at half
    // time.
    return -c * t * (t - 2) + b;
}
double Easing::QuadEaseInOut(double t, double b, double c, double d) {
    // Scaled to 0..2, so that 1 is the midpoint; both branches give c/2 there and the curve has no
    // jump.
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}
double Easing::QuadEaseOutIn(double t, double b, double c, double d) {
    return OutIn(QuadEaseOut, QuadEaseIn, t, b, c, d);
}

double Easing::CubicEaseIn(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t + b;
}
double Easing::CubicEaseOut(double t, double b, double c, double d) {
    // Shifted to -1..0, so the cube plus 1 climbs from 0 to 1 and flattens out at the end.
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
double Easing::CubicEaseInOut(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    // Moves the second half from 1..2 to -1..0; the bracket below then runs from 1 to 2, taking
    // the value from c/2 to c.
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}
double Easing::CubicEaseOutIn(double t, double b, double c, double d) {
    return OutIn(CubicEaseOut, CubicEaseIn, t, b, c, d);
}

double Easing::QuartEaseIn(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t + b;
}
double Easing::QuartEaseOut(double t, double b, double c, double d) {
    t = t / d - 1;
    // An even power loses the sign of the shifted t, so the bracket runs from -1 to 0 and the
    // minus sign in front turns it round. The odd powers, Cubic and Quint, need no such flip.
    return -c * (t * t * t * t - 1) + b;
}
double Easing::QuartEaseInOut(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}
double Easing::QuartEaseOutIn(double t, double b, double c, double d) {
    return OutIn(QuartEaseOut, QuartEaseIn, t, b, c, d);
}

double Easing::QuintEaseIn(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
double Easing::QuintEaseOut(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
double Easing::QuintEaseInOut(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}
double Easing::QuintEaseOutIn(double t, double b, double c, double d) {
    return OutIn(QuintEaseOut, QuintEaseIn, t, b, c, d);
}

double Easing::SineEaseIn(double t, double b, double c, double d) {
    return -c * std::cos(t / d * (PI / 2)) + c + b;
}
double Easing::SineEaseOut(double t, double b, double c, double d) {
    return c * std::sin(t / d * (PI / 2)) + b;
}
double Easing::SineEaseInOut(double t, double b, double c, double d) {
    // The cosine falls from 1 to -1 over the move, so the whole term grows from 0 to c.
    return -c / 2 * (std::cos(PI * t / d) - 1) + b;
}
double Easing::SineEaseOutIn(double t, double b, double c, double d) {
    return OutIn(SineEaseOut, SineEaseIn, t, b, c, d);
}

double Easing::ExpoEaseIn(double t, double b, double c, double d) {
    // The power is still 2^-10 at t = 0, which would start the move c/1024 away from b; hence the
    // separate case.
    return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
}
double Easing::ExpoEaseOut(double t, double b, double c, double d) {
    // The same gap sits at the other end here: without the test the last step would stop c/1024
    // short.
    return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
}
double Easing::ExpoEaseInOut(double t, double b, double c, double d) {
    // Both ends need their exact value here, and they are tested while t is still in steps, before
    // the scaling below.
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
    t -= 1;
    return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
}
double Easing::ExpoEaseOutIn(double t, double b, double c, double d) {
    return OutIn(ExpoEaseOut, ExpoEaseIn, t, b, c, d);
}

double Easing::CircEaseIn(double t, double b, double c, double d) {
    t /= d;
    // A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2 of the change. The fraction must not exceed 1,
    // or the root is taken of a negative number and gives NaN.
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}
double Easing::CircEaseOut(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * std::sqrt(1 - t * t) + b;
}
double Easing::CircEaseInOut(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
double Easing::CircEaseOutIn(double t, double b, double c, double d) {
    return OutIn(CircEaseOut, CircEaseIn, t, b, c, d);
}

double Easing::ElasticEaseIn(double t, double b, double c, double d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    const double p = d * 0.3;
    // A quarter of the period: it puts the sine at -1 when the shifted t reaches 0, so the swing
    // meets b + c at full strength. t is multiplied by d again below because p and s are measured
    // in steps.
    const double s = p / 4;
    t -= 1;
    return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
}
double Easing::ElasticEaseOut(double t, double b, double c, double d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    const double p = d * 0.3;
    const double s = p / 4;
    // The sine starts at -1 and cancels the added c, so the move begins at b; the shrinking power
    // then lets it swing around b + c with less and less reach.
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) + c + b;
}
double Easing::ElasticEaseInOut(double t, double b, double c, double d) {
    if (t == 0) return b;
    t /= d / 2;
    if (t == 2) return b + c;
    const double p = d * (0.3 * 1.5);
    const double s = p / 4;
    t -= 1;
    // The first half swells around b and the second dies away around b + c; both give b + c/2 at
    // the midpoint.
    if (t < 0) {
        return -0.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
    }
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) * 0.5 + c + b;
}
double Easing::ElasticEaseOutIn(double t, double b, double c, double d) {
    return OutIn(ElasticEaseOut, ElasticEaseIn, t, b, c, d);
}

double Easing::BounceEaseOut(double t, double b, double c, double d) {
    t /= d;
    // Four parabolas of one steepness; 7.5625 is 2.75 squared, so the first reaches the full
    // change exactly at 1/2.75. Each later one is centred by its shift of t and dips to 3/4, 15/16
    // and 63/64 of the change before touching the full change again.
    if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + 0.75) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + 0.9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + 0.984375) + b;
}
double Easing::BounceEaseIn(double t, double b, double c, double d) {
    // BounceEaseOut reversed in time and in value; it is run from 0 so that b is added just once.
    return c - BounceEaseOut(d - t, 0, c, d) + b;
}
double Easing::BounceEaseInOut(double t, double b, double c, double d) {
    if (t < d / 2) return BounceEaseIn(t * 2, 0, c, d) * 0.5 + b;
    return BounceEaseOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}
double Easing::BounceEaseOutIn(double t, double b, double c, double d) {
    return OutIn(BounceEaseOut, BounceEaseIn, t, b, c, d);
}

double Easing::BackEaseIn(double t, double b, double c, double d) {
    const double s = BACK_OVERSHOOT;
    t /= d;
    // Negative until t passes s/(s + 1), about 0.63, so the move first backs away from its goal,
    // by about a tenth of c at most.
    return c * t * t * ((s + 1) * t - s) + b;
}
double Easing::BackEaseOut(double t, double b, double c, double d) {
    const double s = BACK_OVERSHOOT;
    t = t / d - 1;
    // The mirror of the In curve: it runs about a tenth of c past the goal and then settles back.
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
double Easing::BackEaseInOut(double t, double b, double c, double d) {
    const double s = BACK_OVERSHOOT_IN_OUT;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
double Easing::BackEaseOutIn(double t, double b, double c, double d) {
    return OutIn(BackEaseOut, BackEaseIn, t, b, c, d);
}

// Matches the whole name, case included. A new curve can be found here only once it has an entry
// in the table; EaseGfx::SetMove takes the null of an unknown name as Linear and logs it.
EaseFunction Easing::ByName(std::string_view name) {
// Makes the text and the pointer from the same token, so a name cannot drift from its function;
// FAMILY glues the four endings on, turning Quad into QuadEaseIn and so on.
#define EASE(f) std::pair<std::string_view, EaseFunction>{#f, &Easing::f}
#define FAMILY(f) EASE(f##EaseIn), EASE(f##EaseOut), EASE(f##EaseInOut), EASE(f##EaseOutIn)
    static constexpr std::array FUNCTIONS{
        EASE(Linear), EASE(Nope),    EASE(Stab),    FAMILY(Quad),    FAMILY(Cubic),
        FAMILY(Quart), FAMILY(Quint), FAMILY(Sine), FAMILY(Expo),    FAMILY(Circ),
        FAMILY(Elastic), FAMILY(Bounce), FAMILY(Back),
    };
#undef FAMILY
#undef EASE
    for (const auto& [known, function] : FUNCTIONS) {
        if (known == name) return function;
    }
    return nullptr;
}
