#pragma once
// A template: an object tree described in an XML data file, with every part and tuning
// value as data. Instantiate builds a fresh deep copy each time.
//
//   <Template>
//     <Object name="flap" layer="ledgeA" position="0 0 0" rotation="0 0 180" scale="1 1 1">
//       <SpriteRenderer sprite="flapA_0" sortingLayer="tile" order="2" colour="1 1 1 1"/>
//       <BoxCollider size="16 2" offset="0 7" trigger="0" usedByEffector="1"/>
//       <PlatformEffector surfaceArc="179" sideArc="0" grouping="1" mask="playerA"/>
//       <Tuning openFrames="6"/>
//       <Object name="sensor" layer="detector"> ... </Object>
//     </Object>
//   </Template>
//
// Rotation is Euler degrees about x, y, z (y 180 mirrors left and right). Parts:
// SpriteRenderer, BoxCollider, CircleCollider, PlatformEffector, RigidBody, UiImage,
// UiButton, Tuning, and the kinds higher libraries register (RegisterPart).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math_types.h"

class Scene;
class SceneObject;
class TemplateValues;

class Template {
public:
    // Reads a template document. A document that does not parse is logged with the file
    // and line and gives a placeholder: one object showing the placeholder sprite. Bad
    // values are logged with their line and replaced by defaults.
    static std::shared_ptr<const Template> Parse(const std::string& text, const std::string& fileName);
    static std::shared_ptr<const Template> Placeholder(const std::string& fileName);

    const std::string& FileName() const { return fileName; }
    bool IsPlaceholder() const { return placeholder; }

    // A new copy of the tree, last child of parent (null: the top of the scene). The top
    // object takes its layer from the template, or from the parent when none is given.
    SceneObject* Instantiate(Scene& scene, SceneObject* parent = nullptr) const;

    struct Part {
        std::string kind;
        std::map<std::string, std::string> values;
        int line = 0;
    };
    struct Node {
        std::string name = "object";
        std::map<std::string, std::string> values;
        std::vector<Part> parts;
        std::vector<Node> children;
        int line = 0;
    };
    const Node& Root() const { return root; }

    // A part kind of a higher library (bitmap text, ...): documents parsed from now on
    // accept <kind .../> and build it onto the object from its values.
    using PartBuilder = std::function<void(SceneObject& object, const TemplateValues& values)>;
    static void RegisterPart(const std::string& kind, PartBuilder build);

private:
    Node root;
    std::string fileName;
    bool placeholder = false;
};

// A new copy of the template under parent, in parent's scene. Null, logged, for a null
// parent (there is no scene to copy into; Template::Instantiate takes one).
SceneObject* Instantiate(const Template& source, SceneObject* parent);
