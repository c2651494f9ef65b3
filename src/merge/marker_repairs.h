// The merge-field marker repairs: pure text functions that put the three
// name markers "[FullName]", "[FirstName]" and "[LastName]" back together
// where an editor's formatting took them apart (an anchor end tag, a span or
// other inline markup, RTF control words inside the brackets, a URL-encoded
// opening bracket).
//
// MarkerAnchorFix and MarkerRtfFix give the whole bracketed marker back; the
// quick merge's sequence ends with MarkerReverseFix and MarkerBracketFix,
// which leave the name followed by the closing bracket ("FullName]"), the
// form its replacement looks for.
//
// Every search for a name, a closing markup or a marker, and every
// replacement, ignores case; the search for an opening markup ("[<span", or
// the one handed to MarkerWrapFix) is case-sensitive. Positions are
// 1-based characters. None keeps state or raises.
#pragma once

#include <string>
#include <string_view>

namespace corvane::merge {

// "[FullName</A>]" becomes "[FullName]</A>" (and so for the other two).
std::string MarkerAnchorFix(std::string_view text);
// "[FullName\ul0\cf0}}}}\f0\fs20 ]" becomes "[FullName]\ul0\cf0}}}}\f0\fs20".
std::string MarkerRtfFix(std::string_view text);
// A marker wrapped in span markup ("[<span ...>FullName</span>]") collapses
// to "[FullName]".
std::string MarkerSpanFix(std::string_view text);
// The same collapse for any pair of opening and closing markups.
std::string MarkerWrapFix(std::string_view text, std::string_view openMarkup,
                          std::string_view closeMarkup);
// For each occurrence of the pattern (given reversed), scanning from the end
// of the text towards its start, removes the nearest earlier occurrence of
// `remove`.
std::string MarkerTextRemove(std::string_view text, std::string_view reversedPattern,
                             std::string_view remove);
// Strips the opening bracket of the three markers, also where markup stands
// between the bracket and the name: "[FullName]" becomes "FullName]".
std::string MarkerReverseFix(std::string_view text);
// "[FullName" and "%5bFullName" become "FullName]" (and so for the others).
std::string MarkerBracketFix(std::string_view text);

}  // namespace corvane::merge
