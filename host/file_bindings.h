// What the address file gave the bindings at the last accepted command table:
// per binding of the address book, the address its row verified at, or that
// its row was refused (the book's row then stands, with its own check). The
// bindings are filled from the book and then from these rows, at every run
// of Bind_Host_Build too, so that a later binding keeps the file's rows.
#pragma once

#include <cstdint>

#include "host/address_file.h"

enum class FileRowState : uint8_t {
  NOT_IN_FILE,  // the file's section gives no row for it (or there is no file)
  BOUND,        // its row verified: the binding is the row's address
  REFUSED,      // its row was refused; the book's row stands
};

struct FileBinding {
  FileRowState state;
  uint32_t address;  // BOUND: where the row verified
  uint32_t line;     // the row's line in the file
};

// Whether a file was read, and for what.
enum class AddressFileState : uint8_t {
  NOT_READ,  // before the first accepted command table
  NO_FILE,   // none in the working directory
  NO_BUILD,  // a file, but no host build recognised to read it for
  READ,      // read for `build`
};

struct AddressFileRecord {
  AddressFileState state;
  int32_t build;  // READ: the host build whose section was applied
  FileBinding rows[address_file::BINDING_COUNT];
  uint32_t refused_lines;  // every line that gave the game log a refusal
};

extern AddressFileRecord address_file_record;

// Forgets every row: the bindings go back to the book at the next fill.
void Clear_File_Bindings(AddressFileState state);

// Replaces each binding whose file row verified for the build detected now
// (Bind_Host_Build and Fill_Host_Bindings run it after the book's rows).
void Apply_File_Bindings();
