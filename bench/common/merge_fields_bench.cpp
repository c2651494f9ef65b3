// The merge-field replacer over a merge's worth of work: a 50 KB HTML body
// and its subject with 20 fields (several with blanks in their names,
// written in every form Word and Outlook leave), replaced field by field for
// 1,000 recipients; the same body compiled once and rendered per recipient;
// and the compiled template over 100 to 10,000 fields, which grows linearly.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/merge_fields.h"
#include "common/merge_fields_template.h"

namespace {

using corvane::common::MarkerRule;
using corvane::common::MergeFieldReplace;
using corvane::common::MergeTemplate;
using corvane::common::TemplateField;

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
// the blanks (the first one after a blank every other time), URL-encoded,
// or in Word's spelling span.
std::string Marker(const std::string& name, int n) {
  switch (n % 4) {
    case 0:
      return "[" + name + "]";
    case 1: {
      std::string broken;
      bool first = n % 8 != 1;
      for (char c : name) {
        if (c != ' ') {
          broken += c;
          continue;
        }
        broken += first ? " \r\n" : "\r\n";
        first = false;
      }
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

std::vector<TemplateField> Fields(const std::vector<std::string>& names, MarkerRule rule) {
  std::vector<TemplateField> fields;
  for (const std::string& name : names)
    fields.push_back({name, rule});
  return fields;
}

// The body and subject compiled once (outside the timing), then one
// recipient's subject and body per iteration: the cost per message.
void BM_CompiledPerRecipient(benchmark::State& state) {
  const std::string body = Body();
  const std::string subject = "Your order [Order Number] of [Order Date], [FirstName]";
  const MergeTemplate compiledBody(body, Fields(FieldNames(), MarkerRule::ReplacerWithSpelling));
  const MergeTemplate compiledSubject(subject, Fields(FieldNames(), MarkerRule::Replacer));
  std::vector<std::string> values;
  for (const std::string& name : FieldNames())
    values.push_back("value of " + name);
  const std::vector<std::string_view> views(values.begin(), values.end());
  for (auto _ : state) {
    std::string b = compiledBody.Render(views);
    std::string s = compiledSubject.Render(views);
    benchmark::DoNotOptimize(b.data());
    benchmark::DoNotOptimize(s.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["body_bytes"] = static_cast<double>(body.size());
  state.counters["slots"] = static_cast<double>(compiledBody.SlotCount());
}
BENCHMARK(BM_CompiledPerRecipient)->Unit(benchmark::kMicrosecond);

// Compiling the 50 KB body for its 20 fields: once per run.
void BM_CompileOncePerRun(benchmark::State& state) {
  const std::string body = Body();
  const auto fields = Fields(FieldNames(), MarkerRule::ReplacerWithSpelling);
  for (auto _ : state) {
    MergeTemplate compiled(body, fields);
    benchmark::DoNotOptimize(compiled.SlotCount());
  }
}
BENCHMARK(BM_CompileOncePerRun)->Unit(benchmark::kMicrosecond);

// A body with a paragraph and a marker for each of n fields: compiling and
// rendering both grow linearly with n (the fitted complexity says so).
std::string ManyFieldsBody(int64_t n, std::vector<std::string>& names) {
  names.clear();
  std::string body = "<html><body>\r\n";
  for (int64_t i = 0; i < n; ++i) {
    names.push_back("Field number " + std::to_string(i));
    body += "<p class=MsoNormal>About " + Marker(names.back(), static_cast<int>(i)) +
            ", 25% [see note].</p>\r\n";
  }
  return body + "</body></html>";
}

void BM_CompileByFieldCount(benchmark::State& state) {
  std::vector<std::string> names;
  const std::string body = ManyFieldsBody(state.range(0), names);
  const auto fields = Fields(names, MarkerRule::ReplacerWithSpelling);
  for (auto _ : state) {
    MergeTemplate compiled(body, fields);
    benchmark::DoNotOptimize(compiled.SlotCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CompileByFieldCount)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

void BM_RenderByFieldCount(benchmark::State& state) {
  std::vector<std::string> names;
  const std::string body = ManyFieldsBody(state.range(0), names);
  const MergeTemplate compiled(body, Fields(names, MarkerRule::ReplacerWithSpelling));
  std::vector<std::string> values;
  for (const std::string& name : names)
    values.push_back("value of " + name);
  const std::vector<std::string_view> views(values.begin(), values.end());
  for (auto _ : state) {
    std::string out = compiled.Render(views);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetComplexityN(state.range(0));
  state.counters["slots"] = static_cast<double>(compiled.SlotCount());
}
BENCHMARK(BM_RenderByFieldCount)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace
