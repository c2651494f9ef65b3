// ZipFolder: reading an archive's entry list, unpacking entries (checked
// whole) and adding files to an archive, on libzip.
#include "platform/win/zip_folder.h"

#include <zip.h>

#include <fstream>
#include <functional>
#include <map>
#include <system_error>
#include <utility>

#include "platform/com/com_error.h"
#include "platform/runtime/text.h"

namespace corvane::win {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kUnixFileTypeMask = 0170000;
constexpr uint32_t kUnixLink = 0120000;

[[noreturn]] void Fail(const std::string& reason) {
  throw com::ComError(com::err::kE_Fail, reason, "Shell");
}

// libzip's archive handle, discarded (nothing written) unless closed.
class Archive {
 public:
  // Takes ownership of the handle. A move empties the source, so the handle is released once.
  explicit Archive(zip_t* za) : za_(za) {}
  Archive(Archive&& other) noexcept : za_(std::exchange(other.za_, nullptr)) {}
  Archive& operator=(Archive&&) = delete;
  ~Archive() {
    if (za_)
      zip_discard(za_);
  }
  zip_t* get() const { return za_; }
  // The handle is cleared only after success. When zip_close fails it leaves the archive open, so
  // its error text can still be read and the destructor then discards it.
  void Close() {
    if (zip_close(za_) != 0)
      Fail(std::string("The archive cannot be written: ") + zip_strerror(za_));
    za_ = nullptr;
  }

 private:
  zip_t* za_;
};

// Nothing when libzip cannot open the file. Callers that pass ZIP_CHECKCONS also have an archive
// with inconsistent headers refused here.
std::optional<Archive> OpenArchive(const fs::path& path, int flags) {
  int error = 0;
  zip_t* za = zip_open(path.c_str(), flags, &error);
  if (!za)
    return std::nullopt;
  return std::optional<Archive>(std::in_place, za);
}

// A temporary name beside the target, removed unless renamed onto it.
class PartFile {
 public:
  explicit PartFile(fs::path target)
      : target_(std::move(target)),
        part_(target_.parent_path() / (".~" + target_.filename().string() + ".part")) {}
  ~PartFile() {
    if (!done_) {
      // The error is dropped because this may run while an exception is unwinding, and the part
      // file may never have been created.
      std::error_code ec;
      fs::remove(part_, ec);
    }
  }
  const fs::path& Part() const { return part_; }
  void Commit() {
    std::error_code ec;
    fs::rename(part_, target_, ec);
    if (ec)
      Fail("Cannot write " + target_.string() + ": " + ec.message());
    done_ = true;
  }

 private:
  fs::path target_;
  fs::path part_;
  bool done_ = false;
};

void MakeFolders(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // create_directories reports no error for a folder that already exists, so the error code
  // decides, not its return value; the second test confirms that a folder is really there.
  if (ec || !fs::is_directory(folder))
    Fail("Cannot make the folder " + folder.string());
}

}  // namespace

// Returns the name with "/" as separator and no trailing one, or nothing when it is refused.
// Backslashes are converted first, so that "..\x" is split and its ".." part found. "sub\" becomes
// "sub", "a//b" fails on its empty part, and "a..b" passes. Control characters below 0x20 are
// refused too.
std::optional<std::string> SafeEntryName(std::string_view raw) {
  std::string name(raw);
  for (char& c : name)
    if (c == '\\')
      c = '/';
  while (!name.empty() && name.back() == '/')
    name.pop_back();
  if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos)
    return std::nullopt;
  for (const std::string& part : runtime::Split(name, "/")) {
    if (part.empty() || part == "." || part == "..")
      return std::nullopt;
    for (unsigned char c : part)
      if (c < 0x20)
        return std::nullopt;
  }
  return name;
}

std::shared_ptr<ZipFolder> ZipFolder::Open(const fs::path& path) {
  // The folder must be owned by a shared_ptr, since Items calls shared_from_this.
  std::shared_ptr<ZipFolder> folder(new ZipFolder(path));
  if (!folder->Load())
    return nullptr;
  return folder;
}

// Fills a local list and moves it into entries_ at the end, so a failure leaves the earlier list
// as it was. One unreadable or refused entry name fails the whole archive.
bool ZipFolder::Load() {
  std::optional<Archive> a = OpenArchive(path_, ZIP_RDONLY | ZIP_CHECKCONS);
  if (!a)
    return false;
  std::vector<Entry> entries;
  const zip_int64_t count = zip_get_num_entries(a->get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(a->get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !st.name)
      return false;
    std::optional<std::string> name = SafeEntryName(st.name);
    if (!name)
      return false;
    Entry e;
    e.index = static_cast<uint64_t>(i);
    e.name = *name;
    const std::string_view raw(st.name);
    // Read from the raw name, because SafeEntryName has already removed the trailing separator
    // that marks a folder.
    e.isFolder = !raw.empty() && (raw.back() == '/' || raw.back() == '\\');
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(a->get(), e.index, 0, &opsys, &attributes) == 0 &&
        opsys == ZIP_OPSYS_UNIX)
      e.isLink = ((attributes >> 16) & kUnixFileTypeMask) == kUnixLink;
    // A size libzip does not know counts as 0, and ExtractTo then refuses the entry if it yields
    // any data.
    e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    e.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    entries.push_back(std::move(e));
  }
  entries_ = std::move(entries);
  return true;
}

