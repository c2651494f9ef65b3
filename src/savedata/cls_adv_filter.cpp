// clsAdvFilter: the filter's data e-mail (see cls_adv_filter.h).
#include "savedata/cls_adv_filter.h"

#include "common/error_report.h"
#include "common/trace.h"
#include "savedata/cls_case.h"

namespace corvane::savedata {

outlook::MailItemPtr clsAdvFilter::AdvanceFilterMailGet() {
  common::WriteLog("clsAdvFilter.AdvanceFilterMailGet");
  outlook::MailItemPtr mail;
  common::ReportErrors("clsAdvFilter.AdvanceFilterMailGet",
                       [&] { mail = DataMailGet(kAdvanceFilterSubject); });
  return mail;
}

}  // namespace corvane::savedata
