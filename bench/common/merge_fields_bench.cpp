// The merge-field replacer over a merge's worth of work: a 50 KB HTML body
// and its subject with 20 fields (several with blanks in their names,
// written in every form Word and Outlook leave), replaced field by field for
// 1,000 recipients, as the merge run does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/merge_fields.h"

namespace {

using corvane::common::MergeFieldReplace;

const std::vector<std::string>& FieldNames() {
  static const std::vector<std::string> names{"FirstName",
                                              "LastName",
                                              "Company Name",
                                              "Job Title",
                                              "Email",
                                              "Phone",
                                              "Street Address",
                                              "City",
                                              "Post Code",
                                              "Country",
                                              "Account Manager Name",
                                              "Order Number",
                                              "Order Date",
                                              "Amount Due",
                                              "Due Date",
                                              "Customer Since Year",
                                              "Preferred Contact Method",
                                              "Loyalty Programme Membership Level Name",
                                              "Region",
                                              "Notes For The Sales Team This Quarter"};
  return names;
}

// One marker of the field in a form chosen by n: plain, with line breaks at
// the blanks, URL-encoded, or in Word's spelling span.
std::string Marker(const std::string& name, int n) {
  switch (n % 4) {
    case 0:
      return "[" + name + "]";
    case 1: {
      std::string broken;
      for (char c : name)
        broken += c == ' ' ? std::string(n % 8 == 1 ? "\r\n" : " \r\n") : std::string(1, c);
      return "[" + broken + "]";
    }
    case 2:
      return "<a href=\"https://example.com/u?id=%5b" + name + "%5d\">link</a>";
    default:
      return "[<span class=SpellE>" + name + "</span>]";
  }
}

std::string Body() {
  std::string body = "<html><head><style>p{margin:0}</style></head><body>\r\n";
  int n = 0;
  while (body.size() < 50 * 1024) {
    const std::string& name = FieldNames()[static_cast<size_t>(n) % FieldNames().size()];
    body += "<p class=MsoNormal style='font-family:Calibri'>Dear customer, about " +
            Marker(name, n) +
            ": thank you for your order of 25% more items [see note] this year.</p>\r\n";
    ++n;
  }
  return body + "</body></html>";
}

void BM_MergeOneThousandRecipients(benchmark::State& state) {
  const std::string body = Body();
  const std::string subject = "Your order [Order Number] of [Order Date], [FirstName]";
  std::vector<std::string> values;
  for (const std::string& name : FieldNames())
    values.push_back("value of " + name);
  const int recipients = 1000;
  for (auto _ : state) {
    size_t total = 0;
    for (int r = 0; r < recipients; ++r) {
      std::string s = subject;
      std::string b = body;
      for (size_t f = 0; f < FieldNames().size(); ++f) {
        s = MergeFieldReplace(s, FieldNames()[f], values[f], false);
        b = MergeFieldReplace(b, FieldNames()[f], values[f], true);
      }
      total += b.size() + s.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * recipients);
  state.SetBytesProcessed(
      state.iterations() * recipients *
      static_cast<int64_t>(FieldNames().size() * (body.size() + subject.size())));
  state.counters["body_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_MergeOneThousandRecipients)->Unit(benchmark::kMillisecond);

// One field over bodies of growing length: the time per byte stays flat.
void BM_ReplaceByBodyLength(benchmark::State& state) {
  std::string body = Body();
  while (body.size() < static_cast<size_t>(state.range(0)))
    body += body;
  body.resize(static_cast<size_t>(state.range(0)));
  const std::string name = "Notes For The Sales Team This Quarter";
  for (auto _ : state)
    benchmark::DoNotOptimize(MergeFieldReplace(body, name, "x", true));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplaceByBodyLength)->RangeMultiplier(4)->Range(16 << 10, 4 << 20);

}  // namespace
