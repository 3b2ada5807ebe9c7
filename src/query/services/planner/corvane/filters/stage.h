// One call of the component filter stage: the contract, the question and what its rows share, the
// reading of each row against the authorised values of its component, and what is asked before and
// after the rows.
#pragma once

#include "../../common/ledger.h"
#include "components.h"
#include "extension/py.h"
#include "phrases.h"
#include "row.h"
#include "split_codes.h"
#include "visible_members.h"

namespace kelvra::corvane {

inline bool is_planned(const py::Dict& contract) {
  return contract.get("status") == py::Str("planned");
}
// Whether the plan asks already, before any row of components is resolved (销售三部上月排第几).
bool asks_before_filters(const py::Dict& contract);

struct Stage {
  py::Dict contract;
  py::Dict execution;
  py::Str query;
  py::Object enum_fn;
  bool auto_enum;
  py::Object adapter;
  py::Dict cache;  // (table id, field) → values; ("error", table id, field) → error texts
  Reading reading;
  std::vector<FilterPhrase> phrases;  // read once the time reader's spans are known
  std::vector<py::Str> written;       // what the question wrote of the values the filters took
  py::Object time_spans;              // the spans of the question that the time reader took
  // The codes written in two pieces that the query above writes whole, the member each spells
  // and what the answer says of it.
  std::vector<SplitCode> split;
  std::vector<py::Str> split_members;
  std::vector<py::Str> split_notes;
  bool asin_rows_left_out = false;  // refused ASINs that the answer leaves out of the rows
  // Countries that the question refuses and the account does not see (德国除外), and those it sees.
  std::vector<py::Str> absent_countries;
  std::vector<py::Str> unseen_refused;  // refused members the account cannot see, normalised
  py::List visible_countries;

  struct Enumeration {
    py::List values;
    std::vector<py::Str> errors;
  };

  // The authorised values of one component field, enumerated once per stage.
  Enumeration enumerate(const py::Dict& component, const char* field_name);
  // The authorised values of a component, through the queried dataset or any other that has it;
  // none when the account has no such component.
  std::optional<Enumeration> enumerate_anywhere(const ComponentSpec& spec);
  // The members of a component that the account may see, every one its enumeration returned, and
  // why they may not be all (visible_members.h); none when the account has no such component.
  std::optional<VisibleMembers> visible_members(const ComponentSpec& spec);
  // The same, as an ask names them; empty where none can be had.
  py::Str visible_zh(const ComponentSpec& spec);
  // The labels of the code-like components whose authorised values also hold `value`.
  std::vector<py::Str> cross_field_candidates(const ComponentSpec& owner, const py::Str& value);
  // What a filter took: the text it was asked for, its values, and what the question wrote of
  // them, where that is otherwise than the member it settles on (销售1部 for 销售一部, CA for
  // 加拿大, 远川 for 远川-美国).
  void consume(const Choice& choice);
  // Blocks the plan when no authorised values of a component could be had for what it names.
  void block_unenumerated(const py::Str& label, const py::Str& requested,
                          const std::vector<py::Str>& errors);

  // Before the rows.
  bool ask_for_unread_values();
  void join_split_codes();
  void read_shops();
  void resolve_asins();
  // One row, in one of the two passes.
  void resolve_row(const ComponentSpec& spec, bool labeled_only);
  void ask_if_field_missing(const ComponentSpec& spec, const Choice& choice);
  // After the rows.
  void ask_for_unsettled_countries();
  // The ask about the countries named that settle on no authorised country, if any; after the
  // rows, also those that the country filter written did not take.
  std::optional<py::Str> unsettled_countries(bool after_rows);
  void ask_for_unfiltered_phrases();
  void ask_for_unknown_shops();
  // A department written with 布 for 部 (九布), which is asked about by name
  // (department_typos.cpp).
  void ask_for_department_typos();
  // For a plan that asks already: the members it names that the account cannot see, told first.
  void tell_unseen_members(planner::Ledger& ledger);
  // For a plan that asks already: the words that no reader took and that may name goods or other
  // things (耳机, 评分), told after the unseen members, `told` of them.
  void tell_unread_words(const planner::Ledger& ledger, std::size_t told);
  // For a plan that asks for its figure and lists a field: the members the account may see, named
  // in the ask, or why the ask cannot name them. True where the ask names them: the question then
  // names no member of its own.
  bool answer_member_list(const planner::Ledger& ledger);
  // The members of the list that the question leaves out (九部以外有哪些部门): those it sees, and
  // the departments it names that it cannot see, with their words read in `read`.
  struct ListRefusals {
    std::vector<py::Str> left_out;
    std::vector<py::Str> unseen;
    bool any() const { return !left_out.empty() || !unseen.empty(); }
  };
  ListRefusals refused_in_list(const ComponentSpec& spec, const py::List& members,
                               planner::Ledger& read) const;
  static py::Str refused_in_list_zh(const py::Str& label, const py::List& members,
                                    const ListRefusals& refused);
  // 不含远川-德国, where 远川 is a shop of the account's that it cannot see in 德国: each refused
  // name is a channel with no rows in the result, which the answer is told. False, and nothing
  // done, unless every name in `shops` is so (`channels`, as enumerated).
  bool leave_out_unseen_channels(const ComponentSpec& spec,
                                 const std::vector<const ShopName*>& shops,
                                 const py::List& channels);
  void replace_business_ask(const py::Str& message);
  // Into the ledger, once the rows are done: what the filters took of the question.
  void read_values(planner::Ledger& ledger) const;
  void read_split_codes(planner::Ledger& ledger);
};

}  // namespace kelvra::corvane
