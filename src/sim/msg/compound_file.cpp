// libgsf behind the compound-file reader and writer.
#include "sim/msg/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include <mutex>
#include <utility>

#include "sim/msg/msg_error.h"

namespace corvane::sim::msg {

namespace {

// Reads and writes OLE compound files through libgsf's reference-counted objects. Opening places
// the bytes in a shared buffer, wraps them in a memory input and lets the OLE parser build the
// root, from which the other storages are opened by name. Writing goes the other way: an OLE
// outfile on top of a memory sink, with children closed before their parents, then the root, and
// last the sink, whose bytes are copied out. Both entry points initialise the library first, which
// happens once per process.
void InitGsf() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// Takes over the caller's reference without adding one; the last copy of the pointer releases it.
std::shared_ptr<_GsfInfile> Share(GsfInfile* infile) {
  return std::shared_ptr<_GsfInfile>(infile, GObjectUnref{});
}

}  // namespace

void GObjectUnref::operator()(void* object) const {
  if (object)
    g_object_unref(object);
}

// --- Reading ------------------------------------------------------------------

StorageReader::StorageReader(std::shared_ptr<const std::string> bytes,
                             std::shared_ptr<_GsfInfile> infile, std::string path)
    : bytes_(std::move(bytes)), infile_(std::move(infile)), path_(std::move(path)) {}

std::vector<StorageReader::Child> StorageReader::Children() const {
  std::vector<Child> out;
  const int n = gsf_infile_num_children(infile_.get());
  for (int i = 0; i < n; ++i) {
    const char* name = gsf_infile_name_by_index(infile_.get(), i);
    if (!name)
      continue;
    std::unique_ptr<GsfInput, GObjectUnref> child(gsf_infile_child_by_index(infile_.get(), i));
    bool isStorage = false;
    // libgsf gives OLE streams the infile type as well, so the type test alone proves nothing. A
    // stream reports a negative child count, an empty storage 0. A child that cannot be opened is
    // still listed, as no storage.
    if (child && GSF_IS_INFILE(child.get()))
      isStorage = gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
    out.push_back({name, isStorage});
  }
  return out;
}

std::optional<std::string> StorageReader::ReadStream(const std::string& name, size_t limit) const {
  std::unique_ptr<GsfInput, GObjectUnref> input(
      gsf_infile_child_by_name(infile_.get(), name.c_str()));
  if (!input)
    return std::nullopt;
  if (GSF_IS_INFILE(input.get()) && gsf_infile_num_children(GSF_INFILE(input.get())) >= 0)
    throw MsgFormatError(path_ + "/" + name + " is a storage where a stream belongs");
  const gsf_off_t size = gsf_input_size(input.get());
  // Tested before the string is allocated, so a huge declared size costs no memory.
  if (size < 0 || static_cast<uint64_t>(size) > limit) {
    throw MsgFormatError(path_ + "/" + name + " is larger (" + std::to_string(size) +
                         " bytes) than a message stream may be");
  }
  std::string data(static_cast<size_t>(size), '\0');
  // A null result counts as failure, so an empty stream skips the read and returns an empty
  // string.
  if (size > 0 && !gsf_input_read(input.get(), static_cast<size_t>(size),
                                  reinterpret_cast<guint8*>(data.data()))) {
    throw MsgFormatError(path_ + "/" + name + " cannot be read whole (the file is damaged)");
  }
  return data;
}

std::optional<StorageReader> StorageReader::OpenStorage(const std::string& name) const {
  GsfInput* child = gsf_infile_child_by_name(infile_.get(), name.c_str());
  if (!child)
    return std::nullopt;
  if (!GSF_IS_INFILE(child) || gsf_infile_num_children(GSF_INFILE(child)) < 0) {
    // The child is still a raw pointer here, as Share has not taken it over, so it must be
    // released by hand before the throw.
    g_object_unref(child);
    throw MsgFormatError(path_ + "/" + name + " is a stream where a storage belongs");
  }
  return StorageReader(bytes_, Share(GSF_INFILE(child)), path_ + "/" + name);
}

StorageReader OpenCompoundFile(std::string bytes) {
  InitGsf();
  // The memory input does not copy the bytes (FALSE also tells it not to free them), so they must
  // stay at one address while any reader lives. Each StorageReader therefore holds this shared
  // pointer beside its infile.
  auto held = std::make_shared<const std::string>(std::move(bytes));
  std::unique_ptr<GsfInput, GObjectUnref> input(gsf_input_memory_new(
      reinterpret_cast<const guint8*>(held->data()), static_cast<gsf_off_t>(held->size()), FALSE));
  if (!input)
    throw MsgFormatError("the file cannot be opened");
  GError* error = nullptr;
  GsfInfile* root = gsf_infile_msole_new(input.get(), &error);
  if (!root) {
    // The text is copied before g_error_free releases the message it comes from.
    std::string why = error && error->message ? error->message : "no compound-file structure";
    if (error)
      g_error_free(error);
    throw MsgFormatError("it is no OLE compound file, or a damaged one (" + why + ")");
  }
  if (error)
    g_error_free(error);
  return StorageReader(std::move(held), Share(root), "");
}

// --- Writing ------------------------------------------------------------------

StorageWriter::StorageWriter(_GsfOutfile* outfile) : outfile_(outfile) {}

// Leaves the source with a null pointer, so its destructor closes nothing and the outfile keeps a
// single owner.
StorageWriter::StorageWriter(StorageWriter&& other) noexcept
    : outfile_(std::exchange(other.outfile_, nullptr)) {}

StorageWriter::~StorageWriter() {
  Close();
}

void StorageWriter::AddStream(const std::string& name, std::string_view data) {
  GsfOutput* out = gsf_outfile_new_child(outfile_, name.c_str(), FALSE);
  if (!out)
    throw std::runtime_error("cannot add the stream " + name + " to the message file");
  // Empty data skips the write, yet the stream itself is still created. The child is closed and
  // released before either failure throws, so an error leaks nothing.
  const bool written =
      data.empty() ||
      gsf_output_write(out, data.size(), reinterpret_cast<const guint8*>(data.data()));
  const bool closed = gsf_output_close(out);
  g_object_unref(out);
  if (!written || !closed)
    throw std::runtime_error("cannot write the stream " + name + " of the message file");
}

// The returned writer owns the new storage and must be closed or destroyed before this one is
// closed.
StorageWriter StorageWriter::AddStorage(const std::string& name) {
  GsfOutput* out = gsf_outfile_new_child(outfile_, name.c_str(), TRUE);
  if (!out)
    throw std::runtime_error("cannot add the storage " + name + " to the message file");
  return StorageWriter(GSF_OUTFILE(out));
}

void StorageWriter::Close() {
  if (!outfile_)
    return;
  // Clearing the pointer first makes a second call do nothing, such as the destructor's after an
  // explicit Close. No child can be added afterwards.
  GsfOutput* out = GSF_OUTPUT(std::exchange(outfile_, nullptr));
  if (!gsf_output_is_closed(out))
    gsf_output_close(out);
  g_object_unref(out);
}

CompoundFileWriter::CompoundFileWriter(const std::array<uint8_t, 16>& rootClsid) {
  InitGsf();
  sink_ = gsf_output_memory_new();
  GsfOutfile* root = gsf_outfile_msole_new(sink_);
  // The class id has to be set before the root is closed, since closing writes the directory that
  // holds it.
  gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(root), rootClsid.data());
  root_ = std::make_unique<StorageWriter>(root);
}

CompoundFileWriter::~CompoundFileWriter() {
  // The root goes first because closing it still writes to the sink.
  root_.reset();
  if (sink_) {
    if (!gsf_output_is_closed(sink_))
      gsf_output_close(sink_);
    g_object_unref(sink_);
  }
}

std::string CompoundFileWriter::Finish() {
  // The OLE layer completes its header, allocation tables and directory only on closing, so the
  // sink's bytes are no valid file before this. Writers obtained from AddStorage must be finished
  // by now.
  root_->Close();
  if (!gsf_output_is_closed(sink_) && !gsf_output_close(sink_))
    throw std::runtime_error("cannot finish the message file");
  const gsf_off_t size = gsf_output_size(sink_);
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink_));
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
}

}  // namespace corvane::sim::msg
