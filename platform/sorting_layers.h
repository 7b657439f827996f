#pragma once
// The ordered list of sorting layers (data: assets/Graphics/sorting-layers.txt, one name a
// line, back first). Layer 0 is "Default".

#include <string>
#include <string_view>
#include <vector>

class SortingLayers {
public:
    // Reads the list; a missing or empty file keeps the current list (logged). "Default"
    // is put first when the file does not name it.
    static bool Load(const std::string& path);
    static void Set(const std::vector<std::string>& names);
    static int IndexOf(std::string_view name);  // -1 when unknown
    static const std::string& Name(int index);
    static int Count();
    static void Reset();  // the built-in list
};
