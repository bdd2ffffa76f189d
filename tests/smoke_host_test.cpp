/*
 * Takes the plug-in through one whole life in a default host: load, start, unload.
 */
#include <gtest/gtest.h>

#include "simhost/checking_heap.h"
#include "simhost/host.h"

namespace {

TEST(HostSmoke, LoadsStartsAndUnloadsThePlugin) {
  simhost::Host host;
  ASSERT_TRUE(host.Plugin().Loaded());
  EXPECT_TRUE(host.Start());
  EXPECT_EQ(simhost::HostRecordsModel::Read_String(host.Records().plugin_info, 4), "Stillmark");
  host.Unload();
  // Asked only after Unload, so that blocks the plug-in frees while unloading don't count as
  // leaks.
  EXPECT_EQ(simhost::CheckingHeap::Instance().Leak_Report(), "");
}

}  // namespace
