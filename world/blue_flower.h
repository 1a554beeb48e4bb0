#pragma once
// The secret blue flower that only shows at night.

void updateBlueFlower();
