#pragma once
// The engines of the two generations, made by the shell when it starts a game. Nothing while an
// engine cannot be made here.
#include <memory>

class TGameForm;
class TOrvane;

std::unique_ptr<TOrvane> NewOrvane2(TGameForm& form);
std::unique_ptr<TOrvane> NewOrvane1(TGameForm& form);
