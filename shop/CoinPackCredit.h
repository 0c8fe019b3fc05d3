#pragma once
#include <string>

namespace pelloran {

// Credits a bought coin pack once per store transaction: false, and nothing credited, when the
// transaction was credited before (a store delivering it again after the game was killed).
// A purchase without a transaction id is credited each time it arrives.
bool CreditCoinPack(const std::string& transactionId, int coins);
bool WasCredited(const std::string& transactionId);

}  // namespace pelloran
