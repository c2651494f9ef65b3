// A custom UI document: the XML an add-in returns from GetCustomUI, and the
// menu XML a dynamic menu's getContent returns, parsed and checked the way
// Office checks them before showing anything.
//
// A document is refused (com::ComError E_FAIL, with a message naming the
// line and column) when it is not well-formed XML (checked strictly: a "&"
// that starts no entity reference, "<" in an attribute value or an
// attribute given twice is refused, as Office's parser refuses it), when
// its root is not customUI in the 2006/01 or 2009/07 custom UI namespace,
// when two controls share an id, when a control has both a static attribute
// and its callback (label and getLabel, ...), or when an element of the
// namespace is one this host does not know. Menu content must be a single
// menu element in one of the two namespaces, with the same checks.
//
// Nodes keep their attributes in document order; ids are the id, idMso or
// idQ attribute.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::office {

inline constexpr std::string_view kCustomUi2006 =
    "http://schemas.microsoft.com/office/2006/01/customui";
inline constexpr std::string_view kCustomUi2009 =
    "http://schemas.microsoft.com/office/2009/07/customui";

struct RibbonNode {
  std::string element;  // local name: "button", "menu", "dynamicMenu", ...
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<RibbonNode> children;

  // The attribute's value, nullptr when absent.
  const std::string* Attribute(std::string_view name) const;
  std::string AttributeOr(std::string_view name, std::string_view fallback = {}) const;
  // The id, idMso or idQ attribute; "" when it has none.
  std::string Id() const;
  // Whether it is one of the controls a person sees and the host asks about
  // (button, toggleButton, checkBox, dynamicMenu, menu, splitButton, group,
  // tab, menuSeparator, labelControl, ...), as opposed to structure
  // (customUI, ribbon, tabs, dialogBoxLauncher).
  bool IsControl() const;
};

class RibbonDocument {
 public:
  // Raises com::ComError (E_FAIL) with a clear message when refused.
  static RibbonDocument Parse(std::string_view xml);

  const std::string& Namespace() const { return namespace_; }
  const RibbonNode& Root() const { return root_; }  // customUI
  // The onLoad callback's name, "" when the document has none.
  std::string OnLoad() const { return root_.AttributeOr("onLoad"); }
  // The controls with an id, depth first in document order.
  std::vector<const RibbonNode*> Controls() const;
  const RibbonNode* Find(std::string_view id) const;

 private:
  std::string namespace_;
  RibbonNode root_;
};

// The content a dynamic menu's getContent returned: its menu element.
// Raises com::ComError (E_FAIL) with a clear message when refused.
RibbonNode ParseMenuContent(std::string_view xml);

}  // namespace corvane::office
