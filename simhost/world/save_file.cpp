/*
 * Holds a save in memory as chunks of micro-chunks, written through one set of calls and read back
 * through cursors. Reading goes open chunk, open micro-chunk, read, close micro-chunk, close
 * chunk, and a call out of that order returns false and moves no cursor. A set of live objects'
 * addresses lets a raw handle be checked before it is used.
 */
#include "simhost/world/save_file.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace simhost {

namespace {
std::set<const void*>& Live_Files() {
  static std::set<const void*> files;
  return files;
}
}  // namespace

SaveFile::SaveFile() { Live_Files().insert(this); }
SaveFile::~SaveFile() { Live_Files().erase(this); }

SaveFile* SaveFile::From_Handle(const void* handle) {
  // The lookup compares addresses and does not dereference the handle, so an unknown pointer just
  // gives null.
  if (Live_Files().count(handle) == 0) return nullptr;
  return static_cast<SaveFile*>(const_cast<void*>(handle));
}

void SaveFile::Add_Chunk(uint32_t id, std::vector<SaveMicroChunk> micro_chunks) {
  chunks_.push_back(SaveChunk{id, std::move(micro_chunks)});
}

void SaveFile::Rewind() {
  next_chunk_ = 0;
  open_chunk_ = -1;
  next_micro_chunk_ = 0;
  open_micro_chunk_ = -1;
  read_offset_ = 0;
  exhausted_opens_ = 0;
}

bool SaveFile::Begin_Chunk(uint32_t id) {
  if (writing_) return false;
  writing_ = true;
  chunks_.push_back(SaveChunk{id, {}});
  return true;
}

bool SaveFile::Write_Micro_Chunk(uint32_t id, const void* data, uint32_t size) {
  // A null pointer is accepted only with size 0, which stores an empty micro-chunk.
  if (!writing_ || (data == nullptr && size != 0)) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  chunks_.back().micro_chunks.push_back(SaveMicroChunk{
      id, size != 0 ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{}});
  return true;
}

bool SaveFile::End_Chunk() {
  if (!writing_) return false;
  writing_ = false;
  return true;
}

bool SaveFile::Open_Chunk(uint32_t* id) {
  if (open_chunk_ >= 0 || next_chunk_ >= chunks_.size()) {
    ++exhausted_opens_;
    return false;
  }
  exhausted_opens_ = 0;
  // The cursor moves on at the open, not at the close, so a chunk closed half read is not opened
  // again until Rewind.
  open_chunk_ = static_cast<long>(next_chunk_++);
  next_micro_chunk_ = 0;
  *id = chunks_[open_chunk_].id;
  return true;
}

bool SaveFile::Open_Micro_Chunk(uint32_t* id) {
  if (open_chunk_ < 0 || open_micro_chunk_ >= 0 ||
      next_micro_chunk_ >= chunks_[open_chunk_].micro_chunks.size()) {
    ++exhausted_opens_;
    return false;
  }
  exhausted_opens_ = 0;
  open_micro_chunk_ = static_cast<long>(next_micro_chunk_++);
  read_offset_ = 0;
  *id = chunks_[open_chunk_].micro_chunks[open_micro_chunk_].id;
  return true;
}

bool SaveFile::Read_Micro_Chunk(void* destination, uint32_t size) {
  if (open_micro_chunk_ < 0) return false;
  const std::vector<uint8_t>& bytes = chunks_[open_chunk_].micro_chunks[open_micro_chunk_].bytes;
  // The host reads what the micro-chunk still holds, up to the size asked for.
  const size_t available = bytes.size() - std::min(read_offset_, bytes.size());
  // With 10 bytes held and 8 already read, asking for 4 copies 2 and still returns true; the rest
  // of the destination stays untouched.
  const size_t count = std::min<size_t>(size, available);
  if (count != 0) std::memcpy(destination, bytes.data() + read_offset_, count);
  read_offset_ += count;
  return true;
}

bool SaveFile::Close_Micro_Chunk() {
  if (open_micro_chunk_ < 0) return false;
  open_micro_chunk_ = -1;
  return true;
}

bool SaveFile::Close_Chunk() {
  // The micro-chunk has to be closed first, because its index only has meaning within the open
  // chunk.
  if (open_chunk_ < 0 || open_micro_chunk_ >= 0) return false;
  open_chunk_ = -1;
  return true;
}

}  // namespace simhost
