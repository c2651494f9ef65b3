// The Office applications an installed Office leaves on the machine:
// Excel's, Access's and DAO's creatable classes registered in the process
// and their ProgIDs in the machine's registry, so that CreateObject finds
// them as long as the stand-in Outlook runs.
#pragma once

#include "platform/com/activation.h"
#include "platform/dao/dao_classes.h"

namespace corvane::sim {

class OfficeClasses {
 public:
  // Registers the classes; the ProgIDs go into the current registry.
  OfficeClasses();

 private:
  com::ClassRegistration excel_;
  com::ClassRegistration access_;
  dao::DaoClassRegistrations dao_;
};

}  // namespace corvane::sim
