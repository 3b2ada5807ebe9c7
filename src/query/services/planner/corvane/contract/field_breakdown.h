// A breakdown by a field that a question asks for (各SKU, 每个品牌, 按店铺, 分站点, 以类目为维度,
// 渠道维度, by ASIN): answered by the one dimension that the word names, or asked about, never with
// one total. A word whose field the question names by its label already (各渠道, 按公司SKU) asks
// nothing more.
#pragma once

#include "field_words.h"
#include "labels.h"

namespace kelvra::corvane {

// The one dimension a word names (站点 for 国家, SKU where only 公司SKU exists), as a copy of its
// record marked "authorized_query_label", and where the word stands in the normalised question.
struct BreakdownField {
  py::Dict record;
  std::size_t position;
};

struct FieldBreakdowns {
  std::vector<BreakdownField> dimensions;
  // Words that name two or more dimensions (SKU beside 公司SKU and 渠道SKU, 产品 beside ASIN and a
  // SKU), and words that name none of the dataset's, as the user is shown them.
  std::vector<py::Str> ambiguous;
  std::vector<std::vector<py::Str>> ambiguous_fields;  // the fields each of them may be, by name
  std::vector<py::Str> missing;
  // The words of a field read through another (店铺 by 渠道), as the user wrote them.
  std::vector<py::Str> stand_ins;
  // The words of a site read as the country where a channel is a field too (各站, 按站点).
  std::vector<py::Str> sites_as_countries;
  // The ask of where after a rank that names no field, read as the country (在哪卖, and where).
  std::vector<py::Str> places_as_countries;
  // The words of a listing read as the ASIN (哪个链接, 每个listing, 哪个品).
  std::vector<py::Str> listings_as_asins;
  // The fields of bare words that give way to another field's rows (the 站点 of 上周站点销量超过
  // 300的SKU, the SKU of SKU销量前两名的站点): each row holds the figure over all their members.
  struct Overall {
    py::Dict field;
    py::Str word;
  };
  std::vector<Overall> overall;
  // Bare field words that made rows of their own (the 站点 and SKU of 上周站点SKU销量, the SKU of
  // 哪个国家上周SKU销量超过300), as the user wrote them: beside another field's rows, the rows are
  // their pairs, and the answer is told so.
  std::vector<py::Str> bare_pairs;
  // The last of them follows 有, not 有没有 (哪个站点有SKU上周销量超过300): what it holds is asked
  // of each of its members, not of their total.
  bool members_held = false;
  // Where the question writes each breakdown it asks for, and each one it refuses (不分站点), from
  // the refusal on.
  Spans read;
};

// Read against the dimensions of the guidance and of the authorised labels; nothing is read when
// both are empty. Words inside a negated passage, after a refused form (不分站点, 不用按SKU拆分),
// inside a named field label or inside the dataset's own name (店铺销售明细) ask for no breakdown.
FieldBreakdowns read_field_breakdowns(const Question& question, const py::Dict& guidance,
                                      const py::Dict& authorized_field_labels);

// Where the question asks for a count of a field's values (SKU数, 店铺数量, ASIN个数): a figure
// that no field carries, outside its negated passages.
Spans field_counts(const Question& question);

}  // namespace kelvra::corvane
