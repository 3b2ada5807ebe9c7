/*
 * Loads, changes and stores one caller's figures for a day. The constructor fixes the limit as the
 * service's daily limit plus the caller's bonus, then reads the row or inserts one with zeros, so
 * that the UPDATE in write has a row to match. reserve and refund change the figures in memory and
 * write them out at once, within the transaction that the creator of the Counter holds open.
 */
#include "counter.h"

#include "mcp/common/identifiers.h"

namespace kelvra::quota {
namespace {

// Stored figures can be anything: OverflowError, not a wrap-around.
std::int64_t checked_sum(std::int64_t a, std::int64_t b) { return py::add(a, b).to_int(); }

}  // namespace

Counter::Counter(sql::Connection& db, Allowance allowance, Caller caller, BeijingMoment now)
    : db_(db), allowance_(std::move(allowance)), caller_(std::move(caller)), now_(std::move(now)) {
  usage_.limit = checked_sum(allowance_.daily_limit, bonus());
  read_or_create();
}

// With a limit of 3 and 2 calls on record, this call makes it 3 and passes; the next finds 3 >= 3
// and is turned down. The increment cannot overflow, since calls is below another 64-bit value.
bool Counter::reserve() {
  if (usage_.calls >= usage_.limit) return false;
  ++usage_.calls;
  write();
  return true;
}

void Counter::refund() {
  // A row just created, or edited by hand, may have no call to give back, so the count stops at
  // zero.
  usage_.calls = usage_.calls > 0 ? usage_.calls - 1 : 0;
  usage_.failures = checked_sum(usage_.failures, 1);
  write();
}

// A daily limit of 10 with a bonus of 5 allows 15 calls. Bonuses are kept by address, so a caller
// known by key hash gets none.
std::int64_t Counter::bonus() const {
  constexpr const char* SELECT =
      "SELECT bonus_daily_limit FROM mcp_quota_bonus_daily WHERE service = ? AND email = ?";
  if (!caller_.has_email()) return 0;
  const auto row =
      db_.query_one(SELECT, allowance_.service, identity::normalize_email(caller_.key));
  return row ? stored_integer((*row)["bonus_daily_limit"]) : 0;
}

void Counter::read_or_create() {
  constexpr const char* SELECT = R"(
    SELECT calls, failures FROM mcp_quota_daily
    WHERE service = ? AND day = ? AND identity_hash = ?)";
  constexpr const char* INSERT = R"(
    INSERT INTO mcp_quota_daily
      (service, day, identity_hash, identity_type, identity_key, calls, failures, limit_count,
       reset_at, updated_at)
    VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?, ?))";
  const py::Str day = now_.day_key();
  if (const auto row = db_.query_one(SELECT, allowance_.service, day, caller_.hash)) {
    usage_.calls = stored_integer((*row)["calls"]);
    usage_.failures = stored_integer((*row)["failures"]);
  } else {
    db_.execute(INSERT, allowance_.service, day, caller_.hash, caller_.type, caller_.key,
                allowance_.daily_limit, now_.reset_at_iso(), now_.iso());
  }
}

// Sets identity_key again too, which fills in rows left with an empty one when that column was
// added.
void Counter::write() const {
  constexpr const char* UPDATE = R"(
    UPDATE mcp_quota_daily
    SET identity_key = ?, calls = ?, failures = ?, limit_count = ?, reset_at = ?, updated_at = ?
    WHERE service = ? AND day = ? AND identity_hash = ?)";
  db_.execute(UPDATE, caller_.key, usage_.calls, usage_.failures, usage_.limit, now_.reset_at_iso(),
              now_.iso(), allowance_.service, now_.day_key(), caller_.hash);
}

}  // namespace kelvra::quota
