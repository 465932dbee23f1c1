#include "platform/system/HugePages.h"

#include <new>

#include <sys/mman.h>

void* AllocateHugePage() {
    void* page = operator new(HugePageSize, std::align_val_t(HugePageSize));
    madvise(page, HugePageSize, MADV_HUGEPAGE);  // only a hint: small pages serve as well
    return page;
}

void FreeHugePage(void* page) {
    operator delete(page, std::align_val_t(HugePageSize));
}
