// frmTemplateList: the Import button, the import of templates from a ZIP
// file into the Templates folder. The archive is unpacked (and checked
// whole) into the working folder's "Templates" folder, each message file
// there becomes a template, the unpacked files are deleted and the list is
// filled again. The dialog is busy meanwhile, and restored on every way
// out.
#include "savedata/frm_template_list.h"

#include "common/app_globals.h"
#include "common/default_templates.h"
#include "common/error_report.h"
#include "common/file_dialogs.h"
#include "common/message_box.h"
#include "common/trace.h"
#include "platform/forms/constants.h"
#include "platform/forms/msgbox_style.h"
#include "platform/runtime/text.h"
#include "preview/temp_files.h"
#include "savedata/zip_unzip.h"

namespace corvane::savedata {

namespace {

bool EndsInZip(const std::string& path) {
  return path.size() >= 4 && runtime::LCase(path.substr(path.size() - 4)) == ".zip";
}

// The dialog while an import runs: status shown, hourglass, the list and
// the buttons disabled; restored when it ends, however it ends.
class ImportBusy {
 public:
  explicit ImportBusy(frmTemplateList& form) : form_(form) {
    form_.lblTemplateLargePreview.SetVisible(false);
    form_.lblStatus.SetCaption("Importing Templates. Please wait ...");
    form_.lblStatus.SetVisible(true);
    form_.SetMousePointer(forms::vbHourglass);
    for (forms::Control* c : Controls())
      c->SetEnabled(false);
  }
  ~ImportBusy() {
    form_.SetMousePointer(forms::vbDefault);
    form_.lblTemplateLargePreview.SetVisible(true);
    form_.lblStatus.SetVisible(false);
    form_.lstTemplates.SetEnabled(true);
    common::ResumeNext steps("frmTemplateList.cmdImport_Click");
    steps.Step([&] { form_.DisableEnableAddEdit(); });
    form_.cmdImport.SetEnabled(true);
    form_.cmdCancel.SetEnabled(true);
  }
  ImportBusy(const ImportBusy&) = delete;
  ImportBusy& operator=(const ImportBusy&) = delete;

 private:
  std::vector<forms::Control*> Controls() {
    return {&form_.lstTemplates, &form_.cmdAdd,    &form_.cmdEdit,
            &form_.cmdDelete,    &form_.cmdImport, &form_.cmdCancel};
  }
  frmTemplateList& form_;
};

}  // namespace

void frmTemplateList::cmdImport_Click() {
  common::WriteLog("frmTemplateList.cmdImport_Click");
  common::ReportErrors("frmTemplateList.cmdImport_Click", [&] {
    const std::string path =
        common::FileDialogShow("", "Select your templates ZIP file - " + common::AppTitle(),
                               common::FileFilterJoin({"zip File (*.zip)", "*.zip"}), "zip", true);
    if (path.empty())
      return;
    if (!EndsInZip(path)) {
      common::MsgBoxTop("Invalid file selected!\r\n\r\nPlease select a zip file.",
                        forms::vbInformation, "Invalid file - " + common::AppTitle());
      return;
    }
    ImportBusy busy(*this);
    const std::string folder = CreateTempTemplatesFolders();
    if (folder.empty())
      return;
    preview::DeleteFolderFiles(folder);
    if (!ZipUnzip("UNZIP", path, folder)) {
      // Nothing of a refused archive is imported, nor left behind.
      preview::DeleteFolderFiles(folder);
      return;
    }
    common::ImportDefaultTemplates(folder, false);
    preview::DeleteFolderFiles(folder);
    blnListLoaded = false;
    oclsTemplates.reset();
    oclsTemplates = std::make_shared<clsTemplates>();
    PopulateList();
    blnListLoaded = true;
  });
}

}  // namespace corvane::savedata
