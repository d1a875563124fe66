#include "notation/Normalize.h"

namespace tavro {

std::string NormalizeEquation(std::string_view input, int, ConnectorSink*, const WordLookup*) {
  return std::string(input);
}

}  // namespace tavro
