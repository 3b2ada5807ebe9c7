// What the authorised values of one component make of the value that a question names for it: the
// values to filter on, or the question to ask instead.
#pragma once

#include "components.h"
#include "consumed.h"
#include "departments.h"
#include "extension/py.h"
#include "negation.h"
#include "shops.h"

namespace kelvra::corvane {

// What every row of one stage reads of the question.
struct Reading {
  py::Str query;
  std::vector<py::Str> shielded;  // labelled values of every component, and currency words
  Consumed consumed;
  Refusals refused;  // in the question's normalised component form
  std::vector<ShopName> shops;
  planner::Spans periods;  // where the time reader took a period, when the question is unchanged

  // Where used and shielded texts stand, in the question's normalised component form.
  planner::Spans others() const;
};

struct Choice {
  std::vector<py::Str> matched;
  py::Str requested;                 // as the question named it, or what stands for the matches
  std::vector<py::Str> named_texts;  // what the question wrote, to be checked for an exclusion
  bool several = false;              // every match is meant: the filter takes all of them
  std::optional<py::Str> ask;        // the clarification, when the values do not settle
  bool nothing = false;              // the question names nothing for the component after all
  std::vector<py::Str> shorthands;   // what the answer says of a short name read as a member
  std::vector<py::Str> excluded;     // the members refused, when `matched` are the others
  bool refusing = false;             // `matched` are members that the question refuses
  std::vector<py::Str> unseen;       // refused members that the account cannot see
};

class RowResolution {
 public:
  RowResolution(const Reading& reading, const ComponentSpec& spec, const py::List& values,
                py::Str department_label);

  // Several values named one by one (numbered departments, codes): each must settle on its own.
  Choice listed(const std::vector<Mention>& items) const;
  // The items of a list after the label, which settle as `listed` ones; when none does, the values
  // that the question names are not authorised at all.
  Choice labelled(const std::vector<Mention>& items) const;
  // A value in label form, or found by the row's own recogniser or code shape.
  Choice direct(const py::Str& requested) const;
  // No value, or a list after the label: which authorised values does the question mention?
  Choice reverse(const py::Str& requested) const;
  // The ask of a choice that did not settle on one value. A choice that only refuses what it names
  // becomes the account's other members of the field, or the ask of why it cannot
  // (row_refusals.cpp, with the refusals it reads).
  std::optional<py::Str> objection(Choice& choice) const;
  // Whether `written`, which no authorised value is, is refused whole and near no visible member:
  // a member the account cannot see, whose rows the result holds none of (不含销售五部).
  bool refused_unseen(const py::Str& written) const;

 private:
  static Choice asked(const py::Str& message) { return {.ask = message}; }
  enum class Refused { no, partly, wholly };
  Refused negated(const py::Str& text) const;
  std::optional<py::Str> refused_inside_another(const std::vector<py::Str>& refused) const;
  std::vector<py::Str> equal_to(const py::Str& wanted) const;
  std::vector<py::Str> hint(const py::Str& wanted, std::vector<py::Str> found) const;
  py::Str widened(const py::Str& extracted, std::optional<planner::Span> at) const;
  py::Str written_whole(const py::Str& extracted, const planner::Span& at) const;
  std::optional<py::Str> sales_department(const py::Str& wanted) const;
  bool placed(Choice& choice) const;
  bool named_as_shops(Choice& choice) const;
  std::vector<py::Str> shop_members(const ShopName& shop) const;

  const Reading& reading_;
  const ComponentSpec& spec_;
  py::Str label_;
  py::List values_;
  TextFunction normalize_;
  py::Str nq_;
  py::Str department_label_;
  py::Str visible_;  // the members that the account may see, as an ask names them
  std::optional<Refusals> refused_by_row_;  // in the row's own normalised form, when it has one
};

}  // namespace kelvra::corvane
