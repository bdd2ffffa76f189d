// The host's extension library as the stand-in host holds it: vorn.dll on
// Windows, vorn.so on Linux, loaded before the module and handed to it by
// Orvex_Plugin_Load. Reads what the library's entry points recorded and plays
// the host's side of the registrations: calling the standing object-create
// hooks for a new object and the standing purchase monitors for a purchase. A
// removal with an id the library never gave for its kind, or gave back
// already, is an unexpected call.
#pragma once

#include <string>
#include <vector>

#include "simhost/vorn/vorn_state.h"

namespace simhost {

enum class PurchaseKind { VEHICLE, CHARACTER, POWERUP };

// The registration entry point of each kind of purchase monitor.
const char* Purchase_Monitor_Entry_Point(PurchaseKind kind);

// The first argument the host passes to a purchase monitor; never read by the module.
constexpr uint32_t PURCHASE_FIRST_WORD = 0x0BADC0DE;

class ExtensionLibrary {
 public:
  // Loads the library, forgets what it recorded before and reports every
  // later call of its entry points to the call log (unexpected ones as such).
  ExtensionLibrary();
  ~ExtensionLibrary();
  ExtensionLibrary(const ExtensionLibrary&) = delete;
  ExtensionLibrary& operator=(const ExtensionLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr && state_ != nullptr; }
  void* Handle() const { return handle_; }
  // An entry point's address straight from the library, never through the
  // module's own look-up (which the platform control records).
  void* Export(const char* name) const;

  // Every call of an entry point, in order; and those of one entry point.
  std::vector<vorn::Call> Calls() const;
  std::vector<vorn::Call> Calls_To(const std::string& entry_point) const;
  // Names of the called entry points, in order.
  std::vector<std::string> Called_Names() const;

  // The registrations (object-create hooks and purchase monitors) whose ids
  // have not come back, in the order they were made.
  std::vector<vorn::Call> Standing_Registrations() const;

  // The host creates an object: every standing object-create record is read
  // now, as the host reads it, and its handler called with (data, object).
  void Create_Object(void* object);
  // A purchase: every standing monitor of that kind is called with (first
  // word, buyer, cost, preset name, the data text given at registration).
  void Purchase(PurchaseKind kind, void* buyer, int cost = 800, const char* preset = "Mk2_Hauler");

 private:
  void* handle_ = nullptr;
  vorn::State* state_ = nullptr;
};

// The library's file, next to the test program.
std::string Extension_Library_Path();

}  // namespace simhost
