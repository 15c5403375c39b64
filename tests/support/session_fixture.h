// A whole session as a user has it: the real programs on a terminal, in a fresh starter installation.
// A test target that uses it depends on `programs`.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/session.h"

namespace sw::test {

/// A step that goes wrong throws with the screen in its message, which fails the test there and then.
class SessionTest : public ::testing::Test, public Session {};

}  // namespace sw::test
