// A save file as the host's script saver and loader work on it: a sequence of
// chunks, each with a 32-bit id and a sequence of micro-chunks, each with its
// own 32-bit id and bytes. One file serves as both the saver and the loader
// handle; loading reads from the first chunk onwards.
//
// The eight command-table operations behind it (save_commands.cpp) record
// every call in the CallLog and report every call out of order, or on a
// handle that is no live save file, as an unexpected call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace simhost {

struct SaveMicroChunk {
  uint32_t id;
  std::vector<uint8_t> bytes;
};

struct SaveChunk {
  uint32_t id;
  std::vector<SaveMicroChunk> micro_chunks;
};

class SaveFile {
 public:
  SaveFile();
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // The opaque handles a script's save and load slots receive.
  void* Saver() { return this; }
  void* Loader() { return this; }
  // The live save file behind a handle, or null.
  static SaveFile* From_Handle(const void* handle);

  std::vector<SaveChunk>& Chunks() { return chunks_; }
  const std::vector<SaveChunk>& Chunks() const { return chunks_; }
  void Add_Chunk(uint32_t id, std::vector<SaveMicroChunk> micro_chunks = {});
  // Loading starts again at the first chunk; nothing is open.
  void Rewind();

  // Writing.
  bool Begin_Chunk(uint32_t id);
  bool Write_Micro_Chunk(uint32_t id, const void* data, uint32_t size);
  bool End_Chunk();
  bool Writing() const { return writing_; }

  // Reading. Open_* give false at the end; the others give false when the
  // call is out of order (nothing open to read or close).
  bool Open_Chunk(uint32_t* id);
  bool Open_Micro_Chunk(uint32_t* id);
  bool Read_Micro_Chunk(void* destination, uint32_t size);
  bool Close_Micro_Chunk();
  bool Close_Chunk();
  bool Chunk_Open() const { return open_chunk_ >= 0; }
  bool Micro_Chunk_Open() const { return open_micro_chunk_ >= 0; }
  // Opens answered false since the last open that succeeded or rewind.
  uint32_t Exhausted_Opens() const { return exhausted_opens_; }

 private:
  std::vector<SaveChunk> chunks_;
  bool writing_ = false;
  size_t next_chunk_ = 0;
  long open_chunk_ = -1;
  size_t next_micro_chunk_ = 0;
  long open_micro_chunk_ = -1;
  size_t read_offset_ = 0;
  uint32_t exhausted_opens_ = 0;
};

}  // namespace simhost
