// The machine's registry: loading the three hive files, importing .reg
// files, writing changed hives atomically, and the process's current
// registry.
#include "platform/win/machine_registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/com/name_compare.h"

namespace corvane::win {
namespace {

// Keeps three registry hives in memory and mirrors them to one file each when a folder is set.
// Loading and importing both read the bytes, parse them in full and only then apply them to a
// hive; Flush writes back the hives marked as changed and clears each mark once its file is in
// place. A static slot holds the process's current registry, made on first use and swapped by
// SetRegistry and ScopedRegistry.
constexpr HKEY::Root kRoots[] = {HKEY::Root::LocalMachine, HKEY::Root::CurrentUser,
                                 HKEY::Root::ClassesRoot};

std::string FileName(HKEY::Root root) {
  switch (root) {
    case HKEY::Root::LocalMachine:
      return "HKLM.reg";
    case HKEY::Root::CurrentUser:
      return "HKCU.reg";
    case HKEY::Root::ClassesRoot:
      return "HKCR.reg";
    case HKEY::Root::None:
      break;
  }
  return {};
}

std::string ReadWholeFile(const std::filesystem::path& file, std::string_view what) {
  std::error_code ec;
  // On POSIX systems opening a folder for reading can succeed and fail only at the read, so it is
  // ruled out first to give a clear message. A missing path yields false here and fails at the
  // open below.
  if (std::filesystem::is_directory(file, ec)) {
    throw RegistryError("Cannot read " + std::string(what) + " \"" + file.string() +
                            "\": it is a folder, not a file",
                        file.string());
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw RegistryError(
        "Cannot read " + std::string(what) + " \"" + file.string() + "\": " + std::strerror(errno),
        file.string());
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    throw RegistryError("Cannot read " + std::string(what) + " \"" + file.string() + "\"",
                        file.string());
  }
  return bytes;
}

[[noreturn]] void ThrowWriteError(const std::filesystem::path& file, const std::string& why) {
  throw RegistryError("Cannot write registry hive file \"" + file.string() + "\": " + why,
                      file.string());
}

// Writes bytes to a temporary file beside the target, flushes it to disk and
// renames it over the target, so the target is either the old or the new
// file, never a part of one.
void WriteAtomically(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary file shares the target's folder because rename is atomic only within one file
  // system.
  std::filesystem::path temp = file;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    ThrowWriteError(file, std::strerror(errno));
  // Takes the error number by value, since close and unlink may overwrite errno before the message
  // is built.
  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    ThrowWriteError(file, std::strerror(error));
  };
  size_t written = 0;
  // write may accept only part of the data: if 4096 of 10000 bytes go out, the next turn starts at
  // offset 4096 with 5904 left.
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      fail(errno);
    }
    written += static_cast<size_t>(n);
  }
  // Must precede the rename, or a crash could leave the new name on data that never reached the
  // disk.
  if (::fsync(fd) != 0)
    fail(errno);
  // Does not go through fail, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    ThrowWriteError(file, std::strerror(error));
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    ThrowWriteError(file, std::strerror(error));
  }
  // Make the rename itself durable.
  int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

Registry::Registry()
    : machine_(HKEY::Root::LocalMachine),
      user_(HKEY::Root::CurrentUser),
      classes_(HKEY::Root::ClassesRoot) {}

Registry::Registry(std::filesystem::path folder) : Registry() {
  folder_ = std::move(folder);
  for (HKEY::Root root : kRoots) {
    std::filesystem::path file = HiveFile(root);
    std::error_code ec;
    bool exists = std::filesystem::exists(file, ec);
    // A missing file is not an error here, but one whose existence cannot be determined is: taking
    // it for an empty hive could let a later Flush replace it.
    if (ec) {
      throw RegistryError(
          "Cannot read registry hive file \"" + file.string() + "\": " + ec.message(),
          file.string());
    }
    if (!exists)
      continue;
    std::string bytes = ReadWholeFile(file, "registry hive file");
    RegFile parsed = ParseRegFile(bytes, file.string());
    // Filled apart and moved in at the end, so a throw while applying leaves this root's hive as
    // it was.
    RegistryHive loaded(root);
    ApplyRegFile(parsed, loaded, file.string());
    Hive(root).Replace(std::move(loaded));
  }
}

