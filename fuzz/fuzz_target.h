// The two entry points libFuzzer calls, the same in every target: the
// initialisation prepares libFuzzer's flags (Prepare_Fuzzer) and makes the
// process's one server (`server`, a function giving the target's FuzzServer,
// made on its first call), and each input is played by `play` (a function of
// the server, the input's bytes and their count) inside the server's
// directory.
//
//   STILLMARK_FUZZ_TARGET(Server, Play)
#pragma once

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_server.h"

#define STILLMARK_FUZZ_TARGET(server, play)                                 \
  extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {            \
    fuzz::Prepare_Fuzzer(argc, argv);                                       \
    server();                                                               \
    return 0;                                                               \
  }                                                                         \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    fuzz::FuzzServer& target_server = server();                             \
    const fuzz::FuzzServer::Inside inside(target_server);                   \
    play(target_server, data, size);                                        \
    return 0;                                                               \
  }
