#pragma once
// Which picture set a card shows: its back, or one of the four face sets.
enum SkinCardType { CardBack = 0, CardUp_1 = 1, CardUp_2 = 2, CardUp_3 = 3, CardUp_4 = 4 };