Registry::~Registry() {
  (void)TryFlush();
}

std::filesystem::path Registry::HiveFile(HKEY::Root root) const {
  if (!folder_)
    return {};
  return *folder_ / FileName(root);
}

RegistryHive& Registry::Hive(HKEY::Root root) {
  switch (root) {
    case HKEY::Root::LocalMachine:
      return machine_;
    case HKEY::Root::CurrentUser:
      return user_;
    case HKEY::Root::ClassesRoot:
    case HKEY::Root::None:
      break;
  }
  return classes_;
}

void Registry::Import(const std::filesystem::path& regFile) {
  ImportBytes(ReadWholeFile(regFile, "registry file"), regFile.string());
}

void Registry::ImportBytes(std::string_view bytes, std::string_view sourceName) {
  RegFile parsed = ParseRegFile(bytes, sourceName);
  // Parsing checked every line, so applying a root's share cannot fail.
  for (HKEY::Root root : kRoots) {
    // Each root gets its entries in file order, so a key deleted and then defined again in one
    // file ends up defined.
    RegFile share{parsed.version, {}};
    for (const RegFileEntry& e : parsed.entries) {
      if (e.root == root)
        share.entries.push_back(e);
    }
    if (!share.entries.empty())
      ApplyRegFile(share, Hive(root), sourceName);
  }
  // If this throws, the imported entries remain in memory, and the hives not yet written stay
  // marked as changed for the next Flush.
  Flush();
}

bool Registry::IsDenied(std::string_view fullPath) const {
  for (const std::string& d : denied_) {
    if (com::NamesEqual(d, fullPath))
      return true;
  }
  return false;
}

void Registry::Flush() {
  for (HKEY::Root root : kRoots) {
    RegistryHive& hive = Hive(root);
    if (!hive.Changed())
      continue;
    if (!folder_) {
      hive.MarkSaved();
      continue;
    }
    std::filesystem::path file = HiveFile(root);
    if (saveFailures_.ShouldFail())
      ThrowWriteError(file, "injected failure");
    std::error_code ec;
    std::filesystem::create_directories(*folder_, ec);
    if (ec)
      ThrowWriteError(file, ec.message());
    WriteAtomically(file, WriteRegFile(hive));
    // Reached only after the file is in place. If HKLM is written and HKCU then fails, HKCR is not
    // tried; the next call skips HKLM unless it changed again and resumes at HKCU.
    hive.MarkSaved();
  }
}

bool Registry::TryFlush() noexcept {
  try {
    Flush();
    return true;
  } catch (...) {
    return false;
  }
}

// --- The current registry ------------------------------------------------------

namespace {
std::shared_ptr<Registry>& CurrentSlot() {
  static std::shared_ptr<Registry> current;
  return current;
}
}  // namespace

std::shared_ptr<Registry> CurrentRegistryPtr() {
  auto& slot = CurrentSlot();
  if (!slot)
    slot = std::make_shared<Registry>();
  return slot;
}

Registry& CurrentRegistry() {
  // The temporary pointer ends here, so the reference is valid only while the slot or another
  // owner holds the registry.
  return *CurrentRegistryPtr();
}

void SetRegistry(std::shared_ptr<Registry> registry) {
  // Dropping the last owner of the old registry runs its destructor, which writes its changed
  // hives.
  CurrentSlot() = std::move(registry);
}

ScopedRegistry::ScopedRegistry(std::shared_ptr<Registry> registry)
    : previous_(CurrentSlot()), current_(std::move(registry)) {
  if (!current_)
    current_ = std::make_shared<Registry>();
  CurrentSlot() = current_;
}

ScopedRegistry::~ScopedRegistry() {
  // Scopes must end in reverse order. previous_ may be null when no registry had been used before;
  // the next CurrentRegistryPtr call then makes one.
  CurrentSlot() = std::move(previous_);
}

}  // namespace corvane::win
