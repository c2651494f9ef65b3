// Word running on the simulated machine: the application in its own "Word"
// apartment, registered as the running object of "Word.Application" so
// that GetObject(, "Word.Application") finds it. Word is never started by
// anyone here: it runs when a test or the profile says so, by making a
// RunningWord, and stops running (leaves the running-object table) when
// that is destroyed. Making one also installs the ProgID when the machine
// does not have it.
#pragma once

#include <memory>
#include <string>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/guid.h"
#include "platform/word/application.h"

namespace corvane::word {

// Word.Application's class id on this machine.
extern const com::CLSID kWordApplicationClsid;
inline constexpr const char* kWordProgId = "Word.Application";

class RunningWord {
 public:
  explicit RunningWord(std::string version = "11.0");
  ~RunningWord();
  RunningWord(const RunningWord&) = delete;
  RunningWord& operator=(const RunningWord&) = delete;

  const ApplicationPtr& App() const { return app_; }
  com::Apartment& Apartment() const { return *apartment_; }

 private:
  std::shared_ptr<com::Apartment> apartment_;
  ApplicationPtr app_;
  com::ActiveObjectRegistration running_;
};

}  // namespace corvane::word
