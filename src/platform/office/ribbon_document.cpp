// Parsing and checking custom UI documents and dynamic menu content.
#include "platform/office/ribbon_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "platform/com/com_error.h"

namespace corvane::office {

namespace {

constexpr std::array<std::string_view, 17> kControlElements = {
    "tab",      "group",         "box",         "button",      "buttonGroup",  "checkBox",
    "comboBox", "dropDown",      "dynamicMenu", "editBox",     "gallery",      "labelControl",
    "menu",     "menuSeparator", "separator",   "splitButton", "toggleButton",
};

// Every element of the two custom UI namespaces.
const std::set<std::string, std::less<>>& KnownElements() {
  static const std::set<std::string, std::less<>> known = {
      "customUI",
      "commands",
      "command",
      "ribbon",
      "officeMenu",
      "qat",
      "sharedControls",
      "documentControls",
      "contextualTabs",
      "tabSet",
      "tabs",
      "tab",
      "group",
      "box",
      "button",
      "buttonGroup",
      "checkBox",
      "comboBox",
      "dialogBoxLauncher",
      "dropDown",
      "dynamicMenu",
      "editBox",
      "gallery",
      "item",
      "labelControl",
      "menu",
      "menuSeparator",
      "separator",
      "splitButton",
      "toggleButton",
      "control",
      "backstage",
      "contextMenus",
      "contextMenu",
      "category",
      "task",
      "taskGroup",
      "taskFormGroup",
      "firstColumn",
      "secondColumn",
      "topItems",
      "bottomItems",
      "groupBox",
      "hyperlink",
      "imageControl",
      "layoutContainer",
      "menuGroup",
      "primaryItem",
      "radioButton",
      "radioGroup",
  };
  return known;
}

// Static attributes and the callbacks that may not stand beside them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kExclusive = {{
    {"label", "getLabel"},
    {"visible", "getVisible"},
    {"enabled", "getEnabled"},
    {"supertip", "getSupertip"},
    {"screentip", "getScreentip"},
    {"image", "getImage"},
    {"imageMso", "getImage"},
    {"image", "imageMso"},
    {"keytip", "getKeytip"},
    {"description", "getDescription"},
    {"size", "getSize"},
    {"showLabel", "getShowLabel"},
    {"showImage", "getShowImage"},
    {"pressed", "getPressed"},
}};

constexpr std::array<std::string_view, 6> kBooleanAttributes = {
    "visible", "enabled", "invalidateContentOnDrop", "showLabel", "showImage", "pressed"};

struct Position {
  size_t line = 1;
  size_t column = 1;
};

