#include "extra_sheets.h"

#include <map>

#include "titles.h"

namespace kelvra::seller_sprite {
namespace {

constexpr py::Regex WORD{R"([a-z0-9]+(?:['-][a-z0-9]+)*)"};

py::Object either(const py::Dict& row, const char* key, const char* other_key) {
  return row.get(key).or_else(row.get(other_key));
}

}  // namespace

py::List traffic_extend_word_frequency(const py::List& rows) {
  std::map<py::Str, std::int64_t> counts;  // ordered by code point, as ties are
  std::int64_t total = 0;
  for (const py::Object& row : rows) {
    const py::Str text = row.as<py::Dict>().get("keywords").text().lower();
    for (const py::Match& word : WORD.find_all(text)) {
      ++counts[word.text()];
      ++total;
    }
  }
  std::vector<std::pair<py::Str, std::int64_t>> ranked(counts.begin(), counts.end());
  std::ranges::stable_sort(ranked, std::greater{}, &std::pair<py::Str, std::int64_t>::second);
  return py::List::from(ranked, [&](const auto& entry) {
    const double share = static_cast<double>(entry.second) / static_cast<double>(total);
    return py::Dict{{"keyword", entry.first}, {"frequency", entry.second}, {"percentage", share}};
  });
}

py::Object high_frequency_worksheet(const py::List& rows,
                                    const std::optional<py::Str>& percentage_format) {
  const py::List cells = py::List::from(rows, [](const py::Object& given) {
    const py::Dict row = given.as<py::Dict>();
    const py::Object word = row.get("keyword").or_else(row.get("词语")).or_else(row.get("word"));
    return py::List{word, either(row, "frequency", "出现频次"),
                    either(row, "percentage", "百分比")};
  });
  return ZevuvuDpriteWorksheet(
      py::arg("name") = HIGH_FREQUENCY_SHEET,
      py::arg("columns") = py::List{"词语", "出现频次", "百分比"},
      py::arg("number_formats") = py::List{py::None, "#,##0", percentage_format},
      py::arg("rows") = cells);
}

py::Object asin_worksheet(const py::Object& asins_parameter) {
  py::List cells;
  for (const py::Object& asin : py::each(split_association_traffic_asins(asins_parameter))) {
    cells.append(py::List{asin});
  }
  return ZevuvuDpriteWorksheet(py::arg("name") = ASIN_SHEET, py::arg("columns") = py::List{"ASIN"},
                               py::arg("number_formats") = py::List{py::None},
                               py::arg("rows") = cells);
}

}  // namespace kelvra::seller_sprite
