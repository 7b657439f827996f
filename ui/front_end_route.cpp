/*
 * Defines the one route object that the whole process shares.
 */
#include "ui/front_end_route.h"

FrontEndRoute FrontEndRoute::shared;
