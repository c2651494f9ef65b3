// The conversions between an item's three bodies: the plain text Outlook
// derives from HTML (tags stripped, entities decoded, blocks and <br> as line
// breaks) and from RTF (control words dropped, \par as a line break, \'hh and
// \uN decoded), and the HTML and RTF Outlook makes of plain text.
#pragma once

#include <string>
#include <string_view>

namespace corvane::sim {

std::string HtmlToText(std::string_view html);
std::string RtfToText(std::string_view rtf);
std::string TextToHtml(std::string_view text);
std::string TextToRtf(std::string_view text);
// &, <, > and " as entities.
std::string HtmlEscape(std::string_view text);

}  // namespace corvane::sim
