// Opening a recordset from ADO's XML form and saving it in that form.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/ado/ado_errors.h"
#include "platform/ado/ado_xml.h"
#include "platform/ado/charsets.h"
#include "platform/ado/recordset.h"
#include "platform/ado/row_store.h"
#include "platform/ado/stream.h"
#include "platform/com/com_error.h"
#include "platform/runtime/conversions.h"

namespace corvane::ado {

namespace {

void RequireXml(int32_t persistFormat) {
  if (persistFormat != adPersistXML) {
    RaiseAdo(adoerr::kNotSupported, kRecordsetSource, "(only adPersistXML is supported)");
  }
}

}  // namespace

// The whole document is read before anything changes: a malformed one
// raises and the recordset stays closed.
void Recordset::LoadXml(std::string xml) {
  LoadRowset(ReadRowsetXml(std::move(xml)));
}

void Recordset::LoadRowset(RowsetData data) {
  auto store = std::make_shared<RowStore>(std::move(data.columns));
  store->rows = std::move(data.rows);
  store->deleted.assign(store->rows.size(), 0);
  store->live = store->rows.size();
  pendingColumns_ = store->columns;
  Adopt(std::move(store));
}

void Recordset::OpenXml(std::string_view xml) {
  failures_.Check(Operation::Open, kRecordsetSource);
  if (open_)
    RaiseAdo(adoerr::kObjectOpen, kRecordsetSource);
  LoadXml(std::string(xml));
}

void Recordset::Open(Stream& source) {
  failures_.Check(Operation::Open, kRecordsetSource);
  if (open_)
    RaiseAdo(adoerr::kObjectOpen, kRecordsetSource);
  if (source.State() != adStateOpen)
    RaiseAdo(adoerr::kObjectClosed, kStreamSource);
  LoadXml(source.ReadText(adReadAll));
}

void Recordset::Open(const std::filesystem::path& file) {
  failures_.Check(Operation::Open, kRecordsetSource);
  if (open_)
    RaiseAdo(adoerr::kObjectOpen, kRecordsetSource);
  LoadRowset(ReadRowsetXmlFile(file));
}

void Recordset::Open(const com::Variant& source) {
  if (source.IsEmpty()) {
    Open();
    return;
  }
  if (source.IsObject()) {
    auto stream = std::dynamic_pointer_cast<Stream>(source.AsObject());
    if (!stream)
      RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource, "(the source is not a Stream)");
    Open(*stream);
    return;
  }
  if (source.IsString()) {
    Open(std::filesystem::path(*source.Get<std::string>()));
    return;
  }
  RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
           "(the source is neither a Stream nor a file name)");
}

void Recordset::BuildXml(const XmlSink& sink) {
  std::vector<const Row*> rows;
  rows.reserve(view_->order.size());
  // The rows under the filter, from the first row of the view on, so a
  // reopened recordset holds them in the order they were seen.
  for (uint32_t r : view_->order)
    rows.push_back(&store_->rows[r]);
  WriteRowsetXml(store_->columns, rows, sink);
  // As ADO does, the cursor goes to the first row.
  view_->currentDeleted = false;
  view_->pos = view_->order.empty() ? -1 : 0;
}

void Recordset::SaveXmlTo(const XmlSink& sink) {
  RequireOpen();
  CommitPending();
  failures_.Check(Operation::Save, kRecordsetSource);
  BuildXml(sink);
}

std::string Recordset::SaveXml() {
  std::string xml;
  SaveXmlTo([&xml](std::string_view piece) { xml.append(piece); });
  return xml;
}

void Recordset::Save(Stream& destination, int32_t persistFormat) {
  RequireOpen();
  RequireXml(persistFormat);
  if (destination.State() != adStateOpen)
    RaiseAdo(adoerr::kObjectClosed, kStreamSource);
  const std::string xml = SaveXml();
  destination.WriteText(xml);
}

// A new file only: ADO refuses to overwrite. The text is written to a
// temporary file beside the target and renamed, so a failed save leaves no
// half-written file.
void Recordset::Save(const std::filesystem::path& file, int32_t persistFormat) {
  RequireOpen();
  RequireXml(persistFormat);
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    RaiseAdo(adoerr::kWriteFailed, kRecordsetSource, "(" + file.string() + " already exists)");
  }
  std::filesystem::path temp = file;
  temp += ".tmp-save";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out)
      RaiseAdo(adoerr::kWriteFailed, kRecordsetSource, "(" + file.string() + ")");
    // The rows go to the file as they are written, never as one text.
    try {
      SaveXmlTo([&out](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      });
    } catch (...) {
      out.close();
      std::filesystem::remove(temp, ec);
      throw;
    }
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      RaiseAdo(adoerr::kWriteFailed, kRecordsetSource, "(" + file.string() + ")");
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    RaiseAdo(adoerr::kWriteFailed, kRecordsetSource, "(" + file.string() + ")");
  }
}

void Recordset::Save(const com::Variant& destination, int32_t persistFormat) {
  if (destination.IsObject()) {
    auto stream = std::dynamic_pointer_cast<Stream>(destination.AsObject());
    if (!stream)
      RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource, "(the destination is not a Stream)");
    Save(*stream, persistFormat);
    return;
  }
  if (destination.IsString()) {
    Save(std::filesystem::path(*destination.Get<std::string>()), persistFormat);
    return;
  }
  RaiseAdo(adoerr::kArgumentsWrongType, kRecordsetSource,
           "(the destination is neither a Stream nor a file name)");
}

}  // namespace corvane::ado
