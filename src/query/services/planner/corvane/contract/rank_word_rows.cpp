// A rank word that names no figure (爆款, 最差) over one total row: the goods it names are ranked
// by ASIN, and any other rank asks which rows it ranks.
#include "../../common/figure_names.h"
#include "../filters/whether_place.h"
#include "../text.h"
#include "breakdown.h"
#include "builder.h"
#include "ranked_periods.h"
#include "ranks.h"
#include "who_ranks.h"
#include "whole_period.h"

namespace kelvra::corvane {

// A rank that names no figure (爆款, 最差) stands on the figure that it is read as; with no field
// to break the rows down by, there is one total and nothing to rank, so the question is asked which
// rows it ranks, with the dataset's fields offered. 爆款 ranks goods, which are the ASINs. Members
// joined in the question (九部和二部哪个最差) are rows of their own, which the filters give.
constexpr std::u32string_view MEMBER_JOINS[] = {U"和", U"与",   U"跟", U"及",
                                                U"、", U"还是", U"比", U"vs"};

namespace {

// Heat words that name goods, not any member: 爆款. A rank word followed by a word for goods
// names them too: 最火的款, 热卖款, 卖爆的单品.
constexpr std::u32string_view GOODS_CHARACTERS = U"款品";
constexpr std::u32string_view GOODS_AFTER[] = {U"款式", U"单品", U"款"};

bool names_goods(const py::Str& word) {
  const planner::Text text = word.code_points();
  return std::ranges::any_of(
      text, [](char32_t c) { return GOODS_CHARACTERS.find(c) != std::u32string_view::npos; });
}

// Where the word for goods right after the rank word (and its 的) ends; `end` where none follows.
std::size_t goods_after(planner::TextView text, std::size_t end) {
  const std::size_t at = text.substr(end).starts_with(U"的") ? end + 1 : end;
  for (const std::u32string_view goods : GOODS_AFTER) {
    if (text.substr(at).starts_with(goods)) return at + goods.size();
  }
  return end;
}

}  // namespace

void ContractBuilder::ask_where_rank_word_ranks(const Question& question) {
  if (status_ != "planned" || !fields_.dimensions.empty() || fields_.metrics.empty()) return;
  const planner::Text text = question.text.code_points();
  if (std::ranges::any_of(MEMBER_JOINS, [&](std::u32string_view join) {
        return planner::TextView(text).find(join) != planner::TextView::npos;
      }))
    return;
  // 哪天最拉胯, 哪个星期最惨, worst day: the periods are the rows ranked, which the breakdown by
  // time gives.
  if (read_time_breakdown(question.text, {normalize(dataset_.get("display_name_zh"))},
                          question.negated, window_months_)
              .grain != Grain::none ||
      read_ranks(question.text).days)
    return;
  // 爆款 names the goods it ranks, and with a figure beside it (爆款的销售额) still no field.
  const auto lone = std::ranges::find_if(question.figures, [](const planner::FigureHit& hit) {
    return hit.figure->alone && !hit.figure->cue;
  });
  // 这个月卖得没上个月好: two periods set against each other are the rows, one total each; so are
  // two members (美国卖得不如日本吗), whose rows the filters give.
  if (lone != question.figures.end() &&
      lone->figure->note == planner::figure_names::COMPARED_BY_UNITS &&
      ((scope_ && scope_->get("comparison").truthy()) || leaves_rows_to_members()))
    return;
  std::optional<Span> word;
  if (lone != question.figures.end()) {
    word = lone->span;
  } else if (const auto at = question.text.find(py::Str("爆款"))) {
    word = Span{*at, *at + 2};
  } else {
    return;
  }
  const std::size_t goods_end = goods_after(planner::TextView(text), word->end);
  const py::Str written = question.text.slice(word->start, word->end);
  // 爆款 is goods: its rows are the ASINs, where the dataset breaks down by them, ranked by the
  // units (爆款前3) or by the units named beside it (爆款销量前3). Beside another figure
  // (爆款的销售额) it says neither the rows nor the figure it ranks by.
  const bool by_units = std::ranges::all_of(fields_.metrics, [](const py::Dict& metric) {
    return planner::holds_figure_named(label_of(metric).code_points(), U"销量");
  });
  if ((lone != question.figures.end() || by_units) &&
      (names_goods(written) || goods_end != word->end)) {
    if (const auto asin = dimension_labelled("asin")) {
      fields_.dimensions.push_back(*asin);
      if (ledger_ && goods_end != word->end) ledger_->read(Span{word->end, goods_end});
      append_unique(
          figure_notes_,
          py::format("「{}」指商品，本次按“{}”逐行排名；如需按其他维度排名，请在问题中写明。",
                     question.text.slice(word->start, goods_end),
                     text_of(asin->get("verbose_name")).or_text(label_of(*asin))));
      return;
    }
  }
  // 卖得最火的十一月: the rank word says how the month named went, and its total is asked.
  if (const py::Str named = period_named_after_rank(normalize(question.text), window_months_);
      !named.empty()) {
    append_unique(figure_notes_, period_named_after_rank_zh(named, scope_));
    return;
  }
  // 日本站前三是谁: the goods within the member named, which the rows of a rank take up;
  // 九部最差吗: the member's place among the rows of its field, which the filters give.
  if ((who_after_rank(question.text, *word) || read_whether_place(question.text)) &&
      leaves_rows_to_members())
    return;
  // 今年是第一名吗: the window's own place, which no other period beside it can give.
  if (!leaves_rows_to_members())
    if (const auto lone =
            lone_window_placed_zh(scope_, normalize(question.text), as_typed(question.text, *word)))
      return clarify("grain", *lone);
  const py::Str offered = breakdown_labels();
  py::Str ask =
      py::format("「{}」要在哪些行之间排名，原文没有写明", as_typed(question.text, *word));
  if (!offered.empty()) ask += py::format("：确认按哪个维度（{}）排名", offered);
  clarify("grain", ask);
}

}  // namespace kelvra::corvane
