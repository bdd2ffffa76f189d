// Set_Script_Commands: the size and version check, the table's address kept
// either way, and a refused table starting nothing at all.
#include <cstring>
#include <string>

#include "simhost/stand_in_state.h"
#include "tests/support/probe_host_fixture.h"

namespace probe_host_fixture {
namespace {

using simhost::StandIn;

// One size and version pair to put in the table's header fields, with the answer Set_Commands must
// then give.
struct TableCase {
  uint32_t size;
  uint32_t version;
  bool accepted;
};

// Only 816 with 174 is accepted. Versions 175 and 173 sit on either side of it, so a check for "at
// least" or "at most" 174 fails a row, and 812 does the same for a table one 4-byte slot short.
const TableCase TABLES[] = {
    {816, 174, true},  {816, 175, false}, {816, 173, false},
    {812, 174, false}, {174, 816, false},  // the two fields the other way round
    {0, 0, false},
};

class TableAcceptance : public testing::Test, public testing::WithParamInterface<TableCase> {};

TEST_P(TableAcceptance, ChecksSizeAndVersionAndKeepsTheAddress) {
  simhost::HostOptions options = Probe_Options();
  options.table_size = GetParam().size;
  options.table_version = GetParam().version;
  simhost::Host host(options);
  const StillmarkInternals& internals = Internals(host);
  host.Plugin_Load();
  host.Check_Version();
  host.Set_Destroy_Callback();

  uint8_t table_before[simhost::COMMAND_TABLE_BYTES];
  std::memcpy(table_before, host.Table().Bytes(), sizeof(table_before));
  // Both counts are taken after the three earlier framework calls, so that work done by those is
  // not charged to the table.
  const uint64_t allocations_before = StandIn().heap.Allocations();
  const size_t calls_before = StandIn().call_log.Calls().size();

  EXPECT_EQ(host.Set_Commands(), GetParam().accepted);
  // This stands outside the branch below because the address is kept for a refused table as well.
  EXPECT_EQ(Address(*internals.commands), Address(host.Table().Bytes()));
  if (!GetParam().accepted) {
    EXPECT_TRUE(StandIn().platform.looked_up.empty());
    EXPECT_TRUE(StandIn().platform.boxes.empty());
    EXPECT_EQ(StandIn().heap.Allocations(), allocations_before);
    EXPECT_EQ(StandIn().call_log.Calls().size(), calls_before);
    // The bytes are compared as a whole, so a refused table must not have had even one slot
    // rewritten.
    EXPECT_EQ(std::memcmp(table_before, host.Table().Bytes(), sizeof(table_before)), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(SizesAndVersions, TableAcceptance, testing::ValuesIn(TABLES),
                         [](const testing::TestParamInfo<TableCase>& info) {
                           return "Size" + std::to_string(info.param.size) + "Version" +
                                  std::to_string(info.param.version);
                         });

}  // namespace
}  // namespace probe_host_fixture
