// Between the store's property bags and the .msg module's messages.
#include "sim/msg_binding.h"

#include "platform/outlook/errors.h"
#include "platform/runtime/text.h"
#include "sim/msg/compressed_rtf.h"
#include "sim/msg/msg_file.h"
#include "sim/sim_tags.h"

namespace corvane::sim {

namespace {

namespace ot = outlook::tags;

// The stand-in's own bookkeeping (a row's contact link, the account, the
// outgoing file) stays in the store; the user-property definitions travel,
// as Outlook's own definitions travel with a message.
bool Private(uint16_t id) {
  // Both directions use this filter: these ids aren't written to a file, and a file that holds
  // them can't set them in the store.
  return id >= 0x6700 && id <= 0x67FF && id != tags::kUserPropertyDefs.id;
}

// Copies the bytes one for one with no decoding, so zeros and bytes above 0x7F survive; ToBytes is
// the inverse.
std::string ToText(const Bytes& b) {
  return std::string(b.begin(), b.end());
}
Bytes ToBytes(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

// One value of the store as one of the file, or nothing for an unset value.
std::optional<msg::PropValue> ToFile(const PropValue& v) {
  // The file side has fewer kinds: 32-bit numbers and booleans both become int64_t, and dates
  // become FILETIME ticks. The tag keeps the exact type, which FromFile needs to undo this.
  struct Visitor {
    std::optional<msg::PropValue> operator()(std::monostate) const { return std::nullopt; }
    std::optional<msg::PropValue> operator()(int32_t x) const { return int64_t{x}; }
    std::optional<msg::PropValue> operator()(bool x) const { return int64_t{x ? 1 : 0}; }
    std::optional<msg::PropValue> operator()(double x) const { return x; }
    std::optional<msg::PropValue> operator()(int64_t x) const { return x; }
    std::optional<msg::PropValue> operator()(SysTime t) const {
      return msg::DateToFileTime(com::Date{t.serial});
    }
    std::optional<msg::PropValue> operator()(const std::string& s) const { return s; }
    std::optional<msg::PropValue> operator()(const Bytes& b) const {
      return msg::Binary{ToText(b)};
    }
    std::optional<msg::PropValue> operator()(const std::vector<std::string>& v) const { return v; }
  };
  return std::visit(Visitor{}, v);
}

// One value of the file as one of the store, by the tag's type.
std::optional<PropValue> FromFile(PropTag tag, const msg::PropValue& v) {
  // The reader holds all integer types as int64_t, so the tag decides what the store gets. The
  // default case covers 16- and 32-bit types, whose values fit an int32_t.
  if (const auto* i = std::get_if<int64_t>(&v)) {
    switch (tag.type) {
      case PropType::Boolean:
        return PropValue(*i != 0);
      case PropType::I8:
      case PropType::Currency:
        return PropValue(*i);
      default:
        return PropValue(static_cast<int32_t>(*i));
    }
  }
  if (const auto* d = std::get_if<double>(&v))
    return PropValue(*d);
  if (const auto* s = std::get_if<std::string>(&v))
    return PropValue(*s);
  if (const auto* b = std::get_if<msg::Binary>(&v))
    return PropValue(ToBytes(b->bytes));
  if (const auto* t = std::get_if<msg::FileTime>(&v)) {
    // A time that can't be expressed as a date gives nothing, and the caller then leaves the
    // property out.
    if (std::optional<com::Date> d = msg::FileTimeToDate(*t))
      return PropValue(SysTime{d->serial});
    return std::nullopt;
  }
  if (const auto* texts = std::get_if<std::vector<std::string>>(&v))
    return PropValue(*texts);
  return std::nullopt;  // class ids and other multi-valued kinds are not kept by the store
}

// `names` is the message whose name map receives the ids, not the object being filled. Recipients
// and attachments pass the outer message too, because a file has a single map for all of them.
void BagToFile(const PropBag& bag, msg::PropertyBag& out, msg::Message& names,
               MessageStore& store) {
  for (const Prop& p : bag.All()) {
    if (Private(p.tag.id))
      continue;
    std::optional<msg::PropValue> value = ToFile(p.value);
    if (!value)
      continue;
    PropTag tag = p.tag;
    // Compressed RTF is the one property whose bytes change form on the way: plain RTF in the
    // store, wrapped in the file. BagFromFile does the reverse.
    if (p.tag == ot::PR_RTF_COMPRESSED && std::holds_alternative<msg::Binary>(*value)) {
      // Kept as RTF text here; the file holds it in its RTF form.
      value = msg::Binary{msg::WrapRtf(std::get<msg::Binary>(*value).bytes)};
    } else if (tag.IsNamedRange()) {
      if (tag.id == tags::kCategories.id && std::holds_alternative<std::string>(*value)) {
        // Categories are the public-strings name "Keywords", one value each.
        std::vector<std::string> list;
        // "Red, Blue" becomes the two values "Red" and "Blue"; empty pieces are dropped.
        // BagFromFile joins them again with the same separator.
        for (const std::string& c : runtime::Split(std::get<std::string>(*value), ", "))
          if (!c.empty())
            list.push_back(c);
        tag = PropTag(
            names.IdOfName({outlook::propset::PublicStrings(), std::nullopt, "Keywords"}, true),
            PropType::MvUnicode);
        value = list;
      } else {
        // Ids of named properties mean something only within one store or file. The id is
        // therefore looked up as a set with a name or number, then given the message's own id for
        // it. A property the store can't name is left out, as its id would mean nothing to a
        // reader.
        std::optional<MessageStore::Name> n = store.NameFromId(tag.id);
        if (!n)
          continue;
        msg::NamedProperty named{n->set, std::nullopt, n->name};
        // An empty name means the property is known by number.
        if (n->name.empty())
          named.lid = static_cast<uint32_t>(n->lid);
        const uint16_t id = names.IdOfName(named, true);
        // Zero means that no id was given, so the property is left out.
        if (id == 0)
          continue;
        tag = PropTag(id, tag.type);
      }
    }
    out.Set(tag, std::move(*value));
  }
}

// The reverse of BagToFile. `names` must be the message that holds the file's name map, which is
// why rows are converted with the outer message and not with a map of their own.
void BagFromFile(const msg::PropertyBag& bag, PropBag& out, const msg::Message& names,
                 MessageStore& store) {
  for (const msg::Property& p : bag.All()) {
    if (Private(p.tag.id))
      continue;
    PropTag tag = p.tag;
    msg::PropValue value = p.value;
    if (tag.id == ot::PR_RTF_COMPRESSED.id && tag.type == PropType::Binary) {
      value = msg::Binary{msg::DecompressRtf(std::get<msg::Binary>(p.value).bytes)};
    } else if (tag.id == ot::PR_HTML.id && tag.type == PropType::Binary) {
      // HtmlBody takes a whole message, so the bag is copied into a temporary one. If it gives no
      // body, the store gets an empty one.
      msg::Message html;
      html.props = bag;
      value = msg::Binary{msg::HtmlBody(html).value_or("")};
    } else if (tag.IsNamedRange()) {
      const msg::NamedProperty* n = names.NameOf(tag.id);
      if (!n)
        continue;  // a named property the file does not name
      // Only a multi-valued text named "Keywords" is taken as categories. With any other type it
      // is carried over as an ordinary named property.
      if (n->set == outlook::propset::PublicStrings() && n->name == "Keywords" &&
          std::holds_alternative<std::vector<std::string>>(value)) {
        out.SetText(tags::kCategories,
                    runtime::Join(std::get<std::vector<std::string>>(value), ", "));
        // The value is already stored under the store's own categories tag; going on would store
        // it a second time.
        continue;
      }
      // The store takes both forms in one call: a numbered property passes an empty name, and a
      // named one passes -1 as its number.
      const uint16_t id = store.IdFromName(n->set, n->lid ? "" : n->name,
                                           n->lid ? static_cast<int32_t>(*n->lid) : -1, true);
      tag = PropTag(id, tag.type);
    }
    // Values the store has no kind for, such as class ids, are dropped here without an error.
    if (std::optional<PropValue> v = FromFile(tag, value))
      out.Set({tag, std::move(*v)});
  }
}

}  // namespace

// Converts the item's own properties first, then its rows, all filling the name map of `m`. Throws
// MsgFormatError when the bytes of an attached message can't be read.
msg::Message MessageOfItem(const ItemData& data, MessageStore& store) {
  msg::Message m;
  BagToFile(data.props, m.props, m, store);
  // 65001 is the code page number of UTF-8. It is set after the bag is copied, so it replaces any
  // code page the item carried over from an earlier file.
  if (data.props.Binary(ot::PR_HTML))
    m.props.Set(msg::tags::PR_INTERNET_CPID, int64_t{65001});
  for (const RowPtr& r : data.recipients) {
    // Detached rows are still in the list but aren't written. Row numbers are given later by
    // position, so skipping one leaves no gap.
    if (r->detached)
      continue;
    msg::Recipient out;
    BagToFile(r->props, out.props, m, store);
    m.recipients.push_back(std::move(out));
  }
  for (const RowPtr& a : data.attachments) {
    if (a->detached)
      continue;
    msg::Attachment out;
    BagToFile(a->props, out.props, m, store);
    // An attached message is kept as its .msg bytes; the file holds it as a message.
    if (a->props.Long(ot::PR_ATTACH_METHOD) == 5) {
      if (std::optional<std::string> bytes = out.props.Bytes(ot::PR_ATTACH_DATA_BIN)) {
        out.embedded = std::make_shared<msg::Message>(msg::ReadMsg(*bytes));
        // The raw bytes go once the message is parsed, so the attachment holds its content in one
        // form only.
        out.props.Remove(ot::PR_ATTACH_DATA_BIN);
      }
    }
    m.attachments.push_back(std::move(out));
  }
  return m;
}

// Builds new rows owned by the returned item; `m` isn't changed. Named properties get the store's
// ids, so the result belongs to that store.
ItemData ItemOfMessage(const msg::Message& m, MessageStore& store) {
  ItemData data;
  BagFromFile(m.props, data.props, m, store);
  for (const msg::Recipient& r : m.recipients) {
    auto row = std::make_shared<Row>();
    BagFromFile(r.props, row->props, m, store);
    data.recipients.push_back(std::move(row));
  }
  for (const msg::Attachment& a : m.attachments) {
    auto row = std::make_shared<Row>();
    BagFromFile(a.props, row->props, m, store);
    // The store keeps an attached message as the bytes of a complete .msg file, so it is written
    // out as a top-level message. MessageOfItem parses those bytes again when the item is saved.
    if (a.embedded)
      row->props.SetBinary(ot::PR_ATTACH_DATA_BIN, ToBytes(msg::WriteMsg(*a.embedded)));
    data.attachments.push_back(std::move(row));
  }
  return data;
}

void SaveItemAsMsg(const ItemData& data, MessageStore& store, const std::filesystem::path& path) {
  try {
    // Converting and writing share one try block, so a damaged attached message, a value of the
    // wrong type and a failed write all reach the caller as the same Outlook error.
    msg::WriteMsgFile(MessageOfItem(data, store), path);
  } catch (const std::exception& e) {
    outlook::Raise(outlook::err::kOperationFailed,
                   "Cannot save the file " + path.string() + ". " + e.what());
  }
}

// These ids tie an item to one place in one store. If they were kept, the new item would pass for
// the one the file was made from.
void EraseIdentity(ItemData& data) {
  for (uint16_t id :
       {ot::PR_ENTRYID.id, uint16_t{0x0FF9} /* PR_RECORD_KEY */,
        uint16_t{0x0FFB} /* PR_STORE_ENTRYID */, uint16_t{0x0E09} /* PR_PARENT_ENTRYID */,
        uint16_t{0x300B} /* PR_SEARCH_KEY */}) {
    data.props.Erase(id);
  }
}

ItemData ItemDataOfMsgFile(const std::filesystem::path& path, MessageStore& store) {
  msg::Message m;
  try {
    m = msg::ReadMsgFile(path);
  } catch (const msg::MsgFormatError& e) {
    // Raised here so that callers see an Outlook error and not the module's own exception; the
    // reason stays in the text.
    outlook::Raise(outlook::err::kOperationFailed,
                   "Cannot open file: " + path.string() + ". " + e.what());
  }
  ItemData data = ItemOfMessage(m, store);
  EraseIdentity(data);
  // A file without a message class, or with an empty one, is treated as an ordinary mail item.
  if (data.props.Text(ot::PR_MESSAGE_CLASS).empty())
    data.props.SetText(ot::PR_MESSAGE_CLASS, "IPM.Note");
  return data;
}

ItemData ItemDataFromMsgFile(const std::filesystem::path& path, MessageStore& store) {
  // A new item made from the file: unsent, with none of the original's identity.
  ItemData data = ItemDataOfMsgFile(path, store);
  // Adds the unsent bit and leaves the other flags from the file as they are.
  data.props.SetLong(ot::PR_MESSAGE_FLAGS,
                     data.props.Long(ot::PR_MESSAGE_FLAGS) | outlook::msgflag::kUnsent);
  return data;
}

}  // namespace corvane::sim
