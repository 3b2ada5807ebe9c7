/*
 * Turns a product's offers into one row per offer and one row per point of their histories. Both
 * functions walk the same offers list and number it alike, so offerIndex links their rows. The
 * tables at the top decide which members become money, time or history columns, and the caller's
 * Conversions does the money and time work. Coupons in offers and in coupon histories go through
 * one shared function, which gives both the same columns.
 */
#include "offers.h"

#include <cmath>

#include "csv_history.h"
#include "keepa/common/values.h"
#include "rows.h"
#include "tables.h"

namespace kelvra::keepa {
namespace {

constexpr CouponColumns COUPON{"coupon", "couponAmount", "couponCurrency", "couponPercent"};

struct OfferMoney {
  const char* field;
  const char* amount;
  const char* currency;
};
// The amount and currency columns that go with an offer's money members; a new member needs just
// an entry here, as offer_rows loops over the table.
constexpr std::array<OfferMoney, 3> OFFER_MONEY{{
    {"price", "priceAmount", "priceCurrency"},
    {"shipping", "shippingAmount", "shippingCurrency"},
    {"primeExcl", "primeExclAmount", "primeExclCurrency"},
}};

constexpr std::array<TimeColumns, 2> OFFER_TIMES{{
    {"lastSeen", "lastSeenUnixSeconds", "lastSeenUnixMilliseconds", "lastSeenUtc"},
    {"lastStockUpdate", "lastStockUpdateUnixSeconds", "lastStockUpdateUnixMilliseconds",
     "lastStockUpdateUtc"},
}};

// Selects which columns a history value fills; offer_history_rows switches on it.
enum class History { offer_price, stock, prime_exclusive_price, coupon };

struct OfferSeries {
  const char* key;
  History history;
  const char* history_type;
  std::size_t tuple_size;
};
// tuple_size counts the values of a point with its time: three for offer_price, which are time,
// price and shipping, and two for the others. A wrong size would shift the later values of a
// series into the wrong columns.
constexpr std::array<OfferSeries, 4> OFFER_SERIES{{
    {"offerCSV", History::offer_price, "offer_price", 3},
    {"stockCSV", History::stock, "stock", 2},
    {"primeExclCSV", History::prime_exclusive_price, "prime_exclusive_price", 2},
    {"couponHistory", History::coupon, "coupon", 2},
}};

// Compares numerically: a parsed 2.0 matches code 2 and gives OFFER_CONDITIONS[1]. A condition
// that gives no number equals no code and ends as "unknown", as does a number outside the table.
py::Str condition_text(const py::Object& condition) {
  const auto number = parse_number(condition);
  for (std::size_t code = 1; code <= OFFER_CONDITIONS.size(); ++code) {
    if (number == static_cast<double>(code)) return OFFER_CONDITIONS[code - 1];
  }
  return "unknown";
}

// Offer index to its 1-based place in the live order; a repeated index keeps its later place.
py::Dict live_ranks(const py::Dict& product) {
  // For the order [4, 0, 4], offer 0 gets rank 2 and offer 4 gets rank 3.
  py::Dict ranks;
  const auto order = product.get("liveOffersOrder").try_as<py::List>();
  if (!order) return ranks;
  std::size_t rank = 0;
  for (const py::Object& index : *order) {
    ++rank;
    // A container still uses up a rank but gets no entry, since Python lists and dicts cannot be
    // dict keys.
    if (!is_container(index)) ranks.set(index, rank);
  }
  return ranks;
}

}  // namespace

void apply_coupon_history_value(py::Dict& row, const CouponColumns& columns,
                                const py::Object& value, Conversions& conversions) {
  const auto number = money_number(value);  // None for a marker too
  // The raw value is stored before the early return, so a zero or a marker stays visible without
  // any amount or percentage beside it.
  row.set(columns.label, value);
  if (!number || *number == 0) return;
  if (*number > 0) {
    // A positive 500 is a money amount that conversions.money turns into the amount column; a
    // number such as -15 takes the other branch and gives a percentage of 15.
    row.set(columns.amount, conversions.money(*number));
    row.set(columns.currency, conversions.currency().code);
  } else {
    row.set(columns.percent, std::fabs(*number));
  }
}

py::List offer_rows(const py::Dict& product, const py::Str& asin, Conversions& conversions) {
  py::List rows;
  const auto offers = product.get("offers").try_as<py::List>();
  if (!offers) return rows;
  const py::Dict ranks = live_ranks(product);
  std::size_t index = 0;
  for (const py::Object& element : *offers) {
    // Taken before the type check, so an offer that is not a dict keeps its number and the later
    // offers keep theirs.
    const py::Int offer_index(index++);
    const auto offer = element.try_as<py::Dict>();
    if (!offer) {
      rows.append(py::Dict{{"asin", asin}, {"offerIndex", offer_index}, {"rawOffer", element}});
      continue;
    }
    // The rank is looked up by the offer's place in the list. An offer that is not in the live
    // order has no entry in ranks.
    py::Dict row{
        {"asin", asin}, {"offerIndex", offer_index}, {"liveOfferRank", ranks.get(offer_index)}};
    merge_simple_members(row, *offer);
    if (const auto condition = offer->find("condition")) {
      row.set("conditionText", condition_text(*condition));
    }
    for (const OfferMoney& money : OFFER_MONEY) {
      // Tests for presence, not truthiness: a price of 0 still gets its amount and currency, while
      // an absent member adds neither column.
      if (const auto value = offer->find(money.field)) {
        row.set(money.amount, conversions.money(*value));
        row.set(money.currency, conversions.currency().code);
      }
    }
    if (const auto coupon = offer->find("coupon")) {
      apply_coupon_history_value(row, COUPON, *coupon, conversions);
    }
    for (const TimeColumns& columns : OFFER_TIMES) {
      // Reads the time from the row, so this has to come after the merge of the offer's members.
      conversions.add_time(row, columns, row.get(columns.field));
    }
    rows.append(row);
  }
  return rows;
}

py::List offer_history_rows(const py::Dict& product, const py::Str& asin,
                            Conversions& conversions) {
  py::List rows;
  const auto offers = product.get("offers").try_as<py::List>();
  if (!offers) return rows;
  std::size_t index = 0;
  for (const py::Object& element : *offers) {
    const py::Int offer_index(index++);
    const auto offer = element.try_as<py::Dict>();
    if (!offer) continue;
    for (const OfferSeries& series : OFFER_SERIES) {
      const auto values = offer->get(series.key).try_as<py::List>();
      if (!values) continue;
      // Holds the columns that the points of one series have in common. Each point copies it;
      // without the copy, the appended rows would be one dict that the last point overwrites.
      const py::Dict base{{"asin", asin},
                          {"offerIndex", offer_index},
                          {"offerId", offer->get("offerId")},
                          {"sellerId", offer->get("sellerId")},
                          {"historyType", series.history_type}};
      for_each_point(*values, series.tuple_size, [&](const Point& point) {
        py::Dict row = base.copy();
        const py::Object time = point[0];
        row.set("keepaTime", time);
        conversions.add_time(row, KEEPA_TIME, time);
        // The rest is read once, after the time's conversion: a value's own methods may change
        // the series while its amount is made.
        const py::Object value = point.size() > 1 ? point[1] : py::None;
        const py::Object shipping = point.size() > 2 ? point[2] : py::None;
        // A point may hold nothing but its time. It still gives a row, just without value columns.
        if (point.size() > 1) {
          switch (series.history) {
            case History::coupon:
              apply_coupon_history_value(row, COUPON, value, conversions);
              break;
            case History::offer_price:
            case History::prime_exclusive_price:
              // Both price histories share these columns, so historyType is what tells their rows
              // apart.
              row.set("price", value);
              row.set("priceAmount", conversions.money(value));
              break;
            // A stock value is stored as it is, with no money conversion.
            case History::stock: row.set("stock", value);
          }
        }
        // Shipping is the third value of an offer_price point and is left out when the point is
        // shorter.
        if (series.history == History::offer_price && point.size() > 2) {
          row.set("shipping", shipping);
          row.set("shippingAmount", conversions.money(shipping));
        }
        rows.append(row);
      });
    }
  }
  return rows;
}

}  // namespace kelvra::keepa
