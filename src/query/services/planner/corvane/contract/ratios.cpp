#include "ratios.h"

#include <algorithm>

#include "../../common/figure_names.h"
#include "../../common/figures.h"

namespace kelvra::corvane {
namespace {

// The name, then its formula in brackets or after 等于: 均价（销售额/销量）, 均价=销售额÷销量,
// 均价 用销售额除以销量, or past a bound on it (均价超过200块（销售额除以销量）) or a comma (均价，
// 用销售额除以销量). The figures are read as the labels of the planned metrics. 单价 and 客单价
// are figures the selection looks for among the datasets' own, and 平均价 a mean over days, which
// other readers take: none of them is read here.
constexpr py::Regex RATIO_RE{
    "(?P<name>均价)[^，。,;；!?！？()（）]{0,12}?"
    "(?P<formula>\\s*+(?:[（(]\\s*+(?P<a>[^()（）/／÷]{1,16}?)\\s*+(?:/|／|÷|除以)\\s*+(?P<b>[^()（）/／÷]{1,16}?)\\s*+[)）]"
    "|(?:[，,]\\s*+)?(?:=|＝|等于|即|就是|按|用)\\s*+(?P<c>[^，。,;；!?！？()（）/／÷\\s]{1,16}?)\\s*+(?:/|／|÷|除以)\\s*+"
    "(?P<d>[^，。,;；!?！？()（）/／÷\\s]{1,16}?)(?=$|[，。,;；!?！？\\s]|[的来算])))"};

// What may stand between a ratio and the rank word beside it: 均价（…）的最高, 最高的均价.
constexpr std::u32string_view RANK_BESIDE = U"的得是 ";

// 平均售价最高的ASIN: the price word that names both figures and no formula.
std::optional<Ratio> implied_price(const py::Str& question, const std::vector<py::Str>& labels) {
  const planner::Text text = question.code_points();
  const auto planned = [&](std::u32string_view figure) -> std::optional<py::Str> {
    for (const py::Str& label : labels) {
      if (planner::holds_figure_named(normalize(label).code_points(), figure)) return label;
    }
    return std::nullopt;
  };
  const auto over = planned(planner::figure_labels::AMOUNT);
  const auto under = planned(planner::figure_labels::UNITS);
  if (!over || !under) return std::nullopt;
  for (const planner::FigureHit& hit : planner::figure_words(text)) {
    if (!is_price_word(*hit.figure)) continue;
    // 最便宜 and 最贵 are a rank of the price, which is named as a price.
    const bool dearness =
        std::ranges::find(planner::figure_names::DEARNESS_NAMES, hit.figure->word) !=
        std::end(planner::figure_names::DEARNESS_NAMES);
    const py::Str name = dearness ? py::Str("均价") : question.slice(hit.span.start, hit.span.end);
    return Ratio{{hit.span, hit.span}, name, *over, *under, true};
  }
  return std::nullopt;
}

// 销售额除以销量最高的ASIN, 各部门销售额÷销量: one planned figure over another with no name, which
// the division itself names. Each sign is looked at once, and the labels beside it alone. A slash
// also lists figures (销售额/销量分别多少), and divides only in a formula that a name opens.
constexpr std::u32string_view DIVISION_SIGNS[] = {U"除以", U"÷"};

std::optional<Ratio> bare_division(const py::Str& question, const std::vector<py::Str>& labels) {
  const planner::Text points = question.code_points();
  const planner::TextView text = points;
  const auto label_at = [&](std::size_t at, bool before) -> std::optional<py::Str> {
    std::optional<py::Str> longest;
    std::size_t size = 0;
    for (const py::Str& label : labels) {
      const planner::Text written = label.code_points();
      const bool there =
          before ? text.substr(0, at).ends_with(written) : text.substr(at).starts_with(written);
      if (there && written.size() > size) longest = label, size = written.size();
    }
    return longest;
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto sign = std::ranges::find_if(DIVISION_SIGNS, [&](std::u32string_view word) {
      return text.substr(at).starts_with(word);
    });
    if (sign == std::end(DIVISION_SIGNS)) continue;
    const auto over = label_at(at, true);
    const auto under = label_at(at + sign->size(), false);
    if (!over || !under || *over == *under) continue;
    const std::size_t start = at - over->code_points().size();
    const std::size_t end = at + sign->size() + under->code_points().size();
    return Ratio{{{start, at}, {at, end}}, question.slice(start, end), *over, *under};
  }
  return std::nullopt;
}

}  // namespace

bool is_price_word(const planner::FigureWord& figure) {
  using namespace planner::figure_names;
  return std::ranges::find(PRICE_NAMES, figure.word) != std::end(PRICE_NAMES) ||
         std::ranges::find(DEARNESS_NAMES, figure.word) != std::end(DEARNESS_NAMES);
}

std::optional<Ratio> user_ratio(const py::Str& normalized_question,
                                const std::vector<py::Str>& labels) {
  const auto match = RATIO_RE.search(normalized_question);
  if (!match) {
    if (auto division = bare_division(normalized_question, labels)) return division;
    return implied_price(normalized_question, labels);
  }
  const bool bracketed = !match->text("a").empty();
  const py::Str over = match->text(bracketed ? "a" : "c");
  const py::Str under = match->text(bracketed ? "b" : "d");
  const auto planned = [&](const py::Str& written) {
    return std::ranges::any_of(labels, [&](const py::Str& label) { return label == written; });
  };
  if (!planned(over) || !planned(under) || over == under) return std::nullopt;
  // What stands between the name and its formula (均价最高（…）) is for the other readers.
  return Ratio{
      {{match->start("name"), match->end("name")}, {match->start("formula"), match->end()}},
      match->text("name"),
      over,
      under};
}

namespace {

// Whether the price a unit sold at is the only figure the question names: no other figure word,
// and neither of its two figures by its label (各部门单价，哪个最贵).
bool price_alone(const Ratio& ratio, planner::TextView text) {
  if (!ratio.implied) return false;
  for (const py::Str& label : {ratio.over, ratio.under}) {
    if (planner::term_occurs(normalize(label).code_points(), text)) return false;
  }
  return std::ranges::all_of(planner::figure_words(text), [](const planner::FigureHit& hit) {
    return is_price_word(*hit.figure);
  });
}

// Whether the figures of a written formula are the only ones the question names: 各渠道均价
// （销售额/销量），从高到低 and 各部门销售额除以销量，前两名 rank by the ratio wherever the rank
// stands, as 各渠道均价（…），销量从高到低 does not.
bool formula_alone(const Ratio& ratio, planner::TextView text) {
  if (ratio.implied) return false;
  planner::Text outside(text);
  std::fill(outside.begin() + ratio.spans.front().start, outside.begin() + ratio.spans.back().end,
            U' ');
  for (const py::Str& label : {ratio.over, ratio.under}) {
    if (planner::term_occurs(normalize(label).code_points(), outside)) return false;
  }
  // a rank that names no figure (前两名, 最差) is the ratio's, the only figure written
  return std::ranges::all_of(
      planner::without_lone_ranks(planner::figure_words(outside)),
      [](const planner::FigureHit& hit) { return is_price_word(*hit.figure); });
}

// What joins the price to another figure in one list (单价和销量, 单价、销售额).
constexpr std::u32string_view LIST_JOINS[] = {U"以及", U"和", U"与", U"及", U"跟", U"、"};

std::size_t join_after(planner::TextView text, std::size_t at) {
  for (const std::u32string_view join : LIST_JOINS) {
    if (text.substr(at).starts_with(join)) return at + join.size();
  }
  return at;
}

std::size_t join_before(planner::TextView text, std::size_t at) {
  for (const std::u32string_view join : LIST_JOINS) {
    if (text.substr(0, at).ends_with(join)) return at - join.size();
  }
  return at;
}

std::size_t rank_beside_after(planner::TextView text, std::size_t at) {
  while (at < text.size() && RANK_BESIDE.find(text[at]) != RANK_BESIDE.npos) ++at;
  return at;
}

bool rank_starts_at(const planner::Spans& ranks, std::size_t at) {
  return std::ranges::any_of(ranks, [&](const planner::Span& rank) { return rank.start == at; });
}

}  // namespace

std::optional<RatioList> ranked_list(const Ratio& ratio, const planner::Spans& ranks,
                                     const py::Str& question) {
  if (!ratio.implied || ranks.empty()) return std::nullopt;
  const planner::Text points = question.code_points();
  const planner::TextView text = points;
  const std::vector<planner::FigureHit> hits = planner::figure_words(text);
  const planner::Text over = normalize(ratio.over).code_points();
  const planner::Text under = normalize(ratio.under).code_points();
  // Where a figure other than the price, by its label or a word for it, ends when it starts at
  // `at` (or starts when it ends there, `back`); `at` where none does. The hits are walked once
  // each way.
  auto ahead = hits.begin();
  const auto figure_from = [&](std::size_t at) {
    while (ahead != hits.end() && ahead->span.start < at) ++ahead;
    if (ahead != hits.end() && ahead->span.start == at && !is_price_word(*ahead->figure))
      return ahead->span.end;
    for (const planner::TextView label : {planner::TextView(over), planner::TextView(under)}) {
      if (text.substr(at).starts_with(label)) return at + label.size();
    }
    return at;
  };
  auto behind = hits.rbegin();
  const auto figure_until = [&](std::size_t at) {
    while (behind != hits.rend() && behind->span.end > at) ++behind;
    if (behind != hits.rend() && behind->span.end == at && !is_price_word(*behind->figure))
      return behind->span.start;
    for (const planner::TextView label : {planner::TextView(over), planner::TextView(under)}) {
      if (text.substr(0, at).ends_with(label)) return at - label.size();
    }
    return at;
  };
  const planner::Span& name = ratio.spans.front();
  RatioList list;
  // 单价和销量最高: the figures after the name, up to the rank.
  for (std::size_t at = name.end;;) {
    const std::size_t join = planner::skip_blanks(text, at);
    const std::size_t start = planner::skip_blanks(text, join_after(text, join));
    const std::size_t end = start == join ? start : figure_from(start);
    if (end == start) {
      if (list.others.empty()) break;
      list.opens = true;
      return rank_starts_at(ranks, rank_beside_after(text, at)) ? std::optional(list)
                                                                : std::nullopt;
    }
    list.others.push_back(question.slice(start, end));
    at = end;
  }
  // 销量和单价最高: the figures before the name, where the rank follows it.
  if (!rank_starts_at(ranks, rank_beside_after(text, name.end))) return std::nullopt;
  for (std::size_t at = name.start;;) {
    const std::size_t join = planner::skip_blanks_back(text, at);
    const std::size_t end = planner::skip_blanks_back(text, join_before(text, join));
    const std::size_t start = end == join ? end : figure_until(end);
    if (start == end) break;
    list.others.insert(list.others.begin(), question.slice(start, end));
    at = start;
  }
  if (list.others.empty()) return std::nullopt;
  return list;
}

bool ranks_the_ratio(const Ratio& ratio, const planner::Spans& ranks, const py::Str& question) {
  const planner::Text text = question.code_points();
  // a rank apart from the price, where no other figure is named, is the price's rank
  if (!ranks.empty() && (price_alone(ratio, text) || formula_alone(ratio, text))) return true;
  const planner::Span& name = ratio.spans.front();
  const planner::Span& formula = ratio.spans.back();
  std::size_t after_formula = formula.end;
  while (after_formula < text.size() && RANK_BESIDE.find(text[after_formula]) != RANK_BESIDE.npos)
    ++after_formula;
  std::size_t before_name = name.start;
  while (before_name > 0 && RANK_BESIDE.find(text[before_name - 1]) != RANK_BESIDE.npos)
    --before_name;
  return std::ranges::any_of(ranks, [&](const planner::Span& rank) {
    return (rank.start <= name.start && rank.end >= name.end) ||
           (rank.start >= name.end && rank.start <= formula.start) ||
           (rank.start >= formula.end && rank.start <= after_formula) ||
           (rank.end <= name.start && rank.end >= before_name);
  });
}

py::Str ranked_list_zh(const Ratio& ratio, const RatioList& list) {
  const py::Str others = py::Str("”“").join(py::List::from(list.others));
  if (list.opens) {
    return py::format(
        "问题未说明按哪个指标排名：本次按最先提到的“{}”排名，“{}”随各行一并返回，不作排名依据；回答须说明名次"
        "按哪个指标排定。",
        ratio.name, others);
  }
  return py::format("名次按排名词所在的“{}”排定，“{}”随各行一并返回，不作排名依据。", ratio.name,
                    others);
}

namespace {

// Whether only a mark that sets two ranks side by side stands from `from` to `to`.
bool beside(planner::TextView text, std::size_t from, std::size_t to) {
  std::size_t marks = 0;
  for (std::size_t at = from; at < to; ++at) {
    if (py::is_space(text[at])) continue;
    if (planner::TextView(U"、，,和与及").find(text[at]) == planner::TextView::npos) return false;
    ++marks;
  }
  return marks <= 1;
}

}  // namespace

std::optional<py::Str> other_rank_zh(const Ratio& ratio, const planner::Spans& ranks,
                                     const py::Str& question, const std::vector<py::Str>& labels) {
  const planner::Text text = question.code_points();
  const planner::Span& name = ratio.spans.front();
  for (const planner::Span& rank : ranks) {
    // the ratio's own rank follows its name (单价最高); another follows it, or stands just before
    // it beside its own (销量最高、单价最高): a rank before it that picks the rows the price is
    // ranked within (销量前3的ASIN里单价最高) is no rank of its own
    if (rank.start <= name.end && !(rank.end <= name.start && beside(text, rank.end, name.start)))
      continue;
    std::size_t end = rank.start;
    while (end > 0 && (py::is_space(text[end - 1]) || text[end - 1] == U'的')) --end;
    for (const py::Str& label : labels) {
      if (label.empty() || end < label.size() || question.slice(end - label.size(), end) != label)
        continue;
      // 销量 of 销售额除以销量最高 is the formula's own, ranked with it.
      const planner::Span& formula = ratio.spans.back();
      if (end - label.size() >= formula.start && end <= formula.end) continue;
      const planner::TextView words =
          planner::TextView(text).substr(rank.start, rank.end - rank.start);
      const bool lowest = words.find_first_of(U"低少差") != planner::TextView::npos;
      return py::format(
          "原文另对“{0}”要求了排名：本次返回的各行也须按“{0}”{1}另取排第一的行，与按“{2}”排出的分别写明，"
          "不得只报其中一个。",
          label, lowest ? "从低到高" : "从高到低", ratio.name);
    }
  }
  return std::nullopt;
}

bool ranks_by_a_ratio(const py::Dict& contract) {
  const py::Str unsorted(RATIO_UNSORTED_ZH);
  return std::ranges::any_of(
      list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh"),
      [&](const py::Object& text) { return text_of(text).contains(unsorted); });
}

namespace {

// The rows that the ratio's order is cut to: the places asked (均价第二高的, 第3到第5名), or the
// first rows.
py::Str kept_zh(const py::Object& limit, const std::optional<Place>& place) {
  if (place && place->kind == Place::Kind::places) {
    if (place->first == place->last) return py::format("后取第 {} 名", place->first);
    return py::format("后取第 {} 到第 {} 名", place->first, place->last);
  }
  if (place && place->kind == Place::Kind::past)
    return py::format("后去掉前 {} 名", place->first - 1);
  if (place) return py::format("后按总行数折算，取“{}”的行", place->written);
  return limit.truthy() ? py::format("后取前 {} 行", limit) : py::Str("");
}

}  // namespace

py::Str ratio_disclosure_zh(const Ratio& ratio, bool ranked, bool ascending,
                            const py::Object& limit, bool first_row,
                            const std::optional<Place>& place) {
  // 单价最高的ASIN asks one row: the one that the ratio puts first, which no order of the rows
  // shows.
  const py::Str kept = kept_zh(limit, place);
  const py::Str one =
      first_row && !limit.truthy() && !place
          ? py::format("，回答须取“{}”{}的那一行作为结果（并列时一并写出），其余行只作参照",
                       ratio.name, ascending ? "最低" : "最高")
          : py::Str("");
  const py::Str rank = ranked ? py::format("，再按“{}”{}排定名次{}", ratio.name,
                                           ascending ? "从低到高" : "从高到低", kept) +
                                    py::Str(RATIO_UNSORTED_ZH) + one
                              : py::Str("");
  if (ratio.implied) {
    return py::format(
        "用户要求的“{}”未写明口径，本次按每件的平均售价理解，即“{}”除以“{}”：查询结果不含该比值列，本次逐行返回"
        "两个指标，须以每行的“{}”除以“{}”算出“{}”{}，并向用户说明这一口径，不得把任一指标本身当作“{}”汇报。",
        ratio.name, ratio.over, ratio.under, ratio.over, ratio.under, ratio.name, rank, ratio.name);
  }
  return py::format(
      "用户要求的“{}”按其给出的口径为“{}”除以“{}”：查询结果不含该比值列，本次逐行返回两个指标，须以每行的"
      "“{}”除以“{}”算出“{}”{}，不得把任一指标本身当作“{}”汇报。",
      ratio.name, ratio.over, ratio.under, ratio.over, ratio.under, ratio.name, rank, ratio.name);
}

}  // namespace kelvra::corvane
