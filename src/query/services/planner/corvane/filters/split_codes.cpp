#include "split_codes.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "extension/unicode.h"

#include "../text.h"
#include "outcomes.h"
#include "stage.h"

namespace kelvra::corvane {
namespace {

// At the start of each run, that run, one blank or dash, and the next run: the look-ahead keeps a
// run free to open the next pair. Each run is read at most twice.
constexpr py::Regex SPLIT_CODE_RE{
    "(?<![0-9A-Za-z])(?=([0-9A-Za-z]++)[ \\-\u2010\u2011\u2012\u2013\u2014]([0-9A-Za-z]++)"
    "(?![0-9A-Za-z]))"};

// A code compared with an authorised value whatever its case and its dashes: qm-10023, QM10023.
// A code holds letters and digits both; two words (by store) or two numbers are none, and are
// never looked up among the members.
bool code_like(const py::Str& joined) {
  const std::u32string points = joined.code_points();
  return std::ranges::any_of(points, py::is_ascii_digit) &&
         std::ranges::any_of(points, py::is_ascii_letter);
}

py::Str compact(const py::Str& text) {
  return py::Str(normalize_component_value(text).replace("-", "").replace(" ", ""));
}

// The members of the account's code fields, read once for every pair of the question: by the code
// that they spell without blanks and dashes, and as they are written.
struct CodeIndex {
  std::unordered_map<std::u32string, std::vector<std::pair<const ComponentSpec*, py::Str>>> spelled;
  std::unordered_set<std::u32string> held;

  explicit CodeIndex(Stage& stage) {
    for (const ComponentSpec& spec : enum_component_specs()) {
      if (spec.value_pattern == nullptr) continue;
      const auto enumeration = stage.enumerate_anywhere(spec);
      if (!enumeration) continue;
      for (const py::Object& item : enumeration->values) {
        const py::Str value = item.str();
        held.insert(normalize_component_value(value).code_points());
        spelled[compact(value).code_points()].emplace_back(&spec, value);
      }
    }
  }
};

}  // namespace

std::vector<SplitCode> split_codes(const py::Str& query) {
  const py::Str text = query.nfkc();
  std::vector<SplitCode> codes;
  if (text.size() != query.size()) return codes;
  for (const py::Match& match : SPLIT_CODE_RE.find_all(text)) {
    const planner::Span span{match.start(1), match.end(2)};
    const py::Str joined = match.text(1) + match.text(2);
    if (code_like(joined)) codes.push_back({span, query.slice(span.start, span.end), joined});
  }
  return codes;
}

py::Str with_codes_joined(const py::Str& query, const std::vector<SplitCode>& codes) {
  std::u32string points = query.code_points();
  for (const SplitCode& code : codes) {
    const std::u32string joined = code.joined.code_points();
    std::ranges::copy(joined, points.begin() + static_cast<std::ptrdiff_t>(code.span.start));
    points[code.span.end - 1] = U' ';
  }
  return py::Str(std::u32string_view(points));
}

py::Str split_code_note(const SplitCode& code, const py::Str& label, const py::Str& member) {
  const py::Str blank = code.written.nfkc().contains(" ") ? "空格" : "连字符";
  return py::Str("原文“") + code.written + "”中间有" + blank + "，两段连写正是当前账号的" + label +
         "“" + member + "”，本次按“" + member + "”查询。";
}

// The codes that the question writes in two pieces, where the account holds the code the pieces
// spell in one of its code fields. A pair that the time reader took, that overlaps a pair already
// joined, that the account holds as written, or that two values could be, stays as written.
void Stage::join_split_codes() {
  planner::Spans timed;
  for (const py::Object& span : time_spans.list_or_empty()) {
    const py::List bounds = py::List::of(span);
    if (bounds.size() != 2) continue;
    timed.push_back({static_cast<std::size_t>(py::Int::of(bounds[0]).value()),
                     static_cast<std::size_t>(py::Int::of(bounds[1]).value())});
  }
  std::vector<SplitCode> found;
  std::optional<CodeIndex> index;  // read at the first pair that may be a code
  for (const SplitCode& code : split_codes(query)) {
    if (!found.empty() && found.back().span.end > code.span.start) continue;
    if (std::ranges::any_of(timed, [&](const planner::Span& span) {
          return span.start < code.span.end && code.span.start < span.end;
        }))
      continue;
    if (!index) index = CodeIndex(*this);
    const auto spelled = index->spelled.find(compact(code.joined).code_points());
    if (index->held.contains(normalize_component_value(code.written).code_points()) ||
        spelled == index->spelled.end() || spelled->second.size() != 1)
      continue;
    const auto& [spec, member] = spelled->second.front();
    found.push_back(code);
    split_members.push_back(member);
    split_notes.push_back(split_code_note(code, spec->label_zh, member));
  }
  if (found.empty()) return;
  split = found;
  query = with_codes_joined(query, found);
  reading = Reading{query, {}, Consumed(query), Refusals(normalize_component_value(query))};
  phrases = filter_phrases(query);
}

// A code read from its pieces is read whole, its blank or dash too, where a filter took it; and
// the answer says how it was read.
void Stage::read_split_codes(planner::Ledger& ledger) {
  const py::Str nfkc = query.nfkc();
  const std::size_t lead = nfkc.size() - nfkc.lstrip().size();
  for (std::size_t at = 0; at < split.size(); ++at) {
    const py::Str& member = split_members[at];
    if (!reading.consumed.covers(member) || split[at].span.start < lead) continue;
    ledger.read_question({split[at].span.start - lead, split[at].span.end - lead});
    disclose(contract, {split_notes[at]});
  }
}

}  // namespace kelvra::corvane
