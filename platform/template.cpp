/*
 * Parsing turns the XML into a tree of nodes that keep their attributes as raw strings, and Build
 * turns that tree into scene objects on each call. Parse ends with a trial Build that is given the
 * file name; Instantiate runs the same Build with a null file, which is what keeps repeated copies
 * from logging the same bad values again. Text becomes numbers, colours and flags during Build,
 * through TemplateValues. Part builders added by RegisterPart share one table, and a kind must be
 * in it before a document using it is parsed, because ReadNode drops kinds it does not know.
 */
#include "platform/template.h"
#include "platform/template_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include <pugixml.hpp>

#include "platform/atlas.h"
#include "platform/collider.h"
#include "platform/collision_layers.h"
#include "platform/effector.h"
#include "platform/log.h"
#include "platform/rigid_body.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/tuning.h"
#include "platform/ui_parts.h"

namespace {

using Reader = TemplateValues;

// Part kinds of higher libraries, by their element name.
std::map<std::string, Template::PartBuilder>& ExtraParts() {
    // Made on first use, so a RegisterPart call from another file's static initialiser finds a
    // constructed map.
    static std::map<std::string, Template::PartBuilder> parts;
    return parts;
}

// Keep in step with the branches of BuildPart. ReadNode skips a built-in kind missing from this
// list, and a name listed here without a branch is accepted but builds nothing.
const char* const PART_KINDS[] = {"SpriteRenderer", "BoxCollider", "CircleCollider",
                                  "PlatformEffector", "RigidBody", "UiImage",
                                  "UiButton", "Tuning"};

int LineOf(const std::string& text, ptrdiff_t offset) {
    return 1 + int(std::count(text.begin(), text.begin() + std::clamp<ptrdiff_t>(offset, 0, ptrdiff_t(text.size())), '\n'));
}

// Recurses into nested Object elements and takes the others as parts. Parts and children each keep
// document order, but not their order relative to one another, since they go to separate lists.
Template::Node ReadNode(const pugi::xml_node& xml, const std::string& text, const std::string& file) {
    Template::Node node;
    node.line = LineOf(text, xml.offset_debug());
    // If an attribute is repeated, the last value wins.
    for (const auto& attribute : xml.attributes()) node.values[attribute.name()] = attribute.value();
    node.name = xml.attribute("name").as_string("object");
    for (const pugi::xml_node child : xml.children()) {
        // Stray text between elements is a child node too, and has no kind to look up.
        if (child.type() != pugi::node_element) continue;
        const std::string kind = child.name();
        if (kind == "Object") {
            node.children.push_back(ReadNode(child, text, file));
            continue;
        }
        const int line = LineOf(text, child.offset_debug());
        // Unknown kinds must be caught here, since BuildPart passes over a kind it cannot match
        // without a message.
        if (std::find(std::begin(PART_KINDS), std::end(PART_KINDS), kind) == std::end(PART_KINDS) &&
            !ExtraParts().count(kind)) {
            Log("%s:%d: unknown part <%s>; skipped", file.c_str(), line, kind.c_str());
            continue;
        }
        Template::Part part;
        part.kind = kind;
        part.line = line;
        for (const auto& attribute : child.attributes()) part.values[attribute.name()] = attribute.value();
        node.parts.push_back(std::move(part));
    }
    return node;
}

Colour ReadColour(const Reader& r, const char* key) { return r.ColourOf(key); }

// The settings common to both collider shapes; the caller sets the shape first.
void BuildCollider(Collider& collider, const Reader& r) {
    collider.SetOffset(r.Numbers<2>("offset", Vec2(0, 0)));
    collider.SetTrigger(r.Bool("trigger", false));
    collider.SetUsedByEffector(r.Bool("usedByEffector", false));
    // Starting from the project's default material means a template that gives just friction keeps
    // the default bounciness.
    PhysicsMaterial material = CollisionLayers::Settings().defaultMaterial;
    material.friction = r.Number("friction", material.friction);
    material.bounciness = r.Number("bounciness", material.bounciness);
    collider.SetMaterial(material);
    collider.SetEnabled(r.Bool("enabled", true));
}

// Adds one component and fills it from the part's strings, with a default for each missing value.
// A null file silences the messages here and in the reader. Built-in kinds are tested before
// registered ones, so registering a built-in name does not replace it.
void BuildPart(SceneObject& object, const Template::Part& part, const std::string* file) {
    const Reader r(part.values, file, part.line);
    const std::string& kind = part.kind;
    if (kind == "SpriteRenderer") {
        auto* sr = object.Add<SpriteRenderer>();
        if (r.Has("sprite")) sr->sprite = Sprites::Find(r.Text("sprite"));
        sr->colour = ReadColour(r, "colour");
        sr->flipX = r.Bool("flipX", false);
        sr->flipY = r.Bool("flipY", false);
        // Read as a float and cut towards zero, so "2.7" gives 2.
        sr->sortingOrder = int(r.Number("order", 0));
        sr->SetSortingLayer(r.Text("sortingLayer", "Default"));
        sr->SetEnabled(r.Bool("enabled", true));
    } else if (kind == "BoxCollider") {
        auto* box = object.Add<BoxCollider>();
        const Vec2 size = r.Numbers<2>("size", Vec2(16, 16));
        // The sign is dropped on each build but reported just when a file is given: "-16 2"
        // becomes 16 by 2.
        if (file && (size.x < 0 || size.y < 0)) {
            Log("%s:%d: box collider of '%s' has a negative size; using its absolute value",
                file->c_str(), part.line, object.name.c_str());
        }
        box->SetSize(glm::abs(size));
        BuildCollider(*box, r);
    } else if (kind == "CircleCollider") {
        auto* circle = object.Add<CircleCollider>();
        const float radius = r.Number("radius", 8);
        if (file && radius < 0) {
            Log("%s:%d: circle collider of '%s' has a negative radius; using its absolute value",
                file->c_str(), part.line, object.name.c_str());
        }
        circle->SetRadius(std::abs(radius));
        BuildCollider(*circle, r);
    } else if (kind == "PlatformEffector") {
        auto* effector = object.Add<PlatformEffector>();
        effector->surfaceArc = r.Number("surfaceArc", 179);
        effector->sideArc = r.Number("sideArc", 0);
        effector->useOneWay = r.Bool("oneWay", true);
        effector->useOneWayGrouping = r.Bool("grouping", true);
        // Without a mask attribute the effector keeps its own initial mask.
        if (r.Has("mask")) effector->colliderMask = CollisionLayers::MaskOf(r.Text("mask"));
        effector->SetEnabled(r.Bool("enabled", true));
    } else if (kind == "RigidBody") {
        auto* body = object.Add<RigidBody>();
        body->SetGravityScale(r.Number("gravityScale", 1));
        body->SetKinematic(r.Bool("kinematic", false));
        body->SetFreezeRotation(r.Bool("freezeRotation", false));
        body->SetSimulated(r.Bool("simulated", true));
        body->SetVelocity(r.Numbers<2>("velocity", Vec2(0, 0)));
    } else if (kind == "UiImage" || kind == "UiButton") {
        UiImage* image = kind == "UiImage" ? object.Add<UiImage>() : object.Add<UiButton>();
        if (r.Has("sprite")) image->sprite = Sprites::Find(r.Text("sprite"));
        image->colour = ReadColour(r, "colour");
        // A missing size stays 0 by 0, which makes DrawnSize use the sprite's own size.
        image->size = r.Numbers<2>("size", Vec2(0, 0));
        if (auto* button = dynamic_cast<UiButton*>(image)) {
            // A picture not given stays null, and UiButton::CurrentSprite then falls back to the
            // normal one or the image's sprite.
            auto find = [&](const char* key) {
                return r.Has(key) ? Sprites::Find(r.Text(key)) : nullptr;
            };
            button->normalSprite = find("normal");
            button->highlightedSprite = find("highlighted");
            button->pressedSprite = find("pressed");
            button->disabledSprite = find("disabled");
            button->interactable = r.Bool("interactable", true);
        }
    } else if (kind == "Tuning") {
        // Copied as plain text. The trial build therefore does not check tuning values; the Tuning
        // getters do so when game code asks for them.
        object.Add<Tuning>()->values = part.values;
    } else if (auto extra = ExtraParts().find(kind); extra != ExtraParts().end()) {
        // The reader refers to the part's map and does not own it, so a builder that needs values
        // after it returns must copy them.
        extra->second(object, r);
    }
}

// Creates the object, sets its layer and transform, adds its parts, then recurses for its children
// with this object as parent. top is true for the template's root and false for nested objects.
SceneObject* Build(Scene& scene, const Template::Node& node, SceneObject* parent,
                   const std::string* file, bool top) {
    SceneObject* object = scene.Create(node.name, parent);
    const Reader r(node.values, file, node.line);
    // A known layer name is applied; an unknown one leaves the layer as Create set it. With no
    // layer attribute, a root built without a parent gets layer 0 and other objects keep what
    // Create gave them.
    if (r.Has("layer")) {
        const int layer = CollisionLayers::NameToLayer(r.Text("layer"));
        if (layer >= 0) object->SetLayer(layer);
        else if (file) Log("%s:%d: no physics layer is named '%s'", file->c_str(), node.line, r.Text("layer").c_str());
    } else if (top && !parent) {
        object->SetLayer(0);
    }
    object->SetLocalPosition(r.Numbers<3>("position", Vec3(0, 0, 0)));
    // The data is in degrees and glm's quaternion takes radians: "0 0 180" is a half turn about z.
    object->SetLocalRotation(Quat(glm::radians(r.Numbers<3>("rotation", Vec3(0, 0, 0)))));
    object->SetLocalScale(r.Numbers<3>("scale", Vec3(1, 1, 1)));
    for (const Template::Part& part : node.parts) BuildPart(*object, part, file);
    for (const Template::Node& child : node.children) Build(scene, child, object, file, false);
    // Comes last, so active="0" is applied to an object whose parts and children already exist.
    object->SetActive(r.Bool("active", true));
    return object;
}

}  // namespace

// Registering a kind again replaces its earlier builder, also for templates already parsed, since
// the builder is looked up on each build.
void Template::RegisterPart(const std::string& kind, PartBuilder build) {
    ExtraParts()[kind] = std::move(build);
}

// Does not return null: both failure paths give a placeholder, so callers that care must ask
// IsPlaceholder.
std::shared_ptr<const Template> Template::Parse(const std::string& text, const std::string& fileName) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        Log("%s:%d: template does not parse (%s); using a placeholder", fileName.c_str(),
            LineOf(text, parsed.offset), parsed.description());
        return Placeholder(fileName);
    }
    // pugixml returns an empty node when asked for a child of an empty node, so one test covers
    // either element missing. Just the first Object is read.
    const pugi::xml_node object = doc.child("Template").child("Object");
    if (!object) {
        Log("%s: no <Template><Object> element; using a placeholder", fileName.c_str());
        return Placeholder(fileName);
    }
    auto result = std::make_shared<Template>();
    result->fileName = fileName;
    result->root = ReadNode(object, text, fileName);
    // Build once into a scratch scene so every bad value is logged here, once, with its line.
    {
        Scene scratch;
        // Registered builders run here as well, so they are called during Parse, on objects of a
        // scene that ends with this block.
        Build(scratch, result->root, nullptr, &result->fileName, true);
    }
    return result;
}

// Fills in the tree by hand instead of parsing, so it cannot fail on bad XML. Instantiate then
// builds it like any other template, with default layer and transform.
std::shared_ptr<const Template> Template::Placeholder(const std::string& fileName) {
    auto result = std::make_shared<Template>();
    result->fileName = fileName;
    result->placeholder = true;
    result->root.name = "placeholder";
    Part sprite;
    sprite.kind = "SpriteRenderer";
    sprite.values["sprite"] = "(placeholder)";
    result->root.parts.push_back(sprite);
    return result;
}

SceneObject* Template::Instantiate(Scene& scene, SceneObject* parent) const {
    return Build(scene, root, parent, nullptr, true);
}

SceneObject* Instantiate(const Template& source, SceneObject* parent) {
    // Taking the scene from the parent keeps the copy and its parent in the same scene.
    if (parent) return source.Instantiate(parent->GetScene(), parent);
    Log("template '%s' has no scene to be copied into", source.FileName().c_str());
    return nullptr;
}
