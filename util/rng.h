#pragma once
// The one random stream of the game: a xorshift generator (shifts 21, 3, 4) on a 32-bit
// state, seeded once per process. Every draw steps the state once, so the order of draws
// decides every later value; the same seed and the same calls give the same game.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/log.h"
#include "platform/math_types.h"

class Rng {
public:
    // The double nearest 1 / (2^32 - 1), so that the all-ones state maps to exactly 1.0.
    static constexpr double MAX_RATIO = 2.3283064370807974e-10;

    // The stream's whole state: one per process, as the game has one random stream.
    struct Stream {
        uint32_t r = 0;     // the state; every draw replaces it with its successor
        uint32_t seed = 0;  // the value last given to Init
    };
    static Stream stream;

    // Seeds the stream; 0 takes the seed from the clock (SeedFromDate). No step.
    static void Init(uint32_t seed);
    // The low 32 bits of the UTC time in 100 ns ticks since 1 January of year 1.
    static uint32_t SeedFromDate();

    static constexpr uint32_t NextState(uint32_t x) {
        x ^= x << 21;
        x ^= x >> 3;
        x ^= x << 4;
        return x;
    }

    static double Unit();                    // steps, then stream.r * MAX_RATIO: [0, 1]
    static int GetInt(int n);                // 0 .. n-1 (kept inside for the all-ones state)
    static int GetInt1(int n) { return GetInt(n) + 1; }  // 1 .. n
    static float GetFloat(float n);          // 0 .. n
    static float GetFloat(float min, float max);
    static bool CoinFlip() { return Unit() < 0.5; }
    static void Step(int n);                 // n steps, nothing for n <= 0
    // A stable value 0 .. range-1 for source, without touching the stream.
    static int Transform(uint32_t source, int range);
    static Vec3 Displace(Vec3 v, float dist);  // x and y moved by up to dist; two draws
    static int GetWeighted(std::span<const float> weights);  // -1 for no weights

    // The element at GetInt(count). An empty list is the caller's fault: logged, T{}.
    template <class T>
    static T Pick(const std::vector<T>& list);
    // Pick, then removes the element from the list.
    template <class T>
    static T Pluck(std::vector<T>& list);
    // The element at Transform(source, count). No draw.
    template <class T>
    static T TransformPick(uint32_t source, const std::vector<T>& list);
    // Deals list elements from the caller's deck of positions in indices, refilling it
    // when it runs out; with noRepeats the refill leaves out the position just dealt.
    template <class T>
    static T DeckPick(const std::vector<T>& list, std::vector<int>& indices, bool noRepeats);

    static void Reset();  // start-of-process state: r = seed = 0

private:
    // The unit value 1.0 would index one past the end; such draws take the last entry.
    static int ClampIndex(int index, int count) { return index >= count ? count - 1 : index; }
};

template <class T>
T Rng::Pick(const std::vector<T>& list) {
    const int index = GetInt(int(list.size()));
    if (list.empty()) {
        Log("Rng.Pick from an empty list");
        return T{};
    }
    return list[size_t(index)];
}

template <class T>
T Rng::Pluck(std::vector<T>& list) {
    const int index = GetInt(int(list.size()));
    if (list.empty()) {
        Log("Rng.Pluck from an empty list");
        return T{};
    }
    T element = std::move(list[size_t(index)]);
    list.erase(list.begin() + index);
    return element;
}

template <class T>
T Rng::TransformPick(uint32_t source, const std::vector<T>& list) {
    if (list.empty()) {
        Log("Rng.TransformPick from an empty list");
        return T{};
    }
    return list[size_t(Transform(source, int(list.size())))];
}

template <class T>
T Rng::DeckPick(const std::vector<T>& list, std::vector<int>& indices, bool noRepeats) {
    if (list.empty() || indices.empty()) {
        Log("Rng.DeckPick with an empty list or deck");
        return T{};
    }
    const int index = Pluck(indices);
    if (indices.empty()) {
        for (int i = 0; i < int(list.size()); ++i) {
            indices.push_back(i);
        }
        if (noRepeats && index >= 0 && index < int(indices.size())) {
            indices.erase(indices.begin() + index);
        }
    }
    if (index < 0 || index >= int(list.size())) {
        Log("Rng.DeckPick: deck position %d is outside the list", index);
        return T{};
    }
    return list[size_t(index)];
}
