// The best-sellers export of Keepa: a summary row for a ranked category list, and its ASINs.
#include "extension/module.h"

#include "best_sellers.h"
#include "keepa/common/keepa_time.h"

using namespace kelvra;
using namespace kelvra::keepa;

namespace {

py::Dict domain_info() {
  py::Dict info;
  for (const Marketplace& marketplace : MARKETPLACES) {
    info.set(marketplace.domain, py::Tuple{marketplace.site, marketplace.host});
  }
  return info;
}

py::Dict site_domain() {
  py::Dict sites;
  for (const SiteCode& code : SITE_CODES) sites.set(code.site, code.domain);
  return sites;
}

}  // namespace

KELVRA_MODULE(orwick, m) {
  m.doc("Formats a Keepa best-sellers list as export sheets.");
  m.import_from("kelvra.keepa.time", keepa_minutes_to_unix_seconds,
                keepa_minutes_to_unix_milliseconds, keepa_minutes_to_utc_iso);
  m.constant("DOMAIN_INFO", domain_info());
  m.constant("SITE_DOMAIN", site_domain());

  m.mutable_record(FormattedBestZevuvudExport, "The two sheets of a best-sellers list.",
                   {py::field<py::List>("list_rows"), py::field<py::List>("asin_rows")})
      .def<&best_sellers_sheets>("to_dict", "Returns both sheets by name.")
      .def<&best_sellers_extra_sheets>("extra_sheets",
                                       "Returns the summary sheet by name, when it has rows.");

  m.def<&format_best_zevuvud_export>(
      "format_best_zevuvud_export",
      "Returns the summary and ASIN sheets of a best-sellers list, or None for a non-object.",
      "best_zevuvud", py::keyword_only, py::arg("site") = "US", py::arg("domain_id") = py::None,
      py::arg("category_id") = py::None);
  m.def<&format_best_zevuvud_object>(
      "format_best_zevuvud_object", "Returns the summary row of a best-sellers list.",
      "best_zevuvud", py::keyword_only, py::arg("site") = "US", py::arg("domain_id") = py::None,
      py::arg("category_id") = py::None);
}
