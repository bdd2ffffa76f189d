# Libraries the stand-in host and the tests use (never the plug-in).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
if(WIN32)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Header libraries from Debian's packages: link only their headers into an
# include folder of the build tree, never /usr/include itself (it would shadow
# mingw's own headers).
set(STILLMARK_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${STILLMARK_THIRD_PARTY_INCLUDE})
file(CREATE_LINK /usr/include/SimpleIni.h ${STILLMARK_THIRD_PARTY_INCLUDE}/SimpleIni.h SYMBOLIC)
file(CREATE_LINK /usr/include/toml++ ${STILLMARK_THIRD_PARTY_INCLUDE}/toml++ SYMBOLIC)
add_library(third_party_headers INTERFACE)
target_include_directories(third_party_headers SYSTEM INTERFACE ${STILLMARK_THIRD_PARTY_INCLUDE})
target_compile_definitions(third_party_headers INTERFACE TOML_HEADER_ONLY=1)
