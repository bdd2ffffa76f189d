// The stand-in's moved layout: a real server's code at every placeholder
// address of the book, and each function the build has no known address for
// at its moved address, behind the end of the function before it, beginning
// with eight bytes no other function begins with. A call there reaches the
// stand-in's function (or the function a test redirects it to); a foreign
// binding's function is nowhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "host/address_book.h"
#include "simhost/contract/binding.h"
#include "simhost/process/host_image.h"
#include "simhost/process/moved_functions.h"
#include "simhost/stand_in_state.h"

namespace {

using simhost::ALL_BINDINGS;
using simhost::Binding;
using simhost::PlaceholderCode;

simhost::HostImageLayout Moved_Layout(int build) {
  simhost::HostImageLayout layout = simhost::Layout_For_Build(build);
  layout.placeholder_code = PlaceholderCode::Moved;
  return layout;
}

const uint8_t* At(uint32_t address) { return reinterpret_cast<const uint8_t*>(address); }

// Where the bytes occur in the image's whole code range.
std::vector<uint32_t> Matches(const std::vector<uint8_t>& bytes) {
  const uint8_t* image = At(HOST_IMAGE_CODE_START);
  const uint8_t* end = At(HOST_IMAGE_END);
  const std::boyer_moore_horspool_searcher searcher(bytes.begin(), bytes.end());
  std::vector<uint32_t> found;
  for (const uint8_t* at = std::search(image, end, searcher); at != end;
       at = std::search(at + 1, end, searcher)) {
    found.push_back(HOST_IMAGE_CODE_START + static_cast<uint32_t>(at - image));
  }
  return found;
}

class MovedLayout : public testing::Test, public testing::WithParamInterface<int> {};

TEST_P(MovedLayout, EveryFunctionWithoutAKnownAddressLiesAtItsMovedAddress) {
  const int build = GetParam();
  simhost::Lay_Out_Host_Image(Moved_Layout(build));
  size_t moved = 0;
  for (Binding binding : ALL_BINDINGS) {
    const char* name = simhost::Binding_Name(binding);
    const AddressKind kind = simhost::Binding_Kind(binding, build);
    if (kind == AddressKind::PLACEHOLDER) {
      // A real server's code at the book's address: the plug-in's rule refuses it.
      EXPECT_EQ(std::memcmp(At(simhost::Binding_Address(binding, build)), simhost::FOREIGN_CODE,
                            sizeof(simhost::FOREIGN_CODE)),
                0)
          << name;
      EXPECT_FALSE(simhost::Laid_Out_Binding(binding).bound) << name;
    }
    const uint32_t address = simhost::Laid_Out_Moved_Address(binding);
    if (kind == AddressKind::KNOWN) {
      EXPECT_EQ(address, HOST_ADDRESS_EMPTY) << name;
      continue;
    }
    ++moved;
    ASSERT_EQ(address, simhost::Moved_Function_Of(binding)->address) << name;
    const simhost::MovedCode code = simhost::Moved_Code(simhost::Moved_Index_Of(binding));
    EXPECT_EQ(std::memcmp(At(address), code.bytes, simhost::MOVED_CODE_BYTES), 0) << name;
    EXPECT_EQ(std::memcmp(At(address - simhost::MOVED_LEAD_BYTES), simhost::MOVED_LEAD,
                          simhost::MOVED_LEAD_BYTES),
              0)
        << name;
    EXPECT_NE(std::memcmp(At(address), PLACEHOLDER_CODE.bytes, PLACEHOLDER_CODE.length), 0);
    // Its first eight bytes are its own: a scan for them finds it alone.
    const std::vector<uint8_t> own(code.bytes, code.bytes + 8);
    EXPECT_EQ(Matches(own), std::vector<uint32_t>{address}) << name;
  }
  // Builds 0 and 1 move their eleven placeholders; build 4 has no address but
  // the memory operations', so the player look-up moves as well.
  EXPECT_EQ(moved, build == 4 ? 12u : 11u);
  // "EB 0A 4D 4F 56 45 44 ??" begins every moved function.
  const simhost::MovedCode first = simhost::Moved_Code(0);
  EXPECT_EQ(Matches(std::vector<uint8_t>(first.bytes, first.bytes + 7)).size(), moved);
}

INSTANTIATE_TEST_SUITE_P(Builds, MovedLayout, testing::Values(0, 1, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Build" + std::to_string(info.param);
                         });

int HOST_CDECL Spy_Console_Input(const char*) { return 77; }

TEST(MovedLayoutCalls, AMovedFunctionRunsTheStandInsOwnOrARedirection) {
  simhost::Lay_Out_Host_Image(Moved_Layout(0));
  const auto game_data =
      reinterpret_cast<Get_Game_Data_Fn>(simhost::Laid_Out_Moved_Address(Binding::Get_Game_Data));
  EXPECT_EQ(game_data(), simhost::StandIn().world.Game_Data());

  ASSERT_TRUE(simhost::Redirect_Binding(Binding::Host_Console_Input,
                                        reinterpret_cast<const void*>(&Spy_Console_Input)));
  const auto console = reinterpret_cast<Host_Console_Input_Fn>(
      simhost::Laid_Out_Moved_Address(Binding::Host_Console_Input));
  EXPECT_EQ(console("ppage 1 x"), 77);
}

TEST(MovedLayoutCalls, AForeignBindingsFunctionIsNowhere) {
  simhost::HostImageLayout layout = Moved_Layout(1);
  layout.foreign_bindings.set(static_cast<size_t>(Binding::Team_Base_Of));
  simhost::Lay_Out_Host_Image(layout);
  EXPECT_EQ(simhost::Laid_Out_Moved_Address(Binding::Team_Base_Of), HOST_ADDRESS_EMPTY);
  const uint32_t address = simhost::Moved_Function_Of(Binding::Team_Base_Of)->address;
  EXPECT_EQ(std::memcmp(At(address), simhost::FOREIGN_CODE, sizeof(simhost::FOREIGN_CODE)), 0);
  EXPECT_FALSE(simhost::Redirect_Binding(Binding::Team_Base_Of, nullptr));
  EXPECT_NE(simhost::Laid_Out_Moved_Address(Binding::Find_Base_Building), HOST_ADDRESS_EMPTY);
}

}  // namespace
