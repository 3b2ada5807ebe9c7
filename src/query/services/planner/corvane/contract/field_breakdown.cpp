#include "field_breakdown.h"

#include "bare_pairs.h"
#include "breakdown_forms.h"

#include <array>

#include "../../common/english.h"
#include "../filters/named_periods.h"
#include "../text.h"
#include "builder.h"
#include "field_cues.h"
#include "field_ranks.h"
#include "field_words.h"
#include "unnamed_where.h"

namespace kelvra::corvane {
namespace {

// Field words that ask for their field's rows with no form beside them, as a field's own label
// does: 上周SKU销量, 有没有sku上周卖超过300, 站点销售额, 上月品类销量, last week sku sales. 产品
// and 商品 stay out: they may mean the goods at large.
constexpr std::u32string_view BARE_FIELD_WORDS[] = {
    U"sku",     U"公司sku",   U"渠道sku",     U"asin",         U"店铺",       U"站点",
    U"国家",    U"部门",      U"渠道",        U"品类",         U"类目",       U"品牌",
    U"country", U"countries", U"marketplace", U"marketplaces", U"department", U"departments",
    U"dept",    U"depts",     U"channel",     U"channels",     U"store",      U"stores",
    U"shop",    U"shops",     U"链接",        U"listing",      U"listings"};

// The kinds of goods among them, which a member's name may stand beside.
constexpr std::u32string_view NAMED_KIND_WORDS[] = {U"品类", U"类目", U"品牌"};

// Between the parts of a code: SKU-US-01, QM_SKU.
constexpr std::u32string_view CODE_JOINTS = U"-_";
// A Chinese field word is a member's own word after its name (远川店铺, 美国站点, 新加站点): it
// stands alone only after a time (上周, 上月, 今年, 现在, 目前), a word that counts or owns (那个,
// 我的, 所有, 全), or no Chinese at all.
constexpr std::u32string_view BARE_AFTER = U"天日周月年季度在前的有个些全们";
// Some of its members, left unnamed, which count as 有些 does: 部分站点, 个别部门.
constexpr std::u32string_view SOME_BEFORE[] = {U"部分", U"个别"};
// After it, these name one of its members, which a filter reads: 部门是九部, SKU为ABC-001.
constexpr std::u32string_view NAMING_AFTER[] = {U"是", U"为", U"=",    U"＝",
                                                U"：", U":",  U"等于", U"属于"};

// Whether the field word at `word` stands alone as a word of its own: not inside a longer field
// word (the sku of 渠道sku, the 渠道 of 渠道SKU) nor inside a Latin word or code (QMSKU1,
// SKU-US-01), which may be a member's name.
bool stands_bare(std::u32string_view text, const Span& word) {
  if (std::ranges::none_of(BARE_FIELD_WORDS, [&](std::u32string_view bare) {
        return bare == text.substr(word.start, word.end - word.start);
      })) {
    return false;
  }
  // A name may stand before or after the word of a kind of goods (Nova品牌, 品牌 Anker): alone, it
  // follows a time or a word that counts, and no Latin word.
  if (std::ranges::any_of(NAMED_KIND_WORDS, [&](std::u32string_view kind) {
        return kind == text.substr(word.start, word.end - word.start);
      })) {
    const std::size_t before = planner::skip_blanks_back(text, word.start);
    const std::size_t after = planner::skip_blanks(text, word.end);
    if ((before > 0 && !planner::is_ideograph(text[before - 1])) ||
        (after < text.size() && is_ascii_alnum(text[after])))
      return false;
  }
  if (is_ascii_alnum(text[word.start])) {
    const auto joins = [&](char32_t c) {
      return is_ascii_alnum(c) || CODE_JOINTS.find(c) != CODE_JOINTS.npos;
    };
    if (word.start > 0 && joins(text[word.start - 1])) return false;
    if (!ends_latin_word(text, word.end)) return false;
    const std::size_t end =
        word.end < text.size() && text[word.end] == U's' ? word.end + 1 : word.end;
    if (end < text.size() && joins(text[end])) return false;
  } else if (word.start > 0 && planner::is_ideograph(text[word.start - 1]) &&
             BARE_AFTER.find(text[word.start - 1]) == BARE_AFTER.npos &&
             std::ranges::none_of(SOME_BEFORE, [&](std::u32string_view some) {
               return text.substr(0, word.start).ends_with(some);
             })) {
    return false;
  }
  std::size_t after = word.end;
  while (after < text.size() && py::is_space(text[after])) ++after;
  // 站点：上周的销售额: a label with no member after it asks for the rows as the word does.
  if (std::ranges::any_of(NAMING_AFTER, [&](std::u32string_view form) {
        if (!text.substr(after).starts_with(form)) return false;
        std::size_t value = after + form.size();
        while (value < text.size() && py::is_space(text[value])) ++value;
        return !no_member_after_label(text, value);
      })) {
    return false;
  }
  return std::ranges::none_of(FIELD_WORDS, [&](const FieldWord& other) {
    const std::size_t reach = other.word.size();
    if (reach <= word.end - word.start) return false;
    for (std::size_t start = word.end >= reach ? word.end - reach : 0; start <= word.start;
         ++start) {
      if (text.substr(start).starts_with(other.word)) return true;
    }
    return false;
  });
}

// After the rows' field, 各 asks for each row's figure, which the rows give: 前3的ASIN各卖了多少件,
// 渠道各多少, and after the figure that follows the field in its clause (各渠道销量各多少, 每个
// 部门的销售额各为多少). Before anything else (各部门) it is another field's breakdown.
constexpr std::u32string_view EACH_AFTER[] = {U"各自", U"各", U"分别"};
constexpr std::u32string_view FIGURE_AFTER_EACH[] = {U"卖", U"销", U"是", U"有", U"多少", U"几",
                                                     U"赚", U"花", U"出", U"走", U"为"};
constexpr std::u32string_view CLAUSE_ENDS = U"，,。.？?！!；;、\n";
// How far after the field the figure's 各 may stand: a figure's name and a 的 before it.
constexpr std::size_t EACH_REACH = 16;

std::optional<Span> each_after(std::u32string_view text, std::size_t end) {
  std::size_t at = end;
  while (at < text.size() && py::is_space(text[at])) ++at;
  for (const std::u32string_view each : EACH_AFTER) {
    if (!text.substr(at).starts_with(each)) continue;
    std::size_t after = at + each.size();
    while (after < text.size() && py::is_space(text[after])) ++after;
    if (std::ranges::any_of(FIGURE_AFTER_EACH, [&](std::u32string_view figure) {
          return text.substr(after).starts_with(figure);
        })) {
      return Span{at, at + each.size()};
    }
  }
  return std::nullopt;
}

std::optional<Span> each_in_clause(std::u32string_view text, std::size_t end) {
  const std::size_t last = std::min(text.size(), end + EACH_REACH);
  for (std::size_t at = end; at < last; ++at) {
    if (CLAUSE_ENDS.find(text[at]) != std::u32string_view::npos) break;
    if (const auto each = each_after(text, at)) return each;
  }
  return std::nullopt;
}

// 站 and 站点 where the dataset has no site of its own: the country answers, though a channel (a
// shop in one site) may be what was meant.
bool reads_site_as_country(const FieldWord& word, const planner::Text& taken,
                           const std::vector<planner::Text>& labels) {
  if (word.word != U"站" && word.word != U"站点" && word.word != U"市场") return false;
  if (taken.find(U"站点") != planner::Text::npos || taken.find(U"市场") != planner::Text::npos)
    return false;
  return std::ranges::any_of(labels, [](const planner::Text& label) {
    return label.find(U"渠道") != planner::Text::npos;
  });
}

}  // namespace

FieldBreakdowns read_field_breakdowns(const Question& question, const py::Dict& guidance,
                                      const py::Dict& authorized_field_labels) {
  const py::Dict field_guidance = dict_at(guidance, "field_guidance");
  std::vector<py::Dict> dimensions;
  std::vector<planner::Text> labels;  // of the dimensions, normalised
  std::vector<py::Str> names;
  for (const py::List& records :
       {list_at(field_guidance, "dimensions"), list_at(authorized_field_labels, "dimensions")}) {
    for (const py::Object& entry : records) {
      const auto record = entry.try_as<py::Dict>();
      if (record && append_unique(names, text_of(record->get("field_name")))) {
        dimensions.push_back(*record);
        labels.push_back(label_of(*record).code_points());
      }
    }
  }
  FieldBreakdowns breakdowns;
  if (dimensions.empty()) return breakdowns;

  // Where the question names a field by its label, or the dataset by its name. A shorter label
  // inside the word answers nothing: 渠道 in 各渠道SKU. A named dimension is a row of its own.
  Spans taken;
  Spans rows;
  extend(taken, label_spans(normalize(dict_at(guidance, "dataset").get("display_name_zh")),
                            question.text));
  for (const char* kind : {"dimensions", "metrics"}) {
    for (const py::List& records :
         {list_at(field_guidance, kind), list_at(authorized_field_labels, kind)}) {
      for (const py::Object& record : records) {
        const py::Str label = record.is<py::Dict>() ? label_of(record) : py::Str();
        if (!label.empty() && label_is_named(question, label)) {
          const Spans spans = label_spans(label, question.text);
          extend(taken, spans);
          if (kind == std::string_view("dimensions")) extend(rows, spans);
        }
      }
    }
  }

  const planner::Text text = question.text.code_points();
  for (const Span& row : rows) {
    if (const auto each = each_in_clause(text, row.end)) breakdowns.read.push_back(*each);
  }
  std::vector<py::Str> picked;
  std::vector<BareField> bare;  // fields read from bare words alone
  const auto among = [](std::span<const FieldWord> list, const FieldWord& word) {
    return std::ranges::any_of(list, [&](const FieldWord& other) { return &other == &word; });
  };
  std::vector<const FieldWord*> words;
  for (const FieldWord& word : FIELD_WORDS) words.push_back(&word);
  for (const FieldWord& word : EACH_ONLY_WORDS) words.push_back(&word);
  for (const FieldWord& word : SPLIT_ONLY_WORDS) words.push_back(&word);
  for (const FieldWord* read : words) {
    const FieldWord& word = *read;
    const auto free = [&](const Span& found) {
      return std::ranges::none_of(question.negated,
                                  [&](const Span& passage) { return inside(found, passage); }) &&
             std::ranges::none_of(taken, [&](const Span& name) { return inside(found, name); });
    };
    std::optional<Span> first;
    bool bare_only = true;  // every reading of the word is a bare one
    for (const Span& found : planner::literal_spans(word.word, text)) {
      std::size_t from = found.start;
      const bool split_only = among(SPLIT_ONLY_WORDS, word);
      const bool formed = split_only || among(EACH_ONLY_WORDS, word)
                              ? follows_each(text, found, split_only, &from) ||
                                    joined_to_split(text, found, split_only, rows)
                              : asks_breakdown(text, found, rows, &from);
      const bool asks = formed || (from == found.start && stands_bare(text, found));
      if (formed && free(found)) bare_only = false;
      if (asks && free(found) && !first) first = found;
      // ASINs is read with its s
      const std::size_t end =
          is_ascii_alnum(text[found.start]) && found.end < text.size() && text[found.end] == U's'
              ? found.end + 1
              : found.end;
      if (asks || from < found.start) breakdowns.read.push_back({from, end});
      if (const auto each = asks ? each_in_clause(text, end) : std::nullopt)
        breakdowns.read.push_back(*each);
    }
    if (!first) continue;
    const NamedLabels named = labels_named_by(word, labels);
    std::vector<py::Dict> fields;
    for (const std::size_t at : named.at) fields.push_back(dimensions[at]);
    if (named.stood_in && fields.size() == 1)
      append_unique(breakdowns.stand_ins, py::Str(word.display));
    if (fields.empty()) {
      breakdowns.missing.push_back(word.display);
    } else if (fields.size() > 1) {
      breakdowns.ambiguous.push_back(word.display);
      std::vector<py::Str>& names = breakdowns.ambiguous_fields.emplace_back();
      for (const py::Dict& field : fields) names.push_back(text_of(field.get("verbose_name")));
    } else if (bare_only) {
      bare.push_back({fields.front(), *first, py::Str(word.display)});
      // 上周链接销量: the rows of the listings, which are the ASINs.
      if (names_a_listing(word)) append_unique(breakdowns.listings_as_asins, py::Str(word.display));
    } else if (append_unique(picked, text_of(fields.front().get("field_name")))) {
      if (reads_site_as_country(word, labels[named.at.front()], labels))
        append_unique(breakdowns.sites_as_countries, py::Str(word.display));
      if (names_a_listing(word)) append_unique(breakdowns.listings_as_asins, py::Str(word.display));
      py::Dict copy = fields.front().copy();
      copy.set("selection_source", "authorized_query_label");
      breakdowns.dimensions.push_back({copy, first->start});
    }
  }
  // 销量最高的SKU在哪卖得最好: where the first row sells, by country.
  const auto where = unnamed_where(question.text);
  const auto country = where ? country_of(dimensions) : std::nullopt;
  const bool where_free = country && !label_is_named(question, label_of(dimensions[*country])) &&
                          std::ranges::none_of(question.negated, [&](const Span& passage) {
                            return inside(where->span, passage);
                          });
  if (where_free && append_unique(picked, text_of(dimensions[*country].get("field_name")))) {
    py::Dict copy = dimensions[*country].copy();
    copy.set("selection_source", "authorized_query_label");
    breakdowns.dimensions.push_back({copy, where->which});
    breakdowns.read.push_back(where->span);
    breakdowns.places_as_countries.push_back(
        question.text.slice(where->span.start, where->span.end));
  }
  add_bare_rows(question, bare, picked, breakdowns);
  return breakdowns;
}

}  // namespace kelvra::corvane
