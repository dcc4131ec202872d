// The colours of the hub's windows: the colour scheme helpers every window shares.
#pragma once
#include "common/controls/formfarben.h"
