#include "lists.h"

#include "phrases.h"
#include "value_ends.h"

namespace kelvra::corvane {
namespace {

// What may follow a copula without being a value: a question word (「店铺是否盈利」, 「ASIN是在
// 哪个国家卖的」), the unit of a grouping, a ranking (「ASIN Top 10」), or every value
// (「店铺为所有」). In lower case.
constexpr const char* NO_VALUE_STARTS[] = {"哪", "什么", "多少", "几",   "谁",   "怎",
                                           "否", "不",   "维度", "单位", "粒度", "口径",
                                           "准", "主",   "top",  "全部", "所有", "在哪"};

// What ends a list instead of continuing it: a time (「和去年比」, 「与3月」), a comparison
// (「和上月相比」), a breakdown (「、各ASIN」, 「和按周」), a figure that the business words of
// the intent rules do not name (「和转化率」), or the verb of a new clause (「，看一下销售额」).
constexpr py::Regex LIST_END{
    R"((?:去年|今年|前年|明年|上年|本年|上上|上个|上一|本月|上月|下月|这个|当月|本周|上周|这周|)"
    R"(本季|上季|昨天|昨日|今天|今日|前天|近\s*[\d一二三四五六七八九十两半]|近期|最近|过去|同期|同比|环比|相比|对比|比较|)"
    R"(相较|较|比(?!利)|各|每|按|分|逐|拆|细分|区分|展开|汇总|合计|总计|明细|趋势|排名|占比|转化|金额|数量|)"
    R"(件数|单价|均价|花费|费用|成本|曝光|看|查|给|帮|请|要|想|显示|列出|统计|计算|导出|再|并且|)"
    R"(然后|同时|另外|其中|包括|一共|总共|分别|的|地|了|吗|呢|吧|)"
    R"(\d{1,4}\s*(?:年|月|日|号|季|周|天)|[一二三四五六七八九十两]{1,3}\s*(?:月|季|周|天)))"};

bool starts_with_business_word(const py::Str& folded, const py::Set& generic) {
  for (const py::Object& term : py::each(generic)) {
    const py::Str word = term.as<py::Str>();
    // A Latin word (sc, vc) starts many names; only a Chinese one is read at the start.
    if (!word.is_ascii() && folded.starts_with(word)) return true;
  }
  return false;
}

// A comma or a blank also ends a clause: after one, a value that no authorised one explains goes on
// the list only when it is quoted or written like the first, with or without a hyphen, in Latin
// letters or not. 「渠道是远川-美国，星禾-美国」 names two channels, 「渠道是远川-美国，总销售额」
// one.
bool continues_after(const py::Str& separator, const py::Str& first, const py::Str& item,
                     bool quoted) {
  const py::Str between = separator.nfkc().strip();
  if (quoted || !(between.empty() || between == ",")) return true;
  const py::Str a = first.nfkc();
  const py::Str b = item.nfkc();
  return a.contains("-") == b.contains("-") && a.is_ascii() == b.is_ascii();
}

constexpr const char* QUOTES[] = {"“", "「", "\"", "'"};

bool quoted_at(const py::Str& text, std::size_t at) {
  return std::ranges::any_of(QUOTES,
                             [&](const char* quote) { return text.starts_with(quote, at); });
}

bool starts_without_value(const py::Str& folded) {
  return folded.empty() || std::ranges::any_of(NO_VALUE_STARTS, [&](const char* start) {
           return folded.starts_with(start);
         });
}

}  // namespace

std::vector<py::Str> run_of_known(const py::Str& value, const std::vector<py::Str>& known,
                                  TextFunction normalize) {
  if (std::ranges::any_of(known,
                          [&](const py::Str& one) { return normalize(one) == normalize(value); }))
    return {};
  std::vector<py::Str> run;
  for (std::size_t at = 0; at < value.size();) {
    std::optional<py::Str> whole;
    for (const py::Str& one : known) {
      const py::Str written = value.slice(at, at + one.size());
      if (!one.empty() && written.size() == one.size() && normalize(written) == normalize(one) &&
          (!whole || one.size() > whole->size()))
        whole = written;
    }
    if (!whole) return {};
    run.push_back(*whole);
    at += whole->size();
  }
  return run.size() >= 2 ? run : std::vector<py::Str>{};
}

bool is_no_value(const py::Str& text, const py::Set& generic) {
  return starts_without_value(normalize_component_value(text)) || is_slot_wording(text, generic);
}

bool ends_list(const py::Str& item, const py::Set& generic) {
  const py::Str folded = normalize_component_value(item);
  return is_no_value(item, generic) || LIST_END.match(folded).has_value() || names_field(folded) ||
         starts_with_business_word(folded, generic);
}

std::vector<py::Str> items_after(const py::Str& text, std::size_t end, const py::Str& first,
                                 const std::vector<py::Str>& known, TextFunction normalize,
                                 const planner::Spans& periods) {
  std::vector<py::Str> items;
  const py::Set generic = generic_slot_terms();
  while (const auto start = list_separator_end(text, end)) {
    // A period that the time reader took ends the list: 「和上月比」.
    if (within_period(periods, *start)) break;
    // The longest authorised value that stands here.
    std::optional<py::Str> whole;
    for (const py::Str& value : known) {
      const py::Str written = text.slice(*start, *start + value.size());
      if (written.size() == value.size() && normalize(written) == normalize(value) &&
          (!whole || value.size() > whole->size())) {
        whole = written;
      }
    }
    if (whole) {
      items.push_back(*whole);
      end = *start + whole->size();
      continue;
    }
    const auto read = value_at(text, *start, periods);
    if (!read || ends_list(read->read.value, generic) ||
        !continues_after(text.slice(end, *start), first, read->read.value, quoted_at(text, *start)))
      break;
    items.push_back(read->read.value);
    end = read->end;
  }
  return items;
}

std::vector<py::Str> labelled_list(const py::Str& query,
                                   std::initializer_list<const char*> label_terms,
                                   const py::List& known, TextFunction normalize,
                                   const planner::Spans& periods) {
  const auto first = labeled_phrase(query, label_terms, periods);
  if (!first || first->read.value.empty()) return {};
  std::vector<py::Str> values;
  for (const py::Object& value : known) values.push_back(value.str());
  std::vector<py::Str> items = run_of_known(first->read.value, values, normalize);
  if (items.empty()) items.push_back(first->read.value);
  std::ranges::move(items_after(query, first->end, first->read.value, values, normalize, periods),
                    std::back_inserter(items));
  return items;
}

}  // namespace kelvra::corvane
