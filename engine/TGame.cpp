/*
 * Caches the form and its display pointer without owning either.
 */
#include "engine/TGame.h"

#include "shell/TGameForm.h"

TGame::TGame(TGameForm& form) : Form(form), DXDraw(form.DXDraw.get()) {}
