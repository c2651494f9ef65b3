// The two custom UI documents of the add-in's ribbons, as fixed texts: the
// compose window's group on the Message tab and the main window's group on
// the Home tab of the mail view. Only the compose group's label varies (the
// application title), and it goes in as attribute text, escaped, so a title
// holding "&", "<" or a quote still gives a well-formed document.
#pragma once

#include <string>
#include <string_view>

namespace corvane::host {

// Text written as the value of a double-quoted XML attribute: "&", "<", ">"
// and '"' as their entity references, and tab, line feed and carriage return
// as character references (so a parser hands them back unchanged instead of
// turning them into blanks). Everything else is copied as it is.
std::string XmlAttributeEscape(std::string_view text);

// The compose-window document, with `title` as the group's label.
std::string ComposeRibbonXmlGet(std::string_view title);
// The main-window document.
std::string ExplorerRibbonXmlGet();

}  // namespace corvane::host
