#pragma once
// HackSort: keeps the sprite renderer on its object on the named sorting layer every frame
// update, for effects whose own code sets another.

#include <string>

#include "platform/behaviour.h"

class HackSort : public Behaviour {
public:
    std::string sortLayerName;
    void Update() override;
};
