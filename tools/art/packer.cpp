/*
 * Turns a set of pictures into output files held in memory, then writes them. Pack splits the
 * pictures by atlas: those in "icons" become one PNG each, and the others go through PackAtlas,
 * which places the drawings, paints them into one image and describes them in JSON. ToRgba and
 * EncodePng do the pixel work for both paths. Nothing touches the disk until WriteFiles.
 */
#include "tools/art/packer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

namespace art {

namespace {

constexpr int PADDING = 1;  // transparent border round every region

// One drawing of one picture. x and y are the top-left pixel of the drawing itself, inside its
// padding. def points into the sprite set, which must outlive the packing.
struct Placed {
    const SpriteDef* def;
    int drawing;
    int x = 0;
    int y = 0;
};

int NextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

void Blit(RgbaImage& dst, const RgbaImage& src, int x, int y)
{
    for (int j = 0; j < src.height; ++j)
        std::copy_n(&src.rgba[static_cast<size_t>(j * src.width * 4)], src.width * 4,
                    &dst.rgba[static_cast<size_t>(((y + j) * dst.width + x) * 4)]);
}

std::vector<uint8_t> ToBytes(const std::string& s) { return {s.begin(), s.end()}; }

// Shelf packing, tallest first; ties broken by name so the layout never depends on order.
std::vector<OutputFile> PackAtlas(const std::string& atlas, const std::vector<const SpriteDef*>& defs,
                                  const Palette& palette)
{
    std::vector<Placed> items;
    int widest = 0;
    for (const SpriteDef* d : defs)
        for (int i = 0; i < static_cast<int>(d->drawings.size()); ++i) {
            items.push_back({d, i});
            widest = std::max(widest, d->width);
        }
    std::sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
        if (a.def->height != b.def->height)
            return a.def->height > b.def->height;
        if (a.def->width != b.def->width)
            return a.def->width > b.def->width;
        return a.def->DrawingName(a.drawing) < b.def->DrawingName(b.drawing);
    });
    // Wide enough for the widest drawing and its padding, so an item always fits on an empty
    // shelf. A widest of 300 gives 302, rounded up to 512.
    int width = std::max(256, NextPowerOfTwo(widest + 2 * PADDING));
    while (width < 2048) {
        // Doubles the width until the padded areas would fit a square of that side, or 2048 is
        // reached. A hundred 16x16 drawings need 100 * 18 * 18 = 32400, under 256 * 256 = 65536,
        // so the width stays 256. This only guides the width; the height follows from the shelves.
        long area = 0;
        for (const Placed& p : items)
            area += static_cast<long>(p.def->width + 2) * (p.def->height + 2);
        if (area < static_cast<long>(width) * width)
            break;
        width *= 2;
    }
    // x and y are the next free corner, and shelf is the tallest padded height on the current
    // shelf, so the next shelf starts clear of it.
    int x = 0, y = 0, shelf = 0;
    for (Placed& p : items) {
        int w = p.def->width + 2 * PADDING, h = p.def->height + 2 * PADDING;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        p.x = x + PADDING;
        p.y = y + PADDING;
        x += w;
        shelf = std::max(shelf, h);
    }
    int height = NextPowerOfTwo(y + shelf);

    // Filled with zeros, so the padding that no Blit covers stays fully transparent.
    RgbaImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 0)};
    // Puts the regions in name order for the JSON. It points into items, which must not grow or be
    // sorted again from here on.
    std::map<std::string, const Placed*> byName;
    for (const Placed& p : items) {
        Blit(image, ToRgba(p.def->drawings[static_cast<size_t>(p.drawing)], palette), p.x, p.y);
        byName[p.def->DrawingName(p.drawing)] = &p;
    }

    nlohmann::ordered_json json;
    json["format"] = "dipflux-atlas 1";
    json["image"] = atlas + ".png";
    json["width"] = width;
    json["height"] = height;
    json["sprites"] = nlohmann::ordered_json::array();
    for (const auto& [name, p] : byName)
        json["sprites"].push_back({{"name", name}, {"x", p->x}, {"y", p->y}, {"w", p->def->width},
                                   {"h", p->def->height}, {"pivotX", p->def->pivotX},
                                   {"pivotY", p->def->pivotY}});
    json["lists"] = nlohmann::ordered_json::array();
    for (const SpriteDef* d : defs) {
        if (!d->isList)
            continue;
        nlohmann::ordered_json frames = nlohmann::ordered_json::array();
        // A held drawing repeats its name: order 0, 0, 1 gives three frames.
        for (int i : d->order)
            frames.push_back(d->DrawingName(i));
        json["lists"].push_back({{"name", d->name}, {"frames", frames}});
    }
    return {{"Textures/" + atlas + ".png", EncodePng(image)},
            {"Textures/" + atlas + ".atlas.json", ToBytes(json.dump(1) + "\n")}};
}

} // namespace

RgbaImage ToRgba(const Canvas& c, const Palette& palette)
{
    // Four bytes per pixel with no gap between rows; Blit and the stride given in EncodePng rely
    // on this.
    RgbaImage out{c.Width(), c.Height(), std::vector<uint8_t>(static_cast<size_t>(c.Width() * c.Height() * 4))};
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const auto& rgba = palette.At(c.At(x, y)).rgba;
            std::copy(rgba.begin(), rgba.end(), &out.rgba[static_cast<size_t>((y * c.Width() + x) * 4)]);
        }
    return out;
}

std::vector<uint8_t> EncodePng(const RgbaImage& image)
{
    std::vector<uint8_t> bytes;
    // context is the &bytes passed below, and each call appends to it. The lambda captures
    // nothing, so it can convert to the plain function pointer that stb takes.
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(sink, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

std::vector<OutputFile> Pack(const SpriteSet& set, const Palette& palette)
{
    std::map<std::string, std::vector<const SpriteDef*>> atlases;
    std::vector<OutputFile> files;
    for (const SpriteDef& d : set.Defs()) {
        // An icon uses its first drawing only, even when the picture is a list.
        if (d.atlas == "icons")
            files.push_back({"Icons/" + d.name + ".png", EncodePng(ToRgba(d.drawings[0], palette))});
        else
            atlases[d.atlas].push_back(&d);
    }
    for (const auto& [name, defs] : atlases)
        for (OutputFile& f : PackAtlas(name, defs, palette))
            files.push_back(std::move(f));
    return files;
}

void WriteFiles(const std::vector<OutputFile>& files, const std::string& dataDir)
{
    for (const OutputFile& f : files) {
        // An absolute f.path replaces dataDir here, as the path / operator defines.
        std::filesystem::path path = std::filesystem::path(dataDir) / f.path;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
        // Also catches a file that could not be opened, since the write on such a stream fails.
        if (!out)
            throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace art
