/*
 * Defines the one shared set of overlay slots, empty at start.
 */
#include "ui/overlays.h"

Overlays Overlays::shared;
