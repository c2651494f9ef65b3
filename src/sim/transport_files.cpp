// The outgoing folder's files: names from a counter, writes aside, renames,
// grouped syncs and the recovery of a killed session's deliveries.
#include "sim/transport_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/outlook/errors.h"

namespace corvane::sim {

namespace {

// Carries each outgoing message through the folder as a pair of files sharing one base name.
// NextName hands out the name, WriteAside writes the envelope and then the .eml under the
// temporary suffix, and the delivery ends in Publish, which renames the pair, or Discard, which
// removes it. Recover reads the same names back from a listing and picks one of those two ends for
// each pair left aside. The counter in next_ is valid once ready_ is set, by Recover or by the
// first NextName, and unsynced_ counts the publishes since the last sync.
constexpr std::string_view kPrefix = "message-";
constexpr std::string_view kEml = ".eml";
constexpr std::string_view kEnvelope = ".envelope.json";
constexpr std::string_view kTmp = ".tmp";

[[noreturn]] void CannotWrite(const std::filesystem::path& path, int error) {
  outlook::Raise(
      outlook::err::kOperationFailed,
      "Cannot write the outgoing message " + path.string() + ": " + std::strerror(error) + ".");
}

// Leaves either the whole file or none: each failure after the open unlinks the path before
// raising.
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    CannotWrite(path, errno);
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked, so the loop resumes at done until the whole text is
    // out.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      // The error is kept before close and unlink, which can overwrite errno. A return of zero
      // sets no errno, so EIO stands in.
      const int error = n < 0 ? errno : EIO;
      ::close(fd);
      ::unlink(path.c_str());
      CannotWrite(path, error);
    }
    done += static_cast<size_t>(n);
  }
  // A failed close can be the first report of a failed write, so it counts as one.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(path.c_str());
    CannotWrite(path, error);
  }
}

std::filesystem::path WithTmp(std::filesystem::path path) {
  path += std::string(kTmp);
  return path;
}

// The number of "message-NNNNNN..." , or nothing for another name.
std::optional<int64_t> NumberOf(std::string_view file) {
  if (file.substr(0, kPrefix.size()) != kPrefix)
    return std::nullopt;
  file.remove_prefix(kPrefix.size());
  int64_t n = 0;
  size_t digits = 0;
  // Stopping at 18 digits keeps n below 10^18, inside int64_t. "message-000042.eml.tmp" gives 42;
  // what follows the digits is not looked at.
  while (digits < file.size() && digits < 18 && file[digits] >= '0' && file[digits] <= '9')
    n = n * 10 + (file[digits++] - '0');
  if (digits == 0)
    return std::nullopt;
  return n;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::optional<OutgoingFiles::Origin> OriginOfEnvelope(std::string_view json) {
  // With exceptions turned off, broken or empty text yields a discarded value, so a missing
  // envelope file simply has no origin.
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object())
    return std::nullopt;
  auto store = doc.find("store");
  auto bag = doc.find("bag");
  if (store == doc.end() || !store->is_string() || bag == doc.end() || !bag->is_number_integer())
    return std::nullopt;
  auto key = HexDecode(store->get<std::string>());
  // The copy below takes exactly 16 bytes, so a key of another length is refused first.
  if (!key || key->size() != 16)
    return std::nullopt;
  OutgoingFiles::Origin origin;
  std::memcpy(origin.store.data(), key->data(), 16);
  origin.bag = bag->get<int64_t>();
  return origin;
}

OutgoingFiles::OutgoingFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

OutgoingFiles::~OutgoingFiles() {
  if (unsynced_ > 0) {
    try {
      Sync();
    } catch (...) {
      // Nothing is lost by a missed sync while the system keeps running.
    }
  }
}

std::filesystem::path OutgoingFiles::EmlPath(const std::string& name) const {
  return folder_ / (name + std::string(kEml));
}

std::filesystem::path OutgoingFiles::EnvelopePath(const std::string& name) const {
  return folder_ / (name + std::string(kEnvelope));
}

int OutgoingFiles::Recover(const std::function<bool(const Origin&)>& sent) {
  // Set before the folder is looked at, so a later NextName does not list it again, even when the
  // folder does not exist yet.
  ready_ = true;
  next_ = 1;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder_, ec))
    return 0;
  std::set<std::string> pending;  // base names with an .eml still aside
  std::set<std::string> strays;   // base names with only an envelope aside
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string file = entry.path().filename().string();
    auto n = NumberOf(file);
    if (!n)
      continue;
    // Final and temporary names both count: with message-000007.eml and message-000009.eml.tmp
    // present, the next number is 10.
    next_ = std::max(next_, *n + 1);
    if (!EndsWith(file, kTmp))
      continue;
    const std::string_view stem = std::string_view(file).substr(0, file.size() - kTmp.size());
    if (EndsWith(stem, kEml))
      pending.insert(std::string(stem.substr(0, stem.size() - kEml.size())));
    else if (EndsWith(stem, kEnvelope))
      strays.insert(std::string(stem.substr(0, stem.size() - kEnvelope.size())));
  }
  int completed = 0;
  for (const std::string& name : pending) {
    // A pair with both files aside was entered in both sets, as the listing has no fixed order.
    // The .eml decides, so the name is no longer a stray.
    strays.erase(name);
    // The envelope is aside still, or was renamed just before the kill.
    std::filesystem::path envelope = WithTmp(EnvelopePath(name));
    if (!std::filesystem::exists(envelope, ec))
      envelope = EnvelopePath(name);
    auto origin = OriginOfEnvelope(ReadWhole(envelope));
    if (origin && sent(*origin)) {
      Publish(name);
      ++completed;
    } else {
      Discard(name);
      // Discard removes only temporary names, but Publish may have renamed the envelope already
      // before the kill.
      std::filesystem::remove(EnvelopePath(name), ec);
    }
  }
  // An envelope aside without its .eml: the kill came while the .eml was
  // being written, before the store recorded anything.
  for (const std::string& name : strays)
    std::filesystem::remove(WithTmp(EnvelopePath(name)), ec);
  if (completed > 0 || !pending.empty())
    Sync();
  return completed;
}

void OutgoingFiles::EnsureFolder() {
  if (ready_)
    return;
  // An error here is not raised; if the folder cannot be made, opening the first file in it fails
  // and reports the reason.
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // No recovery ran (a session without a start): the counter still starts
  // past every name the folder holds.
  next_ = 1;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
    if (auto n = NumberOf(entry.path().filename().string()))
      next_ = std::max(next_, *n + 1);
  ready_ = true;
}

std::string OutgoingFiles::NextName() {
  EnsureFolder();
  char buf[40];
  // Six digits is a minimum width: 7 gives message-000007 and 1234567 gives message-1234567. A
  // number is used up even if its delivery fails, so gaps are normal.
  std::snprintf(buf, sizeof buf, "message-%06lld", static_cast<long long>(next_++));
  return buf;
}

void OutgoingFiles::WriteAside(const std::string& name, std::string_view envelope,
                               std::string_view eml) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // The envelope goes first because Recover relies on it: an .eml aside means its envelope was
  // already written.
  WriteFile(WithTmp(EnvelopePath(name)), envelope);
  try {
    WriteFile(WithTmp(EmlPath(name)), eml);
  } catch (...) {
    Discard(name);
    throw;
  }
}

void OutgoingFiles::Publish(const std::string& name) {
  for (const auto& path : {EnvelopePath(name), EmlPath(name)}) {
    std::error_code ec;
    const auto aside = WithTmp(path);
    // A file no longer aside is skipped, which lets Recover finish a Publish that was cut off
    // between its two renames.
    if (std::filesystem::exists(aside, ec))
      std::filesystem::rename(aside, path, ec);
    if (ec)
      CannotWrite(path, ec.value());
  }
  if (++unsynced_ >= kSyncGroup)
    Sync();
}

void OutgoingFiles::Discard(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(WithTmp(EmlPath(name)), ec);
  std::filesystem::remove(WithTmp(EnvelopePath(name)), ec);
}

void OutgoingFiles::Sync() {
  // Reset before the attempt, so a folder that cannot be opened is tried again only after another
  // full group, not on each publish.
  unsynced_ = 0;
  const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::syncfs(fd);
  ::close(fd);
}

}  // namespace corvane::sim
