/*
 * Checks dataset cards and turns them into Card records, stopping at the first fault with a
 * ValueError that names the card and the fault. Loading for an account runs three steps in order:
 * build_cards makes the cards from the adapter, validate_cards checks them, and validated_copies
 * returns plain dicts with the term lists filled in.
 */
#include "cards.h"

#include <unordered_map>
#include <unordered_set>

#include "constants.h"

namespace kelvra::planner {
namespace {

constexpr py::Late build_cards{"kelvra.query.services.planner.scoped_metadata_index",
                               "build_cards"};

[[noreturn]] void fail(const py::Str& code) {
  throw py::Error(py::ValueError, py::Str("invalid_cards:") + code);
}

py::Str card_label(std::size_t index) { return py::format("card_{}", index); }

// Stripping can only shorten a text, so equal sizes mean that it has no space around it. Failing
// values give none, and the caller picks the error code.
std::optional<py::Str> identifier(const py::Object& value) {
  const auto text = value.try_as<py::Str>();
  if (!text || text->is_blank() || text->size() > MAX_TEXT_LENGTH) return py::None;
  if (text->strip().size() != text->size()) return py::None;
  return text;
}

// An absent key passes, but a key present with None fails, unlike in the term lists. A bad
// description on the third card raises "invalid_cards:card_2_bad_description".
void check_description(const py::Dict& card, const char* key, std::size_t index) {
  const auto value = card.find(key);
  if (!value) return;
  const auto text = value->try_as<py::Str>();
  if (!text || text->size() > MAX_QUERY_CHARS) fail(card_label(index) + "_bad_" + key);
}

py::List string_list(const std::optional<py::Object>& value, const py::Str& label) {
  if (!value || value->is_none()) return py::List();
  const auto list = value->try_as<py::List>();
  if (!list ||
      !std::ranges::all_of(*list, [](const py::Object& term) { return term.is<py::Str>(); })) {
    fail(label + "_must_be_string_list");
  }
  return *list;
}

}  // namespace

std::vector<Card> validate_cards(const py::Object& cards) {
  const auto list = cards.try_as<py::List>();
  if (!list || list->empty()) fail("authorized_cards_must_be_non_empty");
  std::vector<Card> validated;
  std::unordered_set<Text> aliases;
  std::size_t index = 0;
  for (const py::Object& entry : *list) {
    const py::Str label = card_label(index);
    const auto card = entry.try_as<py::Dict>();
    if (!card) fail(label + "_must_be_object");
    const auto alias = identifier(card->get("dataset_alias"));
    if (!alias) fail(label + "_bad_alias");
    const auto name = identifier(card->get("dataset_name"));
    if (!name) fail(label + "_bad_name");
    const py::Object category = card->get("dataset_category");
    if (!category.is_one_of({"normal", "query_component"})) fail(label + "_bad_category");
    check_description(*card, "description", index);
    check_description(*card, "remarks", index);
    // Aliases are compared case-folded, so "Sales" and "sales" are duplicates. Repeated names are
    // allowed and get flagged below.
    Text folded = casefolded(*alias);
    if (!aliases.insert(folded).second) fail("duplicate_identifier");

    CardText text{card->find("description"), card->find("remarks"), {}};
    // The position in FIELD_TERM_KEYS is the position in field_terms, and default_dataset.cpp
    // reads lists 1 and 2 by number.
    for (std::size_t key = 0; key < 3; ++key) {
      text.field_terms[key] =
          string_list(card->find(FIELD_TERM_KEYS[key]), label + "." + FIELD_TERM_KEYS[key]);
    }
    validated.push_back({*card, *alias, *name, category.as<py::Str>(), std::move(text),
                         std::move(folded), casefolded(*name)});
    ++index;
  }
  // A conflict shows only once all cards are read, hence the second pass. Names "Sales", "SALES"
  // and "Ads" flag the first two cards.
  std::unordered_map<Text, std::size_t> names;
  for (const Card& card : validated) ++names[card.folded_name];
  for (Card& card : validated) card.name_conflict = names[card.folded_name] > 1;
  return validated;
}

py::List validated_copies(const std::vector<Card>& cards) {
  py::List copies;
  for (const Card& card : cards) {
    // The keys are set on a copy, which leaves the caller's dict as it was.
    py::Dict copy = card.source.copy();
    for (std::size_t key = 0; key < 3; ++key) {
      copy.set(FIELD_TERM_KEYS[key], card.text.field_terms[key]);
    }
    if (card.name_conflict) copy.set("name_conflict", true);
    copies.append(copy);
  }
  return copies;
}

py::List load_authorized_cards(const py::Object& adapter) {
  return validated_copies(validate_cards(build_cards(adapter)));
}

}  // namespace kelvra::planner
