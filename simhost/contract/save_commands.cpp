// The command table's save-file operations: chunks and micro-chunks of a
// SaveFile, at the host's offsets. Each records itself in the CallLog with its
// argument words, and reports a call on an unknown handle or out of order.
#include "host/abi.h"
#include "simhost/contract/command_table_model.h"
#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/save_file.h"

namespace simhost {

namespace {

// Host offsets of the eight operations.
constexpr uint32_t SAVE_MICRO_CHUNK = 320;
constexpr uint32_t OPEN_LOAD_MICRO_CHUNK = 328;
constexpr uint32_t LOAD_MICRO_CHUNK_DATA = 332;
constexpr uint32_t CLOSE_LOAD_MICRO_CHUNK = 340;
constexpr uint32_t BEGIN_SAVE_CHUNK = 344;
constexpr uint32_t END_SAVE_CHUNK = 348;
constexpr uint32_t OPEN_LOAD_CHUNK = 352;
constexpr uint32_t CLOSE_LOAD_CHUNK = 356;

// The two opens answer a one-byte boolean in AL; the bits above it are
// garbage, so that a caller reading the whole register loops and shows.
constexpr uint32_t ANSWER_TRUE = 0x5A5A5A01;
constexpr uint32_t ANSWER_FALSE = 0x5A5A5A00;
// A caller that reads the garbage as true keeps opening; past this many
// answers of false in a row the register is cleared so the run ends.
constexpr uint32_t RUNAWAY_OPENS = 16;

SaveFile* File_Of(const char* operation, const void* handle) {
  SaveFile* file = SaveFile::From_Handle(handle);
  if (file == nullptr) StandIn().call_log.Unexpected(std::string(operation) + " on no save file");
  return file;
}

void Check(bool in_order, const char* operation, const char* problem) {
  if (!in_order) StandIn().call_log.Unexpected(std::string(operation) + ": " + problem);
}

uint32_t Answer(SaveFile& file, const char* operation, bool opened) {
  if (opened) return ANSWER_TRUE;
  if (file.Exhausted_Opens() == RUNAWAY_OPENS + 1) {
    StandIn().call_log.Unexpected(std::string(operation) + " called again after false");
  }
  return file.Exhausted_Opens() > RUNAWAY_OPENS ? 0 : ANSWER_FALSE;
}

void HOST_CDECL Begin_Save_Chunk(void* saver, uint32_t id) {
  StandIn().call_log.Record("Begin_Save_Chunk", {Word(saver), id});
  if (SaveFile* file = File_Of("Begin_Save_Chunk", saver)) {
    Check(file->Begin_Chunk(id), "Begin_Save_Chunk", "a chunk is being written already");
  }
}

void HOST_CDECL Save_Micro_Chunk(void* saver, uint32_t id, uint32_t size, const void* data) {
  StandIn().call_log.Record("Save_Micro_Chunk", {Word(saver), id, size, Word(data)});
  if (SaveFile* file = File_Of("Save_Micro_Chunk", saver)) {
    Check(file->Write_Micro_Chunk(id, data, size), "Save_Micro_Chunk",
          "no chunk is being written, or the data is missing");
  }
}

void HOST_CDECL End_Save_Chunk(void* saver) {
  StandIn().call_log.Record("End_Save_Chunk", {Word(saver)});
  if (SaveFile* file = File_Of("End_Save_Chunk", saver)) {
    Check(file->End_Chunk(), "End_Save_Chunk", "no chunk is being written");
  }
}

uint32_t HOST_CDECL Open_Load_Chunk(void* loader, uint32_t* id) {
  StandIn().call_log.Record("Open_Load_Chunk", {Word(loader), Word(id)});
  SaveFile* file = File_Of("Open_Load_Chunk", loader);
  if (file == nullptr) return 0;
  Check(!file->Chunk_Open(), "Open_Load_Chunk", "the previous chunk is still open");
  return Answer(*file, "Open_Load_Chunk", file->Open_Chunk(id));
}

uint32_t HOST_CDECL Open_Load_Micro_Chunk(void* loader, uint32_t* id) {
  StandIn().call_log.Record("Open_Load_Micro_Chunk", {Word(loader), Word(id)});
  SaveFile* file = File_Of("Open_Load_Micro_Chunk", loader);
  if (file == nullptr) return 0;
  Check(file->Chunk_Open(), "Open_Load_Micro_Chunk", "no chunk is open");
  Check(!file->Micro_Chunk_Open(), "Open_Load_Micro_Chunk",
        "the previous micro-chunk is still open");
  return Answer(*file, "Open_Load_Micro_Chunk", file->Open_Micro_Chunk(id));
}

void HOST_CDECL Load_Micro_Chunk_Data(void* loader, uint32_t size, void* destination) {
  StandIn().call_log.Record("Load_Micro_Chunk_Data", {Word(loader), size, Word(destination)});
  if (SaveFile* file = File_Of("Load_Micro_Chunk_Data", loader)) {
    Check(file->Read_Micro_Chunk(destination, size), "Load_Micro_Chunk_Data",
          "no micro-chunk is open");
  }
}

void HOST_CDECL Close_Load_Micro_Chunk(void* loader) {
  StandIn().call_log.Record("Close_Load_Micro_Chunk", {Word(loader)});
  if (SaveFile* file = File_Of("Close_Load_Micro_Chunk", loader)) {
    Check(file->Close_Micro_Chunk(), "Close_Load_Micro_Chunk", "no micro-chunk is open");
  }
}

void HOST_CDECL Close_Load_Chunk(void* loader) {
  StandIn().call_log.Record("Close_Load_Chunk", {Word(loader)});
  if (SaveFile* file = File_Of("Close_Load_Chunk", loader)) {
    Check(file->Close_Chunk(), "Close_Load_Chunk",
          "no chunk is open, or one of its micro-chunks still is");
  }
}

template <typename Fn>
void* Address(Fn function) {
  return reinterpret_cast<void*>(function);
}

}  // namespace

void Install_Save_Commands(CommandTableModel& table) {
  table.Set_Slot(SAVE_MICRO_CHUNK, Address(&Save_Micro_Chunk));
  table.Set_Slot(OPEN_LOAD_MICRO_CHUNK, Address(&Open_Load_Micro_Chunk));
  table.Set_Slot(LOAD_MICRO_CHUNK_DATA, Address(&Load_Micro_Chunk_Data));
  table.Set_Slot(CLOSE_LOAD_MICRO_CHUNK, Address(&Close_Load_Micro_Chunk));
  table.Set_Slot(BEGIN_SAVE_CHUNK, Address(&Begin_Save_Chunk));
  table.Set_Slot(END_SAVE_CHUNK, Address(&End_Save_Chunk));
  table.Set_Slot(OPEN_LOAD_CHUNK, Address(&Open_Load_Chunk));
  table.Set_Slot(CLOSE_LOAD_CHUNK, Address(&Close_Load_Chunk));
}

}  // namespace simhost
