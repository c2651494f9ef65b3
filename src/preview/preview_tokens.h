// The preview's files in the working folder and the tokens its template
// holds where each recipient's values belong.
#pragma once

#include <filesystem>
#include <string>

namespace corvane::preview {

inline constexpr const char* kToToken = "ORVATH_TO_ORVATH";
inline constexpr const char* kCcToken = "ORVATH_CC_ORVATH";
inline constexpr const char* kBccToken = "ORVATH_BCC_ORVATH";
// Also the file name of the placeholder attachment.
inline constexpr const char* kAttachmentsToken = "ORVATH_ATTACHMENTS_ORVATH.txt";

inline constexpr const char* kTemplateFileName = "EmailPreviewTemplate.html";
inline constexpr const char* kPageFileName = "EmailPreview.html";

// The working folder's path ("Orvath/Corvane" in the temporary folder),
// whether or not it exists.
std::filesystem::path WorkingFolderPath();

// The recipient's To line as it goes into the page: "name <address>" with
// the brackets as entities, or the address alone when the name is empty or
// holds "@"; both markup-escaped.
std::string ToLineText(const std::string& name, const std::string& address);

// The file name of a path: the part after its last separator.
std::string AttachmentFileName(const std::string& path);

}  // namespace corvane::preview
