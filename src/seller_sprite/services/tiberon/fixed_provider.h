// An account provider pinned to one account: the executor of a work slot can never switch to
// another account by itself, since failover is the scheduler's decision.
#pragma once

#include "extension/py.h"

namespace kelvra::tiberon {

class FixedProvider : public py::Instance {
 public:
  static std::unique_ptr<FixedProvider> create(py::Object account) {
    return std::make_unique<FixedProvider>(std::move(account));
  }
  explicit FixedProvider(py::Object account) : account_(std::move(account)) {}

  py::Object account() const { return account_; }
  py::Object get_default(bool /*refresh*/) const { return account_; }
  py::List list_accounts(bool /*refresh*/) const { return py::List{account_}; }
  void traverse(py::Visitor& visit) const override { visit(account_); }

 private:
  py::Object account_;
};

}  // namespace kelvra::tiberon
