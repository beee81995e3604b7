/*
 * Each manager registers itself on waking, which makes it findable by type.
 */
#include "framework/core/zorvek_manager.h"

#include "framework/core/zorvek_manager_factory.h"

namespace Zorvek::Runtime::Core {

void ZorvekManager::OnWake() { ZorvekManagerFactory::Register(*this); }

}  // namespace Zorvek::Runtime::Core
