// OLE compound files (the container of .msg files) through libgsf: reading
// storages and streams from a file held in memory, and writing a new file
// storage by storage. libgsf checks the file's own structure (its sector
// chains, directory and sizes); a file it refuses gives MsgFormatError.
//
// Every stream read is bounded by a limit, so a file cannot make us hold more
// than it is allowed to.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _GsfInfile;
struct _GsfOutfile;
struct _GsfOutput;

namespace corvane::sim::msg {

struct GObjectUnref {
  void operator()(void* object) const;
};

// A storage of a compound file being read. Storages share the file's bytes.
class StorageReader {
 public:
  StorageReader(std::shared_ptr<const std::string> bytes, std::shared_ptr<_GsfInfile> infile,
                std::string path);

  // The names of the storage's children, and whether each is a storage.
  struct Child {
    std::string name;
    bool isStorage = false;
  };
  std::vector<Child> Children() const;
  // The whole stream, or nothing when there is no stream of that name.
  // MsgFormatError when it is longer than `limit` or cannot be read whole.
  std::optional<std::string> ReadStream(const std::string& name, size_t limit) const;
  std::optional<StorageReader> OpenStorage(const std::string& name) const;
  // Where this storage is, for messages ("/__attach_version1.0_#00000000").
  const std::string& Path() const { return path_; }

 private:
  std::shared_ptr<const std::string> bytes_;
  std::shared_ptr<_GsfInfile> infile_;
  std::string path_;
};

// The root storage of a compound file; MsgFormatError when it is none.
StorageReader OpenCompoundFile(std::string bytes);

// A storage of a compound file being written.
class StorageWriter {
 public:
  explicit StorageWriter(_GsfOutfile* outfile);  // takes ownership
  ~StorageWriter();
  StorageWriter(StorageWriter&& other) noexcept;
  StorageWriter(const StorageWriter&) = delete;
  StorageWriter& operator=(const StorageWriter&) = delete;

  void AddStream(const std::string& name, std::string_view data);
  StorageWriter AddStorage(const std::string& name);
  // Finishes the storage (every child must be finished first).
  void Close();

 private:
  _GsfOutfile* outfile_ = nullptr;
};

// Writes a compound file whose root has class id `rootClsid` (16 bytes, in
// file order); `fill` adds its content. The file's bytes.
class CompoundFileWriter {
 public:
  explicit CompoundFileWriter(const std::array<uint8_t, 16>& rootClsid);
  ~CompoundFileWriter();
  CompoundFileWriter(const CompoundFileWriter&) = delete;
  CompoundFileWriter& operator=(const CompoundFileWriter&) = delete;

  StorageWriter& Root() { return *root_; }
  std::string Finish();

 private:
  _GsfOutput* sink_ = nullptr;
  std::unique_ptr<StorageWriter> root_;
};

}  // namespace corvane::sim::msg