// Reduces full entry names to their first part. "sub/a.txt" and "sub/b.txt" both give the folder
// "sub", even when the archive has no entry for "sub/" itself.
FolderItems ZipFolder::Items() const {
  std::map<std::string, FolderItem> top;  // by name, so the order is the name order
  auto self = std::static_pointer_cast<const ShellFolder>(shared_from_this());
  for (const Entry& e : entries_) {
    const size_t slash = e.name.find('/');
    const std::string first = e.name.substr(0, slash);
    FolderItem item;
    item.name = first;
    item.innerPath = first;
    item.path = path_ / first;
    item.parent = self;
    if (slash != std::string::npos || e.isFolder) {
      item.isFolder = true;
      // try_emplace keeps the item already there, so many entries under one folder list it once.
      // Its sizes stay 0.
      top.try_emplace(first, std::move(item));
      continue;
    }
    item.isLink = e.isLink;
    item.size = e.size;
    item.compressedSize = e.compressedSize;
    top[first] = std::move(item);
  }
  FolderItems out;
  for (auto& [name, item] : top)
    out.push_back(std::move(item));
  return out;
}

// Reopens the archive and reads by the indexes that Load stored, so entries_ must match the file
// on disk. Entries are finished one at a time: if a later one fails, those before it stay in the
// target folder.
void ZipFolder::ExtractTo(const FolderItem& item, const fs::path& folder) const {
  std::optional<Archive> a = OpenArchive(path_, ZIP_RDONLY | ZIP_CHECKCONS);
  if (!a)
    Fail("The compressed (zipped) folder " + path_.string() + " is invalid.");
  // The slash keeps neighbours out: for the folder "sub", "sub/x" matches and "subway/x" does not.
  const std::string prefix = item.innerPath + "/";
  for (const Entry& e : entries_) {
    const bool inside = item.isFolder ? (e.name == item.innerPath || e.name.rfind(prefix, 0) == 0)
                                      : e.name == item.innerPath;
    if (!inside)
      continue;
    // The entry's place under the target: its path from the item's level.
    const size_t cut = item.innerPath.size() - item.name.size();
    const fs::path target = folder / fs::path(e.name.substr(cut));
    if (e.isFolder) {
      MakeFolders(target);
      continue;
    }
    // An archive need not list a folder before its files, or at all, so the parent is made here
    // too.
    MakeFolders(target.parent_path());
    zip_file_t* in = zip_fopen_index(a->get(), e.index, 0);
    if (!in)
      Fail("Cannot read " + e.name + " in " + path_.string() + ": " + zip_strerror(a->get()));
    PartFile part(target);
    uint64_t total = 0;
    std::string error;
    {
      // The inner block closes the stream before Commit renames the file. PartFile is declared
      // outside it, so its clean-up also runs after the stream is closed.
      std::ofstream out(part.Part(), std::ios::binary | std::ios::trunc);
      char buffer[65536];
      for (;;) {
        const zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
        if (n < 0) {
          error = zip_file_strerror(in);
          break;
        }
        if (n == 0)
          break;
        total += static_cast<uint64_t>(n);
        // Tested before the write, so an entry that unpacks to more than its declared size stops
        // here instead of filling the disk.
        if (total > e.size) {
          error = "more data than its declared size";
          break;
        }
        out.write(buffer, n);
      }
      if (error.empty() && !out.flush())
        error = "cannot write " + target.string();
    }
    // The later checks set a reason only when none is recorded, so the first failure is the one
    // reported.
    if (zip_fclose(in) != 0 && error.empty())
      error = "damaged data";
    if (error.empty() && total != e.size)
      error = "shorter than its declared size";
    if (!error.empty())
      Fail("The entry " + e.name + " of " + path_.string() + " is damaged: " + error);
    part.Commit();
  }
}

void ZipFolder::CopyHere(const FolderItems& items, int /*options*/) {
  // Leaves the archive file untouched when there is nothing to add.
  if (items.empty())
    return;
  // Without ZIP_CREATE a missing archive is an error, not a new file. Additions stay pending in
  // the handle until Close, so a Fail before that discards them all.
  std::optional<Archive> a = OpenArchive(path_, ZIP_CHECKCONS);
  if (!a)
    Fail("The compressed (zipped) folder " + path_.string() + " is invalid.");
  // Adds a file or a folder (with everything in it) under the name given.
  std::function<void(const fs::path&, const std::string&)> add = [&](const fs::path& source,
                                                                     const std::string& name) {
    std::error_code ec;
    if (fs::is_directory(source, ec)) {
      if (zip_dir_add(a->get(), name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
        Fail("Cannot add " + name + ": " + zip_strerror(a->get()));
      for (const fs::directory_entry& child : fs::directory_iterator(source, ec))
        add(child.path(), name + "/" + child.path().filename().string());
      return;
    }
    if (!fs::is_regular_file(source, ec))
      Fail("Cannot read " + source.string());
    zip_source_t* src = zip_source_file(a->get(), source.c_str(), 0, -1);
    if (!src)
      Fail("Cannot read " + source.string() + ": " + zip_strerror(a->get()));
    const zip_int64_t index =
        zip_file_add(a->get(), name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // zip_file_add takes ownership of the source only on success; after a failure it must be
      // freed here, and after a success it must not be.
      zip_source_free(src);
      Fail("Cannot add " + name + ": " + zip_strerror(a->get()));
    }
    zip_set_file_compression(a->get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  };
  for (const FolderItem& item : items) {
    // Such an item's path runs through the archive file and names nothing on disk. A null parent
    // is accepted: it marks an item made from a plain path.
    if (item.parent && item.parent->IsArchive())
      Fail("Items of one archive cannot be copied into another.");
    add(item.path, item.name);
  }
  // libzip reads the source files now, not when they were added, so they must still exist and a
  // read error appears here.
  a->Close();
  // Entries may have been added or replaced, so the list is read again for later Items and
  // ExtractTo calls.
  Load();
}

}  // namespace corvane::win
