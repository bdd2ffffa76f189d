/*
 * Keeps what the address file gave each binding and lays the verified rows over bindings already
 * filled from the address book. Clearing resets only the record; live bindings keep their values
 * until the next fill.
 */
#include "host/file_bindings.h"

#include "host/host_build.h"

AddressFileRecord address_file_record{};

namespace {

// The binding's index in the address book's order.
enum class BookIndex : uint8_t {
#define STILLMARK_BOOK_INDEX(name, ...) name,
  // Expanding the book's own list keeps each index equal to that binding's place in
  // address_file_record.rows.
  STILLMARK_HOST_BINDINGS(STILLMARK_BOOK_INDEX)
#undef STILLMARK_BOOK_INDEX
};

}  // namespace

void Clear_File_Bindings(AddressFileState state) {
  address_file_record = AddressFileRecord{};
  address_file_record.state = state;
  address_file_record.build = HOST_BUILD_NONE;
}

void Apply_File_Bindings() {
  // Addresses verified in one build mean nothing in another, so a mismatch leaves the book's
  // bindings standing.
  if (address_file_record.state != AddressFileState::READ ||
      address_file_record.build != HostBuild) {
    return;
  }
  // Only a row that verified: nothing is called at an address the code there
  // did not confirm.
#define STILLMARK_APPLY_FILE_ROW(name, type, ...)                                            \
  {                                                                                          \
    const FileBinding& row = address_file_record.rows[static_cast<size_t>(BookIndex::name)]; \
    if (row.state == FileRowState::BOUND &&                                                  \
        !address_file::Is_Memory_Operation(static_cast<size_t>(BookIndex::name))) {          \
      host_bindings.name = reinterpret_cast<type>(static_cast<uintptr_t>(row.address));      \
      host_binding_states.name = BindingState::BOUND;                                        \
    }                                                                                        \
  }
  // Memory operations are skipped even when their row is BOUND.
  STILLMARK_HOST_BINDINGS(STILLMARK_APPLY_FILE_ROW)
#undef STILLMARK_APPLY_FILE_ROW
}
