// frmTemplateList: the Import button, the import of templates from a ZIP
// file into the Templates folder.
#include "savedata/frm_template_list.h"

namespace corvane::savedata {

void frmTemplateList::cmdImport_Click() {}

}  // namespace corvane::savedata
