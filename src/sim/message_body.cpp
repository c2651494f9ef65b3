// Body properties of the message kinds.
#include "sim/message_body.h"

#include "sim/body_text.h"
#include "sim/item_impl.h"
#include "sim/sim_tags.h"

namespace corvane::sim {

namespace {
using outlook::OlBodyFormat;
using outlook::tags::PR_BODY;
using outlook::tags::PR_HTML;
using outlook::tags::PR_RTF_COMPRESSED;

// Keeps the plain, HTML and RTF bodies of an item and its recorded format in step. Setting one
// rich body drops the other, records the format and derives the plain text again. Reading a rich
// body the item lacks converts the plain text on the spot and stores nothing, so a read never
// changes the format.
constexpr int32_t kNativePlain = 1;
constexpr int32_t kNativeRtf = 2;
constexpr int32_t kNativeHtml = 3;

std::string TextOf(const Bytes* b) {
  return b ? std::string(b->begin(), b->end()) : std::string();
}
Bytes BytesOf(std::string_view s) {
  return Bytes(s.begin(), s.end());
}
}  // namespace

bool HasOwnHtml(const ItemImpl& item) {
  return item.Data().props.Binary(PR_HTML) != nullptr;
}

OlBodyFormat BodyFormatOf(const ItemImpl& item) {
  item.ReadCheck("BodyFormat");
  const auto& p = item.Data().props;
  // The recorded format wins over the bodies present. Without a record, HTML is looked for before
  // RTF.
  switch (p.Long(tags::kNativeBodyInfo, 0)) {
    case kNativePlain:
      return OlBodyFormat::olFormatPlain;
    case kNativeRtf:
      return OlBodyFormat::olFormatRichText;
    case kNativeHtml:
      return OlBodyFormat::olFormatHTML;
    default:
      if (p.Binary(PR_HTML))
        return OlBodyFormat::olFormatHTML;
      if (p.Binary(PR_RTF_COMPRESSED))
        return OlBodyFormat::olFormatRichText;
      return OlBodyFormat::olFormatPlain;
  }
}

void SetBodyFormatOf(ItemImpl& item, OlBodyFormat format) {
  auto& data = item.Change();
  // Conversions start from the plain text alone. Switching an RTF item to HTML builds the HTML
  // from this text and then drops the RTF, so its formatting is lost.
  std::string body = data.props.Text(PR_BODY);
  switch (format) {
    case OlBodyFormat::olFormatPlain:
      data.props.Erase(PR_HTML.id);
      data.props.Erase(PR_RTF_COMPRESSED.id);
      data.props.SetLong(tags::kNativeBodyInfo, kNativePlain);
      break;
    case OlBodyFormat::olFormatHTML:
      // HTML the item already has is kept, not rebuilt.
      if (!data.props.Binary(PR_HTML))
        data.props.SetBinary(PR_HTML, BytesOf(TextToHtml(body)));
      data.props.Erase(PR_RTF_COMPRESSED.id);
      data.props.SetLong(tags::kNativeBodyInfo, kNativeHtml);
      break;
    case OlBodyFormat::olFormatRichText:
      if (!data.props.Binary(PR_RTF_COMPRESSED))
        data.props.SetBinary(PR_RTF_COMPRESSED, BytesOf(TextToRtf(body)));
      data.props.Erase(PR_HTML.id);
      data.props.SetLong(tags::kNativeBodyInfo, kNativeRtf);
      break;
    default:
      // With the record gone, BodyFormatOf goes by whichever bodies are present.
      data.props.Erase(tags::kNativeBodyInfo.id);
  }
}

std::string HtmlBodyOf(const ItemImpl& item) {
  item.ReadCheck("HTMLBody");
  const Bytes* b = item.Data().props.Binary(PR_HTML);
  if (b)
    return TextOf(b);
  return TextToHtml(item.Data().props.Text(PR_BODY));
}

void SetHtmlBodyOf(ItemImpl& item, std::string_view html) {
  item.CheckLive();
  // Checked before Change(), so a failure raised here leaves the bodies untouched.
  item.State().faults.Check("Item.SetBody");
  auto& data = item.Change();
  data.props.SetBinary(PR_HTML, BytesOf(html));
  data.props.Erase(PR_RTF_COMPRESSED.id);
  data.props.SetLong(tags::kNativeBodyInfo, kNativeHtml);
  data.props.SetText(PR_BODY, HtmlToText(html));
}

std::string RtfBodyOf(const ItemImpl& item) {
  item.ReadCheck("RTFBody");
  const Bytes* b = item.Data().props.Binary(PR_RTF_COMPRESSED);
  if (b)
    return TextOf(b);
  return TextToRtf(item.Data().props.Text(PR_BODY));
}

void SetRtfBodyOf(ItemImpl& item, std::string_view rtf) {
  item.CheckLive();
  item.State().faults.Check("Item.SetBody");
  auto& data = item.Change();
  data.props.SetBinary(PR_RTF_COMPRESSED, BytesOf(rtf));
  // Stale HTML left here would still be returned by HtmlBodyOf, which looks at the stored bytes
  // and not at the format.
  data.props.Erase(PR_HTML.id);
  data.props.SetLong(tags::kNativeBodyInfo, kNativeRtf);
  data.props.SetText(PR_BODY, RtfToText(rtf));
}

}  // namespace corvane::sim
