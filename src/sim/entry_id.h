// Entry ids and store ids as hex text, upper case, as Outlook shows them.
//
// An item's or folder's entry id: 4 flag bytes (zero), the store's 16-byte
// record key, and a 4-byte node id whose low 5 bits say folder (0x02) or
// message (0x04), as a personal-folders file numbers its nodes.
//
// A store id is a wrapped store entry id: 4 flag bytes, the wrap provider UID
// 38A1BB1005E5101AA1BB08002B2A56C2, version and flag bytes 00 00, the
// provider's DLL name ("mspst.dll", "emsmdb.dll") with its terminating zero,
// then the provider's own data (for a personal-folders file its provider UID,
// the record key and the file's path; for a mailbox the record key, the
// server and the mailbox DN). Code that finds the first "0000" after the
// flags and decodes the name up to the next "00" reads the DLL name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::sim {

using RecordKey = std::array<uint8_t, 16>;

inline constexpr uint32_t kNidFolder = 0x02;
inline constexpr uint32_t kNidMessage = 0x04;

std::string HexEncode(const uint8_t* data, size_t size);
std::optional<std::string> HexDecode(std::string_view hex);

std::string MakeEntryId(const RecordKey& store, uint32_t nid);

struct ParsedEntryId {
  RecordKey store;
  uint32_t nid = 0;
  int64_t row() const { return static_cast<int64_t>(nid >> 5); }
  uint32_t kind() const { return nid & 0x1F; }
};
std::optional<ParsedEntryId> ParseEntryId(std::string_view hex);

struct StoreIdParts {
  std::string dll;        // "mspst.dll"
  std::string path;       // personal folders: the file
  std::string server;     // mailbox: the server
  std::string mailboxDn;  // mailbox: the legacy DN
  bool exchange = false;
};
std::string MakeStoreId(const RecordKey& key, const StoreIdParts& parts);

// The DLL name a store id carries (the decoding the add-in does), or "".
std::string ProviderDllOf(std::string_view storeIdHex);

}  // namespace corvane::sim
