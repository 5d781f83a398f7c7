#pragma once

#include "tests/support/RecordingBackend.h"
