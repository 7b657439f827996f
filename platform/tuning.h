#pragma once
// Tuning values carried by a template: named numbers and words read once by game code,
// range-checked, with a default when missing or out of range (logged).

#include <map>
#include <string>

#include "platform/component.h"

class Tuning : public Component {
public:
    static constexpr const char* KIND = "Tuning";
    const char* KindName() const override { return KIND; }
    std::map<std::string, std::string> values;

    bool Has(const std::string& key) const { return values.count(key) != 0; }
    float GetFloat(const std::string& key, float fallback, float minimum = -1e30f,
                   float maximum = 1e30f) const;
    int GetInt(const std::string& key, int fallback, int minimum = -2147483647 - 1,
               int maximum = 2147483647) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
};
