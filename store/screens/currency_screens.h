// The screens through which the player gets currency, each a modal screen made by class name:
// the hub (CurrencyController), the list of real-money packages of one currency
// (BuyCurrencyController with its CurrencyCellView rows) and the free-currency screen
// (FreeCurrencyController), and their registration. Main thread only.
#pragma once

#include "store/screens/buy_currency_controller.h"
#include "store/screens/currency_cell_view.h"
#include "store/screens/currency_controller.h"
#include "store/screens/currency_screen_texts.h"
#include "store/screens/free_currency_controller.h"

// Adds the three screens' rows, their prefabs, the cell prefab and the icon textures; a second
// call does nothing. None is a deep-link target.
void RegisterCurrencyScreens();
