#pragma once
#include "platform/data/EnumNames.h"

namespace fortfire {

// The two balances of the bank: coins buy units, soft buys skins.
enum class CurrencyType { Coins = 0, Soft = 1 };
PLATFORM_ENUM_NAMES(CurrencyType, "Coins", "Soft")

}  // namespace fortfire
