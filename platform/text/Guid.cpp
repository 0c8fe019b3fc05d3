/*
 * Takes a random UUID from libuuid and returns its lower-case text.
 */
#include "platform/text/Guid.h"

#include <uuid/uuid.h>

namespace pelloran {

std::string NewGuid() {
  uuid_t id;
  uuid_generate_random(id);
  // 36 characters and the terminating NUL.
  char text[37];
  uuid_unparse_lower(id, text);
  return text;
}

}  // namespace pelloran
