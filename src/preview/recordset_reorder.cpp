// The recipient recordset rewritten through its XML form with the tick
// column first (or last again), the grid's tick-column format, and the two
// small readers of m_Rs.
//
// Where the rewrite differs from a plain save-and-reopen:
// - The save carries every row: the filter in force is cleared first (the
//   recordset's save writes only the rows under its filter).
// - m_Rs is reopened only from the text this rewrite wrote: after a failed
//   save, rewrite or write, or when "m_Rs.xml" is missing or holds another
//   text (another load's rows), m_Rs keeps its rows, after the message.
//   Should the reopen itself fail, m_Rs is opened again from its own save.
// - The file is UTF-8, so every recipient's characters come back, and text
//   positions are not limited to 32,767 characters.
// - The list goes through files, never as one text: the save streams to a
//   file, the rewrite (which moves a definition inside the schema, before
//   any row) reads only the schema's text and copies the rows' bytes as
//   they are, and the reopen reads the file as it comes. So a list of any
//   size needs little more memory than its rows.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "common/app_globals.h"
#include "common/error_report.h"
#include "common/trace.h"
#include "platform/ado/recordset.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/ui_host.h"
#include "preview/temp_files.h"
#include "wizard/frm_wizard.h"

namespace corvane::wizard {

namespace {

constexpr const char* kReorderFile = "m_Rs.xml";
constexpr const char* kSavedFile = "m_Rs.saved.xml";
// The rows begin here in what the recordset writes; the schema comes before.
constexpr std::string_view kRowsStart = "<rs:data>";
constexpr size_t kCopyChunk = size_t{1} << 18;
constexpr std::string_view kTickedName = "'Orvath_CRV_Ticked'";
constexpr std::string_view kAttributeTypeEnd = "AttributeType>";
constexpr std::string_view kElementType = "s:ElementType";

bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// 0-based position of the first `what` at or after `from`, ignoring case
// (the searched-for texts are ASCII); npos when there is none.
size_t FindNoCase(std::string_view text, std::string_view what, size_t from = 0) {
  if (from > text.size())
    return std::string_view::npos;
  const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                              what.begin(), what.end(), SameLetter);
  return it == text.end() ? std::string_view::npos : static_cast<size_t>(it - text.begin());
}

size_t FindLastNoCase(std::string_view text, std::string_view what) {
  const auto it = std::find_end(text.begin(), text.end(), what.begin(), what.end(), SameLetter);
  return it == text.end() ? std::string_view::npos : static_cast<size_t>(it - text.begin());
}

// Every occurrence of `what` removed (exact comparison, one pass).
std::string RemoveAll(std::string_view text, std::string_view what) {
  if (what.empty())
    return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  for (size_t hit = text.find(what); hit != std::string_view::npos; hit = text.find(what, at)) {
    out.append(text.substr(at, hit - at));
    at = hit + what.size();
  }
  out.append(text.substr(at));
  return out;
}

std::string WorkingFile(const char* name) {
  const std::string folder = preview::CreateTempFolders();
  if (folder.empty())
    throw com::ComError(76, "Path not found", "M_Rs_XMLSave");
  return (std::filesystem::path(folder) / name).string();
}

std::string ReorderFilePath() {
  return WorkingFile(kReorderFile);
}

// FNV-1a over bytes as they go by.
struct Fnv1a {
  uint64_t value = 0xcbf29ce484222325ull;
  void Add(std::string_view bytes) {
    for (unsigned char c : bytes) {
      value ^= c;
      value *= 0x100000001b3ull;
    }
  }
};

// The saved text up to its rows (the schema), or the whole text when it has
// none; `rowsAt` receives where the rest begins.
std::string ReadHead(std::ifstream& in, size_t& rowsAt) {
  std::string head;
  std::string chunk(kCopyChunk, '\0');
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const size_t searchFrom = head.size() < kRowsStart.size() ? 0 : head.size() - kRowsStart.size();
    head.append(chunk.data(), static_cast<size_t>(in.gcount()));
    const size_t at = head.find(kRowsStart, searchFrom);
    if (at != std::string::npos) {
      rowsAt = at;
      head.resize(at);
      return head;
    }
  }
  rowsAt = head.size();
  return head;
}

