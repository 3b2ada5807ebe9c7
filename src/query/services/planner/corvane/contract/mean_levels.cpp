// 上个月平均可售库存最高的ASIN: a stock level is a snapshot a day, so no total over the window
// ranks its mean, as a total ranks a mean per day of sales. The rows are each member's level on
// each day, neither sorted nor cut, and the answer averages every member over the days and ranks
// the means.
#include "../text.h"
#include "average.h"
#include "builder.h"
#include "ranks.h"

namespace kelvra::corvane {

// Each member's field as the account labels it (ASIN, 国家).
py::List ContractBuilder::dimension_labels() const {
  py::List labels;
  for (const py::Dict& record : fields_.dimensions) {
    const py::Str field = text_of(record.get("field_name"));
    py::Str label = label_of(record);
    for (const py::Object& known : list_at(labels_, "dimensions")) {
      if (known.is<py::Dict>() && text_of(known.get("field_name")) == field)
        label = text_of(known.get("verbose_name")).or_text(label_of(known));
    }
    labels.append(label);
  }
  return deduplicate(labels);
}

void ContractBuilder::rank_mean_levels(const AskedRanks& ranks, const py::Dict& date_field) {
  const py::Str rows = py::Str("”“").join(dimension_labels());
  const py::Str rank = !ranks.extreme_written.empty() ? ranks.extreme_written : ranks.written;
  fields_.dimensions.insert(fields_.dimensions.begin(),
                            py::Dict{{"field_name", date_field.at("field_name")},
                                     {"verbose_name", date_field.at("label_zh")}});
  levels_averaged_ = true;
  breakdown_disclosure_ = ranked_stock_average_disclosure_zh(
      *scope_, rows, rank.empty() ? py::Str("排名") : rank, ranks.ascending,
      ranks.count     ? ranks.count
      : ranks.extreme ? std::optional<std::int64_t>(1)
                      : std::nullopt);
}

}  // namespace kelvra::corvane
