// frmTemplateList: its design.
#include "savedata/frm_template_list.h"

namespace corvane::savedata {

frmTemplateList::frmTemplateList() : forms::Form("frmTemplateList") {
  SetCaption("Templates");
}

}  // namespace corvane::savedata
