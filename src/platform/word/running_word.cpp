// Word's entry in the running-object table.
#include "platform/word/running_word.h"

namespace corvane::word {

// Creates Word's application in its own apartment and keeps it in the running-object table from
// construction to destruction.
const com::CLSID kWordApplicationClsid =
    *com::GUID::Parse("{7A3C9E20-4B1D-4F7E-9C55-2D8E6B0A1F31}");

RunningWord::RunningWord(std::string version)
    : apartment_(com::Apartment::Create("Word")),
      app_(Application::Create(apartment_, std::move(version))) {
  com::CLSID registered;
  if (com::CLSIDFromProgID(kWordProgId, registered) != com::S_OK)
    (void)com::RegisterProgID(kWordProgId, kWordApplicationClsid);
  // Looked up again so that a ProgID already on the machine keeps its own class id, and the object
  // is registered under that one.
  com::CLSID clsid = kWordApplicationClsid;
  (void)com::CLSIDFromProgID(kWordProgId, clsid);
  com::ApartmentScope inWord(*apartment_);
  running_ = com::RegisterActiveObject(app_, clsid);
}

RunningWord::~RunningWord() {
  running_.Revoke();
}

}  // namespace corvane::word
