#include <gtest/gtest.h>

#include "fake_dialog.h"

namespace {
}  // namespace
