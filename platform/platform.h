// The few operating-system services the plug-in uses. windows.cpp calls Windows;
// posix.cpp stands in for it in the Linux build. Nothing else in the plug-in
// includes a system header.
#pragma once

#include <cstddef>
#include <ctime>

namespace platform {

// Switch off thread attach and detach notifications for this module.
void Disable_Thread_Notifications(void* module);

// The named entry point of a loaded module, or null.
void* Find_Entry_Point(void* module, const char* name);

// A modal warning box with no owner, the warning icon and only an OK button.
void Show_Warning(const char* text, const char* caption);

// Copy a file over any existing target; the result says whether it worked.
bool Copy_File(const char* source, const char* target);

// Delete a file; a missing file is not an error worth reporting.
void Delete_File(const char* path);

// The local calendar time of a clock reading; false when it cannot be converted.
bool Local_Time(std::time_t when, std::tm& local);

// True when every byte of the range can be read in this process.
bool Is_Readable(const void* address, size_t size);

}  // namespace platform
