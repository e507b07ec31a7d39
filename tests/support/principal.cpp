// principal - the main of every unit test binary
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Without a display SDL 1.2 would fall back to terminal art; the tests draw off screen.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
