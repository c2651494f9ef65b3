// Test support for the hand-over of the field lists: the add-in's
// connection class registered under its ProgID, as the add-in's library
// registers it, with a count of the instances Outlook was asked to make.
#pragma once

#include <memory>

#include "host/crv_connect.h"
#include "platform/com/activation.h"
#include "platform/com/guid.h"

namespace corvane::filesources::testing {

inline const com::CLSID& TestConnectClsid() {
  static const com::CLSID clsid = *com::GUID::Parse("{6D2C1B0A-4E3F-4A51-9C7B-2E8D0F1A3B54}");
  return clsid;
}

// Lives as long as the test's registry (made after it, destroyed before).
// The process's class registrations go with the main apartment's slots, so
// Register() is called again after each fresh start of the apartment.
class ConnectRegistration {
 public:
  void Register() {
    registered_ = com::RegisterProgID("Corvane.crvConnect", TestConnectClsid()) == com::S_OK;
    registration_ = com::RegisterClassFactory(TestConnectClsid(), com::MakeClassFactory([this] {
                                                ++made_;
                                                return std::make_shared<host::crvConnect>();
                                              }));
  }
  bool Registered() const { return registered_ && registration_.IsActive(); }
  // The connection objects made so far.
  int Made() const { return made_; }
  // Afterwards CreateObject of the ProgID raises 429.
  void Unregister() { com::UnregisterProgID("Corvane.crvConnect"); }

 private:
  bool registered_ = false;
  int made_ = 0;
  com::ClassRegistration registration_;
};

}  // namespace corvane::filesources::testing
