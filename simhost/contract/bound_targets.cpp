#include <cstring>

#include "simhost/contract/bound_functions.h"

namespace simhost::bound {

void* Target_Of(const char* binding) {
  struct Target {
    const char* binding;
    void* function;
  };
  static const Target targets[] = {
      {"Host_Alloc", reinterpret_cast<void*>(&Host_Alloc)},
      {"Host_Alloc_Array", reinterpret_cast<void*>(&Host_Alloc)},
      {"Host_Free", reinterpret_cast<void*>(&Host_Free)},
      {"Host_Free_Array", reinterpret_cast<void*>(&Host_Free)},
      {"Host_Console_Input", reinterpret_cast<void*>(&Host_Console_Input)},
      {"Find_Player_Record", reinterpret_cast<void*>(&Find_Player_Record)},
      {"Read_Player_Score", reinterpret_cast<void*>(&Read_Player_Score)},
      {"Read_Player_Team", reinterpret_cast<void*>(&Read_Player_Team)},
      {"Get_Game_Data", reinterpret_cast<void*>(&Get_Game_Data)},
      {"Team_Base_Of", reinterpret_cast<void*>(&Team_Base_Of)},
      {"Find_Base_Building", reinterpret_cast<void*>(&Find_Base_Building)},
      {"Load_Host_Ini", reinterpret_cast<void*>(&Load_Host_Ini)},
      {"Release_Host_Ini", reinterpret_cast<void*>(&Release_Host_Ini)},
      {"Get_Ini_Int", reinterpret_cast<void*>(&Get_Ini_Int)},
      {"Get_Ini_Bool", reinterpret_cast<void*>(&Get_Ini_Bool)},
      {"Get_Ini_String", reinterpret_cast<void*>(&Get_Ini_String)},
  };
  for (const Target& target : targets) {
    if (std::strcmp(target.binding, binding) == 0) return target.function;
  }
  return nullptr;
}

}  // namespace simhost::bound
