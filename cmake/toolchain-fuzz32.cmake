# Native i386 build with clang, for the fuzz targets (the fuzz32 preset): every
# object (the plug-in, the extension library, the stand-in host) carries
# libFuzzer's coverage counters, AddressSanitizer and UBSan; a fuzz target's
# link adds libFuzzer itself (cmake/fuzz). Debian's clang ships the i386
# runtimes in its libclang-rt-<version>-dev package.
#
# UBSan's function-type check stays off: the host calls the module's exports
# and slots through function types of its own (host records as plain
# pointers), which is the binary contract, not a fault.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(stillmark_fuzz_flags "-m32 -fsanitize=fuzzer-no-link,address,undefined")
string(APPEND stillmark_fuzz_flags
       " -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer")
set(CMAKE_C_FLAGS_INIT "${stillmark_fuzz_flags}")
set(CMAKE_CXX_FLAGS_INIT "${stillmark_fuzz_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32 -fsanitize=address,undefined")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
