#include "figures.h"

#include "figure_names.h"

namespace kelvra::planner {
namespace {

using namespace figure_names;

// Names of one figure that the figure words do not tie together: a metric term or a word of a
// domain in the rules, and the label that an account gives the figure.
struct FigureName {
  std::u32string_view name;
  std::u32string_view label;
};
constexpr FigureName FIGURE_NAMES[] = {
    {U"ctr", U"点击率"},
    {U"click through rate", U"点击率"},
    {U"click rate", U"点击率"},
    {U"cvr", U"转化率"},
    {U"conversion rate", U"转化率"},
    {U"ad spend", U"花费"},
    {U"ads spend", U"花费"},
    {U"spend", U"花费"},
    {U"refund rate", U"退款率"},
    {U"return rate", U"退货率"},
};

// The label that a name stands for: 销售额 for 销售金额, 点击率 for ctr, or the name itself. A
// word read by a rule (库存 as the sellable stock) or for two figures names neither by itself.
TextView label_named(TextView name) {
  for (const FigureName& other : FIGURE_NAMES) {
    if (other.name == name) return other.label;
  }
  for (const FigureWord& figure : FIGURE_WORDS) {
    if (figure.word == name && figure.second_label.empty() && figure.note.empty()) {
      return figure.label;
    }
  }
  return name;
}

}  // namespace

bool holds_figure_named(TextView label, TextView name) {
  if (label_named(label) == label_named(name)) return true;
  // sales names 销售额, not every label with the word in it (sales units).
  const bool names_another = std::ranges::any_of(FIGURE_WORDS, [&](const FigureWord& figure) {
    return figure.word == name && figure.label != name;
  });
  return is_ascii(name) && !names_another && term_occurs(name, label);
}

bool names_figure_of(TextView label, TextView question) {
  const TextView wanted = label_named(label);
  const auto named = [&](TextView name, TextView its_label) {
    return its_label == wanted && name != label && term_occurs(name, question);
  };
  if (wanted != label && term_occurs(wanted, question)) return true;
  return std::ranges::any_of(FIGURE_WORDS,
                             [&](const FigureWord& figure) {
                               return figure.second_label.empty() && figure.note.empty() &&
                                      named(figure.word, figure.label);
                             }) ||
         std::ranges::any_of(
             FIGURE_NAMES, [&](const FigureName& other) { return named(other.name, other.label); });
}

bool names_a_figure_by_another_name(TextView question) {
  return std::ranges::any_of(FIGURE_NAMES, [&](const FigureName& other) {
    return term_occurs(other.name, question) || term_occurs(other.label, question);
  });
}

}  // namespace kelvra::planner
