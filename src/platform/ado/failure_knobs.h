// Failure injection for the recordset and the stream: each operation can be
// told to fail on its Nth call, once or from then on, with a chosen error
// number, so the add-in's error paths run for real in tests.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace corvane::ado {

enum class Operation : uint8_t {
  Open,        // Recordset.Open, Stream.Open
  Save,        // Recordset.Save
  AddNew,      // Recordset.AddNew
  Update,      // Recordset.Update
  Delete,      // Recordset.Delete
  FieldWrite,  // Field.Value = ...
  Close,       // Recordset.Close, Stream.Close
  WriteText,   // Stream.WriteText
  ReadText,    // Stream.ReadText
  Count_
};

class FailureKnobs {
 public:
  // The `nth` call (1-based, counted from now) of `op` fails with `number`;
  // with `persistent`, every later call fails too.
  void FailOn(Operation op, int nth, int32_t number, bool persistent = false);
  void Clear();
  // Counts a call of `op` and raises the planned error when it is due.
  void Check(Operation op, std::string_view source);

 private:
  struct Plan {
    int remaining = 0;  // calls until the failure; 0: none planned
    int32_t number = 0;
    bool persistent = false;
    bool firing = false;
  };
  std::array<Plan, static_cast<size_t>(Operation::Count_)> plans_{};
};

}  // namespace corvane::ado
