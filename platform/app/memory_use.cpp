/*
 * Holds one process-wide malloc setting, compiled in only where __GLIBC__ is defined.
 */
#include "platform/app/memory_use.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng {

void keepMemoryToWhatIsInUse() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace eng