// Writes the rewritten schema, then the saved file's bytes from `rowsAt`
// on, then CR LF (as a text file's last line ends), beside `target`, and
// renames it over it. False when it could not be written whole.
bool WriteRewritten(const std::string& target, const std::string& head, std::ifstream& saved,
                    size_t rowsAt, uint64_t& size, uint64_t& hash) {
  std::filesystem::path partial(target);
  partial += ".partial";
  std::error_code ec;
  Fnv1a fnv;
  size = 0;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out)
      return false;
    auto put = [&](std::string_view bytes) {
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      fnv.Add(bytes);
      size += bytes.size();
    };
    put(head);
    saved.clear();
    saved.seekg(static_cast<std::streamoff>(rowsAt));
    std::string chunk(kCopyChunk, '\0');
    while (saved) {
      saved.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      put(std::string_view(chunk.data(), static_cast<size_t>(saved.gcount())));
    }
    put("\r\n");
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  std::filesystem::rename(partial, target, ec);
  if (ec) {
    std::filesystem::remove(partial, ec);
    return false;
  }
  hash = fnv.value;
  return true;
}

// Whether the file holds exactly `size` bytes of hash `hash`.
bool FileMatches(const std::string& path, uint64_t size, uint64_t hash) {
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) != size || ec)
    return false;
  std::ifstream in(path, std::ios::binary);
  Fnv1a fnv;
  std::string chunk(kCopyChunk, '\0');
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    fnv.Add(std::string_view(chunk.data(), static_cast<size_t>(in.gcount())));
  }
  return fnv.value == hash;
}

void RemoveFile(const std::string& path) {
  std::error_code ec;
  if (!path.empty())
    std::filesystem::remove(path, ec);
}

}  // namespace

std::string frmWizard::ProcessXMLToReorderColumns(std::string& xml, bool& blnRevert) {
  try {
    // 1, 2. The tick column's definition: from the "<" before its quoted
    // name (the schema's, which comes before every row) to the end of its
    // closing tag.
    std::string chunk;
    const size_t name = FindNoCase(xml, kTickedName);
    if (name != std::string::npos) {
      const size_t open = xml.rfind('<', name);
      const size_t close = FindNoCase(xml, kAttributeTypeEnd, open == std::string::npos ? 0 : open);
      if (open == std::string::npos || close == std::string::npos)
        throw com::ComError(5, "Invalid procedure call or argument", "ProcessXMLToReorderColumns");
      chunk = xml.substr(open, close + kAttributeTypeEnd.size() - open);
    }
    // 3.
    std::string rest = RemoveAll(xml, chunk);
    // 4. The insertion point: after the row type's opening tag, or after the
    // last remaining column definition.
    size_t insertAt = 0;
    if (!blnRevert) {
      const size_t element = FindNoCase(rest, kElementType);
      const size_t tagEnd =
          element == std::string::npos ? std::string::npos : rest.find('>', element);
      if (tagEnd == std::string::npos)
        throw com::ComError(5, "Invalid procedure call or argument", "ProcessXMLToReorderColumns");
      insertAt = tagEnd + 1;
    } else {
      const size_t last = FindLastNoCase(rest, kAttributeTypeEnd);
      if (last == std::string::npos)
        throw com::ComError(5, "Invalid procedure call or argument", "ProcessXMLToReorderColumns");
      insertAt = last + kAttributeTypeEnd.size();
    }
    // 5.
    rest.insert(insertAt, chunk);
    xml = std::move(rest);
    return xml;
  } catch (...) {
    const com::ComError error = common::CurrentError("ProcessXMLToReorderColumns");
    forms::MsgBox("Error " + std::to_string(error.Number()) + " (" + error.Description() +
                      ") in procedure ProcessXMLToReorderColumns of Form Form1",
                  forms::vbOKOnly, common::AppTitle());
    return "";
  }
}

