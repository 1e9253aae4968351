// Stubs of the declarations not built yet; each reports its statement as an
// error. Delete a line when its declaration is defined elsewhere.
#include "compiler/core/declarations.h"
#include "compiler/statements/statements.h"

namespace kivo {


}  // namespace kivo
