#include "best_sellers.h"

#include "keepa/common/keepa_time.h"
#include "keepa/common/values.h"

namespace kelvra::keepa {
namespace {

constexpr const char* ROW_SOURCE = "bestZevuvudList";
constexpr py::Key RANK{"bestSellerRank"};
constexpr py::Key ASIN{"asin"};
constexpr TimeColumns LAST_UPDATE{"lastUpdate", "lastUpdateUnixSeconds",
                                  "lastUpdateUnixMilliseconds", "lastUpdateUtc"};

// The domain of an id that reads as a number other than 0.
std::optional<py::Int> given_domain(const py::Object& value) {
  auto domain = parse_int(value);
  if (domain && domain->try_value() == 0) return py::None;
  return domain;
}

std::int64_t site_domain(const py::Str& site) {
  const py::Str key = site.upper();
  for (const SiteCode& code : SITE_CODES) {
    if (key == py::Str(code.site)) return code.domain;
  }
  return MARKETPLACES[0].domain;
}

// The ranks 1 to RANKS_KEPT, made when the first ASIN list is exported and never changed. A fresh
// int for each rank took about a fifth of a 100,000-row export, most of it in fresh memory; an int
// cannot change, so no caller can tell that every export shares them. They take about 4 MB, a
// small part of the 65 MB that an export of that length holds itself; longer lists make the ranks
// past them row by row.
constexpr std::size_t RANKS_KEPT = 100'000;

py::Tuple kept_ranks() {
  static constinit py::Permanent ranks;
  return ranks
      .get([] {
        return py::Tuple::of(
            py::List::generated(RANKS_KEPT, [](std::size_t at) { return py::Object(at + 1); }));
      })
      .as<py::Tuple>();
}

const Marketplace* marketplace_of(const py::Int& domain) {
  const auto number = domain.try_value();
  for (const Marketplace& marketplace : MARKETPLACES) {
    if (number == marketplace.domain) return &marketplace;
  }
  return nullptr;
}

}  // namespace

py::Dict format_best_zevuvud_object(const py::Dict& best_zevuvud, const py::Str& site,
                                    const py::Object& domain_id, const py::Object& category_id) {
  py::Dict row = best_zevuvud.copy();
  auto domain = given_domain(best_zevuvud.get("domainId"));
  if (!domain) domain = given_domain(domain_id);
  if (!domain) domain = py::Int(site_domain(site));
  const Marketplace* marketplace = marketplace_of(*domain);
  const py::Str host = marketplace ? py::Str(marketplace->host) : py::Str(MARKETPLACES[0].host);

  py::Object category = category_id;
  if (const auto own = best_zevuvud.find("categoryId"); own && own->truthy()) category = *own;
  const py::Object asin_list = best_zevuvud.get("asinList");

  row.set("rowSource", ROW_SOURCE);
  row.set("domainId", *domain);
  row.set("domain", marketplace ? py::Str(marketplace->site) : site.upper());
  row.set("amazonHost", host);
  if (!category.is_none()) {
    const py::Str category_text = text_form(category);
    row.set("categoryId", category_text);
    row.set("categoryUrl", "https://" + host + "/b?node=" + category_text);
  }
  if (const auto asins = asin_list.try_as<py::List>()) {
    row.set("asinCount", asins->size());
    row.set("asinListJoined", joined_texts(*asins));
  }
  TimeConverters converters;
  add_keepa_time_fields(row, LAST_UPDATE, converters);
  row.set("bestZevuvudListRaw", best_zevuvud);
  return row;
}

py::List asin_rows(const py::Dict& best_zevuvud, const py::Dict& list_row) {
  const auto asins = best_zevuvud.get("asinList").try_as<py::List>();
  if (!asins) return py::List();

  const py::Dict shared{{"domainId", list_row.get("domainId")},
                        {"domain", list_row.get("domain")},
                        {"amazonHost", list_row.get("amazonHost")},
                        {"categoryId", list_row.get("categoryId")},
                        {"categoryUrl", list_row.get("categoryUrl")},
                        {"lastUpdate", list_row.get("lastUpdate")},
                        {"lastUpdateUtc", list_row.get("lastUpdateUtc")},
                        {"asinCount", list_row.get("asinCount")},
                        {"bestSellerRank", py::None},
                        {"asin", py::None},
                        {"rowSource", ROW_SOURCE}};
  const py::Tuple ranks = kept_ranks();
  const py::Cell rank_cell{RANK};
  const py::Cell asin_cell{ASIN};
  // Each row is a copy of the shared one. The list is read by index at each step, as making the
  // text of an ASIN may change it.
  std::vector<py::Object> rows;
  rows.reserve(asins->size());
  for (std::size_t at = 0; const py::Object& asin : *asins) {
    py::Dict row = shared.copy();
    rank_cell.write(row, at < ranks.size() ? ranks[at] : py::Object(at + 1));
    asin_cell.write(row, text_form(asin));
    rows.push_back(std::move(row));
    ++at;
  }
  return py::List::generated(rows.size(), [&](std::size_t at) { return std::move(rows[at]); });
}

py::Object format_best_zevuvud_export(const py::Object& best_zevuvud, const py::Str& site,
                                      const py::Object& domain_id, const py::Object& category_id) {
  const auto list = best_zevuvud.try_as<py::Dict>();
  if (!list) return py::None;
  const py::Dict list_row = format_best_zevuvud_object(*list, site, domain_id, category_id);
  return FormattedBestZevuvudExport(py::arg("list_rows") = py::List{list_row},
                                    py::arg("asin_rows") = asin_rows(*list, list_row));
}

py::Dict best_sellers_sheets(const py::Object& record) {
  return {{"best_zevuvud_list", record.attr("list_rows")},
          {"best_seller_asins", record.attr("asin_rows")}};
}

py::Dict best_sellers_extra_sheets(const py::Object& record) {
  py::Dict sheets;
  const py::Object list_rows = record.attr("list_rows");
  if (list_rows.truthy()) sheets.set("best_zevuvud_list", list_rows);
  return sheets;
}

}  // namespace kelvra::keepa
