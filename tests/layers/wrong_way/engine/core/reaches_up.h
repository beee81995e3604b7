#pragma once
// The lowest folder reaching the interface: the check of engine folders must refuse this.
#include "engine/ui/button.h"
