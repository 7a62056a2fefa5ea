/*
 * Creates the TOrvane1 engine, handing its ownership over as a TOrvane.
 */
#include "engine/EngineFactory.h"
#include "gen1/TOrvane1.h"

std::unique_ptr<TOrvane> NewOrvane1(TGameForm& form) {
  return std::make_unique<TOrvane1>(form);
}
