// Shared helpers of the designer tests: readable QString and QStringList values in failure
// messages.
#pragma once
#include "qstringprint.h"
