// Opening and saving the largest recipient list through ADO's XML file form:
// 100,000 rows of 64 text columns. Each figure is measured in a process of
// its own (the program runs itself once per operation), so the peak memory
// of one operation is not hidden by memory an earlier one freed.
//
// Reports, per operation: the time, the process's peak resident memory
// above what it held before the operation (the kernel's high-water mark,
// reset just before it), and the recordset's own heap size for comparison.
//   bench_ado_xml            all three operations, each in a fresh process
//   bench_ado_xml open|save|roundtrip FILE
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ado/recordset.h"
#include "recipient_list.h"

namespace {

using namespace corvane::ado;
namespace fs = std::filesystem;

using bench::FullList;
using bench::kRows;

size_t HeapInUse() {
  return mallinfo2().uordblks;
}

size_t StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0)
      return std::strtoull(line.c_str() + std::string(field).size(), nullptr, 10);
  }
  return 0;
}

void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

double Mib(size_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Runs one operation; prints "op seconds peak_above_start_MiB recordset_MiB".
int RunOne(const std::string& op, const fs::path& file) {
  RecordsetPtr rs;
  if (op != "open")
    rs = FullList();
  else if (!fs::exists(file))
    FullList()->Save(file, adPersistXML);
  malloc_trim(0);
  const size_t heapBefore = HeapInUse();
  const size_t rssBefore = StatusKb("VmRSS:") * 1024;
  ResetPeak();
  const auto start = std::chrono::steady_clock::now();
  if (op == "open") {
    rs = Recordset::Create();
    rs->Open(file);
  } else if (op == "save") {
    fs::remove(file);
    rs->Save(file, adPersistXML);
  } else {
    fs::remove(file);
    rs->Save(file, adPersistXML);
    rs = Recordset::Create();  // the list is dropped and read again, as the reorder does
    rs->Open(file);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const size_t peak = StatusKb("VmHWM:") * 1024;
  const size_t recordset = op == "open" ? HeapInUse() - heapBefore : heapBefore;
  std::printf(
      "%-9s %7.3f s  peak %7.1f MiB above start  recordset %6.1f MiB  rows %d  file %6.1f MiB\n",
      op.c_str(), seconds, Mib(peak > rssBefore ? peak - rssBefore : 0), Mib(recordset),
      rs->RecordCount(), Mib(fs::file_size(file)));
  return rs->RecordCount() == kRows ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3)
    return RunOne(argv[1], argv[2]);
  const fs::path file =
      fs::temp_directory_path() / ("bench-ado-xml-" + std::to_string(getpid()) + ".xml");
  int rc = 0;
  for (const char* op : {"save", "open", "roundtrip"}) {
    const std::string command =
        "'" + fs::read_symlink("/proc/self/exe").string() + "' " + op + " '" + file.string() + "'";
    rc |= std::system(command.c_str());
  }
  fs::remove(file);
  return rc == 0 ? 0 : 1;
}