bool frmWizard::M_Rs_XMLSave(bool& blnRevert) {
  common::WriteLog("M_Rs_XMLSave");
  RemoveFile(m_strSavedXmlFile);
  m_strSavedXmlFile.clear();
  m_lngRewrittenSize = m_lngRewrittenHash = 0;
  try {
    if (!m_Rs)
      throw com::ComError(424, "Object required", "M_Rs_XMLSave");
    // 1 to 3. Every row: no filter. The save goes to a file of its own,
    // which also restores m_Rs should the reopen fail.
    m_Rs->SetFilter("");
    const std::string savedFile = WorkingFile(kSavedFile);
    RemoveFile(savedFile);
    m_Rs->Save(std::filesystem::path(savedFile), ado::adPersistXML);
    m_strSavedXmlFile = savedFile;
    // 4.
    const std::string path = ReorderFilePath();
    preview::FileDelete(path);
    // 5. A failed rewrite has shown its message. Only the schema is
    // rewritten: the definition moved and the place it moves to lie before
    // the rows.
    std::ifstream saved(savedFile, std::ios::binary);
    if (!saved)
      throw com::ComError(75, "Path/File access error", "M_Rs_XMLSave");
    size_t rowsAt = 0;
    std::string head = ReadHead(saved, rowsAt);
    if (ProcessXMLToReorderColumns(head, blnRevert).empty()) {
      RemoveFile(m_strSavedXmlFile);
      m_strSavedXmlFile.clear();
      return false;
    }
    // 6.
    if (!WriteRewritten(path, head, saved, rowsAt, m_lngRewrittenSize, m_lngRewrittenHash))
      throw com::ComError(75, "Path/File access error", "M_Rs_XMLSave");
    return true;
  } catch (...) {
    RemoveFile(m_strSavedXmlFile);
    m_strSavedXmlFile.clear();
    m_lngRewrittenSize = m_lngRewrittenHash = 0;
    const com::ComError error = common::CurrentError("M_Rs_XMLSave");
    forms::MsgBox("Error: " + error.Description(), forms::vbCritical,
                  "Error:M_Rs_XMLSave - " + common::AppTitle());
    return false;
  }
}

void frmWizard::Query_m_Rs_Reorder_Columns(bool& blnRevert) {
  common::WriteLog("Query_m_Rs_Reorder_Columns");
  // 1. Nothing to reopen from: m_Rs stays as it is.
  if (!M_Rs_XMLSave(blnRevert))
    return;
  bool closed = false;
  try {
    // 2 to 5. The file must hold what this rewrite wrote: a missing or
    // different file would be another load's rows.
    const std::string path = ReorderFilePath();
    if (!FileMatches(path, m_lngRewrittenSize, m_lngRewrittenHash))
      throw com::ComError(53, "File not found", "Query_m_Rs_Reorder_Columns");
    // 3 to 7. The same object, closed and opened on the rewritten file.
    m_Rs->Close();
    closed = true;
    m_Rs->Open(std::filesystem::path(path));
  } catch (...) {
    const com::ComError error = common::CurrentError("Query_m_Rs_Reorder_Columns");
    if (closed && m_Rs->State() != ado::adStateOpen) {
      try {
        m_Rs->Open(std::filesystem::path(m_strSavedXmlFile));
      } catch (...) {
      }
    }
    forms::MsgBox("Error: " + error.Description(), forms::vbCritical, "Error");
  }
  RemoveFile(m_strSavedXmlFile);
  m_strSavedXmlFile.clear();
  m_lngRewrittenSize = m_lngRewrittenHash = 0;
}

void frmWizard::SetCheckboxFormat() {
  auto format = std::make_shared<forms::StdDataFormat>();
  format->Type = forms::fmtBoolean;
  format->TrueValue = "1";
  format->FalseValue = "0";
  format->NullValue = "0";
  forms::DataGridColumn& tick = dgVData.Columns(0);
  tick.DataFormat = format;
  tick.Alignment = forms::dbgCenter;
  tick.Caption = "";
  tick.Width = 400;
  DataGridCheckBoxesPosition(0, cb);
  forms::DataGridColumns& columns = dgVData.Columns();
  for (int32_t i = 1; i < columns.Count(); ++i)
    columns(i).Locked = true;
}

com::Variant frmWizard::getRecordValue(int32_t& lngRecord) {
  m_Rs->SetAbsolutePosition(lngRecord);
  return m_Rs->Fields(kTickedColumn).Value();
}

}  // namespace corvane::wizard
