/*
 * Matches a fixed list of tags against the question text, forwards from a given position or
 * backwards from its end. Both directions take the first tag that fits, so the order of the list
 * decides how long the match is.
 */
#include "claim_tags.h"

#include <algorithm>
#include <string_view>

namespace kelvra::corvane {
namespace {

// Longer words before the shorter ones they start with.
constexpr std::u32string_view TAGS[] = {
    U"是不是真的", U"是不是这样", U"是真的吗", U"没有错吧", U"是这样吗", U"是这样吧", U"对不对",
    U"是不是",     U"没错吧",     U"没错吗",   U"真的吗",   U"不是吗",   U"对吗",     U"对么",
    U"对嘛",       U"对吧",       U"是吗",     U"是吧",     U"是么",     U"没错",     U"吧",
};
constexpr std::u32string_view CLOSING = U"吗呢吧啊呀嘛哈哦 ?？!！。.";

}  // namespace

std::optional<std::size_t> claim_tag_end(planner::TextView question, std::size_t at) {
  at = planner::skip_blanks(question, at);
  if (at < question.size() && (question[at] == U'，' || question[at] == U','))
    at = planner::skip_blanks(question, at + 1);
  // The clamp keeps substr from throwing on a position past the end; an empty rest matches no tag.
  const planner::TextView rest = question.substr(std::min(at, question.size()));
  const auto tag =
      std::ranges::find_if(TAGS, [&](std::u32string_view word) { return rest.starts_with(word); });
  if (tag == std::end(TAGS)) return std::nullopt;
  const std::size_t end = at + tag->size();
  // A tag with more text after it is part of the question: 是不是涨了 stops at 涨 and gives none.
  for (std::size_t after = end; after < question.size(); ++after) {
    if (CLOSING.find(question[after]) == CLOSING.npos) return std::nullopt;
  }
  return end;
}

std::optional<planner::Span> claim_tag_at_end(planner::TextView question) {
  std::size_t end = question.size();
  // the particles and marks after the words, though never the words themselves (吧, 吗 of 对吗)
  while (end > 0 && CLOSING.find(question[end - 1]) != CLOSING.npos) {
    // Tested before each cut, since 吧 is both a tag and a closing particle: 过万了吧？ loses only ？ and
    // gives the span 3 to 4.
    const planner::TextView before = question.substr(0, end);
    if (std::ranges::any_of(TAGS, [&](std::u32string_view word) { return before.ends_with(word); }))
      break;
    --end;
  }
  const planner::TextView before = question.substr(0, end);
  // Longest first matters here too: 没错吧 must not match as 吧 alone.
  const auto tag =
      std::ranges::find_if(TAGS, [&](std::u32string_view word) { return before.ends_with(word); });
  if (tag == std::end(TAGS)) return std::nullopt;
  return planner::Span{end - tag->size(), end};
}

}  // namespace kelvra::corvane
