# Flags every target of the project's own code gets.
function(stillmark_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# A program that plays the host: on Windows its own image covers the host
# executable's address range, as the real host's code does.
function(stillmark_host_executable target)
  stillmark_warnings(${target})
  if(WIN32)
    target_link_options(${target} PRIVATE
      -static
      -Wl,--image-base,0x400000 -Wl,--disable-dynamicbase
      -Wl,--section-start=.hostimg=0x401000 -Wl,--section-start=.text=0x801000)
  else()
    # The plug-in finds the host's MessageBoxA, GetProcAddress and
    # DisableThreadLibraryCalls among the executable's own symbols.
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
    target_link_libraries(${target} PRIVATE dl)
  endif()
endfunction()
