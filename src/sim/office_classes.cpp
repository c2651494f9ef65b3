// OfficeClasses: Excel, Access and DAO registered as their setup does.
#include "sim/office_classes.h"

#include "platform/access/access_classes.h"
#include "platform/excel/excel_classes.h"

namespace corvane::sim {

OfficeClasses::OfficeClasses()
    : excel_(excel::RegisterExcelClasses()),
      access_(access::RegisterAccessClasses()),
      dao_(dao::RegisterDaoClasses()) {
  excel::RegisterExcelProgIds();
  access::RegisterAccessProgIds();
  dao::RegisterDaoProgIds();
}

}  // namespace corvane::sim
