// Application and Workbooks: opening files into workbooks.
#include "platform/excel/application.h"

#include <algorithm>
#include <filesystem>

#include "platform/excel/constants.h"
#include "platform/excel/workbook_file.h"

namespace corvane::excel {
namespace {

// Opens workbook files, keeps the open ones in a list and turns file problems into Excel errors.
// Open reads the file into a fresh state, wraps it in a workbook and lists it; Count and Item
// first drop workbooks closed in the meantime. The application, the collection and the opened
// books share one fault plan.
constexpr std::string_view kSource = "Microsoft Excel";
constexpr std::string_view kPasswordPrefix = "The workbook is password protected: ";

}  // namespace

com::ComError OpenError(const FileError& error, std::string_view fileName) {
  const std::string name(fileName);
  std::string text;
  switch (error.Problem()) {
    case FileProblem::NotFound:
      text = "'" + name +
             "' could not be found. Check the spelling of the file name, and verify that the "
             "file location is correct.";
      break;
    case FileProblem::PasswordProtected:
      text = std::string(kPasswordPrefix) + "'" + name + "'.";
      break;
    case FileProblem::WrongFormat:
      text = "Excel cannot open the file '" + name +
             "' because the file format or file extension is not valid (" + error.what() +
             "). Verify that the file has not been corrupted and that the file extension "
             "matches the format of the file.";
      break;
    case FileProblem::Truncated:
      text = "The file '" + name + "' is damaged and cannot be opened (" + error.what() + ").";
      break;
    case FileProblem::TooLarge:
      text = "The file '" + name + "' holds more than a worksheet can (" + error.what() +
             "); it was not opened, so that nothing is left out.";
      break;
  }
  return com::ComError(kExcelError, std::move(text), std::string(kSource));
}

// The file problems all carry the same error number, so only the start of the description tells
// this one apart. OpenError must keep building that text from kPasswordPrefix.
bool IsPasswordProtectedError(const com::ComError& error) {
  return error.Number() == kExcelError && error.Description().rfind(kPasswordPrefix, 0) == 0;
}

WorkbookPtr Workbooks::Open(std::string_view fileName) {
  faults_->Check("Workbooks.Open");
  const std::filesystem::path path{std::string(fileName)};
  auto book = std::make_shared<BookState>();
  try {
    book->data = ReadWorkbookFile(path);
  } catch (const FileError& e) {
    throw OpenError(e, fileName);
  }
  book->fullName = std::string(fileName);
  book->faults = faults_;
  auto workbook = std::make_shared<Workbook>(std::move(book));
  Prune();
  // Reached only after a successful read, so a failed Open leaves the collection as it was.
  open_.push_back(workbook);
  return workbook;
}

// Const because open_ is mutable, which lets Count and Item tidy the list.
void Workbooks::Prune() const {
  open_.erase(std::remove_if(open_.begin(), open_.end(),
                             [](const WorkbookPtr& w) { return w->IsClosed(); }),
              open_.end());
}

int32_t Workbooks::Count() const {
  Prune();
  return static_cast<int32_t>(open_.size());
}

WorkbookPtr Workbooks::Item(int32_t index) const {
  Prune();
  // Checked after pruning, so positions shift: with two books open, closing the first makes the
  // second Item(1), and Item(2) then raises.
  if (index < 1 || index > static_cast<int32_t>(open_.size())) {
    throw com::ComError(com::err::kSubscriptOutOfRange, std::string(kSource));
  }
  return open_[static_cast<size_t>(index - 1)];
}

// The fault plan must exist before the collection copies its pointer; members are built in the
// order the class declares them.
Application::Application()
    : faults_(std::make_shared<FaultPlan>()),
      workbooks_(std::make_shared<excel::Workbooks>(faults_)) {}

void Application::Quit() {
  // Takes the first book each time, since Count drops the one just closed. If a Close raises, the
  // loop ends and the remaining books stay open.
  while (workbooks_->Count() > 0) {
    workbooks_->Item(1)->Close();
  }
}

ApplicationPtr CreateExcelApplication() {
  return std::make_shared<Application>();
}

}  // namespace corvane::excel
