/*
 * Strips a gem cell's marks, percent signs first and then plus signs, so "Gem+%" and "GemA" give
 * one name.
 */
#include "util/stored_keys.h"

namespace StoredKeys {

std::string GemTileNameFromCell(std::string_view cellName) {
    while (!cellName.empty() && cellName.back() == '%') cellName.remove_suffix(1);
    while (!cellName.empty() && cellName.back() == '+') cellName.remove_suffix(1);
    if (cellName == "Gem") {
        return "GemA";
    }
    return std::string(cellName);
}

}  // namespace StoredKeys
