/*
 * Tests the driver's "store" command, through which a test run sets up the sandbox store, queues
 * outcomes for coming purchases and settles deferred ones. Each answer reports the store's state
 * after the request, so an empty request serves as a query. A request with any bad part is refused
 * as a whole.
 */
#include <gtest/gtest.h>

#include "platform/services/purchase/PurchaseService.h"
#include "unit/shop/SandboxFixture.h"

namespace pelloran::testing {
namespace {

class DriverStoreTest : public SandboxFixture {};

TEST_F(DriverStoreTest, TheStoreCommandSetsUpQueuesSettlesAndListsTransactions) {
  Json answer = Request({{"cmd", "store"}, {"init", "hanging"}, {"queue", {"deferred", "slow:1.5"}}});
  EXPECT_EQ(answer, Json::parse(R"({"ok": true, "initialization": "hanging", "initialized": false,
                                    "queued": ["deferred", "slow:1.5"], "transactions": []})"));
  RecordingListener listener;
  // The hanging setting from the first request would leave Initialize unanswered, so it is
  // replaced before the listener is given.
  store_->SetInitialization(SandboxInit::Ok);
  store_->Initialize(&listener, CoinPacks());
  Advance(0.1);
  // The purchase takes the first queued outcome, "deferred", which leaves only "slow:1.5" in the
  // queue.
  store_->InitiatePurchase(*store_->products().WithID("coin_pack_4"));
  answer = Request({{"cmd", "store"}, {"settle", Id(1)}, {"approve", true}});
  EXPECT_EQ(answer["queued"], Json::parse(R"(["slow:1.5"])"));
  // The approved purchase reaches the listener as frames run, and its Complete answer finishes the
  // transaction.
  Advance(0.1);
  EXPECT_EQ(Request({{"cmd", "store"}})["transactions"],
            (Json{{{"id", Id(1)}, {"product", "coin_pack_4"}, {"state", "Finished"}}}));
}

struct BadRequest {
  const char* name;
  const char* request;
  const char* error;
};
void PrintTo(const BadRequest& c, std::ostream* os) { *os << c.name; }

class DriverStoreErrorTest : public DriverStoreTest, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(DriverStoreErrorTest, ABadRequestChangesNothingAndSaysWhy) {
  Json request = Json::parse(GetParam().request);
  // The table holds only what differs between the cases; the command name is added here.
  request["cmd"] = "store";
  EXPECT_EQ(Request(request), (Json{{"ok", false}, {"error", GetParam().error}}));
  const Json state = Request({{"cmd", "store"}});
  // In the case with the outcome "refund" both "approve" and "hanging" are valid on their own, yet
  // neither may take effect.
  EXPECT_EQ(state["initialization"], "ok");
  EXPECT_TRUE(state["queued"].empty());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, DriverStoreErrorTest,
    ::testing::Values(
        BadRequest{"unknown_init", R"({"init": "broken"})", "\"init\" is ok, unavailable, no-products or hanging"},
        BadRequest{"bad_outcome_after_a_good_one", R"({"queue": ["approve", "refund"], "init": "hanging"})",
                   "an outcome is approve, decline, cancel, slow[:SECONDS], deferred or interrupted, got \"refund\""},
        BadRequest{"queue_not_a_list", R"({"queue": "approve"})", "\"queue\" is a list of outcomes"},
        BadRequest{"settle_without_answer", R"({"settle": "sandbox-1"})",
                   "\"settle\" needs \"approve\": true or false"},
        BadRequest{"settle_unknown", R"({"settle": "sandbox-5", "approve": true})",
                   "no deferred transaction \"sandbox-5\""}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pelloran::testing
