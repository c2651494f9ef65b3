// The e-mail body of the merge benchmarks: about 50 KB of HTML report text
// with the caller's markers at its start, in its middle and at its end.
#pragma once

#include <string>

namespace corvane::bench {

// `opening`, paragraphs up to 25 KB, `middle`, paragraphs up to 50 KB, then
// `closing` and the end tags.
inline std::string ReportHtml(const std::string& opening, const std::string& middle,
                              const std::string& closing) {
  const std::string paragraph =
      "<p>Our quarterly report is attached. Thank you for your continued support; "
      "we look forward to working with you in the new year.</p>\n";
  std::string html = "<html><body>" + opening;
  while (html.size() < 25 * 1024)
    html += paragraph;
  html += middle;
  while (html.size() < 50 * 1024)
    html += paragraph;
  return html + closing + "</body></html>";
}

}  // namespace corvane::bench
