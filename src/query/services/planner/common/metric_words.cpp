#include "metric_words.h"

#include <algorithm>
#include <vector>

#include "extension/unicode.h"

namespace kelvra::planner {
namespace {

// A word that what follows makes part of another: the 转 of 周转 begins 转化 in 上周转化率, which
// is 上周 and 转化率; 出货时间, 出货日期, 出货地 and 出货单 are when or where goods ship, or the
// slip, and no units sold.
struct EndsInAnother {
  std::u32string_view word;
  std::u32string_view after;  // any of these characters right after the word
};
constexpr EndsInAnother ENDS_IN_ANOTHER[] = {
    {U"周转", U"化"}, {U"出货", U"时日期地单"}, {U"走货", U"时日期地单"}};

// English words that make a figure of the metric term after them: conversion rate, ad spend,
// click through rate. Any other word before a term (last month spend, yesterday clicks) belongs
// to another reader.
constexpr std::u32string_view FIGURE_MODIFIERS[] = {
    U"ad",     U"ads",     U"advertising", U"bounce",  U"click",     U"conversion",
    U"coupon", U"fba",     U"fulfillment", U"order",   U"promotion", U"refund",
    U"return", U"session", U"shipping",    U"storage", U"through",
};

// A figure's name takes at most two words before its term: click through rate, 库存周转天数.
constexpr int MOST_WORDS_BEFORE = 2;

// Where the figure modifiers that stand, one blank apart, right before `at` begin, or `at`.
std::size_t modifiers_before(TextView question, std::size_t at) {
  for (int taken = 0; taken < MOST_WORDS_BEFORE && at >= 2 && question[at - 1] == U' ' &&
                      py::is_ascii_lower(question[at - 2]);
       ++taken) {
    std::size_t start = at - 1;
    while (start > 0 && py::is_ascii_lower(question[start - 1])) --start;
    if (start > 0 && is_word_character(question[start - 1])) break;
    const TextView word = question.substr(start, at - 1 - start);
    if (std::ranges::find(FIGURE_MODIFIERS, word) == std::end(FIGURE_MODIFIERS)) break;
    at = start;
  }
  return at;
}

}  // namespace

bool ends_in_another(TextView word, TextView question, std::size_t end) {
  return end < question.size() && std::ranges::any_of(
                                      ENDS_IN_ANOTHER,
                                      [&](const auto& split) {
                                        return split.word == word &&
                                               split.after.find(question[end]) != TextView::npos;
                                      });
}

Spans metric_words(TextView question, const Spans& metric_terms, const Spans& domain_words) {
  // For each place, where the Chinese domain words that cover it start and end; none covers a
  // place whose span is empty.
  std::vector<Span> cover(question.size());
  for (std::size_t at = 0; at < question.size(); ++at) cover[at] = {at, at};
  for (const Span& domain : domain_words) {
    const TextView written = question.substr(domain.start, domain.end - domain.start);
    // 周转 of 上周转化率 is no word of the domain: its 转 begins 转化.
    if (!has_non_ascii(written) || ends_in_another(written, question, domain.end)) continue;
    for (std::size_t at = domain.start; at < domain.end; ++at) {
      cover[at] = {std::min(cover[at].start, domain.start), std::max(cover[at].end, domain.end)};
    }
  }
  const auto covered = [&](std::size_t at) { return cover[at].end > at; };
  Spans words;
  for (const Span& term : metric_terms) {
    Span word = term;
    if (is_word_character(question[term.start])) {
      word.start = modifiers_before(question, term.start);
    } else {
      // The domain words that the term overlaps are part of it (退货 of 退货率, 可售天数 of 可售),
      // and so are those that run up to it (广告花费, 库存周转天数).
      for (std::size_t at = term.start; at < term.end; ++at) {
        if (covered(at)) {
          word = {std::min(word.start, cover[at].start), std::max(word.end, cover[at].end)};
        }
      }
      for (int taken = 0; taken < MOST_WORDS_BEFORE && word.start > 0 && covered(word.start - 1);
           ++taken) {
        word.start = cover[word.start - 1].start;
      }
    }
    words.push_back(word);
  }
  words = joined(std::move(words));
  // A word ending in a qualifier takes the domain word right after it (冗余库存, 不可售库存),
  // unless that one begins the next word (广告花费广告点击率).
  for (std::size_t index = 0; index < words.size(); ++index) {
    Span& word = words[index];
    const std::size_t end = word.end;
    if (is_word_character(question[end - 1]) || end == question.size() || !covered(end) ||
        cover[end].start != end) {
      continue;
    }
    if (index + 1 == words.size() || words[index + 1].start >= cover[end].end) {
      word.end = cover[end].end;
    }
  }
  return words;
}

}  // namespace kelvra::planner
