// Routine blocks whose text is not written yet: each writes nothing, so a program
// that requests one assembles with an undefined-label error at its call.
#include "compiler/library/routine_blocks.h"

namespace kivo {


}  // namespace kivo
