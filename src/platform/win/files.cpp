// VB's file functions over std::filesystem, and the two folders the
// profile places (temporary folder, add-in folder).
#include "platform/win/files.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/com/com_error.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "platform/runtime/utf8.h"

namespace fs = std::filesystem;

namespace corvane::win {
namespace {

// Answers VB-style file calls through std::filesystem, turning its error codes into ComError where
// the call may raise. GetTempPath and AppPath read one process-wide roots record and work out a
// default whenever their member is empty, so a replaced record counts from the next call on.
// DirList and Kill both start from Matching, which splits the pattern into folder and last part
// and returns sorted entries; each then applies its own filter for folders and hidden names. Dir
// is the first name of DirList.
FileSystemRoots& Roots() {
  static FileSystemRoots roots;
  return roots;
}

// The library reports an error when the folder named by the environment is not a directory; "/tmp"
// then stands in, so the result is not empty.
fs::path DefaultTempFolder() {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : temp;
}

// App.Path of the module whose code asks: the folder of the shared library
// (an add-in loaded by Outlook) or of the program that holds that code.
fs::path DefaultAppPath(const void* caller) {
  Dl_info info{};
  std::error_code ec;
  // dladdr finds the loaded module that contains an address. Its file name may be relative, so it
  // is made absolute before the folder is taken.
  if (caller && dladdr(caller, &info) != 0 && info.dli_fname && info.dli_fname[0] != '\0') {
    fs::path module = fs::absolute(info.dli_fname, ec);
    // A relative name is resolved against the current folder, which may have changed since the
    // module was loaded. The existence test catches that and lets the program's own path answer
    // instead.
    if (!ec && module.has_parent_path() && fs::exists(module, ec))
      return fs::weakly_canonical(module, ec).parent_path();
  }
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : exe.parent_path();
}

// The message is the number's description followed by the path, as in "File not found:
// /tmp/a.txt".
[[noreturn]] void Raise(int32_t number, const fs::path& path) {
  std::string description(com::DescriptionOf(number));
  throw com::ComError(number, description + ": " + path.string(), "");
}

// Matching runs on code points, so that "?" stands for one character even where UTF-8 needs
// several bytes for it.
std::u32string CodePoints(std::string_view utf8) {
  auto codes = runtime::utf8::Decode(utf8).codes;
  return std::u32string(codes.begin(), codes.end());
}

// For "ABAC" against "*AC", the star first takes nothing and A fits, but B is not C. The star then
// takes A, then AB, after which AC fits to the end.
bool Match(std::u32string_view name, std::u32string_view pattern) {
  // Iterative matcher with one backtrack point for the last '*'.
  size_t n = 0, p = 0, star = std::u32string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      star = p++;
      mark = n;
    } else if (star != std::u32string_view::npos) {
      // Lets the last star swallow one more character and retries the rest of the pattern from
      // there. Earlier stars need no second try, because the later one can absorb whatever they
      // would have.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  // The name is used up, so only stars, which may match nothing, can be left over.
  while (p < pattern.size() && pattern[p] == U'*')
    ++p;
  return p == pattern.size();
}

bool HasWildcard(std::string_view s) {
  return s.find_first_of("*?") != std::string_view::npos;
}

bool IsHidden(std::string_view name) {
  return !name.empty() && name.front() == '.';
}

// Orders names without regard to case, then by their bytes so the order is total.
bool NameLess(const std::string& a, const std::string& b) {
  std::string fa = runtime::UCase(a), fb = runtime::UCase(b);
  return fa != fb ? fa < fb : a < b;
}

// The name is the last path part only, so Kill has to join it to the folder again. A link to a
// folder counts as a folder, since the type queries follow links.
struct Entry {
  std::string name;
  bool isDirectory;
};

// Entries of the pattern's folder that match its last part.
std::vector<Entry> Matching(const fs::path& pattern) {
  std::vector<Entry> entries;
  std::string last = pattern.filename().string();
  fs::path folder = pattern.parent_path();
  std::error_code ec;
  // A plain name is looked up directly, so here case counts as the file system has it; only
  // wildcard patterns ignore case.
  if (!last.empty() && !HasWildcard(last)) {
    auto status = fs::status(pattern, ec);
    if (!ec && fs::exists(status))
      entries.push_back({last, fs::is_directory(status)});
    return entries;
  }
  // A pattern ending in a separator, such as "/tmp/", has an empty last part and stands for
  // everything in that folder.
  if (last.empty())
    last = "*";
  if (folder.empty())
    folder = ".";
  // With the error code a missing or unreadable folder ends the loop instead of throwing, and a
  // failure midway keeps the entries found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!MatchesWildcard(name, last))
      continue;
    // Kept apart from the loop's own code, so an entry whose type cannot be read is listed as a
    // non-folder and does not stop the listing.
    std::error_code typeError;
    entries.push_back({name, it->is_directory(typeError)});
  }
  // The directory iterator gives no particular order; sorting is what makes the first name, and so
  // Dir's answer, repeatable.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return NameLess(a.name, b.name); });
  return entries;
}

}  // namespace

