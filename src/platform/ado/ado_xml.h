// ADO's XML persistence format (adPersistXML), read and written.
//
// The document is an `xml` root declaring four namespaces (s: the XML-Data
// schema uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882, dt: the data types
// uuid:C2F41010-65B3-11d1-A29F-00AA00C14882, rs: urn:schemas-microsoft-com:rowset,
// z: #RowsetSchema); an `s:Schema id='RowsetSchema'` holding one
// `s:ElementType` with one `s:AttributeType` per column; and `rs:data` with a
// `z:row` per row whose attributes are the non-Null values. Prefixes are
// whatever the document binds to those namespaces.
//
// Reading is a stream of parser events (libxml2): the schema, then each row
// appended as it is read, so no document tree is ever built. It takes the columns in the document
// order of their attribute types (rs:number is not used for order), accepts ADO's pending-change
// sections (rows in rs:insert count, rs:update rows take their new values over the rs:original
// ones, rs:delete rows are gone), entities and character references, and never resolves a DTD or an
// external entity. A malformed document raises com::ComError with a description of what is wrong.
//
// Writing puts every column name in the schema's `name` attribute between
// apostrophes; a name that is not a plain XML name gets an alias there
// ("c0", "c1", ...) with the real name in rs:name, as ADO does. Values are
// escaped so that any text, line breaks included, reads back unchanged.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/column.h"

namespace corvane::ado {

inline constexpr std::string_view kNsSchema = "uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882";
inline constexpr std::string_view kNsDataTypes = "uuid:C2F41010-65B3-11d1-A29F-00AA00C14882";
inline constexpr std::string_view kNsRowset = "urn:schemas-microsoft-com:rowset";
inline constexpr std::string_view kNsRowsetSchema = "#RowsetSchema";

struct RowsetData {
  std::vector<Column> columns;
  std::vector<Row> rows;
};

// Reads a document held as UTF-8 text (any encoding declaration is ignored:
// the text is already decoded).
RowsetData ReadRowsetXml(std::string_view xml);
// The same, parsing the caller's buffer in place (it is changed).
RowsetData ReadRowsetXml(std::string&& xml);

// Reads a document file as it comes, chunk by chunk: the charset from its
// byte-order mark or declaration, the rows appended as they are read.
// Raises adErrFileError when the file cannot be opened.
RowsetData ReadRowsetXmlFile(const std::filesystem::path& file);

// The reader hands the parser the text in pieces of this size (a
// reference cut by a piece's end waits for the next piece).
inline constexpr size_t kXmlReadPieceBytes = size_t{1} << 20;

// Where a writer puts its text, piece by piece.
using XmlSink = std::function<void(std::string_view)>;

// Writes the columns and rows (in the order given) as ADO writes them, to
// the sink in pieces of about 1 MiB.
void WriteRowsetXml(const std::vector<Column>& columns, const std::vector<const Row*>& rows,
                    const XmlSink& sink);
// The same, as one text.
std::string WriteRowsetXml(const std::vector<Column>& columns, const std::vector<const Row*>& rows);

}  // namespace corvane::ado
