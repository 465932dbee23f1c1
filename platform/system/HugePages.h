#pragma once

#include <cstddef>

inline constexpr std::size_t HugePageSize = 2 * 1024 * 1024;

/// A block of that size and alignment, which the system may provide in one piece rather than page by page. Raises
/// std::bad_alloc.
void* AllocateHugePage();
void FreeHugePage(void* page);