Position PositionOf(std::string_view xml, ptrdiff_t offset) {
  Position p;
  size_t end = std::min(xml.size(), static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)));
  for (size_t i = 0; i < end; ++i) {
    if (xml[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

[[noreturn]] void Refuse(std::string_view xml, ptrdiff_t offset, const std::string& reason) {
  Position p = PositionOf(xml, offset);
  throw com::ComError(com::err::kE_Fail,
                      "Error found in Custom UI XML: line " + std::to_string(p.line) + ", column " +
                          std::to_string(p.column) + ": " + reason,
                      "CustomUI");
}

std::string_view LocalName(std::string_view name) {
  size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view PrefixOf(std::string_view name) {
  size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// The namespace URI an element's prefix stands for, looking up the tree.
std::string NamespaceOf(const pugi::xml_node& node) {
  std::string_view prefix = PrefixOf(node.name());
  std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
  for (pugi::xml_node n = node; n; n = n.parent()) {
    if (pugi::xml_attribute a = n.attribute(attr.c_str()))
      return a.value();
  }
  return {};
}

bool IsBooleanText(std::string_view v) {
  return v == "true" || v == "false" || v == "1" || v == "0";
}

class Reader {
 public:
  Reader(std::string_view xml, std::string ns) : xml_(xml), ns_(std::move(ns)) {}

  RibbonNode Read(const pugi::xml_node& node, bool isRoot) {
    RibbonNode out;
    std::string_view name = node.name();
    if (NamespaceOf(node) != ns_)
      Refuse(xml_, node.offset_debug(),
             "the element \"" + std::string(name) + "\" is not in the custom UI namespace " + ns_);
    out.element = std::string(LocalName(name));
    if (!KnownElements().count(out.element))
      Refuse(xml_, node.offset_debug(), "the element \"" + out.element + "\" is unexpected");
    for (pugi::xml_attribute a : node.attributes()) {
      std::string_view an = a.name();
      if (an == "xmlns" || an.substr(0, 6) == "xmlns:")
        continue;
      out.attributes.emplace_back(std::string(an), a.value());
    }
    for (auto [fixed, callback] : kExclusive) {
      if (out.Attribute(fixed) && out.Attribute(callback))
        Refuse(xml_, node.offset_debug(),
               "the element \"" + out.element + "\" has both \"" + std::string(fixed) +
                   "\" and \"" + std::string(callback) + "\"");
    }
    for (std::string_view b : kBooleanAttributes) {
      if (const std::string* v = out.Attribute(b); v && !IsBooleanText(*v))
        Refuse(xml_, node.offset_debug(),
               "the value \"" + *v + "\" of \"" + std::string(b) + "\" is not a boolean");
    }
    int ids = (out.Attribute("id") ? 1 : 0) + (out.Attribute("idMso") ? 1 : 0) +
              (out.Attribute("idQ") ? 1 : 0);
    if (ids > 1)
      Refuse(xml_, node.offset_debug(),
             "the element \"" + out.element + "\" has more than one of id, idMso and idQ");
    if (out.IsControl() && !isRoot && ids == 0)
      Refuse(xml_, node.offset_debug(), "the element \"" + out.element + "\" has no id");
    if (const std::string* id = out.Attribute("id")) {
      if (id->empty())
        Refuse(xml_, node.offset_debug(), "an id is empty");
      if (!ids_.insert(*id).second)
        Refuse(xml_, node.offset_debug(), "the id \"" + *id + "\" is used more than once");
    }
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element)
        out.children.push_back(Read(child, false));
      else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        std::string_view text = child.value();
        if (text.find_first_not_of(" \t\r\n") != std::string_view::npos)
          Refuse(xml_, child.offset_debug(), "text is not allowed inside \"" + out.element + "\"");
      }
    }
    return out;
  }

 private:
  std::string_view xml_;
  std::string ns_;
  std::set<std::string> ids_;
};

// What the XML parser lets through but well-formed XML forbids (and so
// Office refuses): a "&" that starts no reference, "<" inside an attribute
// value, "]]>" in text, an attribute given twice, a document type
// declaration. Returns the offset of the first fault and its reason.
std::optional<std::pair<size_t, std::string>> StrictFault(std::string_view xml) {
  auto startsWith = [&](size_t i, std::string_view what) {
    return xml.substr(i, what.size()) == what;
  };
  auto reference = [&](size_t i) {  // xml[i] == '&'
    size_t end = xml.find(';', i);
    if (end == std::string_view::npos)
      return false;
    std::string_view name = xml.substr(i + 1, end - i - 1);
    if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos")
      return true;
    if (name.size() >= 2 && name[0] == '#') {
      bool hex = name[1] == 'x';
      std::string_view digits = name.substr(hex ? 2 : 1);
      if (digits.empty())
        return false;
      return std::all_of(digits.begin(), digits.end(), [hex](char c) {
        return (c >= '0' && c <= '9') ||
               (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
      });
    }
    return false;
  };
  const auto notAReference = std::string("an \"&\" that starts no entity reference (write &amp;)");
  size_t i = 0;
  while (i < xml.size()) {
    char c = xml[i];
    if (c == '<') {
      if (startsWith(i, "<!--")) {
        size_t end = xml.find("-->", i + 4);
        i = end == std::string_view::npos ? xml.size() : end + 3;
        continue;
      }
      if (startsWith(i, "<![CDATA[")) {
        size_t end = xml.find("]]>", i + 9);
        i = end == std::string_view::npos ? xml.size() : end + 3;
        continue;
      }
      if (startsWith(i, "<?")) {
        size_t end = xml.find("?>", i + 2);
        i = end == std::string_view::npos ? xml.size() : end + 2;
        continue;
      }
      if (startsWith(i, "<!"))
        return std::make_pair(i, std::string("a document type declaration is not allowed"));
      // A tag: names, "=", quoted values, up to ">".
      std::set<std::string, std::less<>> names;
      std::string token;
      size_t tokenAt = i;
      ++i;
      while (i < xml.size() && xml[i] != '>') {
        char t = xml[i];
        if (t == '"' || t == '\'') {
          size_t end = xml.find(t, i + 1);
          if (end == std::string_view::npos)
            return std::nullopt;  // the parser reports it
          for (size_t j = i + 1; j < end; ++j) {
            if (xml[j] == '<')
              return std::make_pair(j,
                                    std::string("a \"<\" inside an attribute value (write &lt;)"));
            if (xml[j] == '&' && !reference(j))
              return std::make_pair(j, notAReference);
          }
          i = end + 1;
          continue;
        }
        if (t == '=') {
          if (!token.empty() && !names.insert(token).second)
            return std::make_pair(tokenAt, "the attribute \"" + token + "\" is given twice");
          token.clear();
        } else if (t == ' ' || t == '\t' || t == '\r' || t == '\n' || t == '/') {
          // a token ends at blanks; "name =" keeps the name until "="
        } else {
          if (i > 0 && (xml[i - 1] == ' ' || xml[i - 1] == '\t' || xml[i - 1] == '\r' ||
                        xml[i - 1] == '\n' || xml[i - 1] == '"' || xml[i - 1] == '\'')) {
            token.clear();
            tokenAt = i;
          }
          token.push_back(t);
        }
        ++i;
      }
      ++i;
      continue;
    }
    if (c == '&' && !reference(i))
      return std::make_pair(i, notAReference);
    if (c == ']' && startsWith(i, "]]>"))
      return std::make_pair(i, std::string("\"]]>\" in text"));
    ++i;
  }
  return std::nullopt;
}

pugi::xml_node ParseRoot(std::string_view xml, pugi::xml_document& doc, std::string_view rootName,
                         std::string& ns) {
  pugi::xml_parse_result result =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result)
    Refuse(xml, result.offset,
           std::string("the XML is not well formed (") + result.description() + ")");
  if (auto fault = StrictFault(xml))
    Refuse(xml, static_cast<ptrdiff_t>(fault->first),
           "the XML is not well formed (" + fault->second + ")");
  pugi::xml_node root = doc.document_element();
  if (!root)
    Refuse(xml, 0, "the document has no root element");
  if (LocalName(root.name()) != rootName)
    Refuse(xml, root.offset_debug(),
           "the root element is \"" + std::string(root.name()) + "\", not \"" +
               std::string(rootName) + "\"");
  ns = NamespaceOf(root);
  if (ns != kCustomUi2006 && ns != kCustomUi2009)
    Refuse(xml, root.offset_debug(),
           ns.empty() ? std::string("the root element has no custom UI namespace")
                      : "the namespace \"" + ns + "\" is not a custom UI namespace");
  return root;
}

void Collect(const RibbonNode& node, std::vector<const RibbonNode*>& out) {
  if (node.IsControl() && !node.Id().empty())
    out.push_back(&node);
  for (const auto& child : node.children)
    Collect(child, out);
}

}  // namespace

const std::string* RibbonNode::Attribute(std::string_view name) const {
  for (const auto& [n, v] : attributes) {
    if (n == name)
      return &v;
  }
  return nullptr;
}

std::string RibbonNode::AttributeOr(std::string_view name, std::string_view fallback) const {
  const std::string* v = Attribute(name);
  return v ? *v : std::string(fallback);
}

std::string RibbonNode::Id() const {
  for (std::string_view name : {"id", "idMso", "idQ"}) {
    if (const std::string* v = Attribute(name))
      return *v;
  }
  return {};
}

bool RibbonNode::IsControl() const {
  return std::find(kControlElements.begin(), kControlElements.end(), element) !=
         kControlElements.end();
}

RibbonDocument RibbonDocument::Parse(std::string_view xml) {
  pugi::xml_document doc;
  RibbonDocument out;
  pugi::xml_node root = ParseRoot(xml, doc, "customUI", out.namespace_);
  out.root_ = Reader(xml, out.namespace_).Read(root, true);
  return out;
}

std::vector<const RibbonNode*> RibbonDocument::Controls() const {
  std::vector<const RibbonNode*> out;
  Collect(root_, out);
  return out;
}

const RibbonNode* RibbonDocument::Find(std::string_view id) const {
  for (const RibbonNode* node : Controls()) {
    if (node->Id() == id)
      return node;
  }
  return nullptr;
}

RibbonNode ParseMenuContent(std::string_view xml) {
  pugi::xml_document doc;
  std::string ns;
  pugi::xml_node root = ParseRoot(xml, doc, "menu", ns);
  return Reader(xml, ns).Read(root, true);
}

}  // namespace corvane::office
