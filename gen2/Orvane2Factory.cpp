/*
 * Creates the second-generation engine for a form; the caller owns it.
 */
#include "engine/EngineFactory.h"
#include "gen2/TOrvane2.h"

std::unique_ptr<TOrvane> NewOrvane2(TGameForm& form) {
  return std::make_unique<TOrvane2>(form);
}
