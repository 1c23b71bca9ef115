#include "core/unsaved_words.h"

#include "platform/state_registry.h"

namespace core {

bool UnsavedWords = false;

namespace {
[[maybe_unused]] const bool g_registered = plat::RegisterStateReset([] { UnsavedWords = false; });
}  // namespace

}  // namespace core
