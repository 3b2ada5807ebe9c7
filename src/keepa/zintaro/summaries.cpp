/*
 * Derives flat columns from the nested values and statistics of one product row and writes them
 * into that same row. Content, deals and coupons are read from the row, so coupon and deals, which
 * tables.h lists as leaving it, must still be there. add_deal_summary sets hasPriceDealBadge,
 * which add_deal_associated_price_fields reads, so it runs first.
 */
#include "summaries.h"

#include <cmath>

#include "keepa/common/values.h"
#include "tables.h"

namespace kelvra::keepa {
namespace {

// Image references anywhere in a value: keys that name an image and hold something, and texts
// that name a .jpg or .png file.
std::int64_t count_nested_image_refs(const py::Object& value) {
  // The depth is set by the data, not by this code, so each level takes a guard.
  const py::RecursionGuard guard;
  if (const auto object = value.try_as<py::Dict>()) {
    std::int64_t count = 0;
    for (const auto& [key, member] : *object) {
      // A key and the value under it count separately: {"images": ["a.jpg", "b.png"]} gives 1 for
      // the key and 2 for the texts, so 3. The result counts references, not distinct pictures.
      if (text_form(key).lower().contains("image") && member.truthy()) ++count;
      count += count_nested_image_refs(member);
    }
    return count;
  }
  if (const auto list = value.try_as<py::List>()) {
    std::int64_t count = 0;
    for (const py::Object& element : *list) count += count_nested_image_refs(element);
    return count;
  }
  if (const auto text = value.try_as<py::Str>()) {
    const py::Str lower = text->lower();
    // One text counts once at most, even when it names several files: "a.jpg,b.png" gives 1.
    return lower.contains(".jpg") || lower.contains(".png") ? 1 : 0;
  }
  return 0;
}

// The distinct texts of one member of the deal objects, trimmed, in first-seen order.
std::vector<py::Str> deal_values(const py::List& deals, const char* field) {
  std::vector<py::Str> values;
  for (const py::Object& deal : deals) {
    const auto members = deal.try_as<py::Dict>();
    if (!members) continue;
    const py::Object value = members->get(field);
    if (value.is_none()) continue;
    const py::Str text = text_form(value).strip();
    // Trimming comes before the comparison, so " A", "A" and a blank text together give the single
    // text "A".
    if (!text.empty()) append_unique(values, text);
  }
  return values;
}

// For deals that cannot be read. Count and flags become None, meaning unknown, whereas a readable
// empty list gives 0 and false in add_deal_summary. The joined columns are not written here.
void set_deal_status(py::Dict& row, const char* status) {
  row.set("dealMetadataStatus", status);
  row.set("hasActiveDealMetadata", py::None);
  row.set("dealCount", py::None);
  row.set("hasLimitedTimeDealBadge", py::None);
  row.set("hasPriceDealBadge", py::None);
}

}  // namespace

void add_content_summary(py::Dict& row) {
  const py::Object content = row.get("aPlus");
  // Content that is present but empty gives false and 0; absent content leaves both columns out.
  if (!content.is_none()) {
    row.set("hasAPlus", content.truthy());
    row.set("aPlusImageCount", count_nested_image_refs(content));
  }
  if (const auto videos = row.get("videos").try_as<py::List>()) {
    row.set("videoCount", videos->size());
  }
  if (const auto materials = row.get("hazardousMaterials").try_as<py::List>()) {
    row.set("hazardousMaterialCount", materials->size());
  }
}

void add_deal_summary(py::Dict& row) {
  const auto value = row.find("deals");
  if (!value) return set_deal_status(row, "not_returned");
  const auto deals = value->try_as<py::List>();
  if (!deals) return set_deal_status(row, "invalid");

  const std::vector<py::Str> types = deal_values(*deals, "dealType");
  const py::Str separator(", ");
  row.set("dealCount", deals->size());
  row.set("dealMetadataStatus", deals->empty() ? "empty" : "available");
  row.set("hasActiveDealMetadata", !deals->empty());
  row.set("dealTypesJoined", separator.join(types));
  row.set("dealBadgesJoined", separator.join(deal_values(*deals, "badge")));
  row.set("dealAccessTypesJoined", separator.join(deal_values(*deals, "accessType")));
  row.set("hasLimitedTimeDealBadge", contains(types, py::Str(LIMITED_TIME_DEAL)));
  row.set("hasPriceDealBadge", std::ranges::any_of(types, [](const py::Str& type) {
            return is_one_of(type, PRICE_ASSOCIATED_DEAL_TYPES);
          }));
}

void add_coupon_fields(py::Dict& row, const Currency& currency) {
  const auto coupons = row.get("coupon").try_as<py::List>();
  if (!coupons) return;
  constexpr std::array<std::array<const char*, 3>, 2> COLUMNS{{
      {"couponOneTimeAmount", "couponOneTimeCurrency", "couponOneTimePercent"},
      {"couponSNSAmount", "couponSNSCurrency", "couponSNSPercent"},
  }};
  // The position carries the meaning: the first number is the one-time coupon, the second the SNS
  // one. A shorter list fills just the columns it reaches, and numbers past the second are
  // ignored.
  for (std::size_t position = 0; position < COLUMNS.size() && position < coupons->size();
       ++position) {
    const auto number = parse_number((*coupons)[position]);
    if (!number || *number == 0) continue;
    const auto& [amount, code, percent] = COLUMNS[position];
    // The sign selects the kind: [500, -10] sets couponOneTimeAmount and its currency from 500,
    // and couponSNSPercent to 10.
    if (*number > 0) {
      row.set(amount, format_money(*number, currency));
      row.set(code, currency.code);
    } else if (*number < 0) {
      row.set(percent, std::fabs(*number));
    }
  }
}

void add_offer_freshness_fields(py::Dict& row, std::optional<bool> offers_requested) {
  if (offers_requested) row.set("offersRequested", *offers_requested);
  const py::Object successful = row.get("offersSuccessful");
  const char* status = nullptr;
  // An optional without a value is not equal to false, so an unknown request falls through to what
  // the row says. A known false wins over offersSuccessful.
  if (offers_requested == false) {
    status = "not_requested";
  } else if (successful.is_false()) {
    status = "request_failed";
  } else if (successful.is_true()) {
    status = "fresh";
  } else if (row.find("statsBuyBoxPrice") || row.find("statsBuyBoxLandedPrice")) {
    status = "available_but_age_unknown";
  }
  // With nothing to go on, the column stays absent.
  if (status) row.set("priceFreshnessStatus", status);
}

void add_deal_associated_price_fields(py::Dict& row) {
  // None, which set_deal_status writes, stops here just as false does.
  if (!row.get("hasPriceDealBadge").is_true()) return;
  const py::Object landed = row.get("statsBuyBoxLandedPrice");
  if (landed.is_none()) {
    row.set("dealAssociatedPriceStatus", "badge_only");
    return;
  }
  row.set("dealAssociatedPriceStatus", "complete");
  row.set("dealAssociatedBuyBoxLandedPrice", landed);
  row.set("dealAssociatedPriceCurrency", row.get("statsBuyBoxLandedPriceCurrency"));
  row.set("dealAssociatedPriceSource", "STATS_BUY_BOX_LANDED");
  row.set("dealAssociatedPriceIsDerived", true);
  row.set("dealAssociatedPriceIsNativeDealPrice", false);
  row.set("dealAssociatedPriceReason", "LIMITED_TIME_DEAL_BADGE_WITH_ACTIVE_BUY_BOX");
}

}  // namespace kelvra::keepa
