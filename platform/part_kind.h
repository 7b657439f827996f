#pragma once
// Part kinds without a cast scan. Every kind of part gets a small number when its first
// part is made (SceneObject::Add); whether parts of kind K are also a T is learned by one
// dynamic_cast per pair and kept, so finding a part is a table look-up.

#include <type_traits>
#include <vector>

#include "platform/component.h"

namespace part_kind {

int NewIndex();  // 0, 1, 2, ... in the order kinds are first asked for

template <class T>
int IndexOf() {
    static const int index = NewIndex();
    return index;
}

// Per kind number: 0 not known yet, 1 a T, -1 not a T.
template <class T>
std::vector<signed char>& Known() {
    static std::vector<signed char> known;
    return known;
}

}  // namespace part_kind

// The part as a T (or a kind derived from it), null when it is not one.
template <class T>
T* PartCast(Component* part) {
    if (!part) return nullptr;
    const int kind = part->KindIndex();
    if constexpr (std::is_base_of_v<Component, T>) {
        if (kind == part_kind::IndexOf<T>()) return static_cast<T*>(part);
    }
    if (kind < 0) return dynamic_cast<T*>(part);
    auto& known = part_kind::Known<T>();
    if (size_t(kind) >= known.size()) known.resize(size_t(kind) + 1, 0);
    signed char& answer = known[size_t(kind)];
    if (answer == 0) answer = dynamic_cast<T*>(part) ? 1 : -1;
    if (answer < 0) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(part);
    } else {
        return dynamic_cast<T*>(part);
    }
}

template <class T>
const T* PartCast(const Component* part) {
    return PartCast<T>(const_cast<Component*>(part));
}
