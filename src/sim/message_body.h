// The body properties shared by the message kinds: BodyFormat kept as
// PR_NATIVE_BODY_INFO, HTMLBody as PR_HTML (UTF-8 bytes), RTFBody as the RTF
// text under PR_RTF_COMPRESSED (kept uncompressed), each derived from the
// plain text when the item has none of its own.
#pragma once

#include <string>
#include <string_view>

#include "platform/outlook/constants.h"

namespace corvane::sim {

class ItemImpl;

outlook::OlBodyFormat BodyFormatOf(const ItemImpl& item);
void SetBodyFormatOf(ItemImpl& item, outlook::OlBodyFormat format);
std::string HtmlBodyOf(const ItemImpl& item);
// Sets the HTML, the format (HTML) and the plain text derived from it.
void SetHtmlBodyOf(ItemImpl& item, std::string_view html);
std::string RtfBodyOf(const ItemImpl& item);
void SetRtfBodyOf(ItemImpl& item, std::string_view rtf);
bool HasOwnHtml(const ItemImpl& item);

}  // namespace corvane::sim
