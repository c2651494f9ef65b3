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
#include <algorithm>
#include <cctype>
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

std::string ReorderFilePath() {
  const std::string folder = preview::CreateTempFolders();
  if (folder.empty())
    throw com::ComError(76, "Path not found", "M_Rs_XMLSave");
  return (std::filesystem::path(folder) / kReorderFile).string();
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
  m_strSavedXml.clear();
  m_strRewrittenXml.clear();
  try {
    if (!m_Rs)
      throw com::ComError(424, "Object required", "M_Rs_XMLSave");
    // 1 to 3. Every row: no filter. The text is what a save in ADO's XML
    // form writes into a text stream, taken without the stream's UTF-16
    // copy.
    m_Rs->SetFilter("");
    m_strSavedXml = m_Rs->SaveXml();
    // 4.
    const std::string path = ReorderFilePath();
    preview::FileDelete(path);
    // 5. A failed rewrite has shown its message.
    std::string xml = m_strSavedXml;
    if (ProcessXMLToReorderColumns(xml, blnRevert).empty()) {
      m_strSavedXml.clear();
      return false;
    }
    // 6. (The rewritten text is the in-out argument's.)
    if (!preview::TextFileWrite(path, xml))
      throw com::ComError(75, "Path/File access error", "M_Rs_XMLSave");
    m_strRewrittenXml = std::move(xml);
    return true;
  } catch (...) {
    m_strSavedXml.clear();
    m_strRewrittenXml.clear();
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
    // 2 to 5. The file must hold what this rewrite wrote (TextFileWrite adds
    // CR LF): a missing or different file would be another load's rows.
    const std::string text = preview::TextFileRead(ReorderFilePath());
    if (text.size() != m_strRewrittenXml.size() + 2 ||
        text.compare(0, m_strRewrittenXml.size(), m_strRewrittenXml) != 0) {
      throw com::ComError(53, "File not found", "Query_m_Rs_Reorder_Columns");
    }
    m_strRewrittenXml.clear();
    m_strRewrittenXml.shrink_to_fit();
    // 3 to 7. The same object, closed and opened on the rewritten text (as
    // an open from a text stream holding it reads it).
    m_Rs->Close();
    closed = true;
    m_Rs->OpenXml(text);
  } catch (...) {
    const com::ComError error = common::CurrentError("Query_m_Rs_Reorder_Columns");
    if (closed && m_Rs->State() != ado::adStateOpen) {
      try {
        m_Rs->OpenXml(m_strSavedXml);
      } catch (...) {
      }
    }
    forms::MsgBox("Error: " + error.Description(), forms::vbCritical, "Error");
  }
  m_strSavedXml.clear();
  m_strSavedXml.shrink_to_fit();
  m_strRewrittenXml.clear();
  m_strRewrittenXml.shrink_to_fit();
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
