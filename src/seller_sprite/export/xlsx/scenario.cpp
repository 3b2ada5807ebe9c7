/*
 * Looks a scenario up by a linear search through one fixed table of identifier texts. A text equal
 * to no entry gives Scenario::other, not an error, so an unknown scenario is still exported.
 */
#include "scenario.h"

namespace kelvra::seller_sprite {
namespace {

struct Identifier {
  const char* text;
  Scenario scenario;
};

// A new enumerator needs an entry here as well, or its identifier is answered with `other`.
constexpr Identifier IDENTIFIERS[] = {
    {"keyword-research", Scenario::keyword_research},
    {"aba-research", Scenario::aba_research},
    {"association-traffic", Scenario::association_traffic},
    {"traffic-extend", Scenario::traffic_extend},
    {"keyword-conversion-rate", Scenario::keyword_conversion_rate},
    {"real-time-bidding", Scenario::real_time_bidding},
    {"keyword-miner", Scenario::keyword_miner},
    {"keyword-reverse", Scenario::keyword_reverse},
    {"product-research", Scenario::product_research},
    {"competitor-lookup", Scenario::competitor_lookup},
    {"market-research", Scenario::market_research},
};

}  // namespace

Scenario scenario_named(const py::Str& identifier) {
  for (const Identifier& known : IDENTIFIERS) {
    if (identifier == py::Str(known.text)) return known.scenario;
  }
  return Scenario::other;
}

}  // namespace kelvra::seller_sprite
