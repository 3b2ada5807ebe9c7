#include "counted_pointers.h"

#include <algorithm>

#include "../contract/counts.h"
#include "../contract/field_words.h"
#include "../text.h"
#include "outcomes.h"
#include "pronouns.h"

namespace kelvra::corvane {
namespace {

constexpr std::u32string_view MEASURES = U"个款家位种";

struct Counted {
  planner::Span span;  // from the pointing word to the end of the field word
  std::optional<std::int64_t> count;
  const FieldWord* field;
};

const FieldWord* field_at(planner::TextView text, std::size_t at) {
  const FieldWord* longest = nullptr;
  for (const std::span<const FieldWord> words :
       {std::span<const FieldWord>(FIELD_WORDS), std::span<const FieldWord>(EACH_ONLY_WORDS)}) {
    for (const FieldWord& word : words) {
      if (text.substr(at).starts_with(word.word) &&
          (!longest || word.word.size() > longest->word.size()))
        longest = &word;
    }
  }
  return longest;
}

// 这两个, 那三款, 这俩, 那仨, 这2个, 那几个, 这些 at `at`, then a field word; none otherwise, or
// where it closes a description (最多的那两个ASIN: the rows of a rank).
std::optional<Counted> counted_at(planner::TextView text, std::size_t at) {
  if (text[at] != U'这' && text[at] != U'那') return std::nullopt;
  if (at > 0 && text[at - 1] == U'的') return std::nullopt;
  std::size_t end = at + 1;
  std::optional<std::int64_t> count;
  if (end >= text.size()) return std::nullopt;
  if (text[end] == U'些') {
    ++end;
  } else if (text[end] == U'俩' || text[end] == U'仨') {
    count = text[end] == U'俩' ? 2 : 3;
    ++end;
  } else {
    if (text[end] != U'几') {
      std::size_t digits = end;
      while (digits < text.size() && digits - end < 2 && text[digits] >= U'0' &&
             text[digits] <= U'9')
        ++digits;
      if (digits == end) digits = end + 1;
      count = parse_count(planner::to_str(text.substr(end, digits - end)));
      if (!count || *count < 2) return std::nullopt;
      end = digits;
    } else {
      ++end;
    }
    if (end >= text.size() || MEASURES.find(text[end]) == MEASURES.npos) return std::nullopt;
    ++end;
  }
  const std::size_t word_at = planner::skip_blanks(text, end);
  const FieldWord* field = field_at(text, word_at);
  if (!field) return std::nullopt;
  return Counted{{at, word_at + field->word.size()}, count, field};
}

bool names(const FieldWord& field, const py::Str& label) {
  return !labels_named_by(field, {normalize(label).code_points()}).at.empty();
}

}  // namespace

planner::Spans read_counted_pointers(py::Dict contract, py::Dict execution, const py::Str& query) {
  const py::Str normalized = normalize(query);
  const planner::Text text = normalized.code_points();
  if (text.size() != query.size()) return {};  // where the offsets would not be the question's
  const std::vector<Member> members = members_named(execution, normalized);
  if (members.empty()) return {};
  planner::Spans read;
  const bool ranked = dict_at(execution, "query_template").get("limit").is_int();
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::optional<Counted> counted = counted_at(text, at);
    if (!counted) continue;
    const FieldWord& field = *counted->field;
    std::vector<py::Str> own;     // the members of the word's own field said before it
    std::vector<py::Str> others;  // and those of other fields
    py::Str own_label;
    for (const Member& member : members) {
      if (member.at >= at) continue;
      if (names(field, member.label)) {
        own_label = member.label;
        if (std::ranges::find(own, member.written) == own.end()) own.push_back(member.written);
      } else if (std::ranges::find(others, member.written) == others.end()) {
        others.push_back(member.written);
      }
    }
    const py::Str written = query.slice(counted->span.start, counted->span.end);
    const planner::Span word{counted->span.start, counted->span.end - field.word.size()};
    if (!own.empty()) {
      const auto said = static_cast<std::int64_t>(own.size());
      if (counted->count && *counted->count != said) {
        ask(contract, execution,
            py::format(
                "原文「{}」说的是 {} 个{}，但前面写的{}有 {} 个（{}）：请确认要查的是哪几个{}，"
                "或改正其中的个数后重新提问。",
                written, *counted->count, own_label, own_label, said, quoted_list(own), own_label));
        read.push_back(word);
        return read;
      }
      read.push_back(word);
      at = counted->span.end - 1;
      continue;
    }
    // Before the field of the rows: its members that the filters leave.
    const py::List dimensions = list_at(execution, "dimensions");
    const auto row = std::ranges::find_if(dimensions, [&](const py::Object& dimension) {
      return names(field, text_of(dimension.get("label_zh")));
    });
    if (others.empty() || row == dimensions.end()) continue;
    const py::Str label = text_of((*row).get("label_zh"));
    py::Str told = py::format("原文「{}」读作{}下的{}", written, quoted_list(others), label);
    if (ranked) {
      // 日本站那两个ASIN里卖得最好的: a rank's rows are not all of them, so their count cannot be
      // checked, and the word is left to ask.
      if (counted->count) continue;
      told += "。";
    } else if (counted->count) {
      told += py::format(
          "：结果列出其中当前账号可见、有数据的每个{0}；原文说是 {1} 个，作答时须数出结果中实际"
          "有几个不同的{0}并如实说明，不是 {1} 个时不得只取其中 {1} 个，也不得补足。",
          label, *counted->count);
    } else {
      told += py::format("：结果列出其中当前账号可见、有数据的每个{}。", label);
    }
    disclose(contract, {told});
    read.push_back(word);
    at = counted->span.end - 1;
  }
  return read;
}

}  // namespace kelvra::corvane