fs::path GetTempPath() {
  fs::path folder = Roots().tempFolder.empty() ? DefaultTempFolder() : Roots().tempFolder;
  std::string text = folder.string();
  if (text.empty() || text.back() != fs::path::preferred_separator) {
    text += fs::path::preferred_separator;
  }
  return text;
}

[[gnu::noinline]] fs::path AppPath() {
  // The return address lies in the calling code and so identifies the caller's module. This needs
  // noinline: once inlined, the function would see the return address of its caller's caller.
  const void* caller = __builtin_extract_return_addr(__builtin_return_address(0));
  fs::path folder = Roots().appPath.empty() ? DefaultAppPath(caller) : Roots().appPath;
  std::string text = folder.string();
  // The length test keeps a root folder "/" from being cut to an empty path.
  while (text.size() > 1 && text.back() == fs::path::preferred_separator)
    text.pop_back();
  return text;
}

FileSystemRoots CurrentFileSystemRoots() {
  return Roots();
}
void SetFileSystemRoots(FileSystemRoots roots) {
  Roots() = std::move(roots);
}

// The old roots are copied before the body overwrites them. Nested scopes must end in reverse
// order, or an inner scope's roots would be put back last.
ScopedFileSystemRoots::ScopedFileSystemRoots(FileSystemRoots roots) : previous_(Roots()) {
  Roots() = std::move(roots);
}
ScopedFileSystemRoots::~ScopedFileSystemRoots() {
  Roots() = std::move(previous_);
}

bool IsRegularFile(const fs::path& path) {
  if (path.empty())
    return false;
  std::error_code ec;
  return fs::is_regular_file(path, ec) && !ec;
}

com::Date FileDateTime(const fs::path& path) {
  std::error_code ec;
  fs::file_time_type written = fs::last_write_time(path, ec);
  // Any failure to read the time is reported as file not found, a denied access included.
  if (ec)
    Raise(com::err::kFileNotFound, path);
  // The file clock may count from another epoch than the system clock, so the time is converted
  // before it becomes a time_t.
  auto system = std::chrono::file_clock::to_sys(written);
  std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::seconds>(system));
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 give 2024 and 1.
  return runtime::DateTimeSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                 local.tm_hour, local.tm_min, local.tm_sec);
}

std::vector<std::string> DirList(const fs::path& pattern, int attributes) {
  std::vector<std::string> names;
  for (const Entry& e : Matching(pattern)) {
    // The attribute bits only add entries: vbDirectory lists folders beside the files. A hidden
    // folder must pass both tests and needs vbDirectory + vbHidden, 18.
    if (e.isDirectory && !(attributes & vbDirectory))
      continue;
    if (IsHidden(e.name) && !(attributes & vbHidden))
      continue;
    names.push_back(e.name);
  }
  return names;
}

std::string Dir(const fs::path& pattern, int attributes) {
  // No position is kept between calls; to walk through all matches, use DirList.
  std::vector<std::string> names = DirList(pattern, attributes);
  return names.empty() ? std::string() : names.front();
}

void Kill(const fs::path& pattern) {
  fs::path folder = pattern.parent_path();
  std::vector<fs::path> files;
  for (const Entry& e : Matching(pattern)) {
    if (!e.isDirectory && !IsHidden(e.name))
      files.push_back(folder / e.name);
  }
  // A pattern that matches only folders or hidden files ends here as well.
  if (files.empty())
    Raise(com::err::kFileNotFound, pattern);
  // Points into files, which no longer changes, so it stays valid. With several failures the last
  // one is reported.
  const fs::path* failed = nullptr;
  for (const fs::path& file : files) {
    std::error_code ec;
    // remove gives false without an error when the file has vanished since the listing; that
    // counts as a failure too.
    if (!fs::remove(file, ec) || ec)
      failed = &file;
  }
  if (failed)
    Raise(com::err::kPathFileAccessError, *failed);
}

void MkDir(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec))
    Raise(com::err::kPathFileAccessError, path);
  fs::path parent = path.parent_path();
  // A bare name has an empty parent and means the current folder, so there is nothing to test.
  if (!parent.empty() && !fs::is_directory(parent, ec))
    Raise(com::err::kPathNotFound, path);
  // create_directory returns false without an error if the folder has appeared since the first
  // test; the caller still gets 75.
  if (!fs::create_directory(path, ec) || ec)
    Raise(com::err::kPathFileAccessError, path);
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Both patterns match every name, so folding and decoding are skipped.
  if (pattern == "*" || pattern == "*.*")
    return true;
  std::u32string n = CodePoints(runtime::UCase(name));
  std::u32string p = CodePoints(runtime::UCase(pattern));
  if (Match(n, p))
    return true;
  // "name.*" also matches "name" (a name without an extension).
  if (p.size() >= 2 && p.compare(p.size() - 2, 2, U".*") == 0) {
    // "README" fails against "readme.*" for want of a point, but fits once the pattern is cut to
    // "README".
    return Match(n, std::u32string_view(p).substr(0, p.size() - 2));
  }
  return false;
}

}  // namespace corvane::win
