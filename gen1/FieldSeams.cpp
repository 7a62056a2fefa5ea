// Screens that later changes fill: the field menu. Until then cancel on the field does nothing.
#include "gen1/TOrvane1.h"

void TOrvane1::OpenMainMenu() {}
