#include <gtest/gtest.h>

#include "tests/support/clean_host_fixture.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Every test ends with the stand-in host clean (tests/support/clean_host_fixture.h).
  clean_host_fixture::Check_After_Every_Test();
  return RUN_ALL_TESTS();
}
